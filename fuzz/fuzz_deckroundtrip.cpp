// A deck the reader takes, written and read again, is the same deck: every
// row the writer writes (those before the first free row) comes back as it
// was, but for what the reader never takes once it holds 200 cards.
#include "deckfile.h"
#include "deckrecords.h"
#include "fuzzsupport.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

using namespace quillo;

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned seed)
{
    return fuzz::MutateDeckRecords(data, size, maxSize, seed);
}

namespace {

QList<QStringList> rowsBefore(int end)
{
    QList<QStringList> rows;
    for (int row = 0; row < end; ++row) {
        QStringList cells;
        for (int column = 1; column < kDeckColumns; ++column)
            cells.append(Deck[row][column].toText());
        rows.append(cells);
    }
    return rows;
}

// The rows of the written file that the reader takes: up to the row that
// brings the card count to 200.
int rowsTaken(int written)
{
    int cards = 0;
    int row = 0;
    for (; row < written && cards < kMaxCards; ++row) {
        if (Deck[row][colCardType].toText() != QLatin1String("I"))
            ++cards;
    }
    return row;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentPrompts prompts;
    ResetDeckState();
    if (!LoadDeckBytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
    const int taken = rowsTaken(fuzz::firstFreeRow());
    const QList<QStringList> before = rowsBefore(taken);
    const QByteArray file = DeckFileBytes();

    ResetDeckState();
    fuzz::require(LoadDeckBytes(file), "the reader refused what the writer wrote");
    fuzz::checkStore();
    fuzz::require(fuzz::firstFreeRow() >= taken, "rows written did not come back");
    fuzz::require(rowsBefore(taken) == before, "a row changed on its way through a file");
    return 0;
}
