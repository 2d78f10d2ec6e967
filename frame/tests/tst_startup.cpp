/*
 * Checks how the program starts and how decks reach its deck window. It covers the refusal of a
 * second instance, first-start registration of the desktop entry and MIME type, the splash screen
 * and its timing, and how stored display settings and the background reach the main and deck
 * windows. It also covers a deck named on the command line, one opened later from the menu and a
 * new deck made after closing one. StartupLog filters every event of the application and forwards
 * boxes, recording in order when the splash, main window and deck window show and hide and when
 * each box appears, so tests compare positions in that log. After each start, tests read global
 * program state such as DeckType, CardCount and BackDrop directly. spoilStartState sets wrong
 * values beforehand so that a start must set them itself.
 */
#include "uitestsupport.h"

#include "accesskeylabel.h"
#include "deckfile.h"
#include "decksnapshot.h"
#include "deckstore.h"
#include "forwardingprompts.h"
#include "frmmain.h"
#include "mdichildform.h"
#include "mdiform1.h"
#include "programfolder.h"
#include "programstate.h"
#include "settings.h"
#include "singleinstance.h"
#include "splash.h"
#include "windowroutines.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace quillo;
using namespace uitest;

namespace {


// Records, in order, when the start-up screen, the main window and the deck
// window appear and go, and when a box is shown.
class StartupLog : public QObject, public ForwardingPrompts {
public:
    // Boxes go on to the scripted answers, and the filter on qApp sees the events of every object,
    // including windows created during start-up.
    explicit StartupLog(ScriptedPrompts &answers)
        : ForwardingPrompts(answers)
    {
        qApp->installEventFilter(this);
    }
    // The filter is removed again when the log goes out of scope at the end of a test.
    ~StartupLog() override { qApp->removeEventFilter(this); }

    // Entries read "<name> shown", "<name> hidden" or "box <text>", in the order they happened.
    QStringList events;
    // Recorded at the splash's Show event, because the splash has gone by the time startQuillo
    // returns.
    QSize splashPicture;
    QRect splashGeometry;

    // The first occurrence, or -1 for an event never recorded; tests therefore also check ">= 0"
    // where a missing event would otherwise pass an ordering test.
    int indexOf(const QString &event) const { return int(events.indexOf(event)); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Objects are matched by object name and must be widgets, so other objects that share a
        // name are ignored.
        static const QStringList watchedNames = {QStringLiteral("Splash"), QStringLiteral("MDIForm1"),
                                                 QStringLiteral("frmMainWindow")};
        const QString name = watched->objectName();
        if (watched->isWidgetType() && watchedNames.contains(name)) {
            if (event->type() == QEvent::Show) {
                events << name + QStringLiteral(" shown");
                if (auto *splash = qobject_cast<Splash *>(watched)) {
                    splashPicture = splash->Image1->pixmap().size();
                    splashGeometry = splash->geometry();
                }
            } else if (event->type() == QEvent::Hide) {
                events << name + QStringLiteral(" hidden");
            }
        }
        // Returning false lets every event reach its target, so logging changes nothing in the
        // start.
        return false;
    }

    int messageBox(const QString &text, int style, const QString &title) override
    {
        // Logged before forwarding, so the box's place relative to the splash events shows when it
        // was raised.
        events << QStringLiteral("box ") + text;
        return ForwardingPrompts::messageBox(text, style, title);
    }
};

// The menus the main window's menu bar offers now.
QList<QMenu *> offeredMenus()
{
    QList<QMenu *> menus;
    // One entry per menu-bar action in bar order; the QCOMPARE against fixed lists checks both
    // which menus are offered and their order.
    for (QAction *a : mainWindow().menuBar()->actions())
        menus << a->menu();
    return menus;
}

QList<QMenu *> frameMenus()
{
    // The main window's own menus, offered when no child with menus of its own is active.
    return {mainWindow().mnuFile, mainWindow().mnuHelp};
}

QList<QMenu *> deckWindowMenus(const frmMain &w)
{
    // The four menus a deck window offers in place of the main window's.
    return {w.mnuFile, w.mnuMode, w.mnuUtility, w.mnuHelp};
}

// Whether the child window stands in the middle of the main window's client
// area (to the pixel, as twips are rounded to pixels).
bool isCentred(const MdiChildForm &form)
{
    // One pixel of tolerance covers odd differences: in a client area 801 wide, a window 400 wide
    // should stand at 200.5, so x 200 and x 201 both pass.
    const QSize client = mainWindow().mdiArea()->viewport()->size();
    const QRect r = form.subWindow()->geometry();
    return qAbs(r.x() - (client.width() - r.width()) / 2.0) <= 1
        && qAbs(r.y() - (client.height() - r.height()) / 2.0) <= 1;
}

// Waits until the deck window closed by the user has gone.
bool deckWindowGone()
{
    // Polls for up to 2000 ms, because the window unloads only after the close has been processed.
    return QTest::qWaitFor([] { return !frmMain::isLoaded(); }, 2000);
}

// The display settings as the deck window shows them.
void checkDisplay(frmMain &w, bool shadow, const QString &face, const QString &panelPicture)
{
    QCOMPARE(w.Shape1->isVisible(), shadow);
    // Face "Q" means the palette's base colour and any other face the light yellow; the panel
    // picture must match what GetBackdropPicture gives for the expected name.
    if (face == QLatin1String("Q"))
        QCOMPARE(w.Tavlet1->faceColor(), w.Tavlet1->palette().color(QPalette::Base));
    else
        QCOMPARE(w.Tavlet1->faceColor(), QColor(255, 255, 128));
    QVERIFY2(samePicture(w.Picture1->pixmap(), GetBackdropPicture(panelPicture, 0)), qPrintable(panelPicture));
}

// The empty Standard deck in Study that a start without a deck leaves.
void checkEmptyStart(frmMain &w)
{
    QVERIFY(w.isShown());
    // With no deck the caption is "New Deck", without a file name or mode.
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));
    // The deck window's fixed size in the units Height() and Width() report.
    QCOMPARE(w.Height(), 6315.0);
    QCOMPARE(w.Width(), 7230.0);
    QVERIFY(isCentred(w));
    QCOMPARE(w.Tavlet1->CardText(), QString());
    QVERIFY(!w.Tavlet1->isCounterVisible());
    QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Show Back"));
    // With no card there is nothing to flip or move to, so the flip button and both move buttons
    // are off.
    QVERIFY(!w.Command3[1]->isEnabled());
    QVERIFY(!w.cmdMove[0]->isEnabled());
    QVERIFY(!w.cmdMove[1]->isEnabled());
    QVERIFY(!w.Picture1->isVisible());
    QVERIFY(!w.Frame1->isVisible());
    QVERIFY(!w.Frame2->isVisible());
    // The mode menu, Get-Tested and the save and delete commands are off until the deck has a
    // card, yet all three modes stay listed with Study checked.
    QVERIFY(!w.mnuMode->menuAction()->isEnabled());
    QVERIFY(!w.mnuGTP->isEnabled());
    QVERIFY(!w.mnuSave->isEnabled());
    QVERIFY(!w.mnuSaveAs->isEnabled());
    QVERIFY(!w.mnuDelete->isEnabled());
    for (QAction *mode : {w.mnuStudy, w.mnuQuiz, w.mnuTest})
        QVERIFY(mode->isVisible());
    QVERIFY(w.mnuStudy->isChecked());
    QVERIFY(!w.mnuQuiz->isChecked());
    QVERIFY(!w.mnuTest->isChecked());
    QCOMPARE(offeredMenus(), deckWindowMenus(w));
    // Global state of the empty start: a Standard deck in Study mode, not on disk, no cards, no
    // file, and the command-line values cleared.
    QCOMPARE(DeckType, qint32(StandardDeck));
    QCOMPARE(DeckMode, qint32(StudyMode));
    QVERIFY(!DeckOnDisk);
    // Used[0] must hold 1, which spoilStartState sets to 0 beforehand.
    QCOMPARE(Used[0], qint16(1));
    QCOMPARE(CardCount, qint16(0));
    QCOMPARE(DeckFile, QString());
    QVERIFY(!LoadedFromCommandLine);
    QCOMPARE(CommandLineFile, QString());
    // No card-sheet template in the tests' program folder.
    QVERIFY(!PrintAvailable);
}

// State the start procedure must set itself rather than find: values a
// leftover would show.
void spoilStartState()
{
    // Each value differs from what checkEmptyStart expects, so a start that only found these
    // values instead of setting them fails.
    DeckType = ExtendedDeck;
    DeckOnDisk = true;
    Used[0] = 0;
    PrintAvailable = true;
}

QString readFile(const QString &path)
{
    QFile f(path);
    // An empty string when the file cannot be opened, which firstStart takes to mean the file was
    // not written.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void emptyStart();
    void standardDeckOnCommandLine();

    void firstStart_data();
    void firstStart();
    void splashScreen_data();
    void splashScreen();
    void secondInstance();
    void displaySettings_data();
    void displaySettings();
    void mainWindowBackground_data();
    void mainWindowBackground();
    void tilePositions_data();
    void tilePositions();

    void commandLineDeck_data();
    void commandLineDeck();
    void commandLineRefused_data();
    void commandLineRefused();
    void commandLineDeckWithoutCards();

    void openExistingDeck_data();
    void openExistingDeck();
    void openExistingDeckNotOpened_data();
    void openExistingDeckNotOpened();
    void newDeckAfterClosing_data();
    void newDeckAfterClosing();
    void exitProgram_data();
    void exitProgram();
    void shrunkenMainWindowScrolls();
};

// A start without arguments: the main window shows the empty Standard deck and raises no box.
void TestStartup::emptyStart()
{
    UiEnvironment env;
    // Spoiled before the start, so checkEmptyStart proves that the start itself set the state.
    spoilStartState();
    QVERIFY(startQuillo(env));
    frmMain &w = deckWindow();
    QCOMPARE(mainWindow().windowTitle(), QStringLiteral("Quillo 1.0"));
    QVERIFY(mainWindow().isVisible());
    checkEmptyStart(w);
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
}

void TestStartup::standardDeckOnCommandLine()
{
    UiEnvironment env;
    // "France & Co" checks how an ampersand in a card comes back.
    const QString path = writeDeck(env.path(QStringLiteral("capitals.qvr")),
                                   {standard(QStringLiteral("France & Co"), QStringLiteral("Paris")),
                                    standard(QStringLiteral("Japan"), QStringLiteral("Tokyo"))});
    QVERIFY(startQuillo(env, {path}));
    frmMain &w = deckWindow();
    QCOMPARE(w.Caption(), QStringLiteral("capitals  [STUDY]"));
    // CardText returns the text with its ampersand doubled.
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("France && Co"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 2"));
    QVERIFY(w.Command3[1]->isEnabled());
    QCOMPARE(w.Command3[1]->text(), QStringLiteral("&Show Back"));
    // Cleared again once the start is over, even though the deck came from the command line.
    QVERIFY(!LoadedFromCommandLine);
    // Moving to the second card and flipping it shows the deck was read in order with both faces.
    click(&w, "cmdMove(1)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Japan"));
    click(&w, "Command3(1)");
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("Tokyo"));
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
}

void TestStartup::firstStart_data()
{
    QTest::addColumn<bool>("dataWritable");
    QTest::newRow("clean settings store") << true;
    QTest::newRow("desktop data folder cannot be written") << false;
}

void TestStartup::firstStart()
{
    QFETCH(bool, dataWritable);
    UiEnvironment env;
    // Removing the whole store makes this a first start, with FirstLoad absent.
    QVERIFY(QDir(env.path(QStringLiteral("settings"))).removeRecursively());
    QCOMPARE(GetSetting(QStringLiteral("FirstLoad"), QStringLiteral("absent")), QStringLiteral("absent"));
    // A program folder with a blank, as installed programs often have.
    const QString programFolder = env.path(QStringLiteral("Program Files"));
    QVERIFY(QDir().mkpath(programFolder));
    // The program folder that the desktop entry's Exec line must name; the scope guard resets it
    // even when a QVERIFY returns early.
    SetProgramFolderForTests(programFolder);
    auto restore = qScopeGuard([] { SetProgramFolderForTests(QString()); });
    QString dataHome = env.path(QStringLiteral("data"));
    if (!dataWritable) {
        // A file where the folder would have to be.
        QFile blocker(env.path(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        dataHome = env.path(QStringLiteral("blocked/data"));
        // Data files go under XDG_DATA_HOME, as the XDG base directory rules define, so pointing
        // it below a plain file makes creating the registration folders fail.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    }
    spoilStartState();
    // Created before the start so the log catches the splash being shown.
    StartupLog log(env.prompts);

    QVERIFY(startQuillo(env));

    // Registration: no box on any path, and the flag stored either way.
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
    // FirstLoad is stored as "False" in both rows, so registration is attempted only once, even
    // when it failed.
    QCOMPARE(GetSetting(QStringLiteral("FirstLoad"), QStringLiteral("absent")), QStringLiteral("False"));
    const QString entry = readFile(dataHome + QStringLiteral("/applications/quillo.desktop"));
    const QString mime = readFile(dataHome + QStringLiteral("/mime/packages/quillo.xml"));
    if (dataWritable) {
        // The path is quoted because the program folder contains a blank; %f passes one file, as
        // the desktop entry rules define.
        QVERIFY2(entry.contains(QStringLiteral("\nExec=\"") + programFolder + QStringLiteral("/quillo\" %f\n")),
                 qPrintable(entry));
        QVERIFY(entry.contains(QStringLiteral("\nMimeType=application/x-quillo-deck;\n")));
        QVERIFY(entry.contains(QStringLiteral("\nIcon=application-x-quillo-deck\n")));
        QVERIFY2(mime.contains(QStringLiteral("type=\"application/x-quillo-deck\"")), qPrintable(mime));
        QVERIFY(mime.contains(QStringLiteral("pattern=\"*.qvr\"")));
        QVERIFY(mime.contains(QStringLiteral(">Quillo File<")));
    } else {
        // In the blocked row no registration file exists at all.
        QVERIFY(entry.isEmpty());
        QVERIFY(mime.isEmpty());
    }

    // The defaults of an empty store.
    QCOMPARE(ShowSplash, QStringLiteral("1"));
    QCOMPARE(LargeCardColor, QStringLiteral("0"));
    QCOMPARE(LargeCard3D, QStringLiteral("1"));
    QCOMPARE(SmallCardColor, QStringLiteral("0"));
    QCOMPARE(SmallCard3D, QStringLiteral("1"));
    QCOMPARE(BackDrop, QStringLiteral("DEFAULT"));
    // The default ShowSplash of "1" shows the splash, and the splash is closed again before the
    // start returns.
    QVERIFY(log.indexOf(QStringLiteral("Splash shown")) >= 0);
    QVERIFY(!isSplashOpen());
    // The default background "DEFAULT" names a real picture, so the main window gets one.
    QVERIFY(!mainWindow().backgroundPicture().isNull());

    frmMain &w = deckWindow();
    checkEmptyStart(w);
    // checkEmptyStart's QVERIFYs return only from the helper, so the test checks for a failure
    // itself before going on.
    if (QTest::currentTestFailed())
        return;
    // The defaults give a shadowed card, the base-colour face and the white 3D panel.
    checkDisplay(w, true, QStringLiteral("Q"), QStringLiteral("White 3D"));
    QCOMPARE(w.Tavlet1->CardColor(), QStringLiteral("Q"));
}

void TestStartup::splashScreen_data()
{
    QTest::addColumn<QString>("showSplash");
    QTest::addColumn<bool>("shown");
    QTest::newRow("0: none") << QStringLiteral("0") << false;
    QTest::newRow("1: shown") << QStringLiteral("1") << true;
}

void TestStartup::splashScreen()
{
    QFETCH(QString, showSplash);
    QFETCH(bool, shown);
    UiEnvironment env;
    env.setSetting(QStringLiteral("ShowSplash"), showSplash);
    StartupLog log(env.prompts);
    // Pending events are processed while the start-up screen shows, 5000
    // passes of them, and not otherwise: a timer that is due at once fires
    // once in every pass.
    int passes = 0;
    // Counts the passes made once the main window is loaded; it must stay 0, so all of the
    // splash's event processing happens before the main window exists.
    int passesAfterFrame = 0;
    QTimer due;
    connect(&due, &QTimer::timeout, this, [&] {
        ++passes;
        if (MDIForm1::isLoaded())
            ++passesAfterFrame;
    });
    // With an interval of 0 the timer fires once per pass of the event loop, so passes counts how
    // often pending events were processed.
    due.start(0);

    QVERIFY(startQuillo(env));

    due.stop();
    // With the splash the count reaches at least 5000; without it no pass happens during the start
    // at all.
    QVERIFY2(shown ? passes >= 5000 : passes == 0, qPrintable(QString::number(passes)));
    QCOMPARE(passesAfterFrame, 0);
    QVERIFY(!isSplashOpen());
    if (shown) {
        // The splash picture and window are both 414 by 196 and centred on the primary screen.
        QCOMPARE(log.splashPicture, QSize(414, 196));
        QCOMPARE(log.splashGeometry.size(), QSize(414, 196));
        QCOMPARE(log.splashGeometry.center(), QGuiApplication::primaryScreen()->geometry().center());
        // Shown before the main window, gone before the deck window shows.
        const int splashShown = log.indexOf(QStringLiteral("Splash shown"));
        const int splashGone = log.indexOf(QStringLiteral("Splash hidden"));
        QVERIFY2(splashShown >= 0 && splashShown < log.indexOf(QStringLiteral("MDIForm1 shown")),
                 qPrintable(log.events.join(QStringLiteral(", "))));
        QVERIFY2(splashGone > splashShown && splashGone < log.indexOf(QStringLiteral("frmMainWindow shown")),
                 qPrintable(log.events.join(QStringLiteral(", "))));
    } else {
        QVERIFY(!log.events.contains(QStringLiteral("Splash shown")));
    }
    checkEmptyStart(deckWindow());
}

void TestStartup::secondInstance()
{
    UiEnvironment env;
    // Holds the instance lock as a running copy would, so the start sees another instance.
    SingleInstance running(env.lockFolder());
    QVERIFY(running.tryLock());
    env.prompts.expectMessage(
        QStringLiteral("Quillo is already open. Please close the last deck before opening another."), 16,
        QStringLiteral("Another Quillo Open"));
    const QString path =
        writeDeck(env.path(QStringLiteral("deck.qvr")), {standard(QStringLiteral("a"), QStringLiteral("b"))});

    // startQuillo returns false for a refused start; the deck named on the command line is never
    // read.
    QVERIFY(!startQuillo(env, {path}));

    // Only the queued box was shown.
    QCOMPARE(env.prompts.calls().size(), qsizetype(1));
    QVERIFY(!MDIForm1::isLoaded());
    QVERIFY(!frmMain::isLoaded());
    QVERIFY(!isSplashOpen());
    // Nothing else was done: no settings read, the command line dropped.
    QCOMPARE(ShowSplash, QString());
    QCOMPARE(CommandLineFile, QString());
    QCOMPARE(CardCount, qint16(0));
    // The refused start leaves no visible top-level window.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void TestStartup::displaySettings_data()
{
    QTest::addColumn<QString>("largeCard3D");
    QTest::addColumn<QString>("largeCardColor");
    QTest::addColumn<QString>("smallCardColor");
    QTest::addColumn<QString>("smallCard3D");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("panel");
    // Columns give LargeCard3D, LargeCardColor, SmallCardColor and SmallCard3D, then the expected
    // shadow, face and panel. In "flat yellow", LargeCard3D "0" removes the shadow, LargeCardColor
    // "1" gives face "A", and SmallCardColor "1" with SmallCard3D "0" gives "Yellow Flat".
    QTest::newRow("flat yellow") << "0" << "1" << "1" << "0" << false << "A" << "Yellow Flat";
    // All four at "0": no shadow, face "Q" and "White Flat".
    QTest::newRow("flat white") << "0" << "0" << "0" << "0" << false << "Q" << "White Flat";
    // Only "0" and "1" choose the answer card; anything else keeps the
    // panel's own picture.
    QTest::newRow("answer colour neither 0 nor 1") << "1" << "0" << " 1" << "0" << true << "Q" << "Yellow 3D";
}

void TestStartup::displaySettings()
{
    QFETCH(QString, largeCard3D);
    QFETCH(QString, largeCardColor);
    QFETCH(QString, smallCardColor);
    QFETCH(QString, smallCard3D);
    QFETCH(bool, shadow);
    QFETCH(QString, face);
    QFETCH(QString, panel);
    UiEnvironment env;
    env.setSetting(QStringLiteral("LargeCard3D"), largeCard3D);
    env.setSetting(QStringLiteral("LargeCardColor"), largeCardColor);
    env.setSetting(QStringLiteral("SmallCardColor"), smallCardColor);
    env.setSetting(QStringLiteral("SmallCard3D"), smallCard3D);
    QVERIFY(startQuillo(env));
    // Started without a deck, so the stored settings are applied to the empty deck window.
    checkDisplay(deckWindow(), shadow, face, panel);
}

void TestStartup::mainWindowBackground_data()
{
    QTest::addColumn<QString>("backDrop");
    QTest::addColumn<QSize>("tile");
    // Tile sizes of the pictures named, used below to find the tile positions in the tiled
    // background.
    QTest::newRow("DEFAULT") << QStringLiteral("DEFAULT") << QSize(111, 111);
    QTest::newRow("STRIPES") << QStringLiteral("STRIPES") << QSize(16, 16);
    QTest::newRow("DIGITAL") << QStringLiteral("DIGITAL") << QSize(159, 169);
    // "<NONE>", an empty value and an unknown name all give no picture and a plain solid
    // background.
    QTest::newRow("<NONE>") << QStringLiteral("<NONE>") << QSize();
    QTest::newRow("empty") << QString() << QSize();
    QTest::newRow("no such picture") << QStringLiteral("NOSUCH") << QSize();
}

void TestStartup::mainWindowBackground()
{
    QFETCH(QString, backDrop);
    QFETCH(QSize, tile);
    UiEnvironment env;
    env.setSetting(QStringLiteral("BackDrop"), backDrop);
    QVERIFY(startQuillo(env));
    MDIForm1 &frame = mainWindow();
    QVERIFY(frame.isVisible());
    const QPixmap background = frame.backgroundPicture();
    if (!tile.isValid()) {
        QVERIFY(background.isNull());
        QCOMPARE(frame.mdiArea()->background().style(), Qt::SolidPattern);
        return;
    }
    // The tile as the main window's picture store gives it for the stored name.
    const QPixmap picture = frame.BKG().picture(backDrop);
    QCOMPARE(picture.size(), tile);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // The tiled background is as large as the primary screen and is the MDI area's brush texture.
    QCOMPARE(background.size(), screen);
    QVERIFY(samePicture(frame.mdiArea()->background().texture(), background));
    // The tile from the top-left corner on, at its own size: the second
    // tile of the second row, and the last one, cut off by the screen edge.
    const QImage image = background.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // The tile at (tile width, tile height) is the second tile of the second row and must equal
    // the picture.
    QCOMPARE(image.copy(QRect(QPoint(tile.width(), tile.height()), tile)), expected);
    // The last tile's corner is the largest multiple of the tile size that fits. On an 800-wide
    // screen with 111-wide tiles, 800 / 111 = 7, so the corner is at 777 and the cut-off strip is
    // 23 pixels wide.
    const QPoint last(screen.width() / tile.width() * tile.width(), screen.height() / tile.height() * tile.height());
    const QSize rest(screen.width() - last.x(), screen.height() - last.y());
    // No strip is left when the screen is an exact multiple of the tile size in either direction.
    if (!rest.isEmpty())
        QCOMPARE(image.copy(QRect(last, rest)), expected.copy(QRect(QPoint(0, 0), rest)));
}

void TestStartup::tilePositions_data()
{
    QTest::addColumn<QSize>("tile");
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<int>>("rows");
    // A screen edge that falls on a tile's start still gets that tile.
    QTest::newRow("DEFAULT, edge on a tile") << QSize(111, 111) << QSize(333, 222) << QList<int>{0, 111, 222, 333}
                                             << QList<int>{0, 111, 222};
    // 777 is the last column because 888 > 800, and 555 the last row because 666 > 600.
    QTest::newRow("DEFAULT, 800 x 600") << QSize(111, 111) << QSize(800, 600)
                                        << QList<int>{0, 111, 222, 333, 444, 555, 666, 777}
                                        << QList<int>{0, 111, 222, 333, 444, 555};
    // 16-pixel tiles on 40 by 20: columns 0, 16 and 32 (48 > 40), rows 0 and 16 (32 > 20).
    QTest::newRow("STRIPES") << QSize(16, 16) << QSize(40, 20) << QList<int>{0, 16, 32} << QList<int>{0, 16};
    QTest::newRow("DIGITAL") << QSize(159, 169) << QSize(800, 600) << QList<int>{0, 159, 318, 477, 636, 795}
                             << QList<int>{0, 169, 338, 507};
}

void TestStartup::tilePositions()
{
    QFETCH(QSize, tile);
    QFETCH(QSize, screen);
    QFETCH(QList<int>, columns);
    QFETCH(QList<int>, rows);
    QList<QPoint> expected;
    // Positions are expected row by row from the top, and left to right within a row.
    for (int y : rows) {
        for (int x : columns)
            expected << QPoint(x, y);
    }
    QCOMPARE(MDIForm1::TilePositions(tile, screen), expected);
}

void TestStartup::commandLineDeck_data()
{
    QTest::addColumn<QList<Card>>("cards");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("given"); // how the command line names the file
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("deckType");
    QTest::addColumn<QString>("cardText");
    QTest::addColumn<QString>("answer");     // Label2's caption; empty: panel hidden
    QTest::addColumn<QString>("flip");
    QTest::addColumn<bool>("flipEnabled");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");

    const QStringList capitals = {QStringLiteral("Lyon"), QStringLiteral("Paris"), QStringLiteral("Nice"),
                                  QStringLiteral("Metz")};
    const QList<Card> twoCards = {standard(QStringLiteral("one"), QStringLiteral("1")),
                                  standard(QStringLiteral("two"), QStringLiteral("2"))};
    // Answer "B" picks the second choice, so the panel shows "Paris"; an Extended deck shows
    // "&Hide Answer" with the flip button off.
    QTest::newRow("Extended, multiple choice first")
        << QList<Card>{multipleChoice(QStringLiteral("Capital of France?"), capitals, QStringLiteral("B")),
                       trueFalse(QStringLiteral("The sun is a star"), QStringLiteral("T"))}
        << "geo.qvr" << "whole path" << "geo  [STUDY]" << int(ExtendedDeck) << "Capital of France?" << "Paris"
        << "&Hide Answer" << false << false << true;
    // The caption keeps only the name before the first dot, so "facts.v2.qvr" gives "facts"; a
    // true/false answer "F" shows as "FALSE".
    QTest::newRow("Extended, true/false first")
        << QList<Card>{trueFalse(QStringLiteral("Water is dry"), QStringLiteral("F")),
                       multipleChoice(QStringLiteral("Capital of France?"), capitals, QStringLiteral("B")),
                       trueFalse(QStringLiteral("The sun is a star"), QStringLiteral("T"))}
        << "facts.v2.qvr" << "whole path" << "facts  [STUDY]" << int(ExtendedDeck) << "Water is dry" << "FALSE"
        << "&Hide Answer" << false << false << true;
    // A Standard deck has no answer panel and starts with "&Show Back" enabled.
    QTest::newRow("Standard")
        << QList<Card>{standard(QStringLiteral("Hund"), QStringLiteral("dog")),
                       standard(QStringLiteral("Katze"), QStringLiteral("cat")),
                       standard(QStringLiteral("Maus"), QStringLiteral("mouse"))}
        << "animals.qvr" << "whole path" << "animals  [STUDY]" << int(StandardDeck) << "Hund" << "" << "&Show Back"
        << true << false << true;
    // With a single card, Next is off as well as Previous.
    QTest::newRow("one card") << QList<Card>{standard(QStringLiteral("Only"), QStringLiteral("one"))} << "single.qvr"
                              << "whole path" << "single  [STUDY]" << int(StandardDeck) << "Only" << "" << "&Show Back"
                              << true << false << false;
    // Ampersands come back doubled both on the card and on the answer label.
    QTest::newRow("ampersands")
        << QList<Card>{multipleChoice(QStringLiteral("Salt & pepper?"),
                                      {QStringLiteral("Fish & Chips"), QStringLiteral("B&B"), QString(), QString()},
                                      QStringLiteral("A")),
                       trueFalse(QStringLiteral("R&D"), QStringLiteral("T"))}
        << "food.qvr" << "whole path" << "food  [STUDY]" << int(ExtendedDeck) << "Salt && pepper?" << "Fish && Chips"
        << "&Hide Answer" << false << false << true;
    // The whole command line is the path, even when it came in pieces.
    QTest::newRow("path with a blank, in two arguments")
        << twoCards << "my deck.qvr" << "in pieces" << "my deck  [STUDY]" << int(StandardDeck) << "one" << ""
        << "&Show Back" << true << false << true;
    // Given relative to the working folder, which the test changes before the start.
    QTest::newRow("path relative to the working folder")
        << twoCards << "here.qvr" << "relative" << "here  [STUDY]" << int(StandardDeck) << "one" << "" << "&Show Back"
        << true << false << true;
    // The name the user gave is the one shown, not that of the file a
    // link points to.
    QTest::newRow("symbolic link")
        << twoCards << "target.qvr" << "link" << "shortcut  [STUDY]" << int(StandardDeck) << "one" << "" << "&Show Back"
        << true << false << true;
    // ".." after a linked folder leaves the folder the link points to, as
    // the system does; the file beside the link is another deck.
    QTest::newRow("linked folder, then dot-dot")
        << twoCards << "parent.qvr" << "linked folder" << "parent  [STUDY]" << int(StandardDeck) << "one" << ""
        << "&Show Back" << true << false << true;
}

void TestStartup::commandLineDeck()
{
    QFETCH(QList<Card>, cards);
    QFETCH(QString, fileName);
    QFETCH(QString, given);
    QFETCH(QString, caption);
    QFETCH(int, deckType);
    QFETCH(QString, cardText);
    QFETCH(QString, answer);
    QFETCH(QString, flip);
    QFETCH(bool, flipEnabled);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    UiEnvironment env;
    // Settings that would change the look if they were applied.
    env.setSetting(QStringLiteral("LargeCard3D"), QStringLiteral("0"));
    env.setSetting(QStringLiteral("LargeCardColor"), QStringLiteral("1"));
    env.setSetting(QStringLiteral("SmallCardColor"), QStringLiteral("0"));
    env.setSetting(QStringLiteral("SmallCard3D"), QStringLiteral("0"));
    env.setSetting(QStringLiteral("ShowSplash"), QStringLiteral("1"));
    // writeDeck returns the path it wrote, which the arguments below start from.
    QString path = writeDeck(env.path(fileName), cards);
    QStringList arguments = {path};
    // Left over state the opened deck must replace.
    DeckMode = QuizMode;
    Score = 3;
    DeckChanged = true;
    DeckEdited = true;
    QString link;
    const QString workingFolder = QDir::currentPath();
    // Restores the process's working folder even when the test stops early, since the "relative"
    // row changes it.
    auto restore = qScopeGuard([&] { QDir::setCurrent(workingFolder); });
    if (given == QLatin1String("in pieces")) {
        // The path is split at its one blank into two arguments, and the program must join them
        // back into a single path.
        arguments = path.split(QLatin1Char(' '));
        QCOMPARE(arguments.size(), qsizetype(2));
    } else if (given == QLatin1String("relative")) {
        QVERIFY(QDir::setCurrent(env.path(QString())));
        arguments = {fileName};
    } else if (given == QLatin1String("link")) {
        // The deck is opened and captioned under the link's name; saving
        // replaces the file the link names and keeps the link.
        link = env.path(QStringLiteral("shortcut.qvr"));
        QVERIFY(QFile::link(path, link));
        arguments = {link};
    } else if (given == QLatin1String("linked folder")) {
        QVERIFY(QDir(env.path(QString())).mkdir(QStringLiteral("inner")));
        QVERIFY(QDir(env.path(QString())).mkdir(QStringLiteral("decks")));
        // decks/far links to inner, so decks/far/../parent.qvr resolves through inner's parent to
        // the env folder and the real deck at path, not to the decoy decks/parent.qvr.
        QVERIFY(QFile::link(env.path(QStringLiteral("inner")), env.path(QStringLiteral("decks/far"))));
        writeDeck(env.path(QStringLiteral("decks/") + fileName),
                  {standard(QStringLiteral("decoy"), QStringLiteral("x"))});
        arguments = {env.path(QStringLiteral("decks/far/../") + fileName)};
    }
    // Created once the files are in place and before the start, with ShowSplash "1" so the splash
    // events are logged.
    StartupLog log(env.prompts);

    QVERIFY(startQuillo(env, arguments));

    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
    // The start-up screen went before the deck was opened.
    const int splashGone = log.indexOf(QStringLiteral("Splash hidden"));
    QVERIFY2(splashGone > log.indexOf(QStringLiteral("Splash shown"))
                 && splashGone < log.indexOf(QStringLiteral("frmMainWindow shown")),
             qPrintable(log.events.join(QStringLiteral(", "))));
    frmMain &w = deckWindow();
    QVERIFY(w.isShown());
    QCOMPARE(w.Height(), 6315.0);
    QCOMPARE(w.Width(), 7230.0);
    QVERIFY(isCentred(w));
    QCOMPARE(w.Caption(), caption);

    // The card.
    QCOMPARE(w.Tavlet1->CardText(), cardText);
    // The counter reads "1 of N" for N cards and is visible, along with the red and blue lines.
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of %1").arg(cards.size()));
    QVERIFY(w.Tavlet1->isCounterVisible());
    QVERIFY(w.Tavlet1->isRedLineVisible());
    QVERIFY(w.Tavlet1->areBlueLinesVisible());
    // The answer panel is visible only where the row gives an answer, that is, for Extended decks.
    QCOMPARE(w.Picture1->isVisible(), !answer.isEmpty());
    if (!answer.isEmpty()) {
        QCOMPARE(w.Label2->text(), answer);
        // The label keeps the doubled ampersands while the text shown has single ones: "Fish &&
        // Chips" is shown as "Fish & Chips".
        QCOMPARE(w.Label2->shownText(), QString(answer).replace(QStringLiteral("&&"), QStringLiteral("&")));
    }
    QVERIFY(!w.Frame1->isVisible());
    QVERIFY(!w.Frame2->isVisible());

    // Buttons and menus.
    QCOMPARE(w.Command3[1]->text(), flip);
    QCOMPARE(w.Command3[1]->isEnabled(), flipEnabled);
    QCOMPARE(w.cmdMove[0]->isEnabled(), previous);
    QCOMPARE(w.cmdMove[1]->isEnabled(), next);
    QVERIFY(w.mnuStudy->isChecked());
    QVERIFY(!w.mnuQuiz->isChecked());
    QVERIFY(!w.mnuTest->isChecked());
    for (QAction *mode : {w.mnuStudy, w.mnuQuiz, w.mnuTest})
        QVERIFY(mode->isVisible());
    QVERIFY(w.mnuMode->menuAction()->isEnabled());
    QVERIFY(w.mnuGTP->isEnabled());
    // Save is off though DeckChanged and DeckEdited were set before the start, because the opened
    // deck replaced that state.
    QVERIFY(!w.mnuSave->isEnabled());
    QVERIFY(w.mnuSaveAs->isEnabled());
    QVERIFY(w.mnuDelete->isEnabled());
    QVERIFY(w.mnuNQL->isEnabled());
    QVERIFY(w.mnuPrint->isEnabled());
    QCOMPARE(offeredMenus(), deckWindowMenus(w));

    // The display settings are not applied to a window that came up with
    // a deck: it keeps its own look.
    checkDisplay(w, true, QStringLiteral("Q"), QStringLiteral("Yellow 3D"));

    // Deck state.
    QCOMPARE(DeckType, qint32(deckType));
    QCOMPARE(DeckMode, qint32(StudyMode));
    QCOMPARE(CardCount, qint16(cards.size()));
    QCOMPARE(CurrentCardNo, qint16(1));
    // DeckFile is the canonical path, with linked folders and relative parts resolved, except when
    // a link to the file was given; then it is the link's own path.
    QCOMPARE(DeckFile, link.isEmpty() ? QFileInfo(path).canonicalFilePath() : link);
    QVERIFY(!DeckOnDisk);
    QVERIFY(!DeckChanged);
    QVERIFY(!DeckEdited);
    // The Score of 3 left from before is reset to 0.
    QCOMPARE(Score, 0.0);
    QVERIFY(!LoadedFromCommandLine);
    QCOMPARE(CommandLineFile, QString());

    if (!link.isEmpty()) {
        // Saving through the link reports the link's path in its box.
        env.prompts.expectMessage(QStringLiteral("This file has been saved to ") + link, vbOKOnly, QStringLiteral("Save"));
        QVERIFY(SaveQuilloToFile(DeckFile));
        // The link is still a link, so the save wrote through it; the target's size becomes (cards
        // + 2) × 1192 bytes, which for two cards is 4768.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(QFileInfo(path).size(), qint64(cards.size() + 2) * 1192);
    }
}

void TestStartup::commandLineRefused_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    // Rows without content create nothing, a FIFO or a folder, chosen by the file name's prefix.
    QTest::newRow("no such file") << QStringLiteral("missing.qvr") << QByteArray();
    QTest::newRow("not a deck file") << QStringLiteral("notes.qvr") << QByteArray("just some text\n");
    QTest::newRow("a folder") << QStringLiteral("folder.qvr") << QByteArray();
    // Opening a FIFO would wait for a writer for ever.
    QTest::newRow("a FIFO") << QStringLiteral("fifo.qvr") << QByteArray();
}

void TestStartup::commandLineRefused()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    UiEnvironment env;
    env.setSetting(QStringLiteral("ShowSplash"), QStringLiteral("1"));
    env.setSetting(QStringLiteral("LargeCardColor"), QStringLiteral("1"));
    const QString path = env.path(fileName);
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    } else if (fileName.startsWith(QLatin1String("fifo"))) {
        // Creates the FIFO with owner read and write; the program must refuse it without blocking
        // on an open.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (fileName.startsWith(QLatin1String("folder"))) {
        QVERIFY(QDir().mkpath(path));
    }
    // The refusal box is the only box of the start.
    env.prompts.expectMessage(kNotValid, 16, kErrorOpening);
    StartupLog log(env.prompts);
    // Spoiled after the files are prepared, so the failed open must still leave the state of an
    // empty start.
    spoilStartState();

    QVERIFY(startQuillo(env, {path}));

    QCOMPARE(env.prompts.calls().size(), qsizetype(1));
    // The box does not stand behind the start-up screen.
    const int box = log.indexOf(QStringLiteral("box ") + kNotValid);
    // The box comes after the splash was hidden, and the splash must have been hidden at all.
    QVERIFY2(box > log.indexOf(QStringLiteral("Splash hidden")) && log.indexOf(QStringLiteral("Splash hidden")) >= 0,
             qPrintable(log.events.join(QStringLiteral(", "))));
    frmMain &w = deckWindow();
    checkEmptyStart(w);
    // checkEmptyStart's failures return only from the helper, so the test stops here itself;
    // otherwise, with LargeCardColor "1" stored, the face is "A" and the panel keeps the default
    // "White 3D".
    if (QTest::currentTestFailed())
        return;
    // An empty start applies the display settings.
    checkDisplay(w, true, QStringLiteral("A"), QStringLiteral("White 3D"));
}

void TestStartup::commandLineDeckWithoutCards()
{
    UiEnvironment env;
    // A valid deck file holding no cards.
    const QString path = writeDeck(env.path(QStringLiteral("empty.qvr")), {});

    QVERIFY(startQuillo(env, {path}));

    // Read without complaint, but there is no card to arrange the window
    // for: it stays hidden, and the user goes on from the main window.
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
    // The deck window is loaded but not shown, so the main window's own menus are offered.
    QVERIFY(frmMain::isLoaded());
    QVERIFY(!deckWindow().isShown());
    QVERIFY(!LoadedFromCommandLine);
    QCOMPARE(CommandLineFile, QString());
    QCOMPARE(offeredMenus(), frameMenus());
    // New Standard from the main window shows the loaded deck window and switches the menus to the
    // deck window's.
    choose(&mainWindow(), "mnuStdQuillo");
    QVERIFY(deckWindow().isShown());
    QCOMPARE(offeredMenus(), deckWindowMenus(deckWindow()));
}

void TestStartup::openExistingDeck_data()
{
    QTest::addColumn<QList<Card>>("cards");
    QTest::addColumn<int>("deckType");
    QTest::addColumn<QString>("answer"); // Label2's caption; empty: panel hidden
    QTest::addColumn<QString>("flip");
    QTest::addColumn<bool>("flipEnabled");
    QTest::addColumn<QString>("secondCard");
    QTest::newRow("Extended")
        << QList<Card>{multipleChoice(QStringLiteral("2 + 2?"), {QStringLiteral("3"), QStringLiteral("4")},
                                      QStringLiteral("B")),
                       trueFalse(QStringLiteral("1 < 2"), QStringLiteral("T"))}
        << int(ExtendedDeck) << "4" << "&Hide Answer" << false << "1 < 2";
    QTest::newRow("Standard") << QList<Card>{standard(QStringLiteral("2 + 2?"), QStringLiteral("4")),
                                             standard(QStringLiteral("1 < 2"), QStringLiteral("true"))}
                              << int(StandardDeck) << "" << "&Show Back" << true << "1 < 2";
}

void TestStartup::openExistingDeck()
{
    QFETCH(QList<Card>, cards);
    QFETCH(int, deckType);
    QFETCH(QString, answer);
    QFETCH(QString, flip);
    QFETCH(bool, flipEnabled);
    QFETCH(QString, secondCard);
    UiEnvironment env;
    // The deck is only written to disk; the start itself is empty and the deck is opened later
    // through the menu.
    const QString path = writeDeck(env.path(QStringLiteral("quiz.qvr")), cards);
    QVERIFY(startQuillo(env));

    // While the deck window is the active child its menus are offered;
    // once it has been closed, the main window's.
    QCOMPARE(offeredMenus(), deckWindowMenus(deckWindow()));
    // Command3(2) closes the empty deck without a question: the only call recorded later is the
    // file dialog.
    click(&deckWindow(), "Command3(2)");
    QVERIFY(deckWindowGone());
    QCOMPARE(offeredMenus(), frameMenus());

    // Settings changed meanwhile apply to the window created again.
    LargeCardColor = QStringLiteral("1");
    SmallCard3D = QStringLiteral("0");
    // Queues the path as the answer of the next file dialog.
    env.prompts.answerFile(path);
    choose(&mainWindow(), "mnuOPenExisting");

    QCOMPARE(env.prompts.calls().size(), qsizetype(1));
    const ScriptedPrompts::Call dialog = env.prompts.calls().constFirst();
    QCOMPARE(dialog.kind, ScriptedPrompts::Kind::File);
    QCOMPARE(dialog.style, int(FileDialogMode::Open));
    // The file dialog opens in Open mode with this filter text.
    QCOMPARE(dialog.text, QStringLiteral("Serivan|*.qvr"));
    frmMain &w = deckWindow();
    QVERIFY(w.isShown());
    QCOMPARE(offeredMenus(), deckWindowMenus(w));
    QCOMPARE(w.Height(), 6315.0);
    QCOMPARE(w.Width(), 7230.0);
    QVERIFY(isCentred(w));
    QCOMPARE(w.Caption(), QStringLiteral("quiz  [STUDY]"));
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("2 + 2?"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 2"));
    QVERIFY(w.Tavlet1->isCounterVisible());
    checkCardOneInStudy(w, answer, flip, flipEnabled);
    QVERIFY(!w.mnuSave->isEnabled());
    // Face "A" from LargeCardColor "1" and "White Flat" from SmallCard3D "0" with the white
    // default; the shadow stays because LargeCard3D was not changed.
    checkDisplay(w, true, QStringLiteral("A"), QStringLiteral("White Flat"));
    // A file chosen through the dialog keeps its path exactly as answered.
    QCOMPARE(DeckFile, path);
    QCOMPARE(DeckType, qint32(deckType));
    QCOMPARE(DeckMode, qint32(StudyMode));
    QCOMPARE(CardCount, qint16(2));
    QCOMPARE(CurrentCardNo, qint16(1));
    QVERIFY(!DeckChanged);
    QVERIFY(!DeckEdited);
    // The opened deck counts as unchanged and unedited, in Study on card 1.
    QVERIFY(!DeckOnDisk);

    click(&w, "cmdMove(1)");
    QCOMPARE(w.Tavlet1->CardText(), secondCard);
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of 2"));
}

void TestStartup::openExistingDeckNotOpened_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("refused");
    // An empty answer is a cancel, and the bare pattern is treated the same way; a .txt name or an
    // unreadable file is refused with the error box.
    QTest::newRow("cancelled") << QString() << false;
    QTest::newRow("the bare pattern") << QStringLiteral("*.qvr") << false;
    QTest::newRow("not a deck file name") << QStringLiteral("/home/user/notes.txt") << true;
    QTest::newRow("refused by the reader") << QStringLiteral("junk.qvr") << true;
}

void TestStartup::openExistingDeckNotOpened()
{
    QFETCH(QString, answer);
    QFETCH(bool, refused);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("words.qvr")),
                                   {standard(QStringLiteral("eins"), QStringLiteral("one")),
                                    standard(QStringLiteral("zwei"), QStringLiteral("two"))});
    QVERIFY(startQuillo(env, {path}));
    // The command-line deck is loaded, giving a deck that the later attempt must leave untouched.
    QCOMPARE(CardCount, qint16(2));

    // A child without menus of its own makes the main window's menus
    // offered while the deck is open.
    auto *child = new ChildWithoutMenus;
    child->Show();
    QCOMPARE(offeredMenus(), frameMenus());

    // A name without a folder stands for a file of that name that is no deck.
    const bool unreadable = !answer.isEmpty() && !answer.contains(QLatin1Char('/')) && answer != QLatin1String("*.qvr");
    if (unreadable) {
        // For example "junk.qvr" becomes a file of 100 'j' bytes in the test folder, which the
        // reader refuses.
        answer = env.path(answer);
        QFile junk(answer);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(100, 'j'));
    }
    // A snapshot of the deck state before the attempt; the one taken afterwards must compare
    // equal.
    const DeckSnapshot before;
    env.prompts.answerFile(answer);
    if (refused)
        env.prompts.expectMessage(kNotValid, 16, kErrorOpening);
    choose(&mainWindow(), "mnuOPenExisting");

    // The deck stays in the store and in the deck window, with its file.
    frmMain &w = deckWindow();
    QCOMPARE(w.Caption(), QStringLiteral("words  [STUDY]"));
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("eins"));
    QVERIFY(w.cmdMove[1]->isEnabled() && w.mnuDelete->isEnabled() && w.mnuPrint->isEnabled());
    QVERIFY(DeckSnapshot() == before);
    // The deck's file is still the canonical path of the command-line deck.
    QCOMPARE(DeckFile, QFileInfo(path).canonicalFilePath());

    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(env.prompts.messages().size(), refused ? qsizetype(1) : qsizetype(0));
    // The child without menus is still active, so the main window's menus stay offered.
    QCOMPARE(offeredMenus(), frameMenus());

    // Back in the deck window, its menus are offered again.
    QVERIFY(child->Unload());
    QCOMPARE(mainWindow().mdiArea()->activeSubWindow(), deckWindow().subWindow());
    QCOMPARE(offeredMenus(), deckWindowMenus(deckWindow()));
}

void TestStartup::newDeckAfterClosing_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QList<Card>>("oldDeck"); // of the other kind
    QTest::addColumn<int>("deckType");
    QTest::addColumn<QString>("flip");
    QTest::addColumn<bool>("answerPanel");
    const QList<Card> extended = {trueFalse(QStringLiteral("front"), QStringLiteral("T")),
                                  trueFalse(QStringLiteral("second"), QStringLiteral("F"))};
    const QList<Card> standardCards = {standard(QStringLiteral("front"), QStringLiteral("back")),
                                       standard(QStringLiteral("second"), QStringLiteral("card"))};
    // Each row starts with a deck of the other kind, so the new deck's type must come from the
    // command, not from the deck that was open before.
    QTest::newRow("New Standard") << QByteArray("mnuStdQuillo") << extended << int(StandardDeck) << "&Show Back"
                                  << false;
    QTest::newRow("New Extended") << QByteArray("mnuExtQuillo") << standardCards << int(ExtendedDeck) << "&Hide Answer"
                                  << true;
}

void TestStartup::newDeckAfterClosing()
{
    QFETCH(QByteArray, command);
    QFETCH(QList<Card>, oldDeck);
    QFETCH(int, deckType);
    QFETCH(QString, flip);
    QFETCH(bool, answerPanel);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("old.qvr")), oldDeck);
    QVERIFY(startQuillo(env, {path}));
    frmMain *first = &deckWindow();
    // A deck opened from the command line keeps its own look; the settings changed below must show
    // only in the new window.
    checkDisplay(*first, true, QStringLiteral("Q"), QStringLiteral("Yellow 3D"));

    // The user changes the settings (as the Set-Up dialog does) and closes
    // the deck.
    LargeCardColor = QStringLiteral("1");
    LargeCard3D = QStringLiteral("0");
    SmallCardColor = QStringLiteral("1");
    SmallCard3D = QStringLiteral("0");
    // Closing a loaded deck asks first; Yes lets it close.
    env.prompts.expectMessage(QStringLiteral("ARE YOU SURE?"), 36, QStringLiteral("Close Quillo"), vbYes);
    click(first, "Command3(2)");
    QVERIFY(deckWindowGone());
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(offeredMenus(), frameMenus());

    // Runs New Standard or New Extended from the main window's menu.
    choose(&mainWindow(), command.constData());

    frmMain &w = deckWindow();
    QVERIFY(w.isShown());
    QCOMPARE(offeredMenus(), deckWindowMenus(w));
    QCOMPARE(w.Height(), 6315.0);
    QCOMPARE(w.Width(), 7230.0);
    QVERIFY(isCentred(w));
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));
    QCOMPARE(w.Tavlet1->CardText(), QString());
    QVERIFY(!w.Tavlet1->isCounterVisible());
    QCOMPARE(w.Command3[1]->text(), flip);
    QVERIFY(!w.Command3[1]->isEnabled());
    QVERIFY(!w.cmdMove[0]->isEnabled());
    QVERIFY(!w.cmdMove[1]->isEnabled());
    // Only an Extended deck shows the answer panel, and its flip button reads "&Hide Answer".
    QCOMPARE(w.Picture1->isVisible(), answerPanel);
    QVERIFY(!w.Frame1->isVisible());
    QVERIFY(!w.Frame2->isVisible());
    QVERIFY(w.mnuStudy->isChecked());
    QVERIFY(!w.mnuQuiz->isChecked());
    QVERIFY(!w.mnuTest->isChecked());
    QVERIFY(!w.mnuGTP->isEnabled());
    QVERIFY(!w.mnuMode->menuAction()->isEnabled());
    QVERIFY(!w.mnuSave->isEnabled());
    QVERIFY(!w.mnuDelete->isEnabled());
    // The new window takes the changed settings: no shadow from LargeCard3D "0", face "A" and
    // "Yellow Flat".
    checkDisplay(w, false, QStringLiteral("A"), QStringLiteral("Yellow Flat"));
    QCOMPARE(w.Tavlet1->CardColor(), QStringLiteral("A"));
    QCOMPARE(DeckType, qint32(deckType));
    QCOMPARE(DeckMode, qint32(StudyMode));
    QCOMPARE(CardCount, qint16(0));
    // The close question is the only box.
    QCOMPARE(env.prompts.calls().size(), qsizetype(1));
}

void TestStartup::exitProgram_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("closes");
    // Only Study lets Exit go ahead, after the close question; Quiz and Test raise a box that
    // keeps both windows open.
    QTest::newRow("Study") << int(StudyMode) << true;
    QTest::newRow("Quiz") << int(QuizMode) << false;
    QTest::newRow("Test") << int(TestMode) << false;
}

// The main window's Exit closes the deck window first; its closing rule
// can keep both open.
void TestStartup::exitProgram()
{
    QFETCH(int, mode);
    QFETCH(bool, closes);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("words.qvr")),
                                   {standard(QStringLiteral("eins"), QStringLiteral("one")),
                                    standard(QStringLiteral("zwei"), QStringLiteral("two"))});
    QVERIFY(startQuillo(env, {path}));
    // The mode is set directly, as if the user had switched to it.
    DeckMode = mode;
    if (closes)
        env.prompts.expectMessage(QStringLiteral("ARE YOU SURE?"), 36, QStringLiteral("Close Quillo"), vbYes);
    else
        env.prompts.expectMessage(QStringLiteral("Quillo must be in study mode before quiting."), 0,
                                  QStringLiteral("Quit"));
    // A child without menus of its own makes the main window's menus offered, so its Exit command
    // can be chosen while the deck is open.
    auto *child = new ChildWithoutMenus;
    child->Show();
    choose(&mainWindow(), "mnuExit");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(env.prompts.calls().size(), qsizetype(1));
    if (closes) {
        // Once the close question is answered Yes, both the main window and the deck window
        // unload.
        QVERIFY(QTest::qWaitFor([] { return !MDIForm1::isLoaded(); }, 2000));
        QVERIFY(!frmMain::isLoaded());
    } else {
        // A short wait gives a close that was not wanted the chance to happen before the checks.
        QTest::qWait(10);
        QVERIFY(MDIForm1::isLoaded());
        QVERIFY(mainWindow().isVisible());
        QVERIFY(deckWindow().isShown());
        // The deck stays loaded with both of its cards.
        QCOMPARE(CardCount, qint16(2));
    }
}

void TestStartup::shrunkenMainWindowScrolls()
{
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    frmMain &w = deckWindow();
    QMdiArea *area = mainWindow().mdiArea();
    // The whole deck window fits: no scroll bars.
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());

    // Smaller than the deck window in both directions, so both scroll bars appear.
    mainWindow().resize(450, 350);
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible() && area->verticalScrollBar()->isVisible());
    // Every corner of the deck window can be scrolled into view: its title
    // bar at the top left, its last button at the bottom right.
    const auto inView = [area](QWidget *control) {
        // The control's rectangle in the viewport's coordinates, so contains() tells whether all
        // of it is in view.
        const QRect shown(control->mapTo(area->viewport(), QPoint(0, 0)), control->size());
        return area->viewport()->rect().contains(shown);
    };
    QScrollBar *across = area->horizontalScrollBar();
    QScrollBar *down = area->verticalScrollBar();
    // Scrolled to the start in both directions, the sub-window's top-left corner, with its title
    // bar, is in view.
    across->setValue(across->minimum());
    down->setValue(down->minimum());
    QTRY_VERIFY(area->viewport()->rect().contains(w.subWindow()->geometry().topLeft()));
    // Scrolled to the end in both directions, the last button and Frame3 are in view.
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    QTRY_VERIFY(inView(w.Command3[2]));
    QVERIFY(inView(w.Frame3));

    // Grown again, the scroll bars go.
    mainWindow().resize(900, 700);
    // Once the main window is large enough again, both scroll bars disappear.
    QTRY_VERIFY(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible());
}

// Supplies main(), which creates the application object the windows need and runs every slot of
// TestStartup.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
