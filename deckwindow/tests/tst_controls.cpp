// The text boxes and options the windows are built from: change and click
// handlers that run for the program's own assignments, typing limits that
// never cut what the program puts in, and the displayed line count.
#include "optionbutton.h"
#include "textbox.h"
#include "uitestsupport.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace quillo;
using uitest::paste;

class TestControls : public QObject {
    Q_OBJECT
private slots:
    void changeRunsForEveryChange();
    void typingLimit_data();
    void typingLimit();
    void lineBreaksAsTheDeckFilesHoldThem();
    void charactersOutsideWindows1252_data();
    void charactersOutsideWindows1252();
    void displayedLineCount_data();
    void displayedLineCount();
    void keyPressComesBeforeTheCharacter();
    void optionClickRunsWhenSelected();
};

void TestControls::changeRunsForEveryChange()
{
    TextBox line;
    MultiLineTextBox box(MultiLineTextBox::VerticalScrollBar);
    QSignalSpy lineChanges(&line, &TextBox::Change);
    QSignalSpy boxChanges(&box, &MultiLineTextBox::Change);

    line.setText(QStringLiteral("set"));
    box.setText(QStringLiteral("set"));
    QCOMPARE(lineChanges.count(), 1);
    QCOMPARE(boxChanges.count(), 1);
    // The same text again is no change.
    line.setText(QStringLiteral("set"));
    box.setText(QStringLiteral("set"));
    QCOMPARE(lineChanges.count(), 1);
    QCOMPARE(boxChanges.count(), 1);

    QTest::keyClicks(&line, QStringLiteral("ab"));
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QCOMPARE(lineChanges.count(), 3);
    QCOMPARE(boxChanges.count(), 3);
    line.setText(QString());
    box.setText(QString());
    QCOMPARE(lineChanges.count(), 4);
    QCOMPARE(boxChanges.count(), 4);
}

void TestControls::typingLimit_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("single line") << false;
    QTest::newRow("multi-line") << true;
}

void TestControls::typingLimit()
{
    QFETCH(bool, multiLine);
    TextBox line;
    MultiLineTextBox multi(MultiLineTextBox::NoScrollBars);
    QWidget *box = multiLine ? static_cast<QWidget *>(&multi) : &line;
    const auto text = [&] { return multiLine ? multi.text() : line.text(); };
    const auto setText = [&](const QString &t) { multiLine ? multi.setText(t) : line.setText(t); };
    const auto setLimit = [&](int limit) { multiLine ? multi.setTypingLimit(limit) : line.setTypingLimit(limit); };
    box->show();

    // Typing stops at the limit; a key refused there is no change.
    const QSignalSpy changes(box, SIGNAL(Change()));
    setLimit(5);
    QTest::keyClicks(box, QStringLiteral("abcdefg"));
    QCOMPARE(text(), QStringLiteral("abcde"));
    QCOMPARE(changes.count(), 5);

    // What the program puts in is never cut, and then the box takes no
    // more, though it can be shortened.
    setText(QStringLiteral("0123456789"));
    QCOMPARE(text(), QStringLiteral("0123456789"));
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, QStringLiteral("x"));
    QCOMPARE(text(), QStringLiteral("0123456789"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(text(), QStringLiteral("012345678"));

    // Lowering the limit cuts nothing; typing in the middle is refused too.
    setText(QStringLiteral("abcdef"));
    setLimit(3);
    QCOMPARE(text(), QStringLiteral("abcdef"));
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, QStringLiteral("Z"));
    QCOMPARE(text(), QStringLiteral("abcdef"));

    // A paste brings in as much as fits, at the cursor.
    setLimit(8);
    setText(QStringLiteral("abcd"));
    QTest::keyClick(box, Qt::Key_Home);
    if (!paste(box, QStringLiteral("123456")))
        QSKIP("No clipboard on this platform");
    QCOMPARE(text(), QStringLiteral("1234abcd"));
}

void TestControls::lineBreaksAsTheDeckFilesHoldThem()
{
    MultiLineTextBox box(MultiLineTextBox::VerticalScrollBar);
    box.setText(QStringLiteral("one\r\ntwo\nthree\u00a0four"));
    QCOMPARE(box.text(), QStringLiteral("one\r\ntwo\r\nthree\u00a0four"));

    // A typed line break takes two characters of the limit.
    box.setText(QString());
    box.setTypingLimit(4);
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClicks(&box, QStringLiteral("c"));
    QCOMPARE(box.text(), QStringLiteral("ab\r\n"));
    QCOMPARE(StoredLength(box.text()), 4);
    QCOMPARE(FitToRoom(QStringLiteral("a\r\nb"), 2), QStringLiteral("a"));
    QCOMPARE(FitToRoom(QStringLiteral("a\r\nb"), 3), QStringLiteral("a\r\n"));
}

void TestControls::charactersOutsideWindows1252_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("how");
    for (const char *how : {"typed", "pasted", "input method"}) {
        QTest::newRow(qPrintable(QStringLiteral("single line, %1").arg(QLatin1String(how)))) << false << how;
        QTest::newRow(qPrintable(QStringLiteral("multi-line, %1").arg(QLatin1String(how)))) << true << how;
    }
}

void TestControls::charactersOutsideWindows1252()
{
    QFETCH(bool, multiLine);
    QFETCH(QString, how);
    TextBox line;
    MultiLineTextBox multi(MultiLineTextBox::NoScrollBars);
    QWidget *box = multiLine ? static_cast<QWidget *>(&multi) : &line;
    const auto text = [&] { return multiLine ? multi.text() : line.text(); };
    multiLine ? multi.setTypingLimit(5) : line.setTypingLimit(5);
    box->show();

    // What the deck file keeps is shown: "?" for a character outside the
    // code page (a pair of UTF-16 units is one), and the limit counts
    // the characters so kept.
    const QStringList brought = {QStringLiteral("a"), QStringLiteral("\u03a9"), QStringLiteral("\U0001F600"),
                                 QStringLiteral("\u00e9"), QStringLiteral("\u20ac"), QStringLiteral("x")};
    if (how == QLatin1String("typed")) {
        for (const QString &c : brought)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, c, Qt::NoModifier);
    } else if (how == QLatin1String("pasted")) {
        if (!paste(box, brought.join(QString())))
            QSKIP("No clipboard on this platform");
    } else {
        QInputMethodEvent event;
        event.setCommitString(brought.join(QString()));
        QApplication::sendEvent(box, &event);
    }
    QCOMPARE(text(), QStringLiteral("a??\u00e9\u20ac"));

    // What the program puts in stays as it is.
    multiLine ? multi.setText(QStringLiteral("\u03a9")) : line.setText(QStringLiteral("\u03a9"));
    QCOMPARE(text(), QStringLiteral("\u03a9"));
}

void TestControls::displayedLineCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines"); // -1: several, as the font wraps them
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("one line") << "short" << 1;
    QTest::newRow("three paragraphs") << "a\r\nb\r\nc" << 3;
    QTest::newRow("ending in a line break") << "a\r\n" << 2;
    QTest::newRow("wrapped words") << "word word word word word word word word word word word word" << -1;
    QTest::newRow("long word broken") << QString(60, QLatin1Char('W')) << -1;
}

void TestControls::displayedLineCount()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    // A box some twelve characters wide, counted before it is first shown
    // (as the builders count while they load), then compared with the
    // lines the box itself lays out.
    MultiLineTextBox box(MultiLineTextBox::VerticalScrollBar);
    const int wordWidth = box.fontMetrics().horizontalAdvance(QStringLiteral("word "));
    box.resize(2 * box.frameWidth() + 8 + box.verticalScrollBar()->sizeHint().width() + int(2.5 * wordWidth), 300);
    box.setText(text);
    const int counted = box.displayedLineCount();
    if (lines > 0)
        QCOMPARE(counted, lines);
    else
        QVERIFY(counted > 2);

    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    int shown = 0;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        shown += qMax(1, b.layout()->lineCount());
    QCOMPARE(counted, shown);
}

void TestControls::keyPressComesBeforeTheCharacter()
{
    TextBox line;
    QString seen;
    int code = 0;
    connect(&line, &TextBox::KeyPress, &line, [&](int key) {
        seen = line.text();
        code = key;
    });
    QTest::keyClicks(&line, QStringLiteral("aB"));
    QCOMPARE(code, 66);
    QCOMPARE(seen, QStringLiteral("a"));
}

void TestControls::optionClickRunsWhenSelected()
{
    QWidget group;
    OptionButton first(QStringLiteral("First"), &group);
    OptionButton second(QStringLiteral("Second"), &group);
    QSignalSpy firstClicks(&first, &OptionButton::Click);
    QSignalSpy secondClicks(&second, &OptionButton::Click);

    first.setValue(true);
    QCOMPARE(firstClicks.count(), 1);
    second.setValue(true);
    QCOMPARE(secondClicks.count(), 1);
    QVERIFY(!first.value());
    // Selecting the selected option again is no click; unselecting leaves
    // the group with none selected and is no click either.
    second.setValue(true);
    second.setValue(false);
    QCOMPARE(secondClicks.count(), 1);
    QVERIFY(!first.value() && !second.value());
    QCOMPARE(firstClicks.count(), 1);
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
