/*
 * Tests the About box and the card-separation instructions window. They cover opening from either
 * window's Help menu, size, placement and contents, hover emphasis on the mail link, each way the
 * About box is dismissed, the link's target and desktop call, and opening a program file with its
 * missing-file message. The rest step the instructions forward and back, check that Escape is
 * ignored and that the photo stays inside its frame. Each test starts the program in its own
 * UiEnvironment and ends by checking which prompts were shown.
 */
#include "uitestsupport.h"

#include "accesskeylabel.h"
#include "desktop.h"
#include "frmabout.h"
#include "frminstruct.h"
#include "frmmain.h"
#include "frmsetup.h"
#include "mdiform1.h"
#include "programfolder.h"
#include "programstate.h"
#include "qtdesktop.h"
#include "recordingdesktop.h"

#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

using namespace quillo;
using namespace uitest;

namespace {

// The link target expected when no SupportMail setting is stored.
const QString kMailTarget = QStringLiteral("mailto:support@quillo.example?SUBJECT=Re: Quillo 1.0");

frmAbout &openAbout(QObject *window, const char *item)
{
    choose(window, item);
    return frmAbout::instance();
}

bool aboutGone()
{
    // qWaitFor keeps processing events while it waits, so a close that finishes through the event
    // loop is still seen. It gives false after 2000 ms.
    return QTest::qWaitFor([] { return !frmAbout::isLoaded(); }, 2000);
}

frmInstruct *openInstructions(QObject *window, const char *item)
{
    choose(window, item);
    return frmInstruct::openWindow();
}

// A point of the widget's own surface where none of its controls lies.
QPoint bareSpot(QWidget *w)
{
    // Samples every third pixel from 2 inward, at 2, 5, 8 and so on, away from the edges, and
    // returns the first point with no child there. (-1, -1) means every sampled point lies under a
    // control.
    for (int y = 2; y < w->height(); y += 3) {
        for (int x = 2; x < w->width(); x += 3) {
            if (!w->childAt(x, y))
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void aboutOpens_data();
    void aboutOpens();
    void linkHover();
    void aboutCloses_data();
    void aboutCloses();
    void mailLink_data();
    void mailLink();
    void openProgramFile_data();
    void openProgramFile();

    void instructions_data();
    void instructions();
    void instructionsIgnoreEscape();
    void instructionsPictureStaysInItsBox();
};

void TestAbout::aboutOpens_data()
{
    QTest::addColumn<bool>("fromDeckWindow");
    QTest::newRow("main window's Help menu") << false;
    QTest::newRow("deck window's Help menu") << true;
}

void TestAbout::aboutOpens()
{
    QFETCH(bool, fromDeckWindow);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    // For the main window's row, the deck window is unloaded first, so the box opens from the main
    // window's own menu with no deck window open.
    if (!fromDeckWindow)
        QVERIFY(deckWindow().Unload());
    frmAbout &box = fromDeckWindow ? openAbout(&deckWindow(), "mnuAbout") : openAbout(&mainWindow(), "mnuAbout");
    QVERIFY(box.isShown());
    // The box is an MDI child, and opening it makes it the active one.
    QCOMPARE(mainWindow().mdiArea()->activeSubWindow(), box.subWindow());
    QCOMPARE(box.Caption(), QStringLiteral("About"));
    QCOMPARE(box.size(), QSize(306, 198));
    QCOMPARE(box.Label1[0]->text(), QStringLiteral("Quillo 1.0"));
    QCOMPARE(box.Label2->text(), QStringLiteral("email author"));
    QVERIFY(box.Label2->font().underline());
    QVERIFY(!box.Image1->isVisible());
    QVERIFY(!box.isLinkEmphasised());
    // Placed by the main window's outer size.
    const QSize outer = mainWindow().frameGeometry().size();
    // Centred on the main window's outer frame rather than its client area, within 1 pixel for
    // integer halving. An outer width of 800 and a child width of 306 put x at 247.
    QVERIFY(qAbs(box.subWindow()->x() - (outer.width() - box.subWindow()->width()) / 2) <= 1);
    QVERIFY(qAbs(box.subWindow()->y() - (outer.height() - box.subWindow()->height()) / 2) <= 1);
    // While it is the active child, the main window's own menus are offered.
    QCOMPARE(mainWindow().menuBar()->actions().size(), 2);
    // Every direct child control must lie wholly inside the box; a failure names the control.
    for (QWidget *control : box.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(box.rect().contains(control->geometry()), qPrintable(control->objectName()));
}

void TestAbout::linkHover()
{
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    frmAbout &box = openAbout(&deckWindow(), "mnuAbout");
    // The pointer moved by the window system, over the main window.
    QWindow *window = mainWindow().windowHandle();
    // Moves go to the main window's native window at mapped points, so hover arrives as it would
    // from the window system rather than straight to the widget.
    auto moveTo = [window](QWidget *w, QPoint p) { QTest::mouseMove(window, w->mapTo(&mainWindow(), p)); };
    // Starting from a bare spot makes the next move an entry onto the link.
    moveTo(&box, bareSpot(&box));
    moveTo(box.Label2, box.Label2->rect().center());
    // QTRY_VERIFY retries, since the hover is handled through queued events.
    QTRY_VERIFY(box.isLinkEmphasised());
    QVERIFY(box.Image1->isVisible());
    // The link picture, 32 by 32, sits wholly to the left of the link text.
    QVERIFY(box.Image1->geometry().right() < box.Label2->geometry().left());
    QCOMPARE(box.Image1->pixmap().size(), QSize(32, 32));

    moveTo(&box, bareSpot(&box));
    QTRY_VERIFY(!box.isLinkEmphasised());
    QVERIFY(!box.Image1->isVisible());
    // Leaving the link only removes the emphasis; the box stays open.
    QVERIFY(box.isShown());
}

void TestAbout::aboutCloses_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");
    QTest::newRow("OK") << "OK" << true;
    QTest::newRow("Esc") << "Esc" << true;
    QTest::newRow("Enter") << "Enter" << true;
    QTest::newRow("its own background") << "own background" << true;
    QTest::newRow("the main window's background") << "frame background" << true;
    QTest::newRow("the deck window's background") << "deck window background" << true;
    QTest::newRow("the Set-Up dialog's background") << "Set-Up background" << true;
    QTest::newRow("another window made active") << "other window active" << true;
    // The one row that must not close: a click on a control rather than on the background.
    QTest::newRow("its notice (a control, not the background)") << "notice" << false;
}

void TestAbout::aboutCloses()
{
    QFETCH(QString, how);
    QFETCH(bool, closes);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    frmMain &deck = deckWindow();
    FrmSetUp *setUp = nullptr;
    if (how == QLatin1String("Set-Up background"))
        setUp = (choose(&mainWindow(), "mnuSetup"), &FrmSetUp::instance());
    frmAbout &box = openAbout(&deck, "mnuAbout");
    QVERIFY(box.isShown());

    if (how == QLatin1String("OK")) {
        click(&box, "cmdOK");
    } else if (how == QLatin1String("Esc")) {
        QTest::keyClick(&box, Qt::Key_Escape);
    } else if (how == QLatin1String("Enter")) {
        QTest::keyClick(&box, Qt::Key_Return);
    } else if (how == QLatin1String("own background")) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, bareSpot(&box));
    } else if (how == QLatin1String("frame background")) {
        QWidget *viewport = mainWindow().mdiArea()->viewport();
        // A left press on the MDI viewport is seen by the main window's event filter, which
        // unloads the About box.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(2, 2));
    } else if (how == QLatin1String("deck window background")) {
        QTest::mouseClick(&deck, Qt::LeftButton, {}, bareSpot(&deck));
    } else if (how == QLatin1String("Set-Up background")) {
        QTest::mouseClick(setUp, Qt::LeftButton, {}, bareSpot(setUp));
    } else if (how == QLatin1String("other window active")) {
        // Activating another child, with no click at all, must also close the box.
        mainWindow().mdiArea()->setActiveSubWindow(deck.subWindow());
    } else if (how == QLatin1String("notice")) {
        QTest::mouseClick(box.Label1[1], Qt::LeftButton);
    }
    if (closes) {
        QVERIFY(aboutGone());
    } else {
        // The row expected to stay open waits 50 ms, giving a delayed close time to happen before
        // the check.
        QTest::qWait(50);
        QVERIFY(frmAbout::isLoaded());
    }
    // No row shows any message box.
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
}

void TestAbout::mailLink_data()
{
    QTest::addColumn<QString>("supportMail"); // empty: no setting stored
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("target");
    QTest::newRow("our default address") << QString() << int(ShellResult::Opened) << kMailTarget;
    QTest::newRow("address from the settings")
        << QStringLiteral("help@desk.example") << int(ShellResult::Opened)
        << QStringLiteral("mailto:help@desk.example?SUBJECT=Re: Quillo 1.0");
    QTest::newRow("no mail program") << QString() << int(ShellResult::Failed) << kMailTarget;
}

void TestAbout::mailLink()
{
    QFETCH(QString, supportMail);
    QFETCH(int, result);
    QFETCH(QString, target);
    UiEnvironment env;
    RecordingDesktop desktop;
    desktop.setResult(ShellResult(result));
    // A setting is stored only for the row that names an address; the other rows rely on the
    // default.
    if (!supportMail.isEmpty())
        env.setSetting(QStringLiteral("SupportMail"), supportMail);
    QVERIFY(startQuillo(env));
    frmAbout &box = openAbout(&deckWindow(), "mnuAbout");
    // The target is the address plus a fixed subject suffix, whether it came from the setting or
    // the default.
    QCOMPARE(frmAbout::MailLinkTarget(), target);

    QTest::mouseClick(box.Label2, Qt::LeftButton);

    // Exactly one open request, with that target. The box closes afterwards even when the desktop
    // reports failure.
    QCOMPARE(desktop.opened(), QStringList{target});
    QVERIFY(aboutGone());
    // A failure of the desktop is not reported.
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
}

void TestAbout::openProgramFile_data()
{
    QTest::addColumn<bool>("realDesktop");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("message");
    QTest::newRow("opened") << false << int(ShellResult::Opened) << false;
    QTest::newRow("not found") << false << int(ShellResult::FileNotFound) << true;
    QTest::newRow("no program for it") << false << int(ShellResult::Failed) << false;
    QTest::newRow("the desktop: a missing file") << true << 0 << true;
}

void TestAbout::openProgramFile()
{
    QFETCH(bool, realDesktop);
    QFETCH(int, result);
    QFETCH(bool, message);
    UiEnvironment env;
    // Readme.txt is looked for in the environment's folder. The scope guard restores the folder on
    // every exit, including an early return from a failed check.
    SetProgramFolderForTests(env.path(QString()));
    auto restore = qScopeGuard([] { SetProgramFolderForTests(QString()); });
    RecordingDesktop recording;
    recording.setResult(ShellResult(result));
    QtDesktop qtDesktop;
    // The real desktop is given a file that does not exist, so it too must lead to the not-found
    // message.
    if (realDesktop)
        setDesktop(&qtDesktop);
    // A message is expected only for the not-found result and for the real desktop.
    if (message)
        env.prompts.expectMessage(QStringLiteral("Readme.txt was not found in the Quillo program directory."), 0,
                                  QStringLiteral("File Not Found"));

    OpenProgramFile(QStringLiteral("Readme.txt"));

    // qtDesktop is a local, so the desktop is pointed back at the recording one before qtDesktop
    // goes out of scope.
    setDesktop(&recording);
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(env.prompts.calls().size(), qsizetype(message ? 1 : 0));
    // Only the recording desktop can report what it opened: the full path inside the program
    // folder.
    if (!realDesktop)
        QCOMPARE(recording.opened(), QStringList{env.path(QStringLiteral("Readme.txt"))});
}

void TestAbout::instructions_data()
{
    QTest::addColumn<bool>("fromDeckWindow");
    QTest::newRow("main window's Help menu") << false;
    QTest::newRow("deck window's Help menu, in Quiz") << true;
}

void TestAbout::instructions()
{
    QFETCH(bool, fromDeckWindow);
    const QStringList texts = {
        QStringLiteral("1. This is a completed card sheet printed from Quillo 1.0. You will now begin folding and "
                       "separating this sheet into individual cards."),
        QStringLiteral("2. Fold the sheet in half, ensuring that the ends are aligned."),
        QStringLiteral("3. Begin folding the sheet into quarter sections. Fold one side of the sheet back toward the "
                       "center fold, ensuring good alignment."),
        QStringLiteral("4. Flip the sheet over and fold the other side back to the center. Align it to the previous "
                       "center fold."),
        QStringLiteral("5. Tear the sheet into 4 strips containing 2 cards each. "),
        QStringLiteral("6. Fold each of these strips in half. Ensure to align the edges carefully. Tear each of these "
                       "strips in half to complete your card set."),
    };
    UiEnvironment env;
    // A two-card deck file is written and passed as the command-line argument.
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")),
                                   {standard(QStringLiteral("a"), QStringLiteral("b")),
                                    standard(QStringLiteral("c"), QStringLiteral("d"))});
    QVERIFY(startQuillo(env, {path}));
    QObject *window = &mainWindow();
    if (fromDeckWindow) {
        choose(&deckWindow(), "mnuQuiz");
        window = &deckWindow();
    } else {
        env.prompts.expectMessage(QStringLiteral("ARE YOU SURE?"), 36, QStringLiteral("Close Quillo"), vbYes);
        QVERIFY(deckWindow().Unload());
        // Clearing the prompts after the close question means the final zero count covers only the
        // instruction rounds.
        env.prompts.clear();
    }

    // Two rounds: round 0 ends at step 2, and the second opening must still start at step 1.
    for (int round = 0; round < 2; ++round) {
        frmInstruct *w = openInstructions(window, "mnuSC");
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("Separating The Cards"));
        QCOMPARE(w->size(), QSize(319, 328));
        // It always opens at step 1.
        QCOMPARE(w->CurrentStep, qint16(1));
        for (int step = 1; step <= 6; ++step) {
            QCOMPARE(w->CurrentStep, qint16(step));
            QCOMPARE(w->Label1->text(), texts[step - 1]);
            const QPixmap photo = w->ImageList1.picture(QString::number(step));
            // Each step has a 360 by 360 photo, larger than its box.
            QCOMPARE(photo.size(), QSize(360, 360));
            QVERIFY(samePicture(w->Image1->pixmap(), photo));
            // Back is enabled from step 2 onward, and Next through step 5, so at step 6 only Back
            // is enabled.
            QCOMPARE(w->Command1[0]->isEnabled(), step > 1);
            QCOMPARE(w->Command1[1]->isEnabled(), step < 6);
            if (step < 6)
                click(w, "Command1(1)");
        }
        // Step 5's text ends with one blank.
        QVERIFY(w->StepText[5].endsWith(QLatin1String("each. ")));
        for (int step = 5; step >= 1; --step) {
            click(w, "Command1(0)");
            QCOMPARE(w->CurrentStep, qint16(step));
            QCOMPARE(w->Label1->text(), texts[step - 1]);
        }
        QVERIFY(!w->Command1[0]->isEnabled());
        if (round == 0)
            click(w, "Command1(1)"); // the next opening starts at step 1 all the same
        click(w, "Command2");
        // The window closes through the event loop, so the test waits for openWindow() to turn
        // null.
        QVERIFY(QTest::qWaitFor([] { return !frmInstruct::openWindow(); }, 2000));
    }
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
}

// The window has no cancel button: Escape leaves it open, wherever the
// focus is.
void TestAbout::instructionsIgnoreEscape()
{
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    QPointer<frmInstruct> w = openInstructions(&deckWindow(), "mnuSC");
    QVERIFY(w);
    // Escape is pressed with the focus on the window itself, on Next and on Close.
    for (QWidget *target : {static_cast<QWidget *>(w.data()), static_cast<QWidget *>(w->Command1[1]),
                            static_cast<QWidget *>(w->Command2)}) {
        const QString name = target->objectName();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        // Deferred deletes are flushed, so a deleteLater caused by Escape would null the QPointer
        // before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(w && w->isVisible(), qPrintable(name));
    }
    click(w, "Command2");
    QVERIFY(QTest::qWaitFor([] { return !frmInstruct::openWindow(); }, 2000));
}

// The photo, larger than its box, shows only inside the box's border: the
// border looks the same with the photo as without it. (The border's edges
// are coloured here, as a white one would not show a white photo over it.)
void TestAbout::instructionsPictureStaysInItsBox()
{
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    frmInstruct *w = openInstructions(&deckWindow(), "mnuSC");
    QVERIFY(w);
    // Precondition: the photo extends past the box's contents, so clipping is actually tested.
    QVERIFY(w->Image1->geometry().right() > w->Picture1->contentsRect().right());
    QPalette edges = w->Picture1->palette();
    // Light and Dark are the palette roles a shaded frame draws its edges with; distinct colours
    // make any overdraw visible.
    edges.setColor(QPalette::Light, Qt::red);
    edges.setColor(QPalette::Dark, Qt::blue);
    w->Picture1->setPalette(edges);
    for (int step = 1; step <= 6; ++step) {
        // The box is grabbed with the photo and again without it; only the border pixels of the
        // two grabs are compared.
        const QImage shown = w->Picture1->grab().toImage();
        w->Image1->hide();
        const QImage bare = w->Picture1->grab().toImage();
        w->Image1->show();
        QCOMPARE(shown.size(), bare.size());
        const QRect inside = w->Picture1->contentsRect();
        int border = 0;
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                // Pixels inside the contents rectangle are skipped; only the frame is counted and
                // compared.
                if (inside.contains(x, y))
                    continue;
                ++border;
                if (shown.pixel(x, y) != bare.pixel(x, y))
                    ++differing;
            }
        }
        // A non-zero border count ensures the comparison covered some pixels.
        QVERIFY(border > 0);
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("step %1: %2 of %3 border pixels").arg(step).arg(differing).arg(border)));
        // The grabs must still differ inside, proving the photo is drawn there.
        QVERIFY(shown != bare); // the photo shows inside
        if (step < 6)
            click(w, "Command1(1)");
    }
    click(w, "Command2");
    QVERIFY(QTest::qWaitFor([] { return !frmInstruct::openWindow(); }, 2000));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
