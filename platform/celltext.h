#pragma once

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>

class QPaintDevice;

namespace quillo {

// A spreadsheet cell's text set in its font, as a printed page shows it.
// Every line break of the text starts a new line. A wrapping cell breaks
// its lines only after blanks and hyphens, as a spreadsheet does (not at
// "/", "<" or other punctuation); a word wider than the cell is broken
// where the width ends. A cell that shrinks its text to fit sets a text
// too large for it smaller, until the text fits whole.
struct CellText {
    struct Line {
        QString text;
        double width = 0; // without the blanks it ends with
    };
    QList<Line> lines;
    // Lengths are the device's, at the font's own size; the text is drawn
    // at scale times that size (1, or less when it was shrunk).
    double scale = 1;
    double ascent = 0;
    double lineHeight = 0;

    double height() const { return lineHeight * double(lines.size()); }
};

// Sets text in font on device for a cell whose room for text is room (in
// the device's units).
CellText SetCellText(const QString &text, const QFont &font, const QPaintDevice *device, const QSizeF &room, bool wrap,
                     bool shrinkToFit);

} // namespace quillo
