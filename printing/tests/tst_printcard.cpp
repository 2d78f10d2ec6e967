// The Print Cards window's rules, driven through its widgets: the list, the
// counts and the Select All button, the two options and their pictures,
// flat-sheet-only mode, opening and closing.
#include "printingtestsupport.h"

#include "accesskeylabel.h"
#include "frmabout.h"
#include "mdiform1.h"
#include "textbox.h"
#include "twips.h"
#include "windowroutines.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace printtest;

namespace {

// The pixmap is compared through toImage() against the backdrop picture stored under the key.
bool showsPicture(const PrintCard &w, const char *key)
{
    return w.Picture1->pixmap().toImage() == GetBackdropPicture(QLatin1String(key), 0).toImage();
}

// Rows are counted from 1, and a row counts as checked only when column 0 is fully Checked.
QList<bool> checks(PrintCard &w)
{
    QList<bool> out;
    for (int n = 1; n <= w.ListView1->topLevelItemCount(); ++n)
        out.append(row(w, n)->checkState(0) == Qt::Checked);
    return out;
}

void settleWindows()
{
    // Windows that are closed are deleted later. Running the deferred deletes first lets the
    // isLoaded checks see them gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The tests drive the window only through clicks and keys, then read back its widgets and the
// globals it sets.
class TestPrintCard : public QObject {
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void selectedRowShowsBackOrAnswer_data();
    void selectedRowShowsBackOrAnswer();
    void checkBoxes_data();
    void checkBoxes();
    void selectAllAndDeselectAll_data();
    void selectAllAndDeselectAll();
    void flipAndFlatOptions();
    void closeAndReopen_data();
    void closeAndReopen();
    void mainWindowClosesWithTheWindowOpen();
    void clickOnTheSurfaceClosesTheAboutBox();
};

void TestPrintCard::opening_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<bool>("available");
    QTest::newRow("3 cards") << 3 << true;
    QTest::newRow("200 cards") << 200 << true;
    QTest::newRow("template unavailable") << 3 << false;
}

void TestPrintCard::opening()
{
    QFETCH(int, cards);
    QFETCH(bool, available);
    Session s(available);
    PrintCard &w = openPrintCards(s.env, standardCards(cards));
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    // PrintAvailable records the result of the start-up probe that ran when the window opened.
    QCOMPARE(PrintAvailable, available);

    QCOMPARE(w.Caption(), QStringLiteral("Print Cards"));
    QVERIFY(w.isShown());
    QCOMPARE(w.Width(), 8685.0);
    QCOMPARE(w.Height(), 5565.0);
    const QSize client = mainWindow().mdiArea()->viewport()->size();
    // The window must be centred in the MDI client area to within 15 twips, which allows for pixel
    // rounding.
    QVERIFY(qAbs(w.Left() - (PixelsToTwips(client.width()) - 8685) / 2) <= 15);
    QVERIFY(qAbs(w.Top() - (PixelsToTwips(client.height()) - 5565) / 2) <= 15);
    // While the window is open, the deck window is hidden and the File menu is disabled, but Help
    // stays enabled.
    QVERIFY(!deckWindow().isShown());
    QVERIFY(!mainWindow().mnuFile->menuAction()->isEnabled());
    QVERIFY(mainWindow().mnuHelp->menuAction()->isEnabled());

    QCOMPARE(w.ListView1->topLevelItemCount(), cards);
    for (int n = 1; n <= cards; ++n) {
        QCOMPARE(row(w, n)->text(0), QString::number(n));
        QCOMPARE(row(w, n)->text(1), QStringLiteral("Front %1").arg(n));
    }
    QVERIFY(!checks(w).contains(true));
    QCOMPARE(w.ListView1->headerItem()->text(0), QStringLiteral("CARD #"));
    QCOMPARE(w.ListView1->headerItem()->text(1), QStringLiteral("FRONT TEXT"));
    QCOMPARE(w.ListView1->columnWidth(0), TwipsToPixels(1000));
    QCOMPARE(w.ListView1->columnWidth(1), TwipsToPixels(6875));
    QCOMPARE(w.Label6->text(), QStringLiteral("Available Cards: %1").arg(cards));
    QCOMPARE(w.Label3->text(), kSelectedForPrint + QLatin1Char('0'));
    QCOMPARE(w.Command1[0]->text(), QStringLiteral("Select All"));
    QVERIFY(!w.Command1[1]->isEnabled());
    QCOMPARE(w.focusWidget(), w.Command1[0]);
    QCOMPARE(w.Text1->text(), QString());

    // In flat-sheet-only mode, Label4 shows, the flat option is checked and locked, flip is
    // locked, and the picture shows flip as disabled.
    QCOMPARE(w.Label4->isVisibleTo(&w), !available);
    QCOMPARE(w.Check1->isChecked(), !available);
    QCOMPARE(w.Check1->isEnabled(), available);
    QVERIFY(!w.Check2->isChecked());
    QCOMPARE(w.Check2->isEnabled(), available);
    QVERIFY(showsPicture(w, available ? "NonFlip" : "FlipDisabled"));
}

void TestPrintCard::selectedRowShowsBackOrAnswer_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("third");
    QTest::newRow("standard: back texts") << false << "Back 2" << "Back 3";
    QTest::newRow("extended: correct answers") << true << "TRUE" << "FALSE";
}

void TestPrintCard::selectedRowShowsBackOrAnswer()
{
    QFETCH(bool, extended);
    QFETCH(QString, second);
    QFETCH(QString, third);
    Session s;
    PrintCard &w = openPrintCards(s.env, extended ? extendedCards() : standardCards(3));

    clickRow(w, 1);
    // Text1 shows the back of the selected row. For extended cards this is the correct answer.
    QCOMPARE(w.Text1->text(), extended ? QStringLiteral("Beta") : QStringLiteral("Back 1"));
    clickRow(w, 2);
    QCOMPARE(w.Text1->text(), second);
    QCOMPARE(w.Label3->text(), kSelectedForPrint + QLatin1Char('0'));
    // The Down key moves the selection and updates Text1, and it rewrites Label3 in its own
    // wording.
    QTest::keyClick(w.ListView1, Qt::Key_Down);
    QCOMPARE(w.Text1->text(), third);
    // The key routine has a wording of its own.
    QCOMPARE(w.Label3->text(), QStringLiteral("Number of cards to print: 0"));
    QVERIFY(!checks(w).contains(true));
}

void TestPrintCard::checkBoxes_data()
{
    QTest::addColumn<bool>("available");
    QTest::newRow("template available") << true;
    QTest::newRow("flat sheet only") << false;
}

void TestPrintCard::checkBoxes()
{
    QFETCH(bool, available);
    Session s(available);
    PrintCard &w = openPrintCards(s.env, standardCards(3));

    clickCheckBox(w, 1);
    QCOMPARE(checks(w), QList<bool>({true, false, false}));
    QCOMPARE(w.Label3->text(), kSelectedForPrint + QLatin1Char('1'));
    QVERIFY(w.Command1[1]->isEnabled());
    QCOMPARE(w.Command1[0]->text(), QStringLiteral("Select All"));

    clickRow(w, 2);
    // Space toggles the current row, here row 2, and updates the count.
    QTest::keyClick(w.ListView1, Qt::Key_Space);
    QCOMPARE(checks(w), QList<bool>({true, true, false}));
    QCOMPARE(w.Label3->text(), QStringLiteral("Number of cards to print: 2"));

    // Every row checked one by one turns the button into "Deselect All".
    clickCheckBox(w, 3);
    QCOMPARE(w.Command1[0]->text(), QStringLiteral("Deselect All"));
    QCOMPARE(w.Label3->text(), kSelectedForPrint + QLatin1Char('3'));
    clickCheckBox(w, 2);
    QCOMPARE(checks(w), QList<bool>({true, false, true}));
    QCOMPARE(w.Command1[0]->text(), QStringLiteral("Select All"));

    // Unchecked from the keyboard down to none: Print follows.
    QTest::keyClick(w.ListView1, Qt::Key_Up);
    QTest::keyClick(w.ListView1, Qt::Key_Space);
    QTest::keyClick(w.ListView1, Qt::Key_End);
    QTest::keyClick(w.ListView1, Qt::Key_Space);
    QVERIFY(!checks(w).contains(true));
    QCOMPARE(w.Label3->text(), QStringLiteral("Number of cards to print: 0"));
    QVERIFY(!w.Command1[1]->isEnabled());
}

void TestPrintCard::selectAllAndDeselectAll_data()
{
    QTest::addColumn<bool>("available");
    QTest::newRow("template available") << true;
    QTest::newRow("flat sheet only") << false;
}

void TestPrintCard::selectAllAndDeselectAll()
{
    QFETCH(bool, available);
    Session s(available);
    PrintCard &w = openPrintCards(s.env, standardCards(3));

    // The same button checks every row, then unchecks every row, and its caption follows.
    click(&w, "Command1(0)");
    QCOMPARE(checks(w), QList<bool>({true, true, true}));
    QCOMPARE(w.Command1[0]->text(), QStringLiteral("Deselect All"));
    QCOMPARE(w.Label3->text(), kSelectedForPrint + QLatin1Char('3'));
    QVERIFY(w.Command1[1]->isEnabled());

    click(&w, "Command1(0)");
    QCOMPARE(checks(w), QList<bool>({false, false, false}));
    QCOMPARE(w.Command1[0]->text(), QStringLiteral("Select All"));
    QCOMPARE(w.Label3->text(), kSelectedForPrint + QLatin1Char('0'));
    QVERIFY(!w.Command1[1]->isEnabled());
}

void TestPrintCard::flipAndFlatOptions()
{
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(3));
    clickCheckBox(w, 2);
    QVERIFY(w.Command1[1]->isEnabled());

    click(&w, "Check2");
    QVERIFY(w.Check2->isChecked());
    QVERIFY(showsPicture(w, "Flip"));
    click(&w, "Check2");
    QVERIFY(showsPicture(w, "NonFlip"));
    // This third click leaves flip checked before the flat option is turned on.
    click(&w, "Check2");

    // Checking the flat option clears flip and locks it. Label4 stays hidden because it belongs to
    // flat-sheet-only mode.
    click(&w, "Check1");
    QVERIFY(w.Check1->isChecked());
    QVERIFY(!w.Check2->isChecked());
    QVERIFY(!w.Check2->isEnabled());
    QVERIFY(showsPicture(w, "FlipDisabled"));
    QVERIFY(w.Command1[1]->isEnabled());
    QVERIFY(!w.Label4->isVisibleTo(&w));

    // Unchecking the flat option unlocks flip but does not restore its earlier check.
    click(&w, "Check1");
    QVERIFY(!w.Check1->isChecked());
    QVERIFY(w.Check2->isEnabled());
    QVERIFY(!w.Check2->isChecked());
    QVERIFY(showsPicture(w, "NonFlip"));
    QVERIFY(w.Command1[1]->isEnabled());
    QVERIFY(!w.Label4->isVisibleTo(&w));

    // With no row checked the option leaves Print disabled.
    clickCheckBox(w, 2);
    click(&w, "Check1");
    QVERIFY(!w.Command1[1]->isEnabled());
}

void TestPrintCard::closeAndReopen_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("Close button") << false;
    QTest::newRow("close box") << true;
}

void TestPrintCard::closeAndReopen()
{
    QFETCH(bool, closeBox);
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(3));
    click(&w, "Command1(0)");
    click(&w, "Check2");
    clickRow(w, 2);

    // The window's own close box and the Close button lead to the same result.
    if (closeBox)
        w.subWindow()->close();
    else
        click(&w, "Command1(2)");
    settleWindows();
    QVERIFY(!PrintCard::isLoaded());
    QVERIFY(deckWindow().isShown());
    QVERIFY(mainWindow().mnuFile->menuAction()->isEnabled());

    // Reopening from the deck's menu gives a fresh window: nothing checked, both options off and
    // Text1 empty.
    choose(&deckWindow(), "mnuPrint");
    PrintCard &again = PrintCard::instance();
    QVERIFY(!checks(again).contains(true));
    QCOMPARE(again.Command1[0]->text(), QStringLiteral("Select All"));
    QVERIFY(!again.Command1[1]->isEnabled());
    QVERIFY(!again.Check1->isChecked() && !again.Check2->isChecked());
    QCOMPARE(again.Text1->text(), QString());
    QVERIFY(!deckWindow().isShown());
}

void TestPrintCard::mainWindowClosesWithTheWindowOpen()
{
    Session s;
    openPrintCards(s.env, standardCards(3));
    // Closing the main window asks for confirmation. With Yes, the print window, the deck window
    // and the main window are all unloaded.
    s.env.prompts.expectMessage(QStringLiteral("ARE YOU SURE?"), vbYesNo | vbQuestion, QStringLiteral("Close Quillo"), vbYes);
    QVERIFY(mainWindow().close());
    settleWindows();
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QVERIFY(!PrintCard::isLoaded());
    QVERIFY(!frmMain::isLoaded());
    QVERIFY(!MDIForm1::isLoaded());
}

void TestPrintCard::clickOnTheSurfaceClosesTheAboutBox()
{
    Session s;
    PrintCard &w = openPrintCards(s.env, standardCards(3));
    choose(&mainWindow(), "mnuAbout");
    QVERIFY(frmAbout::isLoaded());
    // Left of "Select All", below the option box: no control there.
    const QPoint bare(TwipsToPixels(3700), TwipsToPixels(4300));
    QVERIFY(!w.childAt(bare));
    QTest::mouseClick(&w, Qt::LeftButton, {}, bare);
    // The about box is not yet gone when the click returns, so the test waits up to 2000 ms for it
    // to unload.
    QVERIFY(QTest::qWaitFor([] { return !frmAbout::isLoaded(); }, 2000));
    QVERIFY(w.isShown());
}

QTEST_MAIN(TestPrintCard)
#include "tst_printcard.moc"
