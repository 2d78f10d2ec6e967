// Writes a full Standard deck (200 cards with front and back texts of
// everyday length) through the program's own deck-file writer.
//
//   startup_make_deck <file.qvr>

#include "deckfile.h"
#include "deckstore.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <iterator>

using namespace quillo;

namespace {

// Words of a French vocabulary deck, a few with letters beyond ASCII.
const char *const kWords[] = {
    "le",      "la",      "les",    "un",       "une",    "marché", "café",  "prix",    "coûte",  "euros",
    "acheter", "vendre",  "pain",   "fromage",  "été",    "écrire", "lettre", "ami",    "maison", "grande",
    "petite",  "rouge",   "vert",   "avec",     "sans",   "pour",   "dans",  "très",    "souvent", "jamais",
    "toujours", "demain", "hier",   "matin",    "soir",   "musée",  "gare",  "train",   "billet", "heure",
    "the",     "market",  "price",  "to buy",   "bread",  "cheese", "summer", "to write", "friend", "house",
};

// A text of about the given length, different for every seed.
QString sentence(int seed, int length)
{
    QString text;
    unsigned k = unsigned(seed) * 2654435761u;
    while (text.size() < length) {
        if (!text.isEmpty())
            text += (k % 11 == 0) ? QStringLiteral(". ") : QStringLiteral(" ");
        text += QString::fromUtf8(kWords[k % std::size(kWords)]);
        k = k * 1103515245u + 12345u;
    }
    text.truncate(length);
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.qvr>\n", argv[0]);
        return 2;
    }
    ResetDeckState();
    DeckType = StandardDeck;
    DeckDate = QStringLiteral("3/14/2024");
    DeckTitle = QStringLiteral("French vocabulary");
    DeckAuthor = QStringLiteral("Start-up benchmark");
    DeckDescription = sentence(9999, 300);
    for (int i = 1; i <= kMaxCards; ++i) {
        Deck[i][colCardType] = Cell("E");
        Deck[i][colFrontText] = Cell(sentence(i, 60 + (i * 137) % 300));
        Deck[i][colCardNumber] = Cell(i);
        Deck[i][colBackText] = Cell(sentence(i + 500, 60 + (i * 61 + 50) % 300));
        Used[i] = 1;
    }
    CardCount = kMaxCards;
    StoreDeckHeader();

    const QByteArray bytes = DeckFileBytes();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
