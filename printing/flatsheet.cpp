#include "flatsheet.h"

#include "cardsheets.h"
#include "deckstore.h"
#include "platformerror.h"
#include "printcard.h"
#include "printer.h"
#include "programstate.h"
#include "prompts.h"

#include <QtGlobal>

#include <algorithm>

namespace quillo {

namespace {

void recordPrintY()
{
    PrintY = qint16(std::clamp(qRound(printer().CurrentY()), 0, 32767));
}

void printLine(const QString &text)
{
    printer().Print(TrimBlanks(text));
    recordPrintY();
}

// The end of the longest piece from start, at most to length, that fits
// (start when not even one character does). A piece grows one character
// at a time, so its width only grows: steps that double, up or down from
// the guess (the length of the line before), find two bounds, and halving
// finds the end between them. The pieces measured follow the line's
// length, never the length of the text still to come.
template <typename Fits>
qsizetype longestFit(const Fits &fits, qsizetype start, qsizetype length, qsizetype guess)
{
    qsizetype low = start; // fits
    qsizetype high = length; // the end lies at or before
    const qsizetype first = std::min(length, start + std::max<qsizetype>(guess, 1));
    if (fits(first)) {
        low = first;
        for (qsizetype step = 1; low < high; step *= 2) {
            const qsizetype probe = std::min(high, low + step);
            if (!fits(probe)) {
                high = probe - 1;
                break;
            }
            low = probe;
        }
    } else {
        high = first - 1;
        for (qsizetype step = 1; low < high; step *= 2) {
            const qsizetype probe = std::max(low + 1, first - step);
            if (fits(probe)) {
                low = probe;
                break;
            }
            high = probe - 1;
        }
    }
    while (low < high) {
        const qsizetype middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

} // namespace

void PrintFlatSheetDialog()
{
    try {
        PrintCopies(PrnFlatSheet);
    } catch (const PlatformError &) {
        MsgBox(QStringLiteral("Printing was cancelled"), vbOKOnly, QStringLiteral("Cancel Printing"));
        PrintCancelled = true;
    }
}

void PrnFlatSheet()
{
    Printer &p = printer();
    const PrintCard &window = PrintCard::instance();
    p.setCopies(1);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(9);
    p.Print(QStringLiteral("TITLE: ") + DeckTitle);
    p.Print(QStringLiteral("CREATED BY: ") + DeckAuthor);
    p.Print(QStringLiteral("DATE: ") + DeckDate);
    p.Print(PrintWrappedText(QStringLiteral("DESCRIPTION: ") + DeckDescription + QStringLiteral("\r\nDECK TYPE: ")
                             + DeckTypeText));
    p.Print(QStringLiteral("Total Cards: ") + QString::number(CardCount));
    p.Print(QString());

    const int items = window.ListView1->topLevelItemCount();
    for (int i = 1; i <= items; ++i) {
        const QTreeWidgetItem *item = window.ListView1->topLevelItem(i - 1);
        if (item->checkState(0) == Qt::Checked) {
            const int n = item->text(0).toInt();
            p.setFontName(QStringLiteral("Arial"));
            p.setFontSize(10);
            p.setFontBold(true);
            p.Line(0, p.CurrentY(), p.ScaleWidth(), p.CurrentY());
            p.Print(QString());
            p.Print(QStringLiteral("Card #") + QString::number(n));
            p.setFontBold(false);
            p.Print(PrintWrappedText(DeckCell(n, colFrontText).toText()));
            p.setFontItalic(true);
            CurrentCardNo = qint16(i);
            if (DeckType == StandardDeck)
                p.Print(PrintWrappedText(DeckCell(n, colBackText).toText()));
            else if (DeckType == ExtendedDeck)
                p.Print(PrintWrappedText(GetAnswerText(DeckCell(n, colAnswerLetter), n)));
        }
        p.setFontItalic(false);
    }
    PrintY = 0;
    p.EndDoc();
}

QString PrintWrappedText(const QString &text)
{
    Printer &p = printer();
    const double width = p.ScaleWidth();
    if (p.ScaleHeight() - 1000 <= p.TextHeight(text) + PrintY) {
        p.NewPage();
        PrintY = 0;
    }
    // A text that fits the width is its own longest piece that fits, and
    // prints whole; it is never measured whole at once, as a long one
    // would take as long to measure as to wrap.
    const qsizetype length = text.size();
    qsizetype start = 0;
    qsizetype lineBefore = 1;
    do {
        const auto fits = [&](qsizetype to) { return p.TextWidth(text.mid(start, to - start)) <= width; };
        const qsizetype end = longestFit(fits, start, length, lineBefore);
        lineBefore = end - start;
        if (end == length) {
            printLine(text.mid(start));
            break;
        }
        // Cut the first piece too wide back to its last blank.
        qsizetype blank = end;
        while (blank >= start && text[blank] != QLatin1Char(' '))
            --blank;
        if (blank < start) {
            // No blank: the word is broken at the width (one character
            // at least, so that the listing goes on).
            const qsizetype cut = std::max(end, start + 1);
            printLine(text.mid(start, cut - start));
            start = cut;
            continue;
        }
        printLine(text.mid(start, blank + 1 - start));
        start = blank + 1;
    } while (start < length);
    return QString();
}

} // namespace quillo
