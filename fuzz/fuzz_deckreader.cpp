// Any bytes as a deck file: the reader takes them or refuses them with its
// one message, and the store stays within its bounds either way. A deck
// taken holds its cards in rows 1 to CardCount, without a free row.
#include "deckfile.h"
#include "deckrecords.h"
#include "fuzzsupport.h"

#include <QByteArray>

using namespace quillo;

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned seed)
{
    return fuzz::MutateDeckRecords(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentPrompts prompts;
    ResetDeckState();
    prompts.messages = 0;

    const bool read = LoadDeckBytes(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));

    fuzz::checkStore();
    if (read) {
        fuzz::require(prompts.messages == 0, "a deck taken with a message");
        fuzz::require(CurrentCardNo == 1, "a deck taken but not on card 1");
        for (int row = 1; row < kDeckRows; ++row)
            fuzz::require(Used[row] == (row <= CardCount ? 1 : 0), "the cards are not rows 1 to CardCount");
    } else {
        fuzz::require(prompts.messages == 1 && prompts.lastTitle == QLatin1String("Error Opening File"),
                      "a refusal without its message");
        fuzz::require(CardCount == 0 && fuzz::firstFreeRow() == 0, "a refused file left cards in the store");
    }
    return 0;
}
