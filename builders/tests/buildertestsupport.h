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

#include <pindra/pindra.h>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QTest>

namespace buildertest {

// Cards "<word> 1" / "Back 1", "<word> 2" / "Back 2" ...
inline QList<uitest::Card> standardCards(int count, const QString &word = QStringLiteral("Front"))
{
    QList<uitest::Card> cards;
    for (int i = 1; i <= count; ++i)
        cards.append(uitest::standard(QStringLiteral("%1 %2").arg(word).arg(i), QStringLiteral("Back %1").arg(i)));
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

// The program started with the deck file at path on its command line.
inline quillo::frmMain &startWith(uitest::UiEnvironment &env, const QString &path)
{
    if (!uitest::startQuillo(env, {path}))
        QTest::qFail("The program did not start", __FILE__, __LINE__);
    return uitest::deckWindow();
}

// The program started with a deck file of these cards.
inline quillo::frmMain &startWith(uitest::UiEnvironment &env, const QList<uitest::Card> &cards,
                                  const QString &title = QStringLiteral("Test deck"))
{
    return startWith(env, uitest::writeDeck(env.path(QStringLiteral("deck.qvr")), cards, title));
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
    env.prompts.expectMessage(uitest::savedTo(path), quillo::vbOKOnly, QStringLiteral("Save"));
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

// Decks as a damaged or foreign file numbers their cards: the file's card
// records carry these numbers, in order, and the deck holds the cards of
// the records kept, in that order (1 is the first card record).
inline void numberedDeckRows()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QList<int>>("kept");
    QTest::newRow("1, 5, 9") << QList<int>{1, 5, 9} << QList<int>{1, 2, 3};
    QTest::newRow("1, 3") << QList<int>{1, 3} << QList<int>{1, 2};
    QTest::newRow("9, 1, 5") << QList<int>{9, 1, 5} << QList<int>{2, 3, 1};
    QTest::newRow("1, 1, 2") << QList<int>{1, 1, 2} << QList<int>{2, 3};
    QTest::newRow("1, 2, 201") << QList<int>{1, 2, 201} << QList<int>{1, 2, 3};
    QList<int> to198;
    for (int n = 1; n <= 198; ++n)
        to198 << n;
    QTest::newRow("1 to 198, then 200") << (to198 + QList<int>{200}) << (to198 + QList<int>{199});
}

// The program started with the deck file at path, its card records given
// these numbers.
inline quillo::frmMain &startWithNumbers(uitest::UiEnvironment &env, const QString &path, const QList<int> &numbers)
{
    if (!uitest::renumberCards(path, numbers))
        QTest::qFail("The deck could not be renumbered", __FILE__, __LINE__);
    return startWith(env, path);
}

// The front texts "<word> <record>" of the records kept, in order.
inline QStringList keptFronts(const QList<int> &kept, const QString &word)
{
    QStringList fronts;
    for (int record : kept)
        fronts << QStringLiteral("%1 %2").arg(word).arg(record);
    return fronts;
}

// Saves the deck to its own file, closes it and opens the file again from
// the main window: the deck holds these front texts, in order.
inline void verifySavedAndReopened(uitest::UiEnvironment &env, quillo::frmMain &w, const QString &path,
                                   const QStringList &fronts)
{
    using namespace quillo;
    const QString file = QFileInfo(path).canonicalFilePath();
    saveDeck(env, w, file);
    closeDeckWindow(env, w);
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    env.prompts.answerFile(file);
    uitest::choose(&uitest::mainWindow(), "mnuOPenExisting");
    QCOMPARE(int(CardCount), int(fronts.size()));
    for (int row = 1; row <= CardCount; ++row)
        QCOMPARE(Deck[row][colFrontText].toText(), fronts[row - 1]);
    QCOMPARE(uitest::deckWindow().Tavlet1->counterText(), QStringLiteral("1 of %1").arg(fronts.size()));
}

} // namespace buildertest
