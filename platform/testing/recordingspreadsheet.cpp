/*
 * Implements the recording spreadsheet's workbook and worksheet. open logs the path, may throw the
 * scripted bind error, and returns a Book that owns one Sheet. Book and Sheet keep a reference to
 * the owning RecordingSpreadsheet and write straight into its call log and its cell and font
 * tables, so the owner must outlive every workbook it returned. Each PrintOut copies the current
 * cells and fonts into printouts. clear resets all recorded state but leaves the scripted errors
 * as they are.
 */
#include "recordingspreadsheet.h"

#include "platformerror.h"

namespace quillo {

class RecordingSpreadsheet::Sheet final : public Worksheet {
public:
    explicit Sheet(RecordingSpreadsheet &app) : m_app(app) {}

    void setCells(int row, int column, const QString &value) override
    {
        // The call is logged before the bounds check, so a write to a cell outside the sheet still
        // shows in calls even though it then throws.
        m_app.calls.append(QStringLiteral("Cells(%1,%2)=%3").arg(row).arg(column).arg(value));
        if (row < 1 || row > kSheetRows || column < 1 || column > kSheetColumns)
            throw PlatformError(kErrSheetOperation, QStringLiteral("No such cell"));
        // Writing an empty value removes the entry instead of storing it, so the table holds only
        // non-empty cells, as the Printout snapshots expect.
        if (value.isEmpty())
            m_app.m_cells.remove(key(row, column));
        else
            m_app.m_cells.insert(key(row, column), value);
    }
    void setRangeFontName(const QString &address, const QString &name) override
    {
        m_app.calls.append(QStringLiteral("Range(%1).Font.Name=%2").arg(address, name));
        forEachCell(address, [&](Font &font) { font.name = name; });
    }
    void setRangeFontSize(const QString &address, double points) override
    {
        m_app.calls.append(QStringLiteral("Range(%1).Font.Size=%2").arg(address).arg(points));
        forEachCell(address, [&](Font &font) { font.size = points; });
    }
    void PrintOut() override
    {
        m_app.calls.append(QStringLiteral("PrintOut"));
        // failPrintOutAt counts from 1 against the snapshots taken so far. With 2, the first
        // PrintOut records its snapshot (printouts.size() is then 0, 0 + 1 != 2), and the second
        // throws because 1 + 1 == 2. A failed PrintOut adds no snapshot.
        if (m_app.failPrintOutAt > 0 && m_app.printouts.size() + 1 == m_app.failPrintOutAt)
            throw PlatformError(m_app.printOutError, QStringLiteral("PrintOut failed"));
        m_app.printouts.append(Printout{m_app.m_cells, m_app.m_fonts});
    }

private:
    template <typename F>
    void forEachCell(const QString &address, F change)
    {
        // operator[] creates a default Font for any cell not seen before, so fonts can hold
        // entries for cells that have no text.
        const RangeAddress range = ParseRangeAddress(address);
        for (int r = range.top; r <= range.bottom; ++r) {
            for (int c = range.left; c <= range.right; ++c)
                change(m_app.m_fonts[key(r, c)]);
        }
    }

    RecordingSpreadsheet &m_app;
};

class RecordingSpreadsheet::Book final : public Workbook {
public:
    explicit Book(RecordingSpreadsheet &app) : m_app(app), m_sheet(std::make_shared<Sheet>(app)) {}

    std::shared_ptr<Worksheet> ActiveSheet() override
    {
        m_app.calls.append(QStringLiteral("ActiveSheet"));
        return m_sheet;
    }
    void setDisplayAlerts(bool on) override
    {
        m_app.calls.append(on ? QStringLiteral("DisplayAlerts=True") : QStringLiteral("DisplayAlerts=False"));
        m_app.alertsOff = !on;
    }
    void Close() override
    {
        m_app.calls.append(QStringLiteral("Close"));
        if (m_app.closeError)
            throw PlatformError(m_app.closeError, QStringLiteral("Close failed"));
        m_app.closed = true;
    }

private:
    RecordingSpreadsheet &m_app;
    std::shared_ptr<Sheet> m_sheet;
};

std::shared_ptr<Workbook> RecordingSpreadsheet::open(const QString &path)
{
    boundPaths.append(path);
    if (bindError)
        throw PlatformError(bindError, QStringLiteral("Binding failed"));
    // A new open resets closed, so closed reports whether Close succeeded on the latest workbook.
    closed = false;
    return std::make_shared<Book>(*this);
}

void RecordingSpreadsheet::clear()
{
    boundPaths.clear();
    calls.clear();
    printouts.clear();
    closed = false;
    alertsOff = false;
    // The scripted error numbers are not reset here; a test that wants them cleared sets them
    // itself.
    m_cells.clear();
    m_fonts.clear();
}

} // namespace quillo
