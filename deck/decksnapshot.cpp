/*
 * Copies the whole open deck when constructed and writes it all back in restore. That covers every
 * store cell, the Used flags, the counters, the file name and flags, and the header texts. The
 * cells are laid out row by row in one flat vector of kDeckRows times kDeckColumns entries, so
 * restore walks it kDeckColumns at a time. Equality compares cells by kind as well as text, so a
 * Nothing cell and an empty text differ here, although Cell's own operator== treats them alike.
 */
#include "decksnapshot.h"

#include <algorithm>

namespace quillo {

DeckSnapshot::DeckSnapshot()
    : m_cardCount(CardCount)
    , m_currentCardNo(CurrentCardNo)
    , m_deckType(DeckType)
    , m_deckMode(DeckMode)
    , m_score(Score)
    , m_deckFile(DeckFile)
    , m_deckChanged(DeckChanged)
    , m_deckEdited(DeckEdited)
    , m_deckOnDisk(DeckOnDisk)
    , m_deckDate(DeckDate)
    , m_deckTypeText(DeckTypeText)
    , m_deckTitle(DeckTitle)
    , m_deckAuthor(DeckAuthor)
    , m_deckDescription(DeckDescription)
{
    // Reserving the full count keeps the insert loop from reallocating. Each row appends exactly
    // kDeckColumns cells, which is the layout restore depends on.
    m_deck.reserve(size_t(kDeckRows) * kDeckColumns);
    for (const auto &row : Deck)
        m_deck.insert(m_deck.end(), std::begin(row), std::end(row));
    std::copy(std::begin(Used), std::end(Used), m_used.begin());
}

void DeckSnapshot::restore() const
{
    auto cell = m_deck.begin();
    for (auto &row : Deck) {
        std::copy(cell, cell + kDeckColumns, std::begin(row));
        cell += kDeckColumns;
    }
    std::copy(m_used.begin(), m_used.end(), std::begin(Used));
    CardCount = m_cardCount;
    CurrentCardNo = m_currentCardNo;
    DeckType = m_deckType;
    DeckMode = m_deckMode;
    Score = m_score;
    DeckFile = m_deckFile;
    DeckChanged = m_deckChanged;
    DeckEdited = m_deckEdited;
    DeckOnDisk = m_deckOnDisk;
    DeckDate = m_deckDate;
    DeckTypeText = m_deckTypeText;
    DeckTitle = m_deckTitle;
    DeckAuthor = m_deckAuthor;
    DeckDescription = m_deckDescription;
}

// A snapshot taken after ResetDeckState (Nothing cells) is unequal to one taken after
// ClearAllCards (empty texts), even though both show the same empty deck.
bool DeckSnapshot::operator==(const DeckSnapshot &other) const
{
    const auto sameCell = [](const Cell &a, const Cell &b) { return a.kind() == b.kind() && a.toText() == b.toText(); };
    return std::equal(m_deck.begin(), m_deck.end(), other.m_deck.begin(), other.m_deck.end(), sameCell)
        && m_used == other.m_used && m_cardCount == other.m_cardCount && m_currentCardNo == other.m_currentCardNo
        && m_deckType == other.m_deckType && m_deckMode == other.m_deckMode && m_score == other.m_score
        && m_deckFile == other.m_deckFile && m_deckChanged == other.m_deckChanged && m_deckEdited == other.m_deckEdited
        && m_deckOnDisk == other.m_deckOnDisk && m_deckDate == other.m_deckDate
        && m_deckTypeText == other.m_deckTypeText && m_deckTitle == other.m_deckTitle
        && m_deckAuthor == other.m_deckAuthor && m_deckDescription == other.m_deckDescription;
}

} // namespace quillo
