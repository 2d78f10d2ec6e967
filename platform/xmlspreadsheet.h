#pragma once

#include "printer.h"
#include "spreadsheet.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace quillo {

// The namespace of the engine's own additions to the format.
inline constexpr char kQuilloNs[] = "urn:quillo:spreadsheet";

// The program's own spreadsheet engine: a workbook read from a file in the
// XML Spreadsheet 2003 format (the plain XML workbook that spreadsheet
// programs open and save). What it understands of the format: the styles
// (font name, size, bold, italic and colour; horizontal and vertical
// alignment, word wrap and shrink to fit; the four borders) with their
// parents; per worksheet the column widths and row heights in points
// (default sizes, Index, Span, Hidden), the styles of columns, rows and
// cells, the cells' texts; the page setup (orientation, centring, margins
// in inches, paper size index, fit to page); the workbook's active sheet.
// Everything else is ignored.
//
// Where this engine goes its own way:
// - A page is printed on the paper the printer dialog chose; the paper
//   size index only stands in when none was chosen.
// - Fit to page fills the printable area of that paper: the rows and
//   columns that hold a cell whose style shrinks its text to fit grow or
//   shrink alike, the others keep their sizes, and fonts keep theirs (a
//   spreadsheet program zooms the whole page instead).
// - Shrink to fit also works on wrapped text: the text gets smaller until
//   its lines fit the cell's height.
// - A style may draw lines through the middle of its cells, across and
//   down: a border element of the Quillo namespace (kQuilloNs) with
//   q:Position "Across" or "Down" and the usual ss:LineStyle, ss:Weight and
//   ss:Color. Spreadsheet programs ignore it.
//
// Changes made through automation stay in memory: the file is never
// written.
class XmlWorkbook;

class XmlWorksheet final : public Worksheet {
public:
    struct Style {
        QString fontName = QStringLiteral("Arial");
        double fontSize = 10;
        bool bold = false;
        bool italic = false;
        quint32 color = 0xff000000;
        SheetPage::HAlign hAlign = SheetPage::HAlign::Left;
        SheetPage::VAlign vAlign = SheetPage::VAlign::Bottom;
        bool wrap = false;
        bool shrinkToFit = false;
        SheetPage::Border borders[SheetPage::kSides];
    };

    void setCells(int row, int column, const QString &value) override;
    void setRangeFontName(const QString &address, const QString &name) override;
    void setRangeFontSize(const QString &address, double points) override;
    void PrintOut() override;

    // What the cell shows.
    QString Cells(int row, int column) const;
    // The cell's style with the fonts set on its ranges.
    Style cellStyle(int row, int column) const;
    // The page PrintOut prints, as the sheet stands, on paper (portrait, in
    // points; empty: the sheet's own): one page, the cells from A1 to the
    // last row and column in use.
    SheetPage Layout(const QSizeF &paper = QSizeF()) const;

    QString name() const { return m_name; }

private:
    friend class XmlWorkbook;
    friend class XmlReader;
    explicit XmlWorksheet(XmlWorkbook *book) : m_book(book) {}
    static qint64 key(int row, int column) { return qint64(row) * (kSheetColumns + 1) + column; }
    void checkCell(int row, int column) const;
    const Style &baseStyle(int row, int column) const;
    // Marks the rows and columns (from 1, up to the lists' sizes) that hold
    // a cell whose style shrinks its text to fit.
    void markShrinkingLines(QList<bool> &rows, QList<bool> &columns) const;

    struct FontChange {
        RangeAddress range;
        std::optional<QString> name;
        std::optional<double> size;
    };
    void addFontChange(const FontChange &change);

    struct Line {
        double size = -1; // points; below 0: the default
        bool hidden = false;
        QString styleId;
    };

    XmlWorkbook *m_book;
    QString m_name;
    double m_defaultColumnWidth = 48;
    double m_defaultRowHeight = 12.75;
    QHash<int, Line> m_columns;
    QHash<int, Line> m_rows;
    QHash<qint64, QString> m_cellStyles;
    QHash<qint64, QString> m_values;
    int m_lastRow = 0;
    int m_lastColumn = 0;
    QList<FontChange> m_fontChanges;
    // Page setup.
    QSizeF m_paper{612, 792};
    bool m_landscape = false;
    bool m_centerHorizontally = false;
    bool m_centerVertically = false;
    bool m_fitToPage = false;
    QMarginsF m_margins{54, 72, 54, 72};
};

class XmlWorkbook final : public Workbook, public std::enable_shared_from_this<XmlWorkbook> {
public:
    // Raises PlatformError (kErrAutomationFile) when path is not a regular
    // file, is too large for a workbook, or is not a workbook of this format.
    static std::shared_ptr<XmlWorkbook> Open(const QString &path);
    ~XmlWorkbook() override;

    // The sheet keeps the workbook alive.
    std::shared_ptr<Worksheet> ActiveSheet() override;
    void setDisplayAlerts(bool on) override;
    bool displayAlerts() const { return m_displayAlerts; }
    void Close() override;
    bool isClosed() const { return m_closed; }

    int sheetCount() const { return int(m_sheets.size()); }

private:
    XmlWorkbook() = default;
    void checkOpen() const;
    friend class XmlWorksheet;
    friend class XmlReader;

    std::vector<std::unique_ptr<XmlWorksheet>> m_sheets;
    QHash<QString, XmlWorksheet::Style> m_styles;
    int m_activeSheet = 0;
    bool m_displayAlerts = true;
    bool m_closed = false;
};

} // namespace quillo
