/*
 * Holds the deck store, a fixed grid of cells with a Used flag per row, together with the globals
 * describing the open deck. It also holds the routines that reset it, clear it, fill its header
 * row and compact it. Row 0 is the deck information row and cards stand from row 1 up.
 * CloseCardGap keeps the cards packed into rows 1 to CardCount, so a writer stopping at the first
 * free row sees them all. deckWindowLink serves a default link until setDeckWindowLink installs
 * one.
 */
#include "deckstore.h"

#include "prompts.h"

#include <QDate>
#include <QLocale>

namespace quillo {

Cell Deck[kDeckRows][kDeckColumns];
qint16 Used[kDeckRows];

qint16 CardCount = 0;
qint16 CurrentCardNo = 0;
qint32 DeckType = StandardDeck;
qint32 DeckMode = StudyMode;
double Score = 0;
QString DeckFile;
bool DeckChanged = false;
bool DeckEdited = false;
bool DeckOnDisk = false;
bool SuppressEvents = false;
QString DeckDate;
QString DeckTypeText;
QString DeckTitle;
QString DeckAuthor;
QString DeckDescription;

namespace {

DeckWindowLink defaultLink;
DeckWindowLink *link = nullptr;

// Column 0 is left as it is. The other cells become the empty text, not Nothing.
void clearRow(int row)
{
    for (int col = 1; col < kDeckColumns; ++col)
        Deck[row][col].clear();
}

} // namespace

// A row or column outside the grid gives a shared Nothing cell, so GetAnswerText with a bad row
// yields the empty text.
const Cell &DeckCell(int row, int column)
{
    static const Cell empty;
    if (row < 0 || row >= kDeckRows || column < 0 || column >= kDeckColumns)
        return empty;
    return Deck[row][column];
}

QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QString TrimBlanks(const QString &text)
{
    const QStringView trimmed = TrimBlanks(QStringView(text));
    // When nothing was trimmed the original string is returned, keeping its implicitly shared data
    // instead of building a new string.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

int Cell::toNumber(bool *ok) const
{
    switch (m_kind) {
    case Kind::Number:
        if (ok)
            *ok = true;
        return m_number;
    case Kind::Text: {
        // Card numbers read from a file are short digit texts; they are
        // converted here directly, everything else by toInt.
        const QStringView text = QStringView(m_text).trimmed();
        // Fast path for up to four digits, for example " 12 " trims to "12" and gives 1*10+2 = 12.
        // A non-digit spoils the flag, and the partial value is then thrown away. A sign, or five
        // or more characters, goes to toInt.
        if (!text.isEmpty() && text.size() <= 4) {
            int value = 0;
            bool digits = true;
            for (QChar c : text) {
                digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
                value = value * 10 + (c.unicode() - '0');
            }
            if (digits) {
                if (ok)
                    *ok = true;
                return value;
            }
        }
        return text.toInt(ok);
    }
    case Kind::Nothing:
        break;
    }
    // Nothing reads as 0 with ok set true.
    if (ok)
        *ok = true;
    return 0;
}

// Cells become Nothing here, not the empty text that Cell::clear gives. SuppressEvents is reset
// too, although DeckSnapshot does not hold it.
void ResetDeckState()
{
    for (auto &row : Deck) {
        for (Cell &cell : row)
            cell = Cell();
    }
    std::fill(std::begin(Used), std::end(Used), qint16(0));
    CardCount = 0;
    CurrentCardNo = 0;
    DeckType = StandardDeck;
    DeckMode = StudyMode;
    Score = 0;
    DeckFile.clear();
    DeckChanged = DeckEdited = DeckOnDisk = SuppressEvents = false;
    DeckDate.clear();
    DeckTypeText.clear();
    DeckTitle.clear();
    DeckAuthor.clear();
    DeckDescription.clear();
}

DeckWindowLink &deckWindowLink()
{
    return link ? *link : defaultLink;
}

void setDeckWindowLink(DeckWindowLink *l)
{
    link = l;
}

// Only rows whose flag is exactly 1 are touched, row 0 included. CardCount and the header texts
// are left for the caller.
void ClearAllCards()
{
    // Rows 201 and 202 too: a card left there would outlive its deck.
    for (int i = 0; i < kDeckRows; ++i) {
        if (Used[i] == 1) {
            for (Cell &cell : Deck[i])
                cell.clear();
            Used[i] = 0;
        }
    }
}

// Column 0 is not touched. Column 3 holds the number 0, as StoreDeckHeader writes it.
void ClearDeckHeader()
{
    Deck[0][1].clear();
    Deck[0][2].clear();
    Deck[0][3] = Cell(0);
    for (int col = 4; col < kDeckColumns; ++col)
        Deck[0][col].clear();
    Used[0] = 0;
    DeckTitle.clear();
    DeckDescription.clear();
    DeckAuthor.clear();
    DeckDate.clear();
    DeckTypeText.clear();
}

// A stored value comes back with one blank in front ("Ann" gives " Ann"), while the default has
// none. This blank is what StoreDeckHeader strips again.
QString ValueOrDefault(const QString &value, const QString &defaultValue)
{
    return value.isEmpty() ? defaultValue : QLatin1Char(' ') + value;
}

// For "dd.MM.yyyy" this gives "." and for "yyyy-MM-dd" it gives "-". A format without any mark
// falls back to "/".
QString DateSeparator()
{
    // The first mark between the fields of the short date format: letters
    // are the fields, quotes enclose literal text, and blanks and marks of
    // writing direction only space the fields.
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    for (QChar c : format) {
        if (c != QLatin1Char('\'') && (c.isPunct() || c.isSymbol()))
            return QString(c);
    }
    return QStringLiteral("/");
}

QString TodayText()
{
    return QDate::currentDate().toString(QStringLiteral("M/d/yyyy")).replace(QLatin1Char('/'), DateSeparator());
}

DeckInfoFields DeckInfoOpeningFields()
{
    DeckInfoFields f;
    f.date = ValueOrDefault(DeckDate, TodayText());
    // The leading blank matches the shape ValueOrDefault gives stored texts. Unlike the title,
    // author and description, this text and the date are stored with it.
    f.typeText = DeckType == ExtendedDeck ? QStringLiteral(" Extended") : QStringLiteral(" Standard");
    f.title = ValueOrDefault(DeckTitle, QStringLiteral("Enter Title Here"));
    f.author = ValueOrDefault(DeckAuthor, QStringLiteral("Your Name Here"));
    f.description = ValueOrDefault(DeckDescription, QStringLiteral("Deck Description Here"));
    return f;
}

// When the deck window supplies no fields, the opening fields are used, placeholders such as
// "Enter Title Here" included. The globals are set from the stored cells afterwards, so they carry
// the stripped texts.
void StoreDeckHeader()
{
    DeckInfoFields f;
    if (!deckWindowLink().deckInfoFields(&f))
        f = DeckInfoOpeningFields();
    // The information window shows a stored text with one blank in front;
    // storing that blank back would add one more at every save and push
    // the last characters out of the file's fields, so it is dropped here.
    const auto stored = [](const QString &text) {
        return text.startsWith(QLatin1Char(' ')) ? text.mid(1) : text;
    };
    // This "I" is what the loader uses to tell the information record from a card.
    Deck[0][1] = Cell(QStringLiteral("I"));
    Deck[0][2].clear();
    Deck[0][3] = Cell(0);
    Deck[0][colHeaderDate] = Cell(f.date);
    Deck[0][colHeaderTypeText] = Cell(f.typeText);
    Deck[0][colHeaderTitle] = Cell(stored(f.title));
    Deck[0][colHeaderAuthor] = Cell(stored(f.author));
    Deck[0][8].clear();
    Deck[0][colHeaderDescription] = Cell(stored(f.description));
    Used[0] = 1;
    DeckTitle = Deck[0][colHeaderTitle].toText();
    DeckAuthor = Deck[0][colHeaderAuthor].toText();
    DeckDescription = Deck[0][colHeaderDescription].toText();
}

bool DeckIsEmpty()
{
    if (!DeckHasCards()) {
        MsgBox(QStringLiteral("You can not save an empty deck to file. You must add ") + QStringLiteral("at least one card."),
               vbOKOnly | vbExclamation, QStringLiteral("Error Saving"));
        return true;
    }
    return false;
}

// For a standard deck this looks for question types, and for any other kind it looks for "E"
// cards. It checks only rows 1 to CardCount.
bool DeckHoldsCardsOfOtherKind(qint32 kind)
{
    for (int row = 1; row <= CardCount && row < kDeckRows; ++row) {
        const Cell &type = Deck[row][colCardType];
        if (kind == StandardDeck ? IsQuestionType(type) : type == QStringLiteral("E"))
            return true;
    }
    return false;
}

// Example: with five cards, deleting card 3 clears row 3 and CloseCardGap moves rows 4 and 5 down,
// so CardCount becomes 4 and n stays 3. Deleting card 5 of 5 first moves n to 4.
void DeleteCard(qint16 &n, QObject *window)
{
    if (MsgBox(QStringLiteral("Deletion is permanent, are you sure?"), vbYesNo,
               QStringLiteral("Delete Card # ") + QString::number(n))
        == vbNo)
        return;
    if (n >= 0 && n < kDeckRows) {
        clearRow(n);
        Used[n] = 0;
    }
    if (n == CardCount) {
        deckWindowLink().setCardCurrentCard(QString::number(CardCount - 1));
        --n;
    }
    // CloseCardGap recounts CardCount anyway, but this lowered value bounds its pass over the rows
    // beyond kMaxCards.
    --CardCount;
    // The next save stops at the first free row: the hole just made is closed.
    CloseCardGap();
    if (n > CardCount) {
        n = CardCount;
        deckWindowLink().setCardCurrentCard(QString::number(n));
    }
    deckWindowLink().setMoveButtons(window);
    deckWindowLink().setCardMaxCards(QString::number(CardCount));
}

// Used rows move down in order and are renumbered by their new row. For example, rows 1, 2 and 4
// become 1, 2 and 3, and CardCount becomes 3.
void CloseCardGap()
{
    int next = 1;
    const auto take = [&next](int row) {
        if (row != next) {
            for (int col = 1; col < kDeckColumns; ++col) {
                if (col != colCardNumber)
                    Deck[next][col] = Deck[row][col];
            }
            Deck[next][colCardNumber] = Cell(next);
            Used[next] = 1;
            clearRow(row);
            Used[row] = 0;
        }
        ++next;
    };
    for (int row = 1; row <= kMaxCards; ++row) {
        if (Used[row] == 1)
            take(row);
    }
    // Rows past kMaxCards are taken only while more cards are counted than were found below.
    for (int row = kMaxCards + 1; row < kDeckRows && next <= CardCount; ++row) {
        if (Used[row] == 1)
            take(row);
    }
    CardCount = qint16(next - 1);
}

QString GetAnswerText(const QString &code, int row)
{
    if (code == QLatin1String("A"))
        return DeckCell(row, colChoiceA).toText();
    if (code == QLatin1String("B"))
        return DeckCell(row, colChoiceB).toText();
    if (code == QLatin1String("C"))
        return DeckCell(row, colChoiceC).toText();
    if (code == QLatin1String("D"))
        return DeckCell(row, colChoiceD).toText();
    if (code == QLatin1String("T"))
        return QStringLiteral("TRUE");
    if (code == QLatin1String("F"))
        return QStringLiteral("FALSE");
    return QString();
}

// "A", "T" and any unknown code all give 0.
int AnswerIndex(const QString &code)
{
    if (code == QLatin1String("B") || code == QLatin1String("F"))
        return 1;
    if (code == QLatin1String("C"))
        return 2;
    if (code == QLatin1String("D"))
        return 3;
    return 0;
}

} // namespace quillo
