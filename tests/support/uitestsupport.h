#pragma once

// What the window tests share: a clean, isolated environment per test, deck
// files written by the program's own writer, and ways to drive the windows
// by the names of their controls.

#include "mdichildform.h"
#include "scriptedprompts.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class QAbstractButton;
class QAction;
class QObject;
class QPixmap;
class QWidget;

namespace quillo {
class frmMain;
class MDIForm1;
} // namespace quillo

namespace uitest {

// Settings, desktop data, runtime folder and program folder in a temporary
// folder; the scripted prompts installed; program state reset. Every
// window is destroyed when it goes.
class UiEnvironment {
public:
    UiEnvironment();
    ~UiEnvironment();
    UiEnvironment(const UiEnvironment &) = delete;
    UiEnvironment &operator=(const UiEnvironment &) = delete;

    QString path(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }
    QString lockFolder() const { return path(QStringLiteral("runtime")); }

    // Settings written before the start, as a user's earlier run left them.
    void setSetting(const QString &key, const QString &value);

    quillo::ScriptedPrompts prompts;

private:
    QTemporaryDir m_dir;
};

// Texts of boxes that many window tests expect.
inline const QString kUnsaved = QStringLiteral("There have been changes to this Quillo.Do you want to save them?");
inline const QString kUnsavedTitle = QStringLiteral("Unsaved Changes: ");
inline const QString kNotValid = QStringLiteral("This is not a valid Quillo file");
inline const QString kErrorOpening = QStringLiteral("Error Opening File");

// The text of the box that reports a deck saved to path.
inline QString savedTo(const QString &path)
{
    return QStringLiteral("This file has been saved to ") + path;
}

struct Card {
    QString type; // "E", "M" or "T"
    QString front;
    QString choices[4];
    QString answer;
    QString back;
};
Card standard(const QString &front, const QString &back);
Card multipleChoice(const QString &question, const QStringList &choices, const QString &answer);
Card trueFalse(const QString &question, const QString &answer);

// Writes a deck file of these cards, deck information first; the deck
// store is left as it was found (empty).
QString writeDeck(const QString &path, const QList<Card> &cards, const QString &title = QStringLiteral("Test deck"));

// The front texts of the card records of a deck file, as the file holds
// them (without the padding), up to its end record.
QStringList frontsOnDisk(const QString &path);

// Gives the card records of a deck file these card numbers, in order, as
// a damaged or foreign file may number them (1, 5, 9 or 1, 1, 2).
bool renumberCards(const QString &path, const QList<int> &numbers);

// Writes the bytes to the file of that name in the test's folder (an import
// file, a file that is no deck); returns its path.
QString writeFile(UiEnvironment &env, const QString &name, const QByteArray &bytes);

// Runs the start procedure (first start already done unless told) with
// ShowSplash "0" unless the settings say otherwise.
bool startQuillo(UiEnvironment &env, const QStringList &arguments = {});

quillo::frmMain &deckWindow();
quillo::MDIForm1 &mainWindow();

// Checks the deck window as a deck of several cards just put on it leaves
// it: in Study on card 1, the answer panel showing answer (hidden when it
// is empty), the flip button, the move buttons and the Mode menu.
void checkCardOneInStudy(quillo::frmMain &w, const QString &answer, const QString &flip, bool flipEnabled);

// Triggers the menu item of that name of the window (checks that it is
// enabled and visible, as a user could only choose it then).
void choose(QObject *window, const char *item);
// Clicks the button of that name in the window, as a user does.
void click(QObject *window, const char *button);
QAbstractButton *button(QObject *window, const char *name);
// Types a key as the user does: to the control that has the focus (to the
// active window when none has it), through the program's shortcuts, so
// that an access key works only where the user's would.
void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
QAction *menuItem(QObject *window, const char *name);

// Pastes text into the box from the clipboard, as Ctrl+V does; false when
// the platform has no clipboard that keeps the text.
bool paste(QWidget *box, const QString &text);

// Makes another child window of the main window the active one for a
// moment and then the form again, as a user does who looks at another
// window (the About box) and comes back: the form's activation handler runs.
void leaveAndReturn(quillo::MdiChildForm &form);

// A child window without menus of its own (as the Set-Up dialog or a card
// builder is): while it is the active child the main window's menus are
// offered.
class ChildWithoutMenus : public quillo::MdiChildForm {
public:
    ChildWithoutMenus();
};

// Destroys every window without running closing rules.
void destroyAllWindows();

// Whether a picture shown is the expected one, pixel for pixel (a null
// expected picture never matches).
bool samePicture(const QPixmap &shown, const QPixmap &expected);

} // namespace uitest

Q_DECLARE_METATYPE(uitest::Card)
