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
    if (p.TextWidth(text) <= width) {
        printLine(text);
        return QString();
    }
    const qsizetype length = text.size();
    const auto fits = [&](qsizetype start, qsizetype end) { return p.TextWidth(text.mid(start, end - start)) <= width; };
    qsizetype start = 0;
    while (start < length) {
        // The longest piece from start that fits: a piece grows one
        // character at a time, so its width only grows and the longest
        // is found by halving.
        qsizetype low = start;
        qsizetype high = length;
        while (low < high) {
            const qsizetype middle = low + (high - low + 1) / 2;
            if (fits(start, middle))
                low = middle;
            else
                high = middle - 1;
        }
        const qsizetype end = low;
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
    }
    return QString();
}

} // namespace quillo
