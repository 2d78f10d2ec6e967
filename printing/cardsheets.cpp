/*
 * Prints flash cards through the template workbook: eight cards to a page, in cells of columns A
 * and C, with fronts on one pass and backs on a second pass of the same sheets. PrintRun opens the
 * template into the shared TemplateBook and TemplateSheet, and PrintCardsDialog runs PrintCards
 * for each copy. PrintCards fills slots 2 to 9 from the checked list items, printing each full
 * page and labelling it in C6. Back cells are placed so that each back lands behind its front once
 * the sheet is turned over, sideways or end to end, as Check2 picks. Every sheet access goes
 * through sheet(), which raises kErrObjectRequired when no template sheet is open.
 */
#include "cardsheets.h"

#include "deckfile.h"
#include "deckstore.h"
#include "flatsheet.h"
#include "platformerror.h"
#include "printcard.h"
#include "printer.h"
#include "programfolder.h"
#include "programstate.h"
#include "prompts.h"

#include <QCheckBox>
#include <QPushButton>

namespace quillo {

namespace {

struct CellAt {
    int row;
    int column;
};

// The card cells by slot (2 to 9, the first to the eighth card of a page).
constexpr CellAt kFrontCells[8] = {{1, 1}, {3, 1}, {5, 1}, {7, 1}, {1, 3}, {3, 3}, {5, 3}, {7, 3}};
// Backs when the sheet is turned over sideways: columns A and C exchanged.
constexpr CellAt kMirroredBackCells[8] = {{1, 3}, {3, 3}, {5, 3}, {7, 3}, {1, 1}, {3, 1}, {5, 1}, {7, 1}};
// Backs when it is turned over end to end: rows 1 and 7, 3 and 5 exchanged.
constexpr CellAt kFlippedBackCells[8] = {{7, 1}, {5, 1}, {3, 1}, {1, 1}, {7, 3}, {5, 3}, {3, 3}, {1, 3}};

const QString kFront = QStringLiteral("Front");
const QString kBack = QStringLiteral("Back");
const QString kUnspecifiedError = QStringLiteral("An unspecified printing error has occured. Ensure that the printer is ready.");

Worksheet &sheet()
{
    if (!TemplateSheet)
        throw PlatformError(kErrObjectRequired, QStringLiteral("Object required"));
    return *TemplateSheet;
}

// The card font covers the whole card area first, and only then is C6, the page label cell, set
// back to 10 points; in the other order the range call would overwrite C6's size.
void setFonts(const QString &name, double size)
{
    sheet().setRangeFontName(QStringLiteral("A1:C7"), name);
    sheet().setRangeFontSize(QStringLiteral("A1:C7"), size);
    sheet().setRangeFontSize(QStringLiteral("C6"), 10);
}

void writeSlot(const CellAt (&cells)[8], const QString &text, qint16 slot)
{
    // Slots outside 2 to 9 write nothing.
    if (slot < 2 || slot > 9)
        return;
    // Slot 6 gives index 4: C1 for a front, A1 for a mirrored back, C7 for a flipped back.
    const CellAt &at = cells[slot - 2];
    sheet().setCells(at.row, at.column, text);
}

} // namespace

QString TemplatePath()
{
    return ProgramFolder() + QStringLiteral("/Pindra.xlt");
}

bool ExcelTemplateAvailable()
{
    bool available = true;
    // Any PlatformError while opening counts as unavailable; the reference is dropped at once
    // either way.
    try {
        TemplateBook = GetObject(TemplatePath());
        TemplateBook.reset();
    } catch (const PlatformError &) {
        available = false;
    }
    return available;
}

void PrintCopies(const std::function<void()> &printOneCopy)
{
    const PrinterChoice choice = prompts().printerDialog(1);
    // PrintCardsDialog reports the kErrCancel raised here as a cancelled print.
    if (!choice.accepted)
        throw PlatformError(kErrCancel, QStringLiteral("Cancel was selected."));
    const int n = choice.copies;
    printer().SelectPrinter(choice);
    // The printer makes one copy per job, and the loop repeats the whole front and back pass
    // instead; with 3 copies the user is asked before copies 2 and 3, and No stops the rest.
    printer().setCopies(1);
    for (int c = 1; c <= n; ++c) {
        if (c >= 2
            && MsgBox(QStringLiteral("Perparing to print copy # %1 of %2, do want to continue?").arg(c).arg(n),
                      vbYesNo | vbQuestion, QStringLiteral("Print Cards"))
                   == vbNo)
            break;
        printOneCopy();
    }
}

void PrintRun()
{
    PrintCard &window = PrintCard::instance();
    // When Check1 is 1, a flat sheet is printed and the template is never opened.
    if (CheckValue(window.Check1) == 1) {
        PrintFlatSheetDialog();
    } else {
        try {
            TemplateBook = GetObject(TemplatePath());
            TemplateSheet = TemplateBook->ActiveSheet();
            TemplateBook->setDisplayAlerts(false);
            PrintCardsDialog();
            TemplateBook->Close();
            TemplateBook.reset();
        } catch (const PlatformError &error) {
            // PrintCardsDialog catches the errors from its own printing, so the errors caught here
            // come from opening, preparing or closing the template; returning skips the finish
            // message.
            printer().FinishRun();
            // The workbook is not left open behind the failure.
            if (TemplateBook) {
                try {
                    TemplateBook->Close();
                } catch (const PlatformError &) {
                }
                TemplateBook.reset();
            }
            window.Command1[1]->setEnabled(false);
            MsgBox(error.number() == kErrAutomationFile ? QStringLiteral("Printing requires Excel 97.") : kUnspecifiedError,
                   vbOKOnly | vbCritical, QStringLiteral("Error Printing Cards"));
            return;
        }
    }
    printer().FinishRun();
    if (!PrintCancelled)
        MsgBox(GetBaseFileName(DeckFile) + QStringLiteral(" has finished printing."), vbOKOnly | vbInformation,
               QStringLiteral("PRINT"));
    // Reset so the next run starts uncancelled.
    PrintCancelled = false;
    window.RefreshPrintButton();
}

void PrintCardsDialog()
{
    try {
        PrintCopies([] {
            PrintCards(kFront);
            ClearSheetCells();
            PrintCards(kBack);
            ClearSheetCells();
        });
    } catch (const PlatformError &error) {
        // Marks the run cancelled so that PrintRun shows no finish message; PrintRun still closes
        // the workbook normally.
        PrintCancelled = true;
        if (error.number() == kErrObjectRequired)
            MsgBox(kUnspecifiedError, vbOKOnly, QStringLiteral("Error Printing Cards"));
        else
            MsgBox(QStringLiteral("Printing was cancelled"), vbOKOnly, QStringLiteral("Cancel Printing"));
    }
}

void PrintCards(const QString &xSide)
{
    PrintCard &window = PrintCard::instance();
    qint16 slot = 2;
    qint16 page = 1;
    if (xSide == kFront)
        MsgBox(QStringLiteral("Insert Sheet for Front Card printing"), vbOKOnly, QStringLiteral("PRINT FRONT"));
    else if (xSide == kBack)
        MsgBox(QStringLiteral("Insert Sheet for Back Card printing"), vbOKOnly, QStringLiteral("PRINT BACK"));
    QString arrow = CheckValue(window.Check2) == 1 ? QStringLiteral("VV") : QStringLiteral("^^");
    // The arrow appears only on front labels.
    if (xSide == kBack)
        arrow.clear();
    const auto writePageLabel = [&] {
        // Page 2 of the fronts with Check2 set gives "' Page 2 - Front VV".
        sheet().setCells(6, 3, QStringLiteral("' Page %1 - %2 %3").arg(page).arg(xSide, arrow));
    };

    const int items = window.ListView1->topLevelItemCount();
    for (int i = 0; i < items; ++i) {
        const QTreeWidgetItem *item = window.ListView1->topLevelItem(i);
        if (item->checkState(0) != Qt::Checked)
            continue;
        // A first column that is not a number gives card 0.
        const qint16 n = item->text(0).toShort();
        // The page is printed only when a further card arrives, so exactly 8 cards leave slot at
        // 10 and page 1 is printed once, after the loop.
        if (slot > 9) {
            // The page is full: print it; the card starts the next one.
            slot = 2;
            writePageLabel();
            ++page;
            sheet().PrintOut();
            ClearSheetCells();
        }
        PrintCardCell(GetCardText(xSide, n), slot, xSide);
        ++slot;
    }
    // With 9 checked cards, the 9th goes to slot 2 of page 2 and the end marker to slot 3; with
    // none checked, the marker fills slot 2 of page 1.
    if (slot <= 9)
        PrintCardCell(QStringLiteral("ALL SELECTED CARDS PRINTED"), slot, xSide);
    writePageLabel();
    sheet().PrintOut();
}

QString GetCardText(const QString &CardSide, qint16 Lcnt)
{
    const bool front = CardSide == kFront;
    // Any other side name gives empty text.
    if (!front && CardSide != kBack)
        return QString();
    switch (DeckType) {
    case StandardDeck:
        return DeckCell(Lcnt, front ? colFrontText : colBackText).toText();
    case ExtendedDeck:
        return front ? DeckCell(Lcnt, colFrontText).toText() : GetAnswerText(DeckCell(Lcnt, colAnswerLetter), Lcnt);
    default:
        return QString();
    }
}

void PrintCardCell(const QString &text, qint16 slot, const QString &side)
{
    if (side == kFront)
        PrintFrontCell(text, slot);
    else if (side == kBack)
        PrintBackCell(text, slot);
}

void PrintFrontCell(const QString &text, qint16 slot)
{
    setFonts(QStringLiteral("Arial"), 12);
    writeSlot(kFrontCells, text, slot);
}

void PrintBackCell(const QString &text, qint16 slot)
{
    // Check2 at 0 mirrors the backs and at 1 flips them; any other value writes no back cell.
    switch (CheckValue(PrintCard::instance().Check2)) {
    case 0: PrintBackCellMirrored(text, slot); break;
    case 1: PrintBackCellFlipped(text, slot); break;
    default: break;
    }
}

void PrintBackCellMirrored(const QString &text, qint16 slot)
{
    setFonts(QStringLiteral("Courier New"), 11);
    writeSlot(kMirroredBackCells, text, slot);
}

void PrintBackCellFlipped(const QString &text, qint16 slot)
{
    setFonts(QStringLiteral("Courier New"), 11);
    writeSlot(kFlippedBackCells, text, slot);
}

void ClearSheetCells()
{
    // Clearing the front cells also clears every back position, since the mirrored and flipped
    // tables use the same eight cells; the C6 label is left, but it is rewritten before each
    // print.
    for (const CellAt &at : kFrontCells)
        sheet().setCells(at.row, at.column, QString());
}

} // namespace quillo
