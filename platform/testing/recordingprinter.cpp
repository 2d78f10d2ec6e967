/*
 * Records what the base Printer draws as Ops tagged with the font, the document number and the
 * page. A document opens at its first drawing and stays open until endDocument. newPage only asks
 * for a page, and beginDrawing turns that request into the next page number.
 */
#include "recordingprinter.h"

#include "platformerror.h"

namespace quillo {

void RecordingPrinter::SelectPrinter(const PrinterChoice &choice)
{
    resetState();
    selected.append(choice);
}

void RecordingPrinter::FinishRun()
{
    if (m_open)
        endDocument();
    ++runsFinished;
}

void RecordingPrinter::beginDrawing()
{
    // The counter moves only while failAtDrawing is set. With 2, the second drawing throws before
    // anything is recorded or a document is opened.
    if (failAtDrawing > 0 && ++m_drawings == failAtDrawing)
        throw PlatformError(kErrPrinter, QStringLiteral("Printer error"));
    if (!m_open) {
        m_open = true;
        ++m_document;
        m_page = 1;
    } else if (m_pageWanted) {
        ++m_page;
    }
    m_pageWanted = false;
}

RecordingPrinter::Op RecordingPrinter::op(Op::Kind kind) const
{
    Op o;
    o.kind = kind;
    o.fontName = FontName();
    o.fontSize = FontSize();
    o.bold = FontBold();
    o.italic = FontItalic();
    o.document = m_document;
    o.page = m_page;
    return o;
}

void RecordingPrinter::drawText(double x, double y, const QString &line)
{
    beginDrawing();
    Op o = op(Op::Text);
    o.text = line;
    o.x = x;
    o.y = y;
    ops.append(o);
}

void RecordingPrinter::drawLine(double x1, double y1, double x2, double y2)
{
    beginDrawing();
    Op o = op(Op::Line);
    o.x = x1;
    o.y = y1;
    o.x2 = x2;
    o.y2 = y2;
    ops.append(o);
}

void RecordingPrinter::newPage()
{
    // A page break before any drawing is ignored. Two breaks in a row make one new page, and only
    // when something is drawn after them.
    if (m_open)
        m_pageWanted = true;
}

void RecordingPrinter::endDocument()
{
    if (!m_open)
        return;
    m_open = false;
    m_pageWanted = false;
    ++documentsEnded;
}

void RecordingPrinter::PrintSheetPage(const SheetPage &page)
{
    // A sheet page is a document of its own. Any open document is ended first, and this one ends
    // right after, so each sheet counts in documentsEnded.
    if (m_open)
        endDocument();
    beginDrawing();
    Op o = op(Op::Sheet);
    // The Sheet op's text is the index of its page in sheets.
    o.text = QString::number(sheets.size());
    ops.append(o);
    sheets.append(page);
    endDocument();
}

QList<RecordingPrinter::Op> RecordingPrinter::texts() const
{
    QList<Op> out;
    for (const Op &o : ops) {
        if (o.kind == Op::Text)
            out.append(o);
    }
    return out;
}

QStringList RecordingPrinter::listing() const
{
    QStringList out;
    for (const Op &o : ops) {
        if (o.kind == Op::Text)
            out.append(QStringLiteral("%1:%2").arg(o.page).arg(o.text));
        else if (o.kind == Op::Line)
            out.append(QStringLiteral("%1:----").arg(o.page));
    }
    return out;
}

void RecordingPrinter::clear()
{
    selected.clear();
    runsFinished = 0;
    documentsEnded = 0;
    ops.clear();
    sheets.clear();
    measuredCharacters = 0;
    m_drawings = 0;
    m_open = false;
    m_pageWanted = false;
    m_document = 0;
    m_page = 0;
}

} // namespace quillo
