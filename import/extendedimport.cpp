/*
 * Reads an Extended text deck into the Deck store line by line. A line starting with a digit opens
 * a card, a letter line fills a choice column, an "=" line sets the answer and card type, and an
 * empty line ends a card's choices. The card number, the previous card number and the choice
 * letters live in namespace globals, so the sequence checks span lines; they are zeroed only after
 * a deck is shown. Each import runs between BeginImport's snapshot and either AbortImport or
 * EndImport, and every path (file, bytes) ends in ImportExtendedText.
 */
#include "extendedimport.h"

#include "deckfile.h"
#include "deckstore.h"
#include "importcore.h"
#include "importshared.h"
#include "prompts.h"
#include "textfile.h"
#include "windows1252.h"


namespace quillo {

// Card number read from the latest question line; ExtPrevCardNo is the number of the card before
// it, for CheckCardSequence.
qint16 ExtCardNo = 0;
qint16 ExtPrevCardNo = 0;
QString ChoiceLetter;
QString PrevChoiceLetter;

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isDeckRow(int n)
{
    return n >= 0 && n < kDeckRows;
}

// The answer code of an upper-case key T, F or A to D (static texts: a
// copy costs nothing).
QString answerCode(QChar key)
{
    switch (key.unicode()) {
    case u'T': return QStringLiteral("T");
    case u'F': return QStringLiteral("F");
    case u'A': return QStringLiteral("A");
    case u'B': return QStringLiteral("B");
    case u'C': return QStringLiteral("C");
    // Callers only pass T, F or A to C before this, so any other key lands on "D".
    default: return QStringLiteral("D");
    }
}

// Makes letter the one-character text c, in place: the letters change at
// every choice line.
void setLetter(QString &letter, QChar c)
{
    letter.resize(1);
    letter[0] = c;
}

} // namespace

int StoreQuestion(qint16 &n, qint16 &p, const QString &text)
{
    // Rows outside the store are refused here, since n comes straight from the file.
    if (!CheckCardSequence(n, p) || !isDeckRow(n))
        return 0;
    Deck[n][colFrontText] = Cell(Windows1252Text(text, CardRecord::FrontText.size));
    Deck[n][colCardNumber] = Cell(int(n));
    Used[n] = 1;
    return 1;
}

bool StoreChoice(qint16 n, const QString &letter, const QString &previousLetter, const QString &text)
{
    // Compared as text by code unit: an empty previous letter passes, "B" then "A" fails, and "a"
    // (97) after "B" (66) fails too.
    if (previousLetter > letter) {
        MsgBox(QStringLiteral("Error in answer sequence."), vbOKOnly);
        return false;
    }
    if (!isDeckRow(n))
        return true;
    // A letter other than A to D keeps its text where nothing shows or saves it.
    const QChar upper = letter.size() == 1 ? letter[0].toUpper() : QChar();
    const int column = upper >= u'A' && upper <= u'D' ? colChoiceA + (upper.unicode() - u'A') : 0;
    Deck[n][column] = Cell(Windows1252Text(text, CardRecord::ChoiceA.size));
    return true;
}

int StoreAnswerKey(QStringView line, qint16 n)
{
    // Only the line's last character counts: "= answer b" gives key B, so type "M" and answer "B".
    const QChar key = line.isEmpty() ? QChar() : line.back().toUpper();
    QString type;
    if (key == u'T' || key == u'F')
        type = QStringLiteral("T");
    else if (key >= u'A' && key <= u'D')
        type = QStringLiteral("M");
    else
        return 0;
    // An out-of-range card still counts as a valid key line, so the import is not cancelled.
    if (isDeckRow(n)) {
        Deck[n][colAnswerLetter] = Cell(answerCode(key));
        Deck[n][colCardType] = Cell(type);
    }
    return 1;
}

bool HasNumberDot(QStringView line)
{
    // A dot at index 1 to 3 only: "12. Q" passes, ".5" and "1234." do not. A true result also
    // means the line holds at least two characters, which the sliced(2) of a choice line relies
    // on.
    for (qsizetype i = 1; i <= 3 && i < line.size(); ++i) {
        if (line[i] == u'.')
            return true;
    }
    return false;
}

void ResetChoiceLetters()
{
    // Emptied in place (clear() would release the text's storage).
    PrevChoiceLetter.truncate(0);
    ChoiceLetter.truncate(0);
    // The next question is checked against the card just finished.
    ExtPrevCardNo = ExtCardNo;
}

void ImportExtendedText(QStringView text)
{
    const DeckSnapshot before = BeginImport();
    TextLines lines(text);
    QStringView line;
    bool cancelled = false;
    QString unexpected; // the cause of an unexpected error
    while (!lines.atEnd()) {
        line = lines.next();
        if (IsKindLine(line))
            continue;
        const QChar first = line.isEmpty() ? QChar() : line.front();
        if (isDigit(first)) {
            // A question line.
            if (!PrevChoiceLetter.isEmpty())
                ResetChoiceLetters();
            const qsizetype dot = line.indexOf(u'.');
            qint16 n = 0;
            // The slice keeps the dot. With no dot, dot + 1 is 0 and the slice is empty.
            const CardNumberText reading = ReadCardNumber(line.first(dot + 1), &n);
            if (reading != CardNumberText::Number) {
                unexpected = CardNumberProblem(reading, lines.lineNumber());
                break;
            }
            ExtCardNo = n;
            // A missing dot ends reading without cancelling, as if the file ended here.
            if (!HasNumberDot(line))
                break;
            // The deck is full: card 201 and what follows it are not read.
            if (ExtCardNo == kMaxCards + 1 && ExtPrevCardNo == kMaxCards)
                break;
            if (!StoreQuestion(ExtCardNo, ExtPrevCardNo, line.sliced(dot + 1).toString())) {
                cancelled = true;
                break;
            }
            CardCount = ExtCardNo;
        } else if (first == u'=') {
            if (!StoreAnswerKey(line, ExtCardNo)) {
                // Cancelling without a word would leave the user guessing
                // why nothing was imported.
                ReportFormatError(QStringLiteral("The answer key in line %1 does not end in T, F, A, B, C or D. "
                                                 "Import has been cancelled.")
                                      .arg(lines.lineNumber()));
                cancelled = true;
                break;
            }
        } else if (line.isEmpty()) {
            ResetChoiceLetters();
        } else {
            // A choice line.
            setLetter(ChoiceLetter, first);
            if (!HasNumberDot(line))
                break;
            // Skips the letter and dot: "A. Paris" stores " Paris".
            if (!StoreChoice(ExtCardNo, ChoiceLetter, PrevChoiceLetter, line.sliced(2).toString())) {
                cancelled = true;
                break;
            }
            setLetter(PrevChoiceLetter, first);
        }
    }
    // The last line read stays available to the error reports.
    ImportLine = line.toString();
    if (!unexpected.isEmpty()) {
        ReportImportError(unexpected);
        // The unexpected error restores the deck as it was before the import.
        AbortImport(before);
        return;
    }
    // When EndImport refuses, the globals keep their values and no deck is shown.
    if (!EndImport(before, cancelled))
        return;
    ExtCardNo = 0;
    ExtPrevCardNo = 0;
    ChoiceLetter.clear();
    PrevChoiceLetter.clear();
    ShowImportedDeck(ExtendedDeck, QStringLiteral("Extended"));
}

void ImportExtendedFile(const QString &path)
{
    ImportFileText(path, ImportExtendedText, ReportImportError);
}

void ImportExtendedBytes(QByteArrayView bytes)
{
    ImportExtendedText(DecodeText(bytes));
}

} // namespace quillo
