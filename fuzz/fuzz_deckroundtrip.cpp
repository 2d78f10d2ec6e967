// A deck the reader takes, written and read again, is the same deck: every
// row the writer writes (those before the first free row) comes back as it
// was.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentPrompts prompts;
    ResetDeckState();
    if (!LoadDeckBytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size))))
        return 0;
    const int written = fuzz::firstFreeRow();
    const QList<QStringList> before = rowsBefore(written);
    const QByteArray file = DeckFileBytes();

    ResetDeckState();
    fuzz::require(LoadDeckBytes(file), "the reader refused what the writer wrote");
    fuzz::checkStore();
    fuzz::require(fuzz::firstFreeRow() >= written, "rows written did not come back");
    fuzz::require(rowsBefore(written) == before, "a row changed on its way through a file");
    return 0;
}
