/*
 * Holds the steps the Extended and Standard text importers share, and the Import Text File command
 * that routes a file to one of them. ReadImportText reads a file whole, up to kMaxImportFileBytes,
 * and decodes it. importText checks the trimmed first line for EXT or STD, lets the deck window
 * offer to save, and passes the whole text on. An importer opens with BeginImport, which snapshots
 * and then empties the store, and closes with EndImport, which puts the snapshot back through
 * AbortImport or leaves ShowImportedDeck to show the new deck.
 */
#include "importshared.h"

#include "decksnapshot.h"
#include "deckstore.h"
#include "extendedimport.h"
#include "importcore.h"
#include "outsidefile.h"
#include "prompts.h"
#include "standardimport.h"
#include "textfile.h"

namespace quillo {

// Emptied by BeginImport and before an unreadable file is reported, so that no line of an earlier
// import survives into a report.
QString ImportLine;

namespace {

const QString kErrorInImportFile = QStringLiteral("Error In Import File");

// Used only for refusals made before any importer has begun (a wrong first line, an unreadable
// file), so the deck is still as it was.
void refuseImportFile(const QString &text)
{
    MsgBox(text + QStringLiteral(" Import has been aborted."), vbOKOnly | vbCritical, kErrorInImportFile);
}

} // namespace

void ReportFormatError(const QString &text)
{
    MsgBox(text, vbOKOnly | vbCritical, kErrorInImportFile);
}

// Each failure sets reason without a final stop. ImportTextFile adds one, and the importers'
// unexpected-error box wraps the reason in brackets.
bool ReadImportText(const QString &path, QString *text, QString *reason)
{
    const OutsideFile file = ReadOutsideFile(path, kMaxImportFileBytes);
    switch (file.status) {
    case OutsideFile::Read:
        break;
    case OutsideFile::CannotOpen:
        *reason = QStringLiteral("The file could not be opened (%1)").arg(file.errorString);
        return false;
    case OutsideFile::NotRegularFile:
        *reason = QStringLiteral("This is not a file but a folder, a device or a pipe");
        return false;
    case OutsideFile::ReadFailed:
        *reason = QStringLiteral("The file could not be read (%1)").arg(file.errorString);
        return false;
    }
    // A file beyond the limit is refused whole rather than read in part. 4 * 1024 * 1024 / (1024 *
    // 1024) gives the 4 in the message.
    if (file.more) {
        *reason = QStringLiteral("The file is larger than %1 MB").arg(kMaxImportFileBytes / (1024 * 1024));
        return false;
    }
    *text = DecodeText(file.bytes);
    return true;
}

namespace {

// Imports the text by its first line.
void importText(const QString &text)
{
    // Only the first line is looked at. An empty file or an empty first line reads as no kind and
    // is refused, and a tab around the word is not trimmed.
    const QStringView kind = TrimBlanks(TextLines(text).next());
    const bool extended = IsWordInAnyCase(kind, QLatin1StringView("EXT"));
    if (!extended && !IsWordInAnyCase(kind, QLatin1StringView("STD"))) {
        refuseImportFile(QStringLiteral("EXT or STD was not indicated as a file type at the top of the import file."));
        return;
    }
    // The file is one to import: the changes of the deck it may replace
    // are offered to be saved first, as the deck window's own Open does.
    if (!deckWindowLink().chkSave())
        return;
    if (extended)
        ImportExtendedText(text);
    else
        ImportStandardText(text);
}

} // namespace

void ImportFileText(const QString &path, void (*import)(QStringView), void (*unreadable)(const QString &reason))
{
    QString text;
    QString reason;
    if (ReadImportText(path, &text, &reason)) {
        import(text);
    } else {
        // Cleared so that the importer's unreadable handler finds no line of an earlier import.
        ImportLine.clear();
        unreadable(reason);
    }
}

void ImportTextFile(const QString &path)
{
    QString text;
    QString reason;
    if (ReadImportText(path, &text, &reason))
        importText(text);
    else
        refuseImportFile(reason + QLatin1Char('.'));
}

void ImportTextBytes(QByteArrayView bytes)
{
    importText(DecodeText(bytes));
}

DeckSnapshot BeginImport()
{
    // Taken before the store is emptied, because the snapshot must hold the deck as it was for
    // AbortImport to put back.
    DeckSnapshot before;
    ClearAllCards();
    ClearDeckHeader();
    // Zeroed so that EndImport's no-card test counts only the cards of this import.
    CardCount = 0;
    ImportLine.clear();
    return before;
}

bool IsWordInAnyCase(QStringView text, QLatin1StringView word)
{
    if (text.size() != word.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Only a to z in text are raised to capitals before comparing, so word must be written in
        // capitals: for eXt against EXT, e minus 32 gives E. Characters that are not letters, as
        // in *>F, must match exactly.
        if (c != char16_t(word[i].unicode()) && !(c >= u'a' && c <= u'z' && c - (u'a' - u'A') == word[i].unicode()))
            return false;
    }
    return true;
}

bool IsKindLine(QStringView line)
{
    const QStringView kind = TrimBlanks(line);
    return IsWordInAnyCase(kind, QLatin1StringView("EXT")) || IsWordInAnyCase(kind, QLatin1StringView("STD"));
}

QString CardNumberProblem(CardNumberText reading, qsizetype lineNumber)
{
    if (reading == CardNumberText::OutOfRange)
        return QStringLiteral("The card number in line %1 is too large").arg(lineNumber);
    return QStringLiteral("The card number in line %1 is not a number").arg(lineNumber);
}

bool EndImport(const DeckSnapshot &before, bool cancelled)
{
    const bool noCards = CardCount == 0;
    if (noCards) {
        MsgBox(QStringLiteral("No cards were found in this file, recheck the format of the file."), vbOKOnly | vbCritical,
               QStringLiteral("Import Canceled"));
    }
    // A file without a card replaces no deck; with no deck before, the
    // deck window is set up for an empty deck of the file's kind.
    if (cancelled || (noCards && before.hadCards())) {
        // A cancelled import restores the earlier deck even when it had already stored cards.
        AbortImport(before);
        return false;
    }
    return true;
}

void ShowImportedDeck(qint32 kind, const QString &typeText)
{
    CurrentCardNo = 1;
    // An imported deck is a new deck: saving it never writes over the file
    // of the deck it replaced.
    DeckFile.clear();
    DeckOnDisk = false;
    NewDeckHeader(typeText);
    // Marked changed and edited before the deck window shows it, so that
    // its Save item is offered and Save asks for a name.
    DeckChanged = true;
    DeckEdited = true;
    deckWindowLink().showImportedDeck(kind);
}

void NewDeckHeader(const QString &typeText)
{
    Deck[0][1] = Cell(QStringLiteral("I"));
    Deck[0][2] = Cell(QString());
    Deck[0][3] = Cell(0);
    Deck[0][colHeaderDate] = Cell(TodayText());
    Deck[0][colHeaderTypeText] = Cell(typeText);
    Deck[0][colHeaderTitle] = Cell(QStringLiteral("Enter Title Here"));
    Deck[0][colHeaderAuthor] = Cell(QStringLiteral("Your Name Here"));
    Deck[0][8] = Cell(QString());
    Deck[0][colHeaderDescription] = Cell(QStringLiteral("Deck Description Here"));
    Used[0] = 1;
    DeckTitle = QStringLiteral("Enter Title Here");
    DeckAuthor = QStringLiteral("Your Name Here");
    DeckDescription = QStringLiteral("Deck Description Here");
}

void AbortImport(const DeckSnapshot &before)
{
    // Lines before the first card can have written into the deck
    // information row too: the whole store is put back.
    before.restore();
    // Only the Extended counters are zeroed here; the Standard importer zeroes its own.
    ExtCardNo = 0;
    ExtPrevCardNo = 0;
}

// Leaves the store as it is. The caller still calls AbortImport to restore the earlier deck.
void ReportImportError(const QString &description)
{
    MsgBox(QStringLiteral("An unspecified error has occurred while importing this file [") + description
               + QStringLiteral("], import has been cancelled."),
           vbOKOnly | vbCritical, QStringLiteral("Import Error"));
    ExtCardNo = 0;
    ExtPrevCardNo = 0;
}

int CheckCardSequence(qint16 &n, qint16 &p)
{
    // The first card must be 1. Card 0 fails, and so does any card above 1 while no card came
    // before (p == 0).
    if (n == 0 || (n > 1 && p == 0)) {
        MsgBox(QStringLiteral("First card is equal to 0 or is greater than ") + QLatin1Char('"') + QStringLiteral(" 1 ")
                   + QLatin1Char('"') + QStringLiteral(". Import has been cancelled."),
               vbOKOnly | vbCritical, kErrorInImportFile);
        return 0;
    }
    // Otherwise n must be exactly p + 1. With p = 2, n = 2 fails as p >= n and n = 4 fails as 4 >=
    // 2 + 2; only n = 3 passes.
    if (p >= n || n >= p + 2) {
        MsgBox(QStringLiteral("A sequence error has occured after ") + QLatin1Char('"') + QStringLiteral("card # ")
                   + QString::number(p) + QLatin1Char('"') + QStringLiteral(". Import has been cancelled."),
               vbOKOnly | vbCritical, kErrorInImportFile);
        return 0;
    }
    return 1;
}

void ResetImportState()
{
    ImportLine.clear();
    ExtCardNo = 0;
    ExtPrevCardNo = 0;
    ChoiceLetter.clear();
    PrevChoiceLetter.clear();
    StdCardNo = 0;
    StdPrevCardNo = 0;
}

} // namespace quillo
