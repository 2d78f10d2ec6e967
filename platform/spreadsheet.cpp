/*
 * Turns cell addresses into row and column bounds, and opens workbooks through the installed
 * spreadsheet application or, when none is installed, through a built-in engine backed by
 * XmlWorkbook. GetObject reads the pointer that setSpreadsheetApplication sets.
 */
#include "spreadsheet.h"

#include "platformerror.h"
#include "xmlspreadsheet.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillo {

namespace {

class TemplateEngine final : public SpreadsheetApplication {
public:
    std::shared_ptr<Workbook> open(const QString &path) override { return XmlWorkbook::Open(path); }
};

TemplateEngine templateEngine;
SpreadsheetApplication *current = nullptr;

[[noreturn]] void badAddress(const QString &address)
{
    throw PlatformError(kErrSheetOperation, QStringLiteral("No range has the address \"%1\"").arg(address));
}

// "AB" -> 28; 0 when the letters name no column of the sheet.
int columnNumber(const QString &letters)
{
    int n = 0;
    for (const QChar c : letters) {
        // Letters count in base 26 with A as 1: "AB" is 1*26 + 2 = 28. The loop stops at the first
        // step past 256 columns, so "IW" (257) gives 0.
        n = n * 26 + (c.toUpper().unicode() - 'A' + 1);
        if (n > kSheetColumns)
            return 0;
    }
    return n;
}

} // namespace

RangeAddress ParseRangeAddress(const QString &address)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,6})(?::\\$?([A-Za-z]{1,3})\\$?([0-9]{1,6}))?$"));
    // The pattern alone lets through columns and rows the sheet lacks, such as "ZZZ1" or "A0". The
    // checks below reject them.
    const QRegularExpressionMatch m = pattern.match(address.trimmed());
    if (!m.hasMatch())
        badAddress(address);
    const int column1 = columnNumber(m.captured(1));
    const int row1 = m.captured(2).toInt();
    const bool single = m.captured(3).isEmpty();
    const int column2 = single ? column1 : columnNumber(m.captured(3));
    const int row2 = single ? row1 : m.captured(4).toInt();
    for (int row : {row1, row2}) {
        if (row < 1 || row > kSheetRows)
            badAddress(address);
    }
    if (column1 == 0 || column2 == 0)
        badAddress(address);
    RangeAddress range;
    // The corners may come in either order: "C7:A1" gives top 1, bottom 7, left 1 and right 3.
    range.top = std::min(row1, row2);
    range.bottom = std::max(row1, row2);
    range.left = std::min(column1, column2);
    range.right = std::max(column1, column2);
    return range;
}

std::shared_ptr<Workbook> GetObject(const QString &path)
{
    return (current ? current : &templateEngine)->open(path);
}

void setSpreadsheetApplication(SpreadsheetApplication *app)
{
    current = app;
}

} // namespace quillo
