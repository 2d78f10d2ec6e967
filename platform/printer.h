#pragma once

#include "prompts.h"

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace quillo {

// One page of a spreadsheet laid out for printing. Lengths are points
// (1/72 inch); cell boxes are placed from the top-left corner of the area
// inside the margins.
struct SheetPage {
    enum class HAlign { Left, Center, Right, Justify };
    enum class VAlign { Top, Center, Bottom };
    enum class LineStyle { None, Continuous, Dash, Dot, DashDot, DashDotDot, Double };

    struct Border {
        LineStyle style = LineStyle::None;
        int weight = 1;         // 0 hairline, 1 thin, 2 medium, 3 thick
        quint32 color = 0xff000000; // ARGB
    };
    // The four edges of a cell, and the lines through its middle: Across
    // from its left to its right edge, Down from its top to its bottom.
    enum Side { Left = 0, Top = 1, Right = 2, Bottom = 3, Across = 4, Down = 5 };
    static constexpr int kSides = 6;

    struct Cell {
        int row = 0;
        int column = 0;
        QRectF box;
        QString text;
        QString fontName;
        double fontSize = 10;
        bool bold = false;
        bool italic = false;
        quint32 color = 0xff000000;
        HAlign hAlign = HAlign::Left;
        VAlign vAlign = VAlign::Bottom;
        bool wrap = false;
        // A text that does not fit the cell in its font size prints smaller
        // until it fits whole.
        bool shrinkToFit = false;
        Border borders[kSides];
    };

    QSizeF paper{612, 792}; // portrait size
    bool landscape = false;
    QMarginsF margins{54, 72, 54, 72};
    QList<Cell> cells;

    const Cell *cell(int row, int column) const;
};

// The system printer as a drawing surface. Lengths are twips (1/1440 inch)
// measured from the top-left corner of the printable area. Text is printed
// line by line at the left edge, each print ending its line; a line that
// no longer fits the page goes on a new page. The first drawing starts a
// document; EndDoc sends it.
//
// The printer the printer dialog chose receives the pages from
// SelectPrinter until FinishRun. On a printer every document and every
// spreadsheet page is a print job of its own; when the choice is a PDF
// file, every page of the run goes into that one file, in order.
// Failures raise PlatformError (kErrPrinter).
class Printer {
public:
    virtual ~Printer() = default;

    virtual void SelectPrinter(const PrinterChoice &choice) = 0;
    // The paper the dialog chose, portrait, in points; empty when none was
    // chosen.
    virtual QSizeF PaperSize() const = 0;
    // Sends what is still open and writes the PDF file of the run.
    virtual void FinishRun() = 0;

    int Copies() const { return m_copies; }
    virtual void setCopies(int copies) { m_copies = copies; }

    QString FontName() const { return m_font.name; }
    double FontSize() const { return m_font.size; }
    bool FontBold() const { return m_font.bold; }
    bool FontItalic() const { return m_font.italic; }
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontBold(bool bold);
    void setFontItalic(bool italic);

    virtual double ScaleWidth() = 0;
    virtual double ScaleHeight() = 0;
    double CurrentY() const { return m_currentY; }
    void setCurrentY(double y) { m_currentY = y; }

    // Measures in the current font: the widest line, and the height of all
    // lines ("a" and "" are one line).
    double TextWidth(const QString &text);
    double TextHeight(const QString &text);

    // Prints the text at the left edge and moves below it; a line break in
    // it starts a new line.
    void Print(const QString &text);
    void Line(double x1, double y1, double x2, double y2);
    void NewPage();
    void EndDoc();

    // One spreadsheet page as it is laid out.
    virtual void PrintSheetPage(const SheetPage &page) = 0;

    // The lines of a text: split at CR LF, CR or LF.
    static QStringList TextLines(const QString &text);

protected:
    struct Font {
        QString name = QStringLiteral("Arial");
        double size = 10;
        bool bold = false;
        bool italic = false;
    };
    const Font &font() const { return m_font; }
    // A newly chosen printer starts with the default font at the top.
    void resetState();

    virtual void fontChanged() {}
    // One line without line breaks, in the current font.
    virtual double lineWidth(const QString &line) = 0;
    virtual double lineHeight() = 0;
    // Drawing starts the document (or its next page) when needed; an empty
    // line draws nothing but counts as drawing.
    virtual void drawText(double x, double y, const QString &line) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // What is drawn next goes on a new page of the document.
    virtual void newPage() = 0;
    virtual void endDocument() = 0;

private:
    Font m_font;
    double m_currentY = 0;
    int m_copies = 1;
};

// The printer in use. Until one is installed every call fails loudly.
Printer &printer();
// Installs p (not owned); nullptr uninstalls.
void setPrinter(Printer *p);

} // namespace quillo
