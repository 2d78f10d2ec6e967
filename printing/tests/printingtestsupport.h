#pragma once

// What the printing tests share: decks, the Print Cards window opened the
// way a user opens it, and its list driven by mouse and keyboard.

#include "uitestsupport.h"

#include "deckstore.h"
#include "frmmain.h"
#include "platformerror.h"
#include "printcard.h"
#include "programstate.h"
#include "recordingprinter.h"
#include "recordingspreadsheet.h"

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace printtest {

using namespace quillo;
using namespace uitest;

// A test's environment with the recording printer and spreadsheet, whose
// start-up probe finds the template or not.
struct Session {
    explicit Session(bool templateAvailable = true)
    {
        if (!templateAvailable)
            sheet.bindError = kErrAutomationFile;
    }
    UiEnvironment env;
    RecordingSpreadsheet sheet;
    RecordingPrinter printer;
};

inline const QString kPrintingDisabled = QStringLiteral(
    "Card printing has been disabled for this computer. Either you have the wrong version of Excel [Excel 97 or greater "
    "required] or the Pindra.xlt file is missing from the Quillo program directory.");
inline const QString kSelectedForPrint = QStringLiteral("Number of cards selected for print: ");

inline QList<Card> standardCards(int count)
{
    QList<Card> cards;
    for (int i = 1; i <= count; ++i)
        cards.append(standard(QStringLiteral("Front %1").arg(i), QStringLiteral("Back %1").arg(i)));
    return cards;
}

// Card 1 Multiple Choice (answer B), card 2 True/False (TRUE), card 3
// True/False (FALSE).
inline QList<Card> extendedCards()
{
    return {multipleChoice(QStringLiteral("Question 1"), {"Alpha", "Beta", "Gamma", "Delta"}, QStringLiteral("B")),
            trueFalse(QStringLiteral("Question 2"), QStringLiteral("T")),
            trueFalse(QStringLiteral("Question 3"), QStringLiteral("F"))};
}

// The program started with the deck file on its command line and the Print
// Cards window opened by the deck window's Print Deck, with its notice
// when card printing is unavailable.
inline PrintCard &openPrintCards(UiEnvironment &env, const QString &deckPath)
{
    if (!startQuillo(env, {deckPath}))
        QTest::qFail("The program did not start", __FILE__, __LINE__);
    if (!PrintAvailable)
        env.prompts.expectMessage(kPrintingDisabled, vbOKOnly | vbCritical, QStringLiteral("Card Printing Disabled"));
    choose(&deckWindow(), "mnuPrint");
    return PrintCard::instance();
}

inline PrintCard &openPrintCards(UiEnvironment &env, const QList<Card> &cards)
{
    return openPrintCards(env, writeDeck(env.path(QStringLiteral("deck.qvr")), cards));
}

inline QTreeWidgetItem *row(PrintCard &w, int n)
{
    return w.ListView1->topLevelItem(n - 1);
}

// Clicks the text of row n.
inline void clickRow(PrintCard &w, int n)
{
    const QRect rect = w.ListView1->visualItemRect(row(w, n));
    QTest::mouseClick(w.ListView1->viewport(), Qt::LeftButton, {}, QPoint(rect.center().x(), rect.center().y()));
}

// Clicks the check box of row n.
inline void clickCheckBox(PrintCard &w, int n)
{
    QStyleOptionViewItem option;
    option.initFrom(w.ListView1);
    option.rect = w.ListView1->visualRect(w.ListView1->model()->index(n - 1, 0));
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = w.ListView1->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, w.ListView1);
    QTest::mouseClick(w.ListView1->viewport(), Qt::LeftButton, {}, box.center());
}

// Checks the rows without any event, as a starting point.
inline void setChecked(PrintCard &w, const QList<int> &rows)
{
    for (int n : rows)
        row(w, n)->setCheckState(0, Qt::Checked);
    w.RefreshPrintButton();
}

inline QList<int> firstRows(int count)
{
    QList<int> rows;
    for (int n = 1; n <= count; ++n)
        rows.append(n);
    return rows;
}

inline PrinterChoice printerChoice(int copies, const QString &pdfFile = QString())
{
    PrinterChoice choice;
    choice.accepted = true;
    choice.copies = copies;
    choice.outputFile = pdfFile;
    return choice;
}

inline QString finishedPrinting(const QString &baseName)
{
    return baseName + QStringLiteral(" has finished printing.");
}

} // namespace printtest
