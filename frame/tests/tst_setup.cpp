/*
 * Drives the Set-Up dialog through the running program's windows. It checks that the dialog loads
 * the six display settings into its controls, and that a click changes the setting in memory at
 * once. The store changes only through Apply or a Yes to the close question, and a failed save is
 * reported in a box. Every test starts the program in a fresh UiEnvironment whose scripted prompts
 * record and answer message boxes. A box's expectation must be queued before the click that raises
 * it, and pending() then proves each queued box was shown. The helpers open the dialog from the
 * main window's menu, wait for it to unload, read stored values with an "absent" fallback and
 * compare the preview with the picture store.
 */
#include "uitestsupport.h"

#include "filesystemlimits.h"
#include "frmsetup.h"
#include "mdiform1.h"
#include "programstate.h"
#include "settings.h"
#include "startup.h"
#include "windowroutines.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

using namespace quillo;
using namespace uitest;

namespace {

// Boxes are compared word for word, so any change to the dialog's wording must be repeated in
// these constants.
const QString kSaved = QStringLiteral("The current settings have been saved. Any background changes will take effect "
                                      "the next time quillo is executed.");
// The title used both for the confirmation after a successful Apply and for the critical box after
// a failed one.
const QString kSaveTitle = QStringLiteral("Save settings");
// Asked when the dialog is closed while changes are still unsaved; a Yes stores them first, a No
// drops only the store write.
const QString kQuestion = QStringLiteral("Set-Up changes have been made, do you want to save them?");
const QString kQuestionTitle = QStringLiteral("Set-Up Changes");
// The six keys in the order the data rows list their values: loadsTheSettings writes settings[i]
// to kSettings[i] and applyStoresTheSix checks expected[i] against it, so reordering this list
// means reordering both tables.
const QStringList kSettings = {QStringLiteral("ShowSplash"),     QStringLiteral("LargeCardColor"),
                               QStringLiteral("LargeCard3D"),    QStringLiteral("SmallCardColor"),
                               QStringLiteral("SmallCard3D"),    QStringLiteral("BackDrop")};

// Opens the dialog from the main window's File menu.
FrmSetUp &openSetUp()
{
    // Returns the dialog through FrmSetUp::instance() once the menu command has run, so the caller
    // works on the window that the command showed.
    choose(&mainWindow(), "mnuSetup");
    return FrmSetUp::instance();
}

// Polls for up to 2000 ms until FrmSetUp reports itself unloaded and returns false if it is still
// loaded, so callers wrap it in QVERIFY.
bool setUpGone()
{
    return QTest::qWaitFor([] { return !FrmSetUp::isLoaded(); }, 2000);
}

// The value stored for a key; "absent" when none is.
QString stored(const QString &key)
{
    // The "absent" fallback tells a key never written from one stored with any value;
    // closeWithoutChanges relies on it to show that nothing was stored.
    return GetSetting(key, QStringLiteral("absent"));
}

// Picks the background from the box's list with the keyboard, as a user can.
void chooseBackground(FrmSetUp &w, const QString &key)
{
    // findText gives -1 for a key that is not listed; the QVERIFY stops the test there, before the
    // stepping loop starts.
    const int target = w.Combo1->findText(key);
    QVERIFY(target >= 0);
    w.Combo1->setFocus();
    // Each Down or Up moves one entry towards the target, so the change goes through the box's own
    // key handling: from index 1 to index 4 takes three Down presses.
    while (w.Combo1->currentIndex() != target)
        QTest::keyClick(w.Combo1, w.Combo1->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
}

// Returns 0 or 1 for whichever button of the pair is checked, or -1 when neither is; in the data
// rows the index equals the stored value, so LargeCardColor "1" shows as Option1(1) checked.
int checkedIndex(QRadioButton *const (&options)[2])
{
    return options[0]->isChecked() ? 0 : options[1]->isChecked() ? 1 : -1;
}

// The preview shows the picture of the key (none for "<NONE>"), centred.
void checkPreview(FrmSetUp &w, const QString &key)
{
    // "<NONE>" has no picture, so the preview must be empty; size and centring are checked only
    // for real pictures.
    if (key == QLatin1String("<NONE>")) {
        QVERIFY(w.Image1->pixmap().isNull());
        return;
    }
    // The preview must show exactly the picture that the main window's background store gives for
    // the same key.
    QVERIFY2(samePicture(w.Image1->pixmap(), mainWindow().BKG().picture(key)), qPrintable(key));
    // The preview keeps this size whatever the tile's own size is.
    QCOMPARE(w.Image1->size(), QSize(65, 62));
    // Centred within Picture1's contents to within one pixel, which allows for rounding when the
    // two sizes differ by an odd number.
    const QPoint centre = w.Picture1->contentsRect().center();
    QVERIFY(qAbs(w.Image1->geometry().center().x() - centre.x()) <= 1);
    QVERIFY(qAbs(w.Image1->geometry().center().y() - centre.y()) <= 1);
}

} // namespace

// Each _data slot fills a table that QTest runs its matching slot once per row with; slots without
// one run once.
class TestSetUp : public QObject {
    Q_OBJECT
private slots:
    void loadsTheSettings_data();
    void loadsTheSettings();
    void clickChangesMemoryOnly_data();
    void clickChangesMemoryOnly();
    void applyStoresTheSix_data();
    void applyStoresTheSix();
    void typedBackgroundStoredAsTyped_data();
    void typedBackgroundStoredAsTyped();
    void failedSaveSaysSo_data();
    void failedSaveSaysSo();
    void closeWithoutChanges();
    void keepsItsSize();
};

void TestSetUp::loadsTheSettings_data()
{
    QTest::addColumn<QStringList>("settings"); // the six stored values; empty: none stored
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QList<int>>("options");
    QTest::addColumn<QString>("background");
    // The values of an empty store: splash ticked, white and 3D for both cards, so the option
    // indices are 0, 1, 0, 1, and the background is "DEFAULT".
    QTest::newRow("defaults") << QStringList() << true << QList<int>{0, 1, 0, 1} << QStringLiteral("DEFAULT");
    QTest::newRow("lower-case default") << QStringList{"1", "0", "1", "0", "1", "default"} << true
                                        << QList<int>{0, 1, 0, 1} << QStringLiteral("<NONE>");
    QTest::newRow("yellow and flat, stripes")
        << QStringList{"0", "1", "0", "1", "0", "STRIPES"} << false << QList<int>{1, 0, 1, 0} << QStringLiteral("STRIPES");
    // All five flags at "0": the tick is off, both cards are white and flat, and the background
    // shows as "<NONE>".
    QTest::newRow("no background") << QStringList{"0", "0", "0", "0", "0", "<NONE>"} << false << QList<int>{0, 0, 0, 0}
                                   << QStringLiteral("<NONE>");
    // A name that names no picture shows as "<NONE>" too, without changing the stored value.
    QTest::newRow("typed name that is no picture") << QStringList{"1", "0", "1", "0", "1", "My Tiles"} << true
                                                   << QList<int>{0, 1, 0, 1} << QStringLiteral("<NONE>");
}

void TestSetUp::loadsTheSettings()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, ticked);
    QFETCH(QList<int>, options);
    QFETCH(QString, background);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    if (settings.isEmpty()) {
        // A store without the six keys gives their defaults.
        QVERIFY(QDir(env.path(QStringLiteral("settings"))).removeRecursively());
    } else {
        // Writes each row value to its key in kSettings order.
        for (int i = 0; i < kSettings.size(); ++i)
            env.setSetting(kSettings[i], settings[i]);
    }
    // startQuillo has already read the store, so the values just written reach memory only through
    // reading it again here.
    LoadSettings();

    FrmSetUp &w = openSetUp();
    QVERIFY(w.isShown());
    QCOMPARE(w.Caption(), QStringLiteral("Set-Up"));
    // The list holds "<NONE>" and then the keys of the main window's picture store in their order:
    // entry i shows key i - 1.
    QCOMPARE(w.Combo1->count(), 21);
    QCOMPARE(w.Combo1->itemText(0), QStringLiteral("<NONE>"));
    for (int i = 1; i < 21; ++i)
        QCOMPARE(w.Combo1->itemText(i), mainWindow().BKG().keys().at(i - 1));
    QCOMPARE(w.Combo1->currentText(), background);
    checkPreview(w, background);
    QCOMPARE(w.Check1->isChecked(), ticked);
    QCOMPARE(checkedIndex(w.Option1), options[0]);
    QCOMPARE(checkedIndex(w.Option2), options[1]);
    QCOMPARE(checkedIndex(w.Option3), options[2]);
    QCOMPARE(checkedIndex(w.Option4), options[3]);
    // Command1[1] is Apply; only a change made after loading turns it on.
    QVERIFY(!w.Command1[1]->isEnabled());
    // Loading changed no setting and stored nothing.
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
    // With the store emptied, LargeCardColor and BackDrop fall back to "0" and "DEFAULT";
    // otherwise they keep exactly the text the row stored.
    QCOMPARE(LargeCardColor, settings.isEmpty() ? QStringLiteral("0") : settings[1]);
    QCOMPARE(BackDrop, settings.isEmpty() ? QStringLiteral("DEFAULT") : settings[5]);
}

void TestSetUp::clickChangesMemoryOnly_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("answer");
    // Each row names the control to click as the test passes it to click() and button(), the
    // setting that click changes, the value it should then hold, and the answer given to the close
    // question.
    QTest::newRow("Main Card: Yellow Card, No") << "Option1(1)" << "LargeCardColor" << "1" << int(vbNo);
    QTest::newRow("Main Card: Flat, No") << "Option2(0)" << "LargeCard3D" << "0" << int(vbNo);
    QTest::newRow("Answer Card: Yellow Card, No") << "Option3(1)" << "SmallCardColor" << "1" << int(vbNo);
    QTest::newRow("Answer Card: Flat, No") << "Option4(0)" << "SmallCard3D" << "0" << int(vbNo);
    QTest::newRow("start up screen ticked, No") << "Check1" << "ShowSplash" << "1" << int(vbNo);
    // Only this row answers Yes, so only this row also expects the saved box and a changed store.
    QTest::newRow("Main Card: Yellow Card, Yes") << "Option1(1)" << "LargeCardColor" << "1" << int(vbYes);
}

void TestSetUp::clickChangesMemoryOnly()
{
    QFETCH(QString, control);
    QFETCH(QString, setting);
    QFETCH(QString, value);
    QFETCH(int, answer);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    FrmSetUp &w = openSetUp();
    // Taken before the click so that, after a No, the store can be shown to be unchanged.
    const QString before = stored(setting);

    click(&w, qPrintable(control));
    // Any change of a control turns Apply on.
    QVERIFY(w.Command1[1]->isEnabled());
    QVERIFY(button(&w, qPrintable(control))->isChecked());

    // Queued before the click that raises the box; a Yes leads on to the saved box, which must be
    // queued as well.
    env.prompts.expectMessage(kQuestion, 36, kQuestionTitle, answer);
    if (answer == vbYes)
        env.prompts.expectMessage(kSaved, 0, kSaveTitle);
    // Command1(0) is Close; with a change pending it asks the question before unloading.
    click(&w, "Command1(0)");
    QVERIFY(setUpGone());
    // No queued box is left over, so every expected box was shown in the order queued.
    QCOMPARE(env.prompts.pending(), qsizetype(0));

    // The setting in memory changed at the click and keeps its new value;
    // the store changed only with Yes.
    const QString memory = setting == QLatin1String("LargeCardColor") ? LargeCardColor
                         : setting == QLatin1String("LargeCard3D")    ? LargeCard3D
                         : setting == QLatin1String("SmallCardColor") ? SmallCardColor
                         : setting == QLatin1String("SmallCard3D")    ? SmallCard3D
                                                                      : ShowSplash;
    QCOMPARE(memory, value);
    // After a No the stored value is the one read before the click; after a Yes it is the clicked
    // value.
    QCOMPARE(stored(setting), answer == vbYes ? value : before);
}

void TestSetUp::applyStoresTheSix_data()
{
    QTest::addColumn<QString>("background");
    // One row picks a real picture and one picks the entry without a picture, whose preview is
    // empty.
    QTest::newRow("STRIPES") << QStringLiteral("STRIPES");
    QTest::newRow("<NONE>") << QStringLiteral("<NONE>");
}

void TestSetUp::applyStoresTheSix()
{
    QFETCH(QString, background);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    // Captured before any change, to show that Apply does not repaint the main window's
    // background.
    const QImage backgroundBefore = mainWindow().backgroundPicture().toImage();
    FrmSetUp &w = openSetUp();

    // Answer card yellow, main card flat; the other controls keep the values the start loaded.
    click(&w, "Option3(1)");
    click(&w, "Option2(0)");
    chooseBackground(w, background);
    checkPreview(w, background);
    QCOMPARE(BackDrop, QStringLiteral("DEFAULT")); // changed only by saving
    env.prompts.expectMessage(kSaved, 0, kSaveTitle);
    click(&w, "Command1(1)");

    QCOMPARE(env.prompts.pending(), qsizetype(0));
    // A successful Apply turns itself off again, so nothing counts as unsaved afterwards.
    QVERIFY(!w.Command1[1]->isEnabled());
    QCOMPARE(BackDrop, background);
    // In kSettings order: ShowSplash and LargeCardColor as they stood, LargeCard3D "0" from
    // Option2(0), SmallCardColor "1" from Option3(1), SmallCard3D "1" unchanged, then the chosen
    // background. LargeCardColor is absent from a fresh store, as closeWithoutChanges shows, so
    // Apply writes all six and not only the clicked ones.
    const QStringList expected = {"0", "0", "0", "1", "1", background};
    for (int i = 0; i < kSettings.size(); ++i)
        QCOMPARE(stored(kSettings[i]), expected[i]);
    // The background changes at the next start, not now.
    QCOMPARE(mainWindow().backgroundPicture().toImage(), backgroundBefore);
    // Nothing left unsaved: Close asks nothing.
    click(&w, "Command1(0)");
    QVERIFY(setUpGone());

    // Destroying the windows and releasing the instance lock lets startQuillo run again in the
    // same process as a new start that reads the stored background.
    destroyAllWindows();
    ReleaseInstanceLock();
    QVERIFY(startQuillo(env));
    const QPixmap tiled = mainWindow().backgroundPicture();
    if (background == QLatin1String("<NONE>")) {
        QVERIFY(tiled.isNull());
    } else {
        const QPixmap tile = mainWindow().BKG().picture(background);
        // Compares the top-left tile of the tiled background with the chosen picture at its own
        // size.
        QVERIFY(samePicture(tiled.copy(QRect(QPoint(0, 0), tile.size())), tile));
    }
    // A dialog opened after the restart shows the stored background as its current entry.
    QCOMPARE(openSetUp().Combo1->currentText(), background);
}

void TestSetUp::typedBackgroundStoredAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    // The blanks around the name are part of the typed text and must survive into the store.
    QTest::newRow("a name that is no picture") << QStringLiteral(" My Tiles ");
    QTest::newRow("an entry's name in other case") << QStringLiteral("bars");
    // Typed exactly as the list shows it, yet still not a choice from the list.
    QTest::newRow("an entry's name as listed") << QStringLiteral("BARS");
}

void TestSetUp::typedBackgroundStoredAsTyped()
{
    QFETCH(QString, typed);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    FrmSetUp &w = openSetUp();
    // Key clicks reach the box only once its window is active, so the test waits for that first.
    QVERIFY(QTest::qWaitForWindowActive(&mainWindow()));
    // Typing is no choice from the list: the box completes nothing, and
    // leaving it with Tab chooses no entry either. The preview stays and
    // Apply stays off.
    const QImage preview = w.Image1->pixmap().toImage();
    // Remembered so the test can show that typing and Tab leave the selected entry where it was.
    const int entry = w.Combo1->currentIndex();
    w.Combo1->setFocus();
    // Clearing first makes the edit text exactly the typed string.
    w.Combo1->lineEdit()->clear();
    QTest::keyClicks(w.Combo1->lineEdit(), typed);
    QCOMPARE(w.Combo1->currentText(), typed);
    QTest::keyClick(w.Combo1, Qt::Key_Tab);
    QVERIFY(!w.Combo1->hasFocus());
    QCOMPARE(w.Combo1->currentText(), typed);
    // Even "BARS", typed as listed, leaves the index unchanged.
    QCOMPARE(w.Combo1->currentIndex(), entry);
    QVERIFY(!w.Command1[1]->isEnabled());
    QCOMPARE(w.Image1->pixmap().toImage(), preview);

    // Apply, once a click turned it on, stores the text as typed.
    click(&w, "Option1(1)");
    // Option1(1) turned Apply on; the saved box follows the store.
    env.prompts.expectMessage(kSaved, 0, kSaveTitle);
    click(&w, "Command1(1)");
    // BackDrop takes the edit text exactly, case and blanks included, so " My Tiles " is stored
    // with its blanks.
    QCOMPARE(BackDrop, typed);
    QCOMPARE(stored(QStringLiteral("BackDrop")), typed);
}

void TestSetUp::failedSaveSaysSo_data()
{
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("cause");
    // Each row names how FolderTakingNoFile blocks the settings folder, and text that the error
    // box must contain.
    QTest::newRow("a file in place of its folder") << QStringLiteral("file in place")
                                                   << QStringLiteral("cannot be created");
    QTest::newRow("a read-only folder") << QStringLiteral("read-only") << QStringLiteral("Permission denied");
    QTest::newRow("a full disk") << QStringLiteral("full disk") << QStringLiteral("File too large");
}

void TestSetUp::failedSaveSaysSo()
{
    QFETCH(QString, store);
    QFETCH(QString, cause);
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    // The folder and ini file that the settings store writes to inside the test environment.
    const QString folder = env.path(QStringLiteral("settings/Quillo"));
    const QString file = folder + QStringLiteral("/Quillo.ini");
    // The file's bytes before the failed save; they must be non-empty, so the file already exists
    // when the dialog opens.
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(!before.isEmpty());
    FrmSetUp &w = openSetUp();
    click(&w, "Option1(1)");

    // Blocked only around the Apply click and released right after it, so the later checks and the
    // close run against the normal folder.
    FolderTakingNoFile blocked(folder, store);
    QVERIFY(blocked.ok());
    // Queues an answer for one box whose text is checked afterwards through lastCall(), since that
    // text carries the system's error message.
    env.prompts.answerMessage();
    click(&w, "Command1(1)");
    blocked.release();

    // The box tells why, instead of announcing the save.
    QCOMPARE(env.prompts.messages().size(), qsizetype(1));
    const ScriptedPrompts::Call box = env.prompts.lastCall();
    QCOMPARE(box.title, kSaveTitle);
    QCOMPARE(box.style, int(vbCritical));
    // The message begins with the full path of the file and then gives the cause, such as
    // "Permission denied".
    QVERIFY2(box.text.startsWith(QStringLiteral("The settings could not be saved to ") + file), qPrintable(box.text));
    QVERIFY2(box.text.contains(cause), qPrintable(box.text));
    // Nothing was stored, and the changes count as unsaved still.
    if (store != QLatin1String("file in place")) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
    // Apply stays on after a failed save, so Close still asks the question; the No answer here
    // closes without storing.
    QVERIFY(w.Command1[1]->isEnabled());
    env.prompts.expectMessage(kQuestion, 36, kQuestionTitle, vbNo);
    click(&w, "Command1(0)");
    QVERIFY(setUpGone());
    QCOMPARE(env.prompts.pending(), qsizetype(0));
}

void TestSetUp::closeWithoutChanges()
{
    // Neither the Close button without changes nor the close box asks.
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    FrmSetUp &w = openSetUp();
    click(&w, "Command1(0)");
    QVERIFY(setUpGone());

    FrmSetUp &again = openSetUp();
    click(&again, "Option1(1)");
    // The sub-window's close box unloads the dialog without the question even after a change, and
    // the change is not stored.
    QVERIFY(again.subWindow()->close());
    QVERIFY(setUpGone());
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
    // Still "absent", so neither way of closing wrote the store.
    QCOMPARE(stored(QStringLiteral("LargeCardColor")), QStringLiteral("absent"));
}

void TestSetUp::keepsItsSize()
{
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    FrmSetUp &w = openSetUp();
    // The dialog's fixed size, in the units that Height() and Width() report.
    QCOMPARE(w.Height(), 4350.0);
    QCOMPARE(w.Width(), 6330.0);
    const QSize client = mainWindow().mdiArea()->viewport()->size();
    const QRect r = w.subWindow()->geometry();
    // Centred in the main window's client area to within one pixel.
    QVERIFY(qAbs(r.x() - (client.width() - r.width()) / 2.0) <= 1);
    QVERIFY(qAbs(r.y() - (client.height() - r.height()) / 2.0) <= 1);
    // Setting the width through the form has no effect.
    w.setWidth(5000);
    QCOMPARE(w.Width(), 6330.0);
    // Resizing the sub-window's frame leaves both the height and the width as they were.
    w.subWindow()->resize(300, 200);
    QCOMPARE(w.Height(), 4350.0);
    QCOMPARE(w.Width(), 6330.0);
    // Everything in the dialog stays inside it.
    for (QWidget *control : w.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(w.rect().contains(control->geometry()), qPrintable(control->objectName()));
}

// Supplies main(), which creates the application object that the windows need and runs every slot
// of TestSetUp.
QTEST_MAIN(TestSetUp)
#include "tst_setup.moc"
