#pragma once

#include "doubleinstallation.h"
#include "printer.h"

#include <QList>
#include <QString>

namespace quillo {

// The printer of tests: every character has the same width and every line
// the same height, whatever the font, and every drawing is recorded with
// the font, the document and the page it went on. Installs itself for its
// lifetime.
class RecordingPrinter final : public Printer {
public:
    struct Op {
        enum Kind { Text, Line, Sheet };
        Kind kind = Text;
        QString text;      // Text: the line
        double x = 0;
        double y = 0;
        double x2 = 0;     // Line: the end
        double y2 = 0;
        QString fontName;
        double fontSize = 0;
        bool bold = false;
        bool italic = false;
        int document = 0;  // from 1
        int page = 0;      // within the document, from 1
    };

    RecordingPrinter() = default;
    RecordingPrinter(const RecordingPrinter &) = delete;
    RecordingPrinter &operator=(const RecordingPrinter &) = delete;

    // Metrics and page, in twips.
    double charWidth = 100;
    double lineSpacing = 240;
    double width = 9000;
    double height = 12000;
    // The drawing with this number (from 1) raises a printer error; 0 never.
    int failAtDrawing = 0;

    void SelectPrinter(const PrinterChoice &choice) override;
    QSizeF PaperSize() const override { return selected.isEmpty() ? QSizeF() : selected.constLast().paperSize; }
    void FinishRun() override;
    double ScaleWidth() override { return width; }
    double ScaleHeight() override { return height; }
    void PrintSheetPage(const SheetPage &page) override;

    QList<PrinterChoice> selected;  // every SelectPrinter
    int runsFinished = 0;
    int documentsEnded = 0;
    QList<Op> ops;
    QList<SheetPage> sheets;
    // The characters of every line measured, added up.
    qint64 measuredCharacters = 0;

    // The text lines only, in order.
    QList<Op> texts() const;
    // Text lines as "page:text", a rule as "page:----".
    QStringList listing() const;
    void clear();

protected:
    double lineWidth(const QString &line) override
    {
        measuredCharacters += line.size();
        return line.size() * charWidth;
    }
    double lineHeight() override { return lineSpacing; }
    void drawText(double x, double y, const QString &line) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void newPage() override;
    void endDocument() override;

private:
    void beginDrawing();
    Op op(Op::Kind kind) const;

    int m_drawings = 0;
    bool m_open = false;
    bool m_pageWanted = false;
    int m_document = 0;
    int m_page = 0;
    DoubleInstallation<Printer, setPrinter> m_installation{this};
};

} // namespace quillo
