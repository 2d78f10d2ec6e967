/*
 * Holds the state that every printer back end shares and flows text over the protected drawing
 * hooks, keeping m_currentY in step with what is drawn. Until setPrinter installs a printer,
 * printer() returns a fallback whose every call ends the program.
 */
#include "printer.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <algorithm>

namespace quillo {

namespace {

class NoPrinter final : public Printer {
public:
    void SelectPrinter(const PrinterChoice &) override { fail(); }
    QSizeF PaperSize() const override { fail(); }
    void FinishRun() override { fail(); }
    double ScaleWidth() override { fail(); }
    double ScaleHeight() override { fail(); }
    void PrintSheetPage(const SheetPage &) override { fail(); }

protected:
    double lineWidth(const QString &) override { fail(); }
    double lineHeight() override { fail(); }
    void drawText(double, double, const QString &) override { fail(); }
    void drawLine(double, double, double, double) override { fail(); }
    void newPage() override { fail(); }
    void endDocument() override { fail(); }

private:
    // qFatal does not return, so the value-returning overrides need no return statement.
    [[noreturn]] static void fail() { qFatal("No printer installed"); }
};

NoPrinter noPrinter;
Printer *current = nullptr;

} // namespace

// The first cell with that row and column wins; the result is nullptr when there is none.
const SheetPage::Cell *SheetPage::cell(int row, int column) const
{
    for (const Cell &c : cells) {
        if (c.row == row && c.column == column)
            return &c;
    }
    return nullptr;
}

Printer &printer()
{
    return current ? *current : noPrinter;
}

void setPrinter(Printer *p)
{
    current = p;
}

void Printer::resetState()
{
    m_font = Font();
    m_currentY = 0;
    // This is called after the reset so that the back end picks up the default font.
    fontChanged();
}

void Printer::setFontName(const QString &name)
{
    m_font.name = name;
    fontChanged();
}

void Printer::setFontSize(double points)
{
    m_font.size = points;
    fontChanged();
}

void Printer::setFontBold(bool bold)
{
    m_font.bold = bold;
    fontChanged();
}

void Printer::setFontItalic(bool italic)
{
    m_font.italic = italic;
    fontChanged();
}

// An empty text is one empty line, and a trailing break adds an empty last line, so "a\n" gives
// two lines.
QStringList Printer::TextLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

double Printer::TextWidth(const QString &text)
{
    double widest = 0;
    for (const QString &line : TextLines(text))
        widest = std::max(widest, lineWidth(line));
    return widest;
}

double Printer::TextHeight(const QString &text)
{
    return TextLines(text).size() * lineHeight();
}

void Printer::Print(const QString &text)
{
    const double height = lineHeight();
    for (const QString &line : TextLines(text)) {
        // A break needs something already on the page, so a line taller than the page prints at
        // the top rather than opening page after page.
        if (m_currentY > 0 && m_currentY + height > ScaleHeight())
            NewPage();
        drawText(0, m_currentY, line);
        m_currentY += height;
    }
}

void Printer::Line(double x1, double y1, double x2, double y2)
{
    drawLine(x1, y1, x2, y2);
    // The current position ends at the line's end point y2.
    m_currentY = y2;
}

void Printer::NewPage()
{
    newPage();
    m_currentY = 0;
}

void Printer::EndDoc()
{
    endDocument();
    m_currentY = 0;
}

} // namespace quillo
