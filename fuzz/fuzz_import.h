#pragma once

// One run of an importer on any bytes: it starts from a clean store and
// must end with the deck shown or with one of its messages, never with
// more than 200 cards or a card behind a free row.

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

inline void RunImport(void (*import)(QByteArrayView), const uint8_t *data, size_t size)
{
    static SilentPrompts prompts;
    static ImportedDeckWindow window;
    ResetDeckState();
    ResetImportState();
    prompts.messages = 0;
    window.shown = 0;

    import(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));

    checkStore();
    require(window.shown + prompts.messages > 0, "an import ended with neither the deck shown nor a message");
    require(window.shown <= 1, "the deck was shown more than once");
    if (window.shown == 1) {
        // The cards shown are the rows 1 to CardCount, without gaps.
        for (int row = 1; row <= CardCount; ++row)
            require(Used[row] == 1, "a card missing among the cards shown");
        for (int row = CardCount + 1; row < kDeckRows; ++row)
            require(Used[row] == 0, "a card stored behind the cards shown");
    } else {
        require(CardCount == 0, "a cancelled import left cards counted");
        for (int row = 1; row < kDeckRows; ++row)
            require(Used[row] == 0, "a cancelled import left cards in the store");
    }
}

} // namespace quillo::fuzz
