#pragma once

// What the Extended and the Standard text importers share, and the Import
// Text File command that chooses between them by the file's first line.
//
// The importers are plain data logic: they fill the deck store and reach
// the user only through the prompts and the deck window only through its
// link (DeckWindowLink::showImportedDeck), so they run without windows.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace quillo {

class DeckSnapshot;

// An import file is read whole; a larger one is refused.
constexpr qint64 kMaxImportFileBytes = 4 * 1024 * 1024;

// The line read last by either importer.
extern QString ImportLine;

// Import Text File after its dialog: reads the file and, when its first
// line is "EXT" or "STD" (blanks around it and any case allowed), offers to
// save the unsaved changes of the deck in the deck window and imports the
// file as an Extended or Standard deck. Any other first line, or a file
// that cannot be read, gets the "Error In Import File" box and nothing
// changes.
void ImportTextFile(const QString &path);
// The same on the bytes of a file already read.
void ImportTextBytes(QByteArrayView bytes);

// A fresh deck information row: placeholders, today's date, typeText.
void NewDeckHeader(const QString &typeText);
// Ends a cancelled import: the deck the store held before it (taken by
// the importer before it began) is back exactly as it was, and the card
// counters start again.
void AbortImport(const DeckSnapshot &before);
// Reports an unexpected error of an import, naming its cause; the import
// is then cancelled.
void ReportImportError(const QString &description);
// 1 when card number n may follow the previous card number p; 0 after a
// message saying why it may not.
int CheckCardSequence(qint16 &n, qint16 &p);

// Every importer counter and letter back to its start value. For tests.
void ResetImportState();

} // namespace quillo
