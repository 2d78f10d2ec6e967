/*
 * Sets up an isolated temporary folder for each window test, builds deck fixtures through the
 * program's own deck store and writer, and drives the main and deck windows by the names of their
 * actions, buttons and keys. writeDeck fills the shared Deck and Used tables, takes the serialised
 * bytes and then resets the deck store, so the program starts a test with nothing loaded.
 * frontsOnDisk and renumberCards skip the program and read or patch the fixed-size card records
 * directly. The constructor and destructor both destroy the windows and reset program state, so no
 * test inherits another's windows. choose, click and typeKey report problems through QTest::qFail
 * rather than crashing.
 */
#include "uitestsupport.h"

#include "accesskeylabel.h"
#include "deckfile.h"
#include "deckstore.h"
#include "frmmain.h"
#include "mdiform1.h"
#include "programfolder.h"
#include "programstate.h"
#include "settings.h"
#include "splash.h"
#include "startup.h"
#include "windows1252.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QPixmap>
#include <QTest>

using namespace quillo;

namespace uitest {

UiEnvironment::UiEnvironment()
{
    // Settings, desktop data and the runtime lock folder all live under the temporary folder, so
    // no real user's files are read or written.
    QDir(m_dir.path()).mkpath(QStringLiteral("settings"));
    QDir(m_dir.path()).mkpath(QStringLiteral("data"));
    QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
    UseSettingsFolderForTests(path(QStringLiteral("settings")));
    // On freedesktop platforms Qt's data locations follow XDG_DATA_HOME, so this points them at
    // the test's own folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data"))));
    // Windows left by an earlier test are removed before the state they hang on is reset.
    destroyAllWindows();
    ResetProgramState();
    // A clean store counts as first start; most tests start later than that.
    setSetting(QStringLiteral("FirstLoad"), QStringLiteral("False"));
    setSetting(QStringLiteral("ShowSplash"), QStringLiteral("0"));
}

// The order matters: windows go first, while the state they use still exists, then the instance
// lock, then the state.
UiEnvironment::~UiEnvironment()
{
    destroyAllWindows();
    ReleaseInstanceLock();
    ResetProgramState();
}

void UiEnvironment::setSetting(const QString &key, const QString &value)
{
    SaveSetting(key, value);
}

Card standard(const QString &front, const QString &back)
{
    Card c;
    c.type = QStringLiteral("E");
    c.front = front;
    c.back = back;
    return c;
}

Card multipleChoice(const QString &question, const QStringList &choices, const QString &answer)
{
    Card c;
    c.type = QStringLiteral("M");
    c.front = question;
    // Only the first four choices are copied; extra ones are dropped and missing ones stay empty.
    for (int i = 0; i < 4 && i < choices.size(); ++i)
        c.choices[i] = choices[i];
    c.answer = answer;
    return c;
}

Card trueFalse(const QString &question, const QString &answer)
{
    Card c;
    c.type = QStringLiteral("T");
    c.front = question;
    c.answer = answer;
    return c;
}

QString writeDeck(const QString &path, const QList<Card> &cards, const QString &title)
{
    // Row 0 is the deck information record: type "I" and card number 0.
    Deck[0][colCardType] = Cell(QStringLiteral("I"));
    Deck[0][colCardNumber] = Cell(0);
    Deck[0][colHeaderDate] = Cell(QStringLiteral("12/1/2026"));
    // On an empty list cards.value(0) is a default Card with an empty type, so the header reads
    // "Extended".
    Deck[0][colHeaderTypeText] = Cell(cards.value(0).type == QLatin1String("E") ? QStringLiteral("Standard")
                                                                                 : QStringLiteral("Extended"));
    Deck[0][colHeaderTitle] = Cell(title);
    Used[0] = 1;
    for (int i = 0; i < cards.size(); ++i) {
        const Card &c = cards[i];
        // Cards take rows 1 to n with card numbers 1 to n. For three cards these are rows 1, 2, 3.
        Cell *row = Deck[i + 1];
        row[colCardType] = Cell(c.type);
        row[colFrontText] = Cell(c.front);
        row[colCardNumber] = Cell(i + 1);
        for (int k = 0; k < 4; ++k)
            row[colChoiceA + k] = Cell(c.choices[k]);
        row[colAnswerLetter] = Cell(c.answer);
        row[colBackText] = Cell(c.back);
        Used[i + 1] = 1;
    }
    // The bytes are taken before the reset, which empties the store again.
    const QByteArray bytes = DeckFileBytes();
    ResetDeckState();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write the deck fixture %s", qPrintable(path));
    return path;
}

QStringList frontsOnDisk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read %1>").arg(path)};
    const QByteArray bytes = file.readAll();
    QStringList fronts;
    // Only whole records are read, and a trailing partial record is ignored. Reading stops at the
    // 'X' end record, and 'I' records are skipped.
    for (qsizetype at = 0; at + CardRecord::kSize <= bytes.size(); at += CardRecord::kSize) {
        const char type = bytes[at];
        if (type == 'X')
            break;
        if (type != 'I') {
            QByteArray front = bytes.mid(at + CardRecord::FrontText.offset, CardRecord::FrontText.size);
            // Trailing spaces are the field's padding. The rest is decoded as Windows-1252.
            while (front.endsWith(' '))
                front.chop(1);
            fronts.append(FromWindows1252(front.constData(), front.size()));
        }
    }
    return fronts;
}

bool renumberCards(const QString &path, const QList<int> &numbers)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    for (int i = 0; i < numbers.size(); ++i) {
        // The number is stored as two bytes, low byte first. For example, 258 gives 0x02 then
        // 0x01.
        const char number[2] = {char(numbers[i] & 0xFF), char(numbers[i] >> 8)};
        // Record i+1 is used because record 0 holds the deck information, so numbers[0] goes to
        // the first card.
        if (!file.seek(qint64(i + 1) * CardRecord::kSize + CardRecord::CardNumber.offset) || file.write(number, 2) != 2)
            return false;
    }
    return true;
}

QString writeFile(UiEnvironment &env, const QString &name, const QByteArray &bytes)
{
    const QString path = env.path(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(path));
    return path;
}

bool paste(QWidget *box, const QString &text)
{
    QApplication::clipboard()->setText(text);
    // Some platforms do not keep clipboard text, and the caller is told so rather than pasting
    // nothing.
    if (QApplication::clipboard()->text() != text)
        return false;
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    return true;
}

bool startQuillo(UiEnvironment &env, const QStringList &arguments)
{
    return Main(arguments, env.lockFolder());
}

frmMain &deckWindow()
{
    return frmMain::instance();
}

MDIForm1 &mainWindow()
{
    return MDIForm1::instance();
}

void checkCardOneInStudy(frmMain &w, const QString &answer, const QString &flip, bool flipEnabled)
{
    QCOMPARE(w.Picture1->isVisible(), !answer.isEmpty());
    if (!answer.isEmpty())
        QCOMPARE(w.Label2->text(), answer);
    QCOMPARE(w.Command3[1]->text(), flip);
    QCOMPARE(w.Command3[1]->isEnabled(), flipEnabled);
    QVERIFY(!w.cmdMove[0]->isEnabled());
    QVERIFY(w.cmdMove[1]->isEnabled());
    QVERIFY(w.mnuStudy->isChecked());
    QVERIFY(w.mnuMode->menuAction()->isEnabled());
}

QAction *menuItem(QObject *window, const char *name)
{
    // Menu items are direct children of their menus; the main window's
    // search must not reach into the deck window it holds.
    const QList<QAction *> actions = window->findChildren<QAction *>(QLatin1String(name));
    for (QAction *a : actions) {
        QObject *owner = a->parent();
        // The climb stops at a child form, so an action owned by the deck window is never returned
        // for the main window.
        while (owner && owner != window && !qobject_cast<MdiChildForm *>(owner))
            owner = owner->parent();
        if (owner == window)
            return a;
    }
    return nullptr;
}

void choose(QObject *window, const char *item)
{
    QAction *a = menuItem(window, item);
    if (!a) {
        QTest::qFail(qPrintable(QStringLiteral("No menu item %1").arg(QLatin1String(item))), __FILE__, __LINE__);
        return;
    }
    if (!a->isEnabled() || !a->isVisible()) {
        QTest::qFail(qPrintable(QStringLiteral("Menu item %1 cannot be chosen").arg(QLatin1String(item))), __FILE__, __LINE__);
        return;
    }
    // The menu that holds it must be enabled too.
    for (QObject *p = a->parent(); p && p != window; p = p->parent()) {
        if (auto *menu = qobject_cast<QMenu *>(p); menu && !menu->menuAction()->isEnabled()) {
            QTest::qFail(qPrintable(QStringLiteral("The menu of %1 is disabled").arg(QLatin1String(item))), __FILE__, __LINE__);
            return;
        }
    }
    a->trigger();
}

QAbstractButton *button(QObject *window, const char *name)
{
    return window->findChild<QAbstractButton *>(QLatin1String(name));
}

void click(QObject *window, const char *name)
{
    QAbstractButton *b = button(window, name);
    if (!b) {
        QTest::qFail(qPrintable(QStringLiteral("No button %1").arg(QLatin1String(name))), __FILE__, __LINE__);
        return;
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    // With no focused control, the key goes to the active window.
    QWidget *target = focus ? focus : QApplication::activeWindow();
    if (!target) {
        QTest::qFail("No window takes the key", __FILE__, __LINE__);
        return;
    }
    QTest::keyClick(target, key, modifiers);
}

void leaveAndReturn(MdiChildForm &form)
{
    QMdiArea *area = MDIForm1::instance().mdiArea();
    // A temporary child window takes the activation, then form.Show() moves it back so the form's
    // activation handler runs. Deleting the temporary window removes it from the area.
    auto *other = area->addSubWindow(new QWidget);
    other->setObjectName(QStringLiteral("otherWindow"));
    other->show();
    area->setActiveSubWindow(other);
    form.Show();
    delete other;
}

ChildWithoutMenus::ChildWithoutMenus()
{
    setObjectName(QStringLiteral("ChildWithoutMenus"));
    attachToMainWindow(false);
    subWindow()->resize(200, 100);
}

bool samePicture(const QPixmap &shown, const QPixmap &expected)
{
    // Both images are converted to ARGB32, so a difference in storage format alone does not count
    // as a mismatch.
    return !expected.isNull() && shown.toImage().convertToFormat(QImage::Format_ARGB32)
                                     == expected.toImage().convertToFormat(QImage::Format_ARGB32);
}

void destroyAllWindows()
{
    CloseSplash();
    // The check keeps this from acting when no main window is loaded.
    if (MDIForm1::isLoaded())
        delete &MDIForm1::instance();
    // Objects queued with deleteLater are destroyed now, before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace uitest
