#pragma once

#include "doubleinstallation.h"
#include "spreadsheet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace quillo {

// The spreadsheet of tests: binding gives a workbook whose one sheet keeps
// the cells and fonts written to it and takes a snapshot at every
// PrintOut; every call is logged. Failures can be scripted. Installs itself
// for its lifetime.
class RecordingSpreadsheet final : public SpreadsheetApplication {
public:
    struct Font {
        QString name; // empty: never set
        double size = 0;
    };
    struct Printout {
        QHash<qint64, QString> cells; // non-empty cells, as written
        QHash<qint64, Font> fonts;
        QString cell(int row, int column) const { return cells.value(key(row, column)); }
        Font font(int row, int column) const { return fonts.value(key(row, column)); }
    };

    RecordingSpreadsheet() = default;
    RecordingSpreadsheet(const RecordingSpreadsheet &) = delete;
    RecordingSpreadsheet &operator=(const RecordingSpreadsheet &) = delete;

    // Binding raises this error number; 0 binds.
    int bindError = 0;
    // The PrintOut with this number (from 1) raises printOutError.
    int failPrintOutAt = 0;
    int printOutError = 0;
    // Closing raises this error number; 0 closes.
    int closeError = 0;

    QStringList boundPaths;
    QStringList calls;      // "Cells(1,1)=text", "Range(A1:C7).Font.Name=Arial", "PrintOut", "Close", ...
    QList<Printout> printouts;
    bool closed = false;
    bool alertsOff = false;

    // The cells now, as written.
    QString cell(int row, int column) const { return m_cells.value(key(row, column)); }
    void clear();

    std::shared_ptr<Workbook> open(const QString &path) override;

    static qint64 key(int row, int column) { return qint64(row) * (kSheetColumns + 1) + column; }

private:
    class Book;
    class Sheet;
    friend class Book;
    friend class Sheet;

    QHash<qint64, QString> m_cells;
    QHash<qint64, Font> m_fonts;
    DoubleInstallation<SpreadsheetApplication, setSpreadsheetApplication> m_installation{this};
};

} // namespace quillo
