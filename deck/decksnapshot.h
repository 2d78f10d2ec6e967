#pragma once

#include "cell.h"
#include "deckstore.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace quillo {

// The open deck as the program holds it: every row of the store with its
// Used flag (the deck information row and rows 201 and 202 included), the
// counters, the deck's file and flags and the deck information texts. A
// command that can end without a new deck takes one before it changes the
// store and restores it on every way out that keeps the old deck, so that
// a refusal or a cancel leaves the deck exactly as it was.
class DeckSnapshot {
public:
    // Takes the deck as it is now.
    DeckSnapshot();

    // Puts the deck back as it was taken.
    void restore() const;

    // The deck held at least one card when it was taken.
    bool hadCards() const { return m_cardCount > 0; }

    // Every row, flag, counter and text the same (a cell's kind included).
    bool operator==(const DeckSnapshot &other) const;

private:
    std::vector<Cell> m_deck; // row by row
    std::array<qint16, kDeckRows> m_used;
    qint16 m_cardCount;
    qint16 m_currentCardNo;
    qint32 m_deckType;
    qint32 m_deckMode;
    double m_score;
    QString m_deckFile;
    bool m_deckChanged;
    bool m_deckEdited;
    bool m_deckOnDisk;
    QString m_deckDate;
    QString m_deckTypeText;
    QString m_deckTitle;
    QString m_deckAuthor;
    QString m_deckDescription;
};

} // namespace quillo
