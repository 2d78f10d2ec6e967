#pragma once

// What the tests of the card builders and the deck information window
// share: decks to start with, typing into the boxes, reading the deck file
// back as bytes.

#include "uitestsupport.h"

#include "deckfile.h"
#include "deckstore.h"
#include "frmmain.h"
#include "mdiform1.h"
#include "textbox.h"
#include "windows1252.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTest>

namespace buildertest {

inline QList<uitest::Card> standardCards(int count)
{
    QList<uitest::Card> cards;
    for (int i = 1; i <= count; ++i)
        cards.append(uitest::standard(QStringLiteral("Front %1").arg(i), QStringLiteral("Back %1").arg(i)));
    return cards;
}

// The program started on an empty deck of the kind, in Study.
inline quillo::frmMain &startEmpty(uitest::UiEnvironment &env, qint32 kind)
{
    if (!uitest::startQuillo(env))
        QTest::qFail("The program did not start", __FILE__, __LINE__);
    if (kind == quillo::ExtendedDeck)
        uitest::choose(&uitest::mainWindow(), "mnuExtQuillo");
    return uitest::deckWindow();
}

// The program started with a deck file of these cards.
inline quillo::frmMain &startWith(uitest::UiEnvironment &env, const QList<uitest::Card> &cards,
                                  const QString &title = QStringLiteral("Test deck"))
{
    const QString path = uitest::writeDeck(env.path(QStringLiteral("deck.qvr")), cards, title);
    if (!uitest::startQuillo(env, {path}))
        QTest::qFail("The program did not start", __FILE__, __LINE__);
    return uitest::deckWindow();
}

// Types at the end of a box as the user does; "\n" presses Enter.
inline void type(QWidget *box, const QString &text)
{
    if (qobject_cast<QLineEdit *>(box))
        QTest::keyClick(box, Qt::Key_End);
    else
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(box, Qt::Key_Return);
        else if (c.unicode() < 128)
            QTest::keyClicks(box, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Empties a box as the user does: everything selected and deleted.
inline void erase(QWidget *box)
{
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
}

// Closing windows deletes them later; this lets that happen.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A text field of record r of a deck file, exactly as the file holds it
// (blanks of the padding removed at the end only).
inline QString fieldOnDisk(const QByteArray &file, int record, quillo::CardRecord::Field field)
{
    QByteArray bytes = file.mid(qsizetype(record) * quillo::CardRecord::kSize + field.offset, field.size);
    while (bytes.endsWith(' '))
        bytes.chop(1);
    return quillo::FromWindows1252(bytes.constData(), bytes.size());
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Rows "Yes" and "No" of a column "answer".
inline void yesNoRows()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(quillo::vbYes);
    QTest::newRow("No") << int(quillo::vbNo);
}

inline void expectDeletion(uitest::UiEnvironment &env, int card, int answer)
{
    env.prompts.expectMessage(QStringLiteral("Deletion is permanent, are you sure?"), quillo::vbYesNo,
                              QStringLiteral("Delete Card # %1").arg(card), answer);
}

// Saves the deck through the deck window's Save; a new deck asks for its
// file name first.
inline void saveDeck(uitest::UiEnvironment &env, quillo::frmMain &w, const QString &path)
{
    if (w.Caption().startsWith(QLatin1String("New")))
        env.prompts.answerFile(path);
    env.prompts.expectMessage(QStringLiteral("This file has been saved to ") + path, quillo::vbOKOnly,
                              QStringLiteral("Save"));
    uitest::choose(&w, "mnuSave");
}

// Closes the deck window through its File menu, answering Yes.
inline void closeDeckWindow(uitest::UiEnvironment &env, quillo::frmMain &w)
{
    env.prompts.expectMessage(QStringLiteral("ARE YOU SURE?"), quillo::vbYesNo | quillo::vbQuestion,
                              QStringLiteral("Close Quillo"), quillo::vbYes);
    uitest::choose(&w, "mnuExit");
    settle();
}

// The deck window is back: shown, enabled and active.
inline bool deckWindowIsBack()
{
    quillo::frmMain &w = uitest::deckWindow();
    return w.isShown() && w.isFormEnabled()
        && uitest::mainWindow().mdiArea()->activeSubWindow() == w.subWindow();
}

} // namespace buildertest
