/*
 * Prints listings and spreadsheet pages through a QPrinter. That QPrinter comes from
 * SelectPrinter, or device() makes one for the default printer. Listing text and lines are placed
 * in twips and go through drawText and drawLine, which call beginDrawing to start the document or
 * a page that newPage asked for. PrintSheetPage swaps in a full-page layout and sets
 * m_sheetLayout, so that the next listing page restores m_listingLayout. Into a PDF file the run's
 * documents share one open painter as successive pages; on a printer each document or sheet ends
 * its own job. FinishRun ends painting and drops the QPrinter.
 */
#include "qtprinter.h"

#include "celltext.h"
#include "platformerror.h"
#include "windowsfont.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <algorithm>

namespace quillo {

namespace {

// A PDF file has no unprintable border; the listing keeps half an inch.
constexpr double kPdfMarginPoints = 36;

// Thrown when the printer will not begin painting or will not take a new page.
[[noreturn]] void printerError()
{
    throw PlatformError(kErrPrinter, QStringLiteral("Printer error"));
}

// The Windows face name is mapped through WindowsFontFace, then given its size in points and its
// style.
QFont printerFont(const QString &name, double points, bool bold, bool italic)
{
    QFont font = WindowsFontFace(name);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Weights 0 to 3 pick a width in points, scaled to device units, and other weights are clamped
// into that range, so a weight of 7 draws at 1.5 points. Qt measures dashes in pen widths, so each
// length is multiplied by scale and divided by width: a Dash at weight 1 (0.5 points) becomes {6,
// 3}.
QPen borderPen(const SheetPage::Border &border, double scale)
{
    static const double widths[] = {0.25, 0.5, 1.0, 1.5};
    const double width = widths[std::clamp(border.weight, 0, 3)] * scale;
    QPen pen(QColor::fromRgba(border.color), width, Qt::SolidLine, Qt::FlatCap);
    // Dash patterns in points, given to Qt in pen widths.
    QList<qreal> pattern;
    switch (border.style) {
    case SheetPage::LineStyle::Dash: pattern = {3, 1.5}; break;
    case SheetPage::LineStyle::Dot: pattern = {0.75, 0.75}; break;
    case SheetPage::LineStyle::DashDot: pattern = {3, 1.5, 0.75, 1.5}; break;
    case SheetPage::LineStyle::DashDotDot: pattern = {3, 1.5, 0.75, 1.5, 0.75, 1.5}; break;
    default: break;
    }
    if (!pattern.isEmpty()) {
        for (qreal &length : pattern)
            length = length * scale / width;
        pen.setDashPattern(pattern);
    }
    return pen;
}

void drawBorder(QPainter &painter, const QRectF &box, int side, const SheetPage::Border &border, double scale)
{
    if (border.style == SheetPage::LineStyle::None)
        return;
    QLineF edge;
    QPointF inward;
    // Any side other than Left, Top, Right, Bottom or Across draws the vertical line through the
    // centre.
    switch (side) {
    case SheetPage::Left: edge = QLineF(box.topLeft(), box.bottomLeft()); inward = {1, 0}; break;
    case SheetPage::Top: edge = QLineF(box.topLeft(), box.topRight()); inward = {0, 1}; break;
    case SheetPage::Right: edge = QLineF(box.topRight(), box.bottomRight()); inward = {-1, 0}; break;
    case SheetPage::Bottom: edge = QLineF(box.bottomLeft(), box.bottomRight()); inward = {0, -1}; break;
    case SheetPage::Across: edge = QLineF(box.left(), box.center().y(), box.right(), box.center().y()); inward = {0, 1}; break;
    default: edge = QLineF(box.center().x(), box.top(), box.center().x(), box.bottom()); inward = {1, 0}; break;
    }
    painter.setPen(borderPen(border, scale));
    painter.drawLine(edge);
    if (border.style == SheetPage::LineStyle::Double)
        painter.drawLine(edge.translated(inward * 1.5 * scale));
}

// The cell's text in its font, aligned in the cell, wrapped at its width
// and shrunk to fit when its style says so (celltext.h), clipped to the cell.
void drawCellText(QPainter &painter, const SheetPage::Cell &cell, const QRectF &box, double scale)
{
    // A cell without text still gets its borders from DrawSheetPage.
    if (cell.text.isEmpty())
        return;
    // The text is inset 2 points left and right and 1 point top and bottom, in device units.
    const QRectF inner = box.adjusted(2 * scale, 1 * scale, -2 * scale, -1 * scale);
    const QFont font = printerFont(cell.fontName, cell.fontSize, cell.bold, cell.italic);
    const CellText text = SetCellText(cell.text, font, painter.device(), inner.size(), cell.wrap, cell.shrinkToFit);
    // The text was set in a room 1/text.scale times as large as the cell's.
    const QSizeF room = inner.size() / text.scale;
    // Alignment is worked out in the unscaled room. With a scale of 0.5 and an inner height of 40,
    // the room is 80 high, so a text 60 high that is centred starts at 10.
    double top = 0;
    if (cell.vAlign == SheetPage::VAlign::Center)
        top = (room.height() - text.height()) / 2;
    else if (cell.vAlign == SheetPage::VAlign::Bottom)
        top = room.height() - text.height();

    painter.save();
    // IntersectClip keeps any clip the caller set. Text is cut at the cell's edge, not at the
    // inset.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.translate(inner.topLeft());
    // The painter is shrunk by the text's scale, so text set in the larger room fits the cell.
    painter.scale(text.scale, text.scale);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(cell.color));
    for (const CellText::Line &line : text.lines) {
        double left = 0;
        if (cell.hAlign == SheetPage::HAlign::Center)
            left = (room.width() - line.width) / 2;
        else if (cell.hAlign == SheetPage::HAlign::Right)
            left = room.width() - line.width;
        // Text is placed by its baseline, hence the ascent added to top. An empty line draws
        // nothing but still takes its line height below.
        if (!line.text.isEmpty())
            painter.drawText(QPointF(left, top + text.ascent), line.text);
        top += text.lineHeight;
    }
    painter.restore();
}

} // namespace

QtPrinter::QtPrinter() = default;

QtPrinter::~QtPrinter()
{
    // Painting still open is ended, so the job or file under way is finished.
    if (m_painter.isActive())
        m_painter.end();
}

void QtPrinter::DrawSheetPage(QPainter &painter, const SheetPage &page)
{
    // Sheet measures are in points. The scale turns them into device units, so at 1200 dpi a cell
    // 72 points wide is 1200 units wide.
    const double scale = painter.device()->logicalDpiY() / 72.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const SheetPage::Cell &cell : page.cells) {
        const QRectF box(cell.box.x() * scale, cell.box.y() * scale, cell.box.width() * scale, cell.box.height() * scale);
        drawCellText(painter, cell, box, scale);
        // Borders are drawn after the cell's text, so they lie over it.
        for (int side = 0; side < SheetPage::kSides; ++side)
            drawBorder(painter, box, side, cell.borders[side], scale);
    }
    painter.restore();
}

bool QtPrinter::toFile() const
{
    // A non-empty output file from the dialog means PDF output.
    return !m_choice.outputFile.isEmpty();
}

QPrinter &QtPrinter::device()
{
    // Without a selected printer, the default printer is set up on first use, with its own paper
    // in portrait.
    if (!m_printer) {
        PrinterChoice defaultPrinter;
        defaultPrinter.accepted = true;
        SelectPrinter(defaultPrinter);
    }
    return *m_printer;
}

void QtPrinter::SelectPrinter(const PrinterChoice &choice)
{
    // Finishing first ends the painter on the old QPrinter before that QPrinter is replaced.
    FinishRun();
    resetState();
    m_choice = choice;
    // HighResolution gives the device resolution that toDevice, toTwips and the sheet scale read.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(QStringLiteral("Quillo"));
    if (toFile()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(choice.outputFile);
    } else {
        m_printer->setOutputFormat(QPrinter::NativeFormat);
        if (!choice.printerName.isEmpty())
            m_printer->setPrinterName(choice.printerName);
    }
    applyCopies();
    // The listing's page: the printer's own, in the paper and orientation
    // the dialog chose.
    QPageLayout layout = m_printer->pageLayout();
    // StandardMode keeps the painter's origin inside the margins, so listing positions start at
    // the printable corner.
    layout.setMode(QPageLayout::StandardMode);
    if (!m_choice.paperSize.isEmpty())
        layout.setPageSize(QPageSize(m_choice.paperSize, QPageSize::Point));
    layout.setOrientation(m_choice.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (toFile()) {
        // The minimums are cleared first, since margins below them would not be taken.
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(QMarginsF(kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints));
    }
    // The layout is kept so that it can be put back after PrintSheetPage sets a sheet's full-page
    // layout.
    m_listingLayout = layout;
    applyListingLayout();
    // The metrics were measured on the old device; dropping them makes metrics() measure again on
    // the new one.
    fontChanged();
}

QSizeF QtPrinter::PaperSize() const
{
    // As the printer takes it: a standard paper in its whole points.
    if (m_choice.paperSize.isEmpty())
        return QSizeF();
    return QPageSize(m_choice.paperSize, QPageSize::Point).size(QPageSize::Point);
}

void QtPrinter::applyListingLayout()
{
    m_printer->setPageLayout(m_listingLayout);
    // beginDrawing restores the listing layout only while this flag says that a sheet has replaced
    // it.
    m_sheetLayout = false;
}

void QtPrinter::FinishRun()
{
    if (m_painter.isActive())
        m_painter.end();
    // A page that newPage asked for is dropped with the run.
    m_pageWanted = false;
    // Nothing of the run is kept: the next one starts from the dialog.
    fontChanged();
    // The next call to device() makes a default printer unless SelectPrinter runs first.
    m_printer.reset();
}

void QtPrinter::setCopies(int copies)
{
    Printer::setCopies(copies);
    // The count belongs to a document: one under way (the documents of a
    // run to a PDF file are one) keeps its own, and the next one takes the
    // new count when it begins.
    if (m_printer && !m_painter.isActive())
        applyCopies();
}

void QtPrinter::applyCopies()
{
    if (m_printer->copyCount() != Copies())
        m_printer->setCopyCount(Copies());
}

double QtPrinter::toDevice(double twips) const
{
    // A twip is 1/1440 inch, so at 600 dpi 1440 twips are 600 device units; toTwips reverses the
    // step.
    return twips * m_printer->resolution() / 1440.0;
}

double QtPrinter::toTwips(double device) const
{
    return device * 1440.0 / m_printer->resolution();
}

double QtPrinter::ScaleWidth()
{
    // The printable area inside the layout's margins, in twips at 20 per point: a paint rect 540
    // points wide gives 10800. Calling this may create the default printer.
    return device().pageLayout().paintRect(QPageLayout::Point).width() * 20;
}

double QtPrinter::ScaleHeight()
{
    return device().pageLayout().paintRect(QPageLayout::Point).height() * 20;
}

void QtPrinter::fontChanged()
{
    // Both are remade together by metrics(); drawText relies on that call to set m_qfont.
    m_metrics.reset();
    m_qfont.reset();
}

const QFontMetricsF &QtPrinter::metrics()
{
    // The font is measured against the printer, so widths follow its resolution, and device() may
    // create the default printer here.
    if (!m_metrics) {
        QPrinter &printer = device();
        m_qfont = printerFont(font().name, font().size, font().bold, font().italic);
        m_metrics.emplace(*m_qfont, &printer);
    }
    return *m_metrics;
}

double QtPrinter::lineWidth(const QString &line)
{
    // Advances are given in device units and turned into twips.
    return toTwips(metrics().horizontalAdvance(line));
}

double QtPrinter::lineHeight()
{
    return toTwips(metrics().lineSpacing());
}

void QtPrinter::beginPainting()
{
    QPrinter &printer = device();
    // The copies are applied just before the document begins, since the count is fixed once
    // painting is under way.
    applyCopies();
    if (!m_painter.begin(&printer))
        printerError();
}

void QtPrinter::beginDrawing()
{
    // The first drawing begins the document; after that, a page asked for by newPage starts only
    // when something is drawn, so a trailing newPage leaves no blank page. In both cases a layout
    // left by a sheet is swapped back first.
    if (!m_painter.isActive()) {
        if (m_sheetLayout)
            applyListingLayout();
        beginPainting();
    } else if (m_pageWanted) {
        if (m_sheetLayout)
            applyListingLayout();
        if (!device().newPage())
            printerError();
    }
    m_pageWanted = false;
}

void QtPrinter::drawText(double x, double y, const QString &line)
{
    // This runs even for an empty line, so an empty line still starts the document or a wanted
    // page.
    beginDrawing();
    if (line.isEmpty())
        return;
    // metrics() must run before m_qfont is used, because it is what makes m_qfont. y is the line's
    // top, and the ascent moves it down to the baseline.
    const double ascent = metrics().ascent();
    m_painter.setFont(*m_qfont);
    m_painter.setPen(Qt::black);
    m_painter.drawText(QPointF(toDevice(x), toDevice(y) + ascent), line);
}

void QtPrinter::drawLine(double x1, double y1, double x2, double y2)
{
    beginDrawing();
    // A width of resolution/144 device units is half a point.
    m_painter.setPen(QPen(Qt::black, m_printer->resolution() / 144.0));
    m_painter.drawLine(QPointF(toDevice(x1), toDevice(y1)), QPointF(toDevice(x2), toDevice(y2)));
}

void QtPrinter::newPage()
{
    // Before painting begins there is no page to end, so the request is ignored.
    if (m_painter.isActive())
        m_pageWanted = true;
}

void QtPrinter::endDocument()
{
    // With nothing drawn there is no document to end. On a printer, ending the painter sends the
    // job, and the next drawing begins another one.
    if (!m_painter.isActive())
        return;
    // Into a PDF file the run's documents follow one another.
    if (toFile())
        m_pageWanted = true;
    else
        m_painter.end();
}

void QtPrinter::PrintSheetPage(const SheetPage &page)
{
    // This may create the default printer.
    QPrinter &p = device();
    // The sheet's own margins, also where they are narrower than the
    // printer's unprintable border: the page is drawn from the paper's corner.
    QPageLayout layout(QPageSize(page.paper, QPageSize::Point), page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       page.margins, QPageLayout::Point, QMarginsF());
    // FullPageMode puts the origin at the paper's corner, so the margins are applied by the
    // translate below.
    layout.setMode(QPageLayout::FullPageMode);
    // Into a PDF file already open, the sheet becomes a new page of the same file, and the layout
    // is set only when it differs.
    if (m_painter.isActive() && toFile()) {
        if (!p.pageLayout().isEquivalentTo(layout))
            p.setPageLayout(layout);
        if (!p.newPage())
            printerError();
    } else {
        // On a printer every sheet is a job of its own; a listing still
        // open is sent first.
        if (m_painter.isActive())
            m_painter.end();
        p.setPageLayout(layout);
        beginPainting();
    }
    // The layout is marked as a sheet's, so the listing layout is restored before the next listing
    // page begins.
    m_sheetLayout = true;
    // A page asked for before the sheet is taken up by the sheet's own page.
    m_pageWanted = false;
    // Points are turned into device units, as in DrawSheetPage, which draws from the corner inside
    // the margins.
    const double scale = p.resolution() / 72.0;
    m_painter.save();
    m_painter.translate(page.margins.left() * scale, page.margins.top() * scale);
    DrawSheetPage(m_painter, page);
    m_painter.restore();
    // On a printer the sheet ends its job at once; into a PDF file the painter stays open for what
    // follows.
    if (!toFile())
        m_painter.end();
}

} // namespace quillo
