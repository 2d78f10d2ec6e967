#pragma once

#include <QString>

#include <memory>

namespace quillo {

// A block of cells named by an address such as "C6" or "A1:C7" ("$" marks
// are allowed, either corner may come first). Rows and columns count from
// 1; column A is 1.
struct RangeAddress {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;

    bool contains(int row, int column) const
    {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool contains(const RangeAddress &other) const
    {
        return contains(other.top, other.left) && contains(other.bottom, other.right);
    }
};

// The sheet's size: 65536 rows by 256 columns (A to IV).
constexpr int kSheetRows = 65536;
constexpr int kSheetColumns = 256;

// Raises PlatformError (kErrSheetOperation) for an address that names no
// block of the sheet.
RangeAddress ParseRangeAddress(const QString &address);

// The automation of a spreadsheet that card sheets are printed through.
// Every call raises PlatformError when it fails.
class Worksheet {
public:
    virtual ~Worksheet() = default;
    // Cells(row, column) = value. A leading apostrophe marks the value as
    // text and is not part of what the cell shows.
    virtual void setCells(int row, int column, const QString &value) = 0;
    // Range(address).Font.Name = name and Range(address).Font.Size = points.
    virtual void setRangeFontName(const QString &address, const QString &name) = 0;
    virtual void setRangeFontSize(const QString &address, double points) = 0;
    // Prints the sheet once on the printer (see printer.h), with every
    // option omitted.
    virtual void PrintOut() = 0;
};

class Workbook {
public:
    virtual ~Workbook() = default;
    virtual std::shared_ptr<Worksheet> ActiveSheet() = 0;
    // The application's alerts (Application.DisplayAlerts).
    virtual void setDisplayAlerts(bool on) = 0;
    // Close with no arguments. The workbook file is left as it was.
    virtual void Close() = 0;
};

// What opens a workbook file bound by its path.
class SpreadsheetApplication {
public:
    virtual ~SpreadsheetApplication() = default;
    virtual std::shared_ptr<Workbook> open(const QString &path) = 0;
};

// Binds to the workbook file at path. Raises PlatformError
// (kErrAutomationFile) when there is no such file or it is no workbook.
std::shared_ptr<Workbook> GetObject(const QString &path);

// Installs app (not owned); nullptr restores the program's own template
// engine (xmlspreadsheet.h).
void setSpreadsheetApplication(SpreadsheetApplication *app);

} // namespace quillo
