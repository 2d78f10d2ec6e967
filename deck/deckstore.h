#pragma once

#include "cell.h"

#include <QString>
#include <QtGlobal>

class QObject;

namespace quillo {

// The program-wide deck store and deck state. Row 0 of Deck is the deck
// information row (DeckHeader); rows 1..CardCount are the cards in order.
constexpr int kDeckRows = 203;   // rows 0 to 202
constexpr int kDeckColumns = 10; // columns 0 to 9
constexpr int kMaxCards = 200;

// Columns of a row; in the deck information row columns 4 to 9 hold the
// date created, deck type text, title, created by, (empty), description.
enum DeckColumn : int {
    colCardType = 1,
    colFrontText = 2,
    colCardNumber = 3,
    colChoiceA = 4,
    colChoiceB = 5,
    colChoiceC = 6,
    colChoiceD = 7,
    colAnswerLetter = 8,
    colBackText = 9,
    colHeaderDate = 4,
    colHeaderTypeText = 5,
    colHeaderTitle = 6,
    colHeaderAuthor = 7,
    colHeaderDescription = 9,
};

enum DeckKind : qint32 { StandardDeck = 0, ExtendedDeck = 1 };
enum Mode : qint32 { StudyMode = 0, QuizMode = 1, TestMode = 2 };

extern Cell Deck[kDeckRows][kDeckColumns];
extern qint16 Used[kDeckRows];

extern qint16 CardCount;
extern qint16 CurrentCardNo;
extern qint32 DeckType;
extern qint32 DeckMode;
extern double Score;
extern QString DeckFile;
extern bool DeckChanged;
extern bool DeckEdited;
extern bool DeckOnDisk;
extern bool SuppressEvents;
extern QString DeckDate;
extern QString DeckTypeText;
extern QString DeckTitle;
extern QString DeckAuthor;
extern QString DeckDescription;

// A cell of the store; an empty cell for a row or column outside it.
const Cell &DeckCell(int row, int column);

// The text without the blanks around it (only blanks, not other white space).
QString TrimBlanks(const QString &text);
QStringView TrimBlanks(QStringView text);

// Back to the state of program start: store empty, counters 0, flags
// false, texts empty. For tests.
void ResetDeckState();

// The five fields of the deck information window that StoreDeckHeader reads.
struct DeckInfoFields {
    QString date;        // "Date Created" label
    QString typeText;    // "Deck Type" label
    QString title;
    QString author;
    QString description;
};

// How the store reaches the windows. The window layer installs one; tests
// install a fake. Every member has a harmless default.
class DeckWindowLink {
public:
    virtual ~DeckWindowLink() = default;
    // The deck window's card control.
    virtual void setCardCurrentCard(const QString &) {}
    virtual void setCardMaxCards(const QString &) {}
    // SetMoveButtons on the given window.
    virtual void setMoveButtons(QObject *) {}
    // The deck window's Print Deck menu item.
    virtual void setPrintMenuEnabled(bool) {}
    virtual QString deckWindowCaption() { return QString(); }
    virtual void setDeckWindowCaption(const QString &) {}
    // The deck information window's fields when it is open; false when it
    // is not (the store then takes the values it would open with).
    virtual bool deckInfoFields(DeckInfoFields *) { return false; }
    // Puts an imported deck of the kind (StandardDeck, ExtendedDeck) on the
    // deck window in Study, with card 1 and the card count shown.
    virtual void showImportedDeck(qint32) {}
    // The deck window's question whether to save the unsaved changes of
    // its deck (ChkSave), asked before an import replaces the deck; false
    // when a save the user chose failed, and the import must not go on.
    virtual bool chkSave() { return true; }
};

DeckWindowLink &deckWindowLink();
// Installs link (not owned); nullptr restores the default, which does nothing.
void setDeckWindowLink(DeckWindowLink *link);

// Empties every row whose Used flag is exactly 1, rows 201 and 202 included.
void ClearAllCards();
// Empties the deck information row, Used(0) and the five header texts.
void ClearDeckHeader();
// Fills the deck information row from the deck information window.
void StoreDeckHeader();
// A question card's type: "M" (Multiple Choice) or "T" (True/False).
inline bool IsQuestionType(const Cell &type)
{
    return type == QStringLiteral("M") || type == QStringLiteral("T");
}
// Card 1 has a front text.
inline bool CardOneHasText()
{
    return !Deck[1][colFrontText].isEmptyText();
}
// The deck holds at least one card (card 1 may have no text).
inline bool DeckHasCards()
{
    return CardCount >= 1;
}
// True, after telling the user, when the deck holds no card.
bool DeckIsEmpty();
// The deck holds a card of the other kind than kind: a question card ("M",
// "T") for StandardDeck, a Standard card ("E") for ExtendedDeck.
bool DeckHoldsCardsOfOtherKind(qint32 kind);
// Asks, then deletes card n; n may change (see the routine). window is
// the window whose move buttons are refreshed. Afterwards the cards stand
// in rows 1 to CardCount without a hole.
void DeleteCard(qint16 &n, QObject *window);
// Moves every card up over the free rows before it, so that the cards
// stand in rows 1 to CardCount, and sets CardCount to their number. Rows
// 201 and 202 join only while the rows below hold fewer cards than
// CardCount, so that a deck never grows past its 200 cards.
void CloseCardGap();
// The text an answer code stands for on card row (nothing gives "").
QString GetAnswerText(const QString &code, int row);
inline QString GetAnswerText(const Cell &code, int row) { return GetAnswerText(code.toText(), row); }
// The answer option index of an answer code.
int AnswerIndex(const QString &code);

// The deck information window's opening values for the current deck.
QString ValueOrDefault(const QString &value, const QString &defaultValue);
DeckInfoFields DeckInfoOpeningFields();
// The system's date separator: the first mark of the locale's short date
// format, "/" when it has none.
QString DateSeparator();
// Today written "m/d/yyyy", with the system's date separator for "/".
QString TodayText();

} // namespace quillo
