#pragma once

// Inside the importers: the steps both take, and their cores on a text
// already decoded.

#include "cardnumber.h"
#include "decksnapshot.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace quillo {

// Reads and decodes an import file; false with the reason when it cannot.
bool ReadImportText(const QString &path, QString *text, QString *reason);
// An importer called on a file: import runs on its text, or unreadable is
// told why the file cannot be read.
void ImportFileText(const QString &path, void (*import)(QStringView), void (*unreadable)(const QString &reason));

// A fault in the file's format, told in an "Error In Import File" box.
void ReportFormatError(const QString &text);

// Keeps the deck as it is, then empties the deck store, the rows beyond 200
// and the deck information row included, so that nothing of an earlier
// deck survives the import. Returns the deck kept.
DeckSnapshot BeginImport();
// True when text is word (ASCII capitals) in any case.
bool IsWordInAnyCase(QStringView text, QLatin1StringView word);
// A line that names the file's kind ("EXT" or "STD", blanks around it and
// any case allowed); the importers skip it wherever it stands.
bool IsKindLine(QStringView line);
// What is wrong with the card number of line lineNumber, for ReportImportError.
QString CardNumberProblem(CardNumberText reading, qsizetype lineNumber);
// The end of an import that read its file. With no card stored, tells the
// user. After a cancel, or without a card while the store held a deck
// before, puts that deck back and returns false. Otherwise returns true:
// the imported deck is to be shown (an empty one when no card was found).
bool EndImport(const DeckSnapshot &before, bool cancelled);
// A finished import: the deck on the deck window with card 1, a new deck
// information row of typeText, the deck marked changed.
void ShowImportedDeck(qint32 kind, const QString &typeText);

void ImportExtendedText(QStringView text);
void ImportStandardText(QStringView text);

} // namespace quillo
