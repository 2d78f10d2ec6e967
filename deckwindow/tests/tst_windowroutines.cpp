/*
 * Qt Test cases for the shared window routines and for the widgets they drive in the deck window.
 * Each case first builds a UiEnvironment. Most then start the program with startQuillo and either
 * set the global deck state (Deck, Used, CardCount, CurrentCardNo) directly or load a deck written
 * with writeDeck. They then call a routine and check the deck window's widgets. Each _data slot
 * adds columns and rows that its test slot fetches in the same order, and the anonymous helpers
 * measure centring in the MDI viewport and render widgets for pixel comparison.
 */
#include "uitestsupport.h"

#include "accesskeylabel.h"
#include "deckstore.h"
#include "frmmain.h"
#include "mdiform1.h"
#include "windowroutines.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace quillo;
using namespace uitest;

namespace {

// Compares the sub-window's top-left with the centred position in the viewport, allowing one pixel
// either way because halving an odd difference gives a half; e.g. viewport 801 wide and window 400
// wide put centre x at 200.5, so 200 or 201 passes.
bool isCentred(const MdiChildForm &form)
{
    const QSize client = mainWindow().mdiArea()->viewport()->size();
    const QRect r = form.subWindow()->geometry();
    return qAbs(r.x() - (client.width() - r.width()) / 2.0) <= 1
        && qAbs(r.y() - (client.height() - r.height()) / 2.0) <= 1;
}

// The white fill gives two widgets identical backgrounds wherever they do not paint, so their
// images differ only by what they draw.
QImage rendered(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

// QTest runs each private slot as a test, feeding it the rows from the slot of the same name
// ending in _data.
class TestWindowRoutines : public QObject {
    Q_OBJECT
private slots:
    void escapeAmpersands_data();
    void escapeAmpersands();
    void moveButtons_data();
    void moveButtons();
    void goToCardMenu_data();
    void goToCardMenu();
    void deckWindowHeldAndCentred();
    void backdropPicture_data();
    void backdropPicture();
    void accessKeyLabel_data();
    void accessKeyLabel();
    void accessKeyLabelDrawsOneAmpersand();
    void answerPanelShowsAmpersandOnce();
    void enterPressesFocusedButton_data();
    void enterPressesFocusedButton();
    void focusStaysInTheWindow_data();
    void focusStaysInTheWindow();
};

// Every "&" is expected to become "&&", so "&x&" gives "&&x&&"; the last row passes a
// default-constructed Cell rather than one built from an empty string.
void TestWindowRoutines::escapeAmpersands_data()
{
    QTest::addColumn<bool>("emptyCell");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("one between words") << false << "a & b" << "a && b";
    QTest::newRow("two") << false << "&&" << "&&&&";
    QTest::newRow("at both ends") << false << "&x&" << "&&x&&";
    QTest::newRow("none") << false << "no ampersand" << "no ampersand";
    QTest::newRow("empty text") << false << "" << "";
    QTest::newRow("empty deck cell") << true << "" << "";
}

void TestWindowRoutines::escapeAmpersands()
{
    QFETCH(bool, emptyCell);
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    UiEnvironment env;
    QCOMPARE(emptyCell ? EscapeAmpersands(Cell()) : EscapeAmpersands(Cell(text)), escaped);
}

// Card numbers start at 1; "previous" is expected on only when current > 1 and "next" only when
// current < count, so a lone card or an empty deck has both off.
void TestWindowRoutines::moveButtons_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("empty deck") << 0 << 0 << false << false;
    QTest::newRow("1 of 1") << 1 << 1 << false << false;
    QTest::newRow("1 of 5") << 5 << 1 << false << true;
    QTest::newRow("3 of 5") << 5 << 3 << true << true;
    QTest::newRow("5 of 5") << 5 << 5 << true << false;
}

// The shared SetMoveButtons and the deck window's own rule, which its
// activation handler applies, give the same buttons for every card of a
// deck.
void TestWindowRoutines::moveButtons()
{
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    frmMain &w = deckWindow();
    // Rows 1 to count are filled and marked in Used, giving a deck of count cards.
    for (int i = 1; i <= count; ++i) {
        Deck[i][colCardType] = Cell(QStringLiteral("E"));
        Deck[i][colFrontText] = Cell(QStringLiteral("card %1").arg(i));
        Used[i] = 1;
    }
    CardCount = qint16(count);
    CurrentCardNo = qint16(current);

    // Each button starts in the opposite of its expected state, so the comparison fails unless
    // SetMoveButtons really sets it.
    w.cmdMove[0]->setEnabled(!previous);
    w.cmdMove[1]->setEnabled(!next);
    SetMoveButtons(&w);
    QCOMPARE(w.cmdMove[0]->isEnabled(), previous);
    QCOMPARE(w.cmdMove[1]->isEnabled(), next);

    // Reset to the opposite again so the second check shows the activation handler reapplied the
    // rule, not that the earlier result was left over.
    w.cmdMove[0]->setEnabled(!previous);
    w.cmdMove[1]->setEnabled(!next);
    leaveAndReturn(w);
    QCOMPARE(w.cmdMove[0]->isEnabled(), previous);
    QCOMPARE(w.cmdMove[1]->isEnabled(), next);
    // For row "3 of 5" the counter must read "3 of 5"; the empty deck gives "0 of 0".
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("%1 of %2").arg(current).arg(count));
}

// The menu item is expected on only when the deck has two or more cards.
void TestWindowRoutines::goToCardMenu_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("no cards") << 0 << false;
    QTest::newRow("one card") << 1 << false;
    QTest::newRow("two cards") << 2 << true;
}

void TestWindowRoutines::goToCardMenu()
{
    QFETCH(int, count);
    QFETCH(bool, enabled);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    CardCount = qint16(count);
    // Starting from the opposite state makes the check prove that SetGoToCardMenu set it.
    deckWindow().mnuGTP->setEnabled(!enabled);
    SetGoToCardMenu();
    QCOMPARE(deckWindow().mnuGTP->isEnabled(), enabled);
}

void TestWindowRoutines::deckWindowHeldAndCentred()
{
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    frmMain &w = deckWindow();

    // Asked for 6000 x 7320, as the routines that show it ask: held at
    // 6315 x 7230 and centred at that size.
    w.setLeft(0);
    w.setTop(0);
    ShowFormCentered(&w, 6000, 7320);
    QCOMPARE(w.Height(), 6315.0);
    QCOMPARE(w.Width(), 7230.0);
    QVERIFY(isCentred(w));
    QVERIFY(w.isShown());

    // Any other size goes back, whichever side was changed.
    w.setWidth(9000);
    QCOMPARE(w.Width(), 7230.0);
    QCOMPARE(w.Height(), 6315.0);
    w.setHeight(3000);
    QCOMPARE(w.Height(), 6315.0);
    QCOMPARE(w.Width(), 7230.0);

    // A maximised window is put back to normal before it is sized.
    w.subWindow()->showMaximized();
    // The maximised state is confirmed first, so the later negative check shows that
    // ShowFormCentered changed it.
    QVERIFY(w.isMinimizedOrMaximized());
    ShowFormCentered(&w, 6000, 7320);
    QVERIFY(!w.isMinimizedOrMaximized());
    QCOMPARE(w.Height(), 6315.0);
    QCOMPARE(w.Width(), 7230.0);
    QVERIFY(isCentred(w));
}

// "<NONE>" yields no picture under either selector; every other key is paired with the selector it
// is looked up under and the pixel size of the picture expected.
void TestWindowRoutines::backdropPicture_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("selector");
    QTest::addColumn<QSize>("size"); // invalid: no picture
    QTest::newRow("<NONE> of the card faces") << "<NONE>" << 0 << QSize();
    QTest::newRow("<NONE> of the backgrounds") << "<NONE>" << 1 << QSize();
    QTest::newRow("White Flat") << "White Flat" << 0 << QSize(323, 90);
    QTest::newRow("Yellow 3D") << "Yellow 3D" << 0 << QSize(327, 93);
    QTest::newRow("FlipDisabled") << "FlipDisabled" << 0 << QSize(117, 37);
    QTest::newRow("DEFAULT") << "DEFAULT" << 1 << QSize(111, 111);
    QTest::newRow("SOFTGRID") << "SOFTGRID" << 1 << QSize(64, 64);
}

void TestWindowRoutines::backdropPicture()
{
    QFETCH(QString, key);
    QFETCH(int, selector);
    QFETCH(QSize, size);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    const QPixmap picture = GetBackdropPicture(key, qint16(selector));
    // Nullness must match the size column in both directions; the size is compared only when a
    // picture is expected.
    QCOMPARE(picture.isNull(), !size.isValid());
    if (size.isValid())
        QCOMPARE(picture.size(), size);
}

// text() keeps the caption as given, while shownText() drops a lone "&" and turns "&&" into "&";
// in "&&&x" the first pair gives "&" and the third "&" marks x, leaving "&x".
void TestWindowRoutines::accessKeyLabel_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("doubled") << "A && B" << "A & B";
    QTest::newRow("access key") << "&A" << "A";
    QTest::newRow("doubled, then access key") << "&&&x" << "&x";
    QTest::newRow("none") << "plain text" << "plain text";
}

void TestWindowRoutines::accessKeyLabel()
{
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    UiEnvironment env;
    AccessKeyLabel label(caption);
    QCOMPARE(label.text(), caption);
    QCOMPARE(label.shownText(), shown);
}

// What the label draws for "&&" is one "&", as a plain label draws it.
void TestWindowRoutines::accessKeyLabelDrawsOneAmpersand()
{
    UiEnvironment env;
    AccessKeyLabel label(QStringLiteral("A && B"));
    QLabel plain(QStringLiteral("A & B"));
    QLabel doubled(QStringLiteral("A && B"));
    // All three labels get the same format, alignment and size, so their images differ only by the
    // text drawn; in plain-text format a QLabel draws "&&" literally, which is why "doubled" must
    // differ.
    for (QLabel *l : {static_cast<QLabel *>(&label), &plain, &doubled}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->resize(120, 24);
    }
    QCOMPARE(rendered(label), rendered(plain));
    QVERIFY(rendered(label) != rendered(doubled));
}

void TestWindowRoutines::answerPanelShowsAmpersandOnce()
{
    UiEnvironment env;
    // The first answer holds one "&"; the second card's answer already holds "&&", to show that
    // text from the deck is escaped before it reaches the label.
    const QString path = writeDeck(
        env.path(QStringLiteral("food.qvr")),
        {multipleChoice(QStringLiteral("Best?"), {QStringLiteral("Fish & Chips"), QStringLiteral("Bread")},
                        QStringLiteral("A")),
         multipleChoice(QStringLiteral("Next?"), {QStringLiteral("x"), QStringLiteral("R&&D")}, QStringLiteral("B"))});
    QVERIFY(startQuillo(env, {path}));
    frmMain &w = deckWindow();
    QVERIFY(w.Picture1->isVisible());
    // The deck text is escaped on its way to the label, so text() holds the doubled form and
    // shownText() the deck's own.
    QCOMPARE(w.Label2->text(), QStringLiteral("Fish && Chips"));
    QCOMPARE(w.Label2->shownText(), QStringLiteral("Fish & Chips"));

    // Redisplayed from the deck, not from what the label holds.
    leaveAndReturn(w);
    QCOMPARE(w.Label2->shownText(), QStringLiteral("Fish & Chips"));

    click(&w, "cmdMove(1)");
    // The deck's "R&&D" is escaped to four ampersands in the label, so both of its own are shown.
    QCOMPARE(w.Label2->shownText(), QStringLiteral("R&&D"));
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Next?"));
}

// Both the main Return key and the keypad Enter key are checked.
void TestWindowRoutines::enterPressesFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter (keypad)") << int(Qt::Key_Enter);
}

void TestWindowRoutines::enterPressesFocusedButton()
{
    QFETCH(int, key);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("three.qvr")),
                                   {standard(QStringLiteral("one"), QStringLiteral("1")),
                                    standard(QStringLiteral("two"), QStringLiteral("2")),
                                    standard(QStringLiteral("three"), QStringLiteral("3"))});
    QVERIFY(startQuillo(env, {path}));
    frmMain &w = deckWindow();
    QCOMPARE(CurrentCardNo, 1);

    // The next-card button is given focus explicitly, since the key press is only expected to act
    // on the focused button.
    w.cmdMove[1]->setFocus();
    QTest::keyClick(w.cmdMove[1], Qt::Key(key));
    QCOMPARE(CurrentCardNo, 2);
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("two"));

    // The key goes to the focused button only, and a disabled one ignores it.
    QTest::keyClick(w.cmdMove[1], Qt::Key(key));
    QCOMPARE(CurrentCardNo, 3);
    // On the last of three cards the next button is disabled, so the third press must leave the
    // card number at 3.
    QVERIFY(!w.cmdMove[1]->isEnabled());
    QTest::keyClick(w.cmdMove[1], Qt::Key(key));
    QCOMPARE(CurrentCardNo, 3);
}

void TestWindowRoutines::focusStaysInTheWindow_data()
{
    // A window with the buttons Alpha and Bravo in a frame, then Charlie
    // and Delta, in this tab order; Alpha has the focus when the change
    // comes, and the controls named after it go off with it.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("focus"); // empty: the window itself
    QTest::newRow("the control disabled") << "disable Alpha" << "Bravo";
    QTest::newRow("the control hidden") << "hide Alpha" << "Bravo";
    QTest::newRow("its frame disabled") << "disable frame" << "Charlie";
    QTest::newRow("its frame hidden") << "hide frame" << "Charlie";
    QTest::newRow("the next control off too") << "disable frame, Charlie" << "Delta";
    QTest::newRow("no control can take it") << "disable frame, Charlie, Delta" << "";
}

void TestWindowRoutines::focusStaysInTheWindow()
{
    QFETCH(QString, change);
    QFETCH(QString, focus);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    auto *child = new ChildWithoutMenus;
    // Alpha and Bravo are parented to the group box, Charlie and Delta to the child form; creation
    // order gives the tab order named in the rows.
    auto *frame = new QGroupBox(child);
    QMap<QString, QPushButton *> buttons;
    QMap<QString, int> clicks;
    for (const QString &name : {QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"),
                                QStringLiteral("Delta")}) {
        const bool inFrame = name == QLatin1String("Alpha") || name == QLatin1String("Bravo");
        // The leading "&" makes each button's first letter its Alt access key, used at the end of
        // the test.
        auto *b = new QPushButton(QLatin1Char('&') + name, inFrame ? static_cast<QWidget *>(frame) : child);
        b->setObjectName(name);
        // The lambda captures clicks by reference and the name by value, counting clicks per
        // button; clicks lives on the stack for the whole test.
        connect(b, &QPushButton::clicked, b, [&clicks, name] { ++clicks[name]; });
        buttons[name] = b;
    }
    // The moves keep the buttons from overlapping: Alpha and Bravo stacked in the 100 x 60 frame,
    // Charlie and Delta in a column at x = 100.
    buttons[QStringLiteral("Bravo")]->move(0, 30);
    frame->resize(100, 60);
    buttons[QStringLiteral("Charlie")]->move(100, 0);
    buttons[QStringLiteral("Delta")]->move(100, 30);
    child->Show();
    // The main window must be active before setFocus, or QApplication::focusWidget would not
    // report Alpha.
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow()));
    buttons[QStringLiteral("Alpha")]->setFocus();
    QCOMPARE(QApplication::focusWidget(), buttons[QStringLiteral("Alpha")]);

    // The first step's verb picks disable or hide and its second word names the target; each later
    // step names a button; e.g. "disable frame, Charlie" disables Charlie, then the frame.
    const QStringList steps = change.split(QStringLiteral(", "));
    const bool disable = steps[0].startsWith(QLatin1String("disable"));
    const QString first = steps[0].section(QLatin1Char(' '), 1);
    // Extra buttons are disabled before the target changes, so they cannot take the focus when it
    // leaves Alpha.
    for (const QString &name : steps.mid(1))
        buttons[name]->setEnabled(false);
    QWidget *target = first == QLatin1String("frame") ? static_cast<QWidget *>(frame) : buttons[first];
    if (disable)
        target->setEnabled(false);
    else
        target->hide();

    // The focus goes on to the next control that can take it; with none,
    // the window keeps it. Either way the window's access keys still work.
    QWidget *expected = focus.isEmpty() ? static_cast<QWidget *>(child->subWindow()) : buttons[focus];
    // QTRY_COMPARE retries for a while, because the focus may move only after pending events are
    // processed.
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    if (!focus.isEmpty()) {
        // Alt with the upper-cased first letter of the expected button, e.g. Alt+B for Bravo,
        // matches the "&" put before each caption.
        typeKey(Qt::Key(focus.at(0).toUpper().unicode()), Qt::AltModifier);
        // An access key clicks its button a moment later, as it is drawn pressed.
        QTRY_COMPARE(clicks.value(focus), 1);
    }
}

// QTEST_MAIN supplies main, creating the application and running every private slot; the moc
// include provides the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestWindowRoutines)
#include "tst_windowroutines.moc"
