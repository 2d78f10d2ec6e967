// Any bytes as the card-sheet template: bound as the Print button binds it,
// then written, set in fonts and printed as card sheets do it (a front page
// and a back page), each page laid out on a recording printer. The bytes
// are no workbook (error 432), or every page holds cells of the sheet that
// start on its printable area, in order, no more of them than the file and
// the automation name, with sizes in their ranges.
#include "fuzzsupport.h"
#include "platformerror.h"
#include "recordingprinter.h"
#include "spreadsheet.h"
#include "xmlspreadsheet.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

using namespace quillo;
using fuzz::require;

namespace {

struct At {
    int row;
    int column;
};

// The card cells of the front and of the unflipped back, slot by slot, and
// the page label.
const At kFront[8] = {{1, 1}, {3, 1}, {5, 1}, {7, 1}, {1, 3}, {3, 3}, {5, 3}, {7, 3}};
const At kBack[8] = {{1, 3}, {3, 3}, {5, 3}, {7, 3}, {1, 1}, {3, 1}, {5, 1}, {7, 1}};
const At kLabel = {6, 3};
// The smallest listed cell, "<Cell/>".
constexpr size_t kSmallestCellBytes = 7;

QString templatePath()
{
    static QTemporaryDir dir;
    require(dir.isValid(), "no temporary folder");
    return dir.path() + QStringLiteral("/Pindra.xlt");
}

void writeFile(const QString &path, const uint8_t *data, size_t size)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the template cannot be written");
    require(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size), "the template cannot be written");
}

bool finite(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

void checkPage(const SheetPage &page, size_t inputSize)
{
    const QSizeF paper = page.landscape ? page.paper.transposed() : page.paper;
    const QMarginsF &m = page.margins;
    require(m.left() >= 0 && m.top() >= 0 && m.right() >= 0 && m.bottom() >= 0, "a negative margin");
    const double areaWidth = paper.width() - m.left() - m.right();
    const double areaHeight = paper.height() - m.top() - m.bottom();
    require(areaWidth > 0 && areaHeight > 0, "margins that leave no printable area");
    require(size_t(page.cells.size()) <= inputSize / kSmallestCellBytes + 9, "more cells than the file and the automation name");
    int lastRow = 0;
    int lastColumn = 0;
    for (const SheetPage::Cell &cell : page.cells) {
        require(cell.row >= 1 && cell.row <= kSheetRows && cell.column >= 1 && cell.column <= kSheetColumns,
                "a cell outside the sheet");
        require(cell.row > lastRow || (cell.row == lastRow && cell.column > lastColumn), "cells out of order or twice");
        lastRow = cell.row;
        lastColumn = cell.column;
        require(finite(cell.box) && cell.box.width() > 0 && cell.box.height() > 0, "a cell box that is not a box");
        require(cell.box.x() >= 0 && cell.box.y() >= 0 && cell.box.x() < areaWidth && cell.box.y() < areaHeight,
                "a cell that starts off the printable area");
        require(cell.fontSize >= 1 && cell.fontSize <= 409, "a font size out of its range");
        for (const SheetPage::Border &border : cell.borders)
            require(border.weight >= 0 && border.weight <= 3, "a border weight out of its range");
    }
}

// One pass as card sheets print it: the fonts, the eight card cells, the
// page label, the page, then the card cells emptied.
void printPass(Worksheet &sheet, XmlWorksheet &xml, const At (&cells)[8], bool front)
{
    sheet.setRangeFontName(QStringLiteral("A1:C7"), front ? QStringLiteral("Arial") : QStringLiteral("Courier New"));
    sheet.setRangeFontSize(QStringLiteral("A1:C7"), front ? 12 : 11);
    sheet.setRangeFontSize(QStringLiteral("C6"), 10);
    for (int slot = 0; slot < 8; ++slot) {
        const QString text = QStringLiteral("Card %1 of a deck, with a text long enough to wrap in its cell").arg(slot + 1);
        sheet.setCells(cells[slot].row, cells[slot].column, text);
        require(xml.Cells(cells[slot].row, cells[slot].column) == text, "a card cell does not keep its text");
    }
    sheet.setCells(kLabel.row, kLabel.column, front ? QStringLiteral("' Page 1 - Front ^^") : QStringLiteral("' Page 1 - Back "));
    sheet.PrintOut();
    for (const At &at : cells)
        sheet.setCells(at.row, at.column, QString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static RecordingPrinter printer;
    static const QString path = templatePath();
    printer.clear();
    writeFile(path, data, size);

    std::shared_ptr<Workbook> book;
    try {
        book = GetObject(path);
    } catch (const PlatformError &e) {
        require(e.number() == kErrAutomationFile, "a template refused with another error than 432");
        return 0;
    }
    std::shared_ptr<Worksheet> sheet = book->ActiveSheet();
    auto &xml = static_cast<XmlWorksheet &>(*sheet);
    book->setDisplayAlerts(false);
    printPass(*sheet, xml, kFront, true);
    printPass(*sheet, xml, kBack, false);
    book->Close();

    require(printer.sheets.size() == 2, "a pass did not print its page");
    for (const SheetPage &page : printer.sheets)
        checkPage(page, size);
    return 0;
}
