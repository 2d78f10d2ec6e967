#pragma once

// One run of an importer on any bytes, over a deck that is open: it must
// end with the imported deck shown or with one of its messages, never with
// more than 200 cards or a card behind a free row, and an import that shows
// no deck leaves the open deck exactly as it was.

#include "decksnapshot.h"
#include "deckstore.h"
#include "fuzzsupport.h"
#include "importshared.h"

#include <QByteArrayView>

namespace quillo::fuzz {

// The deck window as far as an import reaches it: whether the deck was shown.
class ImportedDeckWindow final : public DeckWindowLink {
public:
    ImportedDeckWindow() { setDeckWindowLink(this); }
    void showImportedDeck(qint32) override { ++shown; }
    int shown = 0;
};

// A deck opened from a file and changed since: its information, three
// cards and a card the file numbered 201, with every flag and text an
// import may touch set to a value of its own.
inline void OpenDeck()
{
    const auto card = [](int row, const char *type, const QString &front) {
        Deck[row][colCardType] = Cell(type);
        Deck[row][colFrontText] = Cell(front);
        Deck[row][colCardNumber] = Cell(QString::number(row));
        Deck[row][colChoiceA] = Cell("Paris");
        Deck[row][colChoiceB] = Cell("Lyon");
        Deck[row][colAnswerLetter] = Cell("A");
        Deck[row][0] = Cell("kept");
        Used[row] = 1;
    };
    card(0, "I", QString());
    Deck[0][colCardNumber] = Cell(0);
    Deck[0][colHeaderTitle] = Cell("Capitals");
    Deck[0][colHeaderDescription] = Cell("Old deck");
    for (int row = 1; row <= 3; ++row)
        card(row, "M", QStringLiteral("Question %1").arg(row));
    card(201, "T", QStringLiteral("Beyond the cards"));
    CardCount = 4;
    CurrentCardNo = 2;
    DeckType = ExtendedDeck;
    DeckFile = QStringLiteral("/decks/capitals.qvr");
    DeckChanged = true;
    DeckOnDisk = true;
    DeckDate = QStringLiteral("4/5/2021");
    DeckTypeText = QStringLiteral("Extended");
    DeckTitle = QStringLiteral("Capitals");
    DeckAuthor = QStringLiteral("Someone");
    DeckDescription = QStringLiteral("Old deck");
}

inline void RunImport(void (*import)(QByteArrayView), const uint8_t *data, size_t size)
{
    static SilentPrompts prompts;
    static ImportedDeckWindow window;
    ResetDeckState();
    ResetImportState();
    OpenDeck();
    const DeckSnapshot before;
    prompts.messages = 0;
    window.shown = 0;

    import(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));

    checkStore();
    require(window.shown + prompts.messages > 0, "an import ended with neither the deck shown nor a message");
    require(window.shown <= 1, "the deck was shown more than once");
    if (window.shown == 1) {
        require(CardCount >= 1, "an import without a card replaced the open deck");
        // The cards shown are the rows 1 to CardCount, without gaps.
        for (int row = 1; row <= CardCount; ++row)
            require(Used[row] == 1, "a card missing among the cards shown");
        for (int row = CardCount + 1; row < kDeckRows; ++row)
            require(Used[row] == 0, "a card stored behind the cards shown");
    } else {
        require(DeckSnapshot() == before, "a cancelled import did not leave the open deck as it was");
    }
}

} // namespace quillo::fuzz
