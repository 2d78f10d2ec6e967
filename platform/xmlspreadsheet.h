#pragma once

#include "printer.h"
#include "spreadsheet.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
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
// The file is checked as a spreadsheet program checks it, and the work of
// reading and printing it grows with its size only:
// - Indexes, spans and counts are whole numbers inside the sheet (rows 1 to
//   65536, columns 1 to 256), and an index moves forward; anything else,
//   or a second table in a worksheet, makes the file no workbook, as a
//   damaged file. A Row or Column with a Span is one run of lines, however
//   many it covers.
// - A size outside its range is ignored (the default or inherited value
//   stays): row heights 0 to 409 points, column widths 0 to 1800 points,
//   font sizes 1 to 409 points, border weights 0 to 3, margins that leave a
//   printable area. An active sheet or paper size index that names none is
//   the first sheet or letter paper.
// - No document type declaration (no entities of its own), at most 64
//   attributes to a tag and 64 namespace declarations in scope: past these
//   the XML reader's own work grows with the square of the file.
// - Elements nest at most 256 deep, the root counted, whether or not their
//   end tags follow; deeper markup makes the file no workbook. Nothing in
//   reading or laying out the workbook recurses with the file, so the stack
//   it needs does not grow with it.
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
    // points; empty: the sheet's own): one page of the cells in use (those
    // the file lists and those the automation wrote) that start on the
    // printable area, placed by the rows and columns from A1. A cell nobody
    // listed or wrote prints nothing, whatever the styles of its row, its
    // column or the default style, so that a bordered default style does
    // not make every cell of the sheet a drawn cell. Centring and fitting to
    // the page count the sheet from A1 to the last row and column in use (or
    // in the table's expanded counts).
    SheetPage Layout(const QSizeF &paper = QSizeF()) const;

    QString name() const { return m_name; }

private:
    friend class XmlWorkbook;
    friend class XmlReader;
    explicit XmlWorksheet(XmlWorkbook *book) : m_book(book) {}
    static qint64 key(int row, int column) { return qint64(row) * (kSheetColumns + 1) + column; }
    static int rowOf(qint64 key) { return int(key / (kSheetColumns + 1)); }
    static int columnOf(qint64 key) { return int(key % (kSheetColumns + 1)); }
    void checkCell(int row, int column) const;
    const Style &baseStyle(int row, int column) const;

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
    // The rows or the columns: the runs of alike lines the file describes,
    // in ascending order, none overlapping, and the default size of the
    // others. A place is found in time logarithmic in the runs.
    struct Lines {
        struct Run {
            int first = 0;
            int last = 0;
            Line line;
            double start = 0; // where its first line starts
        };
        explicit Lines(double size) : defaultSize(size) {}

        // Places the runs once they are all read.
        void place();
        // The line at index; nullptr where the file describes none.
        const Line *find(int index) const;
        // The size of the line at index (0 when hidden), and where it starts,
        // from 0; one past the last line, where the lines end.
        double size(int index) const;
        double start(int index) const;

        std::vector<Run> runs;
        double defaultSize;

    private:
        // The first run that does not end before index.
        std::vector<Run>::const_iterator runAt(int index) const;
        double sizeOf(const Line &line) const;
    };
    // Rows or columns from first to second.
    using Span = std::pair<int, int>;
    // The rows or the columns as printed: with fit to page the stretching
    // lines grow or shrink alike, so that the lines up to last fill length
    // with the others at their own sizes.
    class FittedLines {
    public:
        FittedLines(const Lines &lines, std::vector<Span> stretching, int last, double length);
        double size(int index) const;
        double start(int index) const;

    private:
        std::vector<Span>::const_iterator spanAt(int index) const;

        const Lines &m_lines;
        std::vector<Span> m_spans;   // ascending, apart from one another
        std::vector<double> m_before; // the stretching length before each span, and in all
        double m_factor = 1;
    };
    // The rows and the columns that hold a cell whose style shrinks its
    // text to fit.
    void shrinkingLines(std::vector<Span> &rows, std::vector<Span> &columns) const;

    // A cell in use: listed in the file or written by the automation.
    struct CellData {
        QString styleId;
        QString value;
    };

    XmlWorkbook *m_book;
    QString m_name;
    Lines m_columns{48};
    Lines m_rows{12.75};
    std::map<qint64, CellData> m_cells; // by key(): row by row, left to right
    int m_lastRow = 0;
    int m_lastColumn = 0;
    QList<FontChange> m_fontChanges;
    // Page setup.
    QSizeF m_paper{612, 792};
    bool m_landscape = false;
    bool m_centerHorizontally = false;
    bool m_centerVertically = false;
    bool m_fitToPage = false;
    static QMarginsF defaultMargins() { return {54, 72, 54, 72}; }
    QMarginsF m_margins = defaultMargins();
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
