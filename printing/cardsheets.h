#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace quillo {

// Card sheets through the spreadsheet template "Pindra.xlt" of the program
// folder: eight cards a page, a front pass over all pages, then a back pass
// over the same pages, copy by copy. The routines work on the Print Cards
// window's checked rows and options and on TemplateBook and TemplateSheet.

// Whether the template can be bound; the start procedure keeps the answer
// as PrintAvailable.
bool ExcelTemplateAvailable();
QString TemplatePath();

// The Print button: card sheets, or the flat listing when "PRINT FLAT
// SHEET" is checked; then the finishing message and the window's refresh.
void PrintRun();
// The printer dialog and the copies of card sheets.
void PrintCardsDialog();
// One pass ("Front" or "Back") over the checked cards.
void PrintCards(const QString &xSide);
// The text of card Lcnt's side: "Front" or "Back"; empty for anything else.
QString GetCardText(const QString &CardSide, qint16 Lcnt);
void PrintCardCell(const QString &text, qint16 slot, const QString &side);
void PrintFrontCell(const QString &text, qint16 slot);
void PrintBackCell(const QString &text, qint16 slot);
void PrintBackCellMirrored(const QString &text, qint16 slot);
void PrintBackCellFlipped(const QString &text, qint16 slot);
// Empties the eight card cells; the page label and the fonts stay.
void ClearSheetCells();

// Shared by both kinds of printing: the printer dialog (its choice made
// the printer, with a copy count of 1), then printOneCopy as many times as
// the dialog's copies, asking before each copy from the second on whether
// to go on. Raises PlatformError (kErrCancel) when the dialog is cancelled.
void PrintCopies(const std::function<void()> &printOneCopy);

} // namespace quillo
