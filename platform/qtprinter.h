#pragma once

#include "printer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>

#include <memory>
#include <optional>

class QPrinter;

namespace quillo {

// The system printer through Qt: a printer of the system's print service
// (CUPS), or a PDF file. Fonts are asked for by their Windows names, with
// the metric-compatible faces standing in (windowsfont.h).
class QtPrinter final : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    void SelectPrinter(const PrinterChoice &choice) override;
    QSizeF PaperSize() const override;
    void FinishRun() override;
    void setCopies(int copies) override;
    double ScaleWidth() override;
    double ScaleHeight() override;
    void PrintSheetPage(const SheetPage &page) override;

    // Draws a spreadsheet page's cells on any painter, from its origin (the
    // corner inside the page's margins), at the device's resolution.
    static void DrawSheetPage(QPainter &painter, const SheetPage &page);

protected:
    void fontChanged() override;
    double lineWidth(const QString &line) override;
    double lineHeight() override;
    void drawText(double x, double y, const QString &line) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void newPage() override;
    void endDocument() override;

private:
    QPrinter &device();
    bool toFile() const;
    // Starts the document, or its next page, before drawing.
    void beginDrawing();
    void beginPainting();
    // The copy count onto the device, which must not be printing.
    void applyCopies();
    double toDevice(double twips) const;
    double toTwips(double device) const;
    void applyListingLayout();

    std::unique_ptr<QPrinter> m_printer;
    PrinterChoice m_choice;
    QPageLayout m_listingLayout;
    QPainter m_painter;
    // The current font on the printer, made when first measured.
    const QFontMetricsF &metrics();
    std::optional<QFont> m_qfont;
    std::optional<QFontMetricsF> m_metrics;
    bool m_pageWanted = false; // the next drawing goes on a new page
    bool m_sheetLayout = false; // the page layout is a spreadsheet's
};

} // namespace quillo
