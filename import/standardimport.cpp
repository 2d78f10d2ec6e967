/*
 * Builds a Standard deck in the store from decoded text, one line at a time. A card number line
 * passes CheckCardSequence and opens a card. *>F and *>B choose the side that later non-empty
 * lines are appended to, and an empty line stores the card when both markers were seen. Reading
 * ends at *END*, at the end of the text, at a full deck or at a refusal. An unreadable card number
 * restores the earlier deck at once; every other end goes through EndImport.
 */
#include "standardimport.h"

#include "deckfile.h"
#include "deckstore.h"
#include "extendedimport.h"
#include "importcore.h"
#include "importshared.h"
#include "prompts.h"
#include "textfile.h"
#include "windows1252.h"

namespace quillo {

qint16 StdCardNo = 0;
qint16 StdPrevCardNo = 0;

namespace {

const QString kErrorInImportFile = QStringLiteral("Error In Import File");

// The error steps of an unexpected error: the report, then the line read
// last (when a line was read at all).
void reportUnexpected(const QString &description, bool lineRead)
{
    ReportImportError(description);
    if (lineRead)
        MsgBox(ImportLine, vbOKOnly, QStringLiteral("Line Containing Error:"));
    StdCardNo = 0;
    StdPrevCardNo = 0;
}

} // namespace

// A row outside the store is skipped, still returning 1.
int StoreStandardCard(qint16 n, const QString &front, const QString &back)
{
    if (n < 0 || n >= kDeckRows)
        return 1;
    Deck[n][colFrontText] = Cell(Windows1252Text(front, CardRecord::FrontText.size));
    Deck[n][colBackText] = Cell(Windows1252Text(back, CardRecord::BackText.size));
    Deck[n][colCardNumber] = Cell(int(n));
    Used[n] = 1;
    Deck[n][colCardType] = Cell(QStringLiteral("E"));
    return 1;
}

int NumericFlag(QStringView value)
{
    return IsNumberText(value) ? 1 : 0;
}

int IsCardNumberLine(QStringView line)
{
    return HasNumberDot(line) && NumericFlag(line) ? 1 : 0;
}

void ImportStandardText(QStringView text)
{
    const DeckSnapshot before = BeginImport();
    TextLines lines(text);
    QStringView line;
    QString front;
    QString back;
    char16_t side = 0; // u'F', u'B' or none; not reset between cards
    bool frontSeen = false;
    bool backSeen = false;
    bool cancelled = false;
    QString unexpected; // the cause of an unexpected error
    while (!lines.atEnd()) {
        line = lines.next();
        const QStringView trimmed = TrimBlanks(line);
        if (IsWordInAnyCase(trimmed, QLatin1StringView("*END*")))
            break;
        if (IsKindLine(line))
            continue;
        if (IsCardNumberLine(line)) {
            qint16 n = 0;
            // The number is read from the line without its last character. 1. gives 1; 1.5 gives
            // 1., so 1; 1.50 gives 1.5, which rounds to 2.
            const CardNumberText reading = ReadCardNumber(line.chopped(1), &n);
            if (reading != CardNumberText::Number) {
                unexpected = CardNumberProblem(reading, lines.lineNumber());
                break;
            }
            // The deck is full: card 201 and what follows it are not read.
            if (n == kMaxCards + 1 && StdPrevCardNo == kMaxCards)
                break;
            StdCardNo = n;
            if (!CheckCardSequence(StdCardNo, StdPrevCardNo)) {
                cancelled = true;
                break;
            }
            // Counted as soon as the number is accepted, so a cancel after this point shows no box
            // about missing cards.
            CardCount = StdCardNo;
            continue;
        }
        // Between a stored card and the next number line both counters are equal, so a text or
        // empty line there is refused. At the start both are 0.
        if (StdCardNo == StdPrevCardNo) {
            MsgBox(QStringLiteral("Error occurred after card # ") + QString::number(StdCardNo)
                       + QStringLiteral(". Import aborted."),
                   vbOKOnly | vbCritical, kErrorInImportFile);
            cancelled = true;
            break;
        }
        if (IsWordInAnyCase(trimmed, QLatin1StringView("*>F"))) {
            side = u'F';
            frontSeen = true;
        } else if (IsWordInAnyCase(trimmed, QLatin1StringView("*>B"))) {
            side = u'B';
            backSeen = true;
        } else if (!line.isEmpty()) {
            if (side == u'F')
                front += line;
            else if (side == u'B')
                back += line;
        } else if (!frontSeen || !backSeen) {
            MsgBox(QStringLiteral("Error at card # ") + QString::number(StdCardNo) + QStringLiteral(" in import file. ")
                       + QStringLiteral("Import has been cancelled."),
                   vbOKOnly | vbCritical, kErrorInImportFile);
            cancelled = true;
            break;
        } else {
            StoreStandardCard(StdCardNo, front, back);
            front.clear();
            back.clear();
            frontSeen = backSeen = false;
            StdPrevCardNo = StdCardNo;
        }
    }
    // Kept for the Line Containing Error box that reportUnexpected shows.
    ImportLine = line.toString();
    if (!unexpected.isEmpty()) {
        reportUnexpected(unexpected, true);
        // An unreadable number skips EndImport, so no box about missing cards follows the report.
        AbortImport(before);
        return;
    }
    if (!cancelled) {
        // A last card without its empty line is stored once its front
        // marker was seen; without one it is dropped, and the count then
        // names the last card stored.
        if (frontSeen) {
            StoreStandardCard(StdCardNo, front, back);
            StdPrevCardNo = StdCardNo;
        }
        // The count becomes the last card stored, replacing the count taken at its number line.
        CardCount = StdPrevCardNo;
    }
    const bool shown = EndImport(before, cancelled);
    StdCardNo = 0;
    StdPrevCardNo = 0;
    if (!shown)
        return;
    ShowImportedDeck(StandardDeck, QStringLiteral("Santdard"));
}

void ImportStandardFile(const QString &path)
{
    // The lambda captures nothing and so converts to the function pointer. An unreadable file gets
    // only the Import Error box, with no line to show.
    ImportFileText(path, ImportStandardText, [](const QString &reason) { reportUnexpected(reason, false); });
}

void ImportStandardBytes(QByteArrayView bytes)
{
    ImportStandardText(DecodeText(bytes));
}

} // namespace quillo
