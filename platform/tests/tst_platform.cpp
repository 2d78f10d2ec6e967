/*
 * Tests the platform services that need no real window: Windows-1252 conversion both ways, twips
 * and pixel conversion, the settings store in a temporary folder, and the MsgBox, InputBox and
 * GetFileName wrappers. The prompt tests each create their own ScriptedPrompts, which is installed
 * while it lives. They queue the answers first, then call the wrapper and check through lastCall,
 * calls or pending what the wrapper passed to the prompt. Tests that move the program folder use
 * the test-only setter and put it back to its default before they end.
 */
#include "programfolder.h"
#include "prompts.h"
#include "scriptedprompts.h"
#include "settings.h"
#include "twips.h"
#include "windows1252.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace quillo;

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void windows1252RoundTrip_data();
    void windows1252RoundTrip();
    void windows1252UnknownCharacters();
    void twips();
    void settingsStore();
    void msgBoxTitleAndAnswers();
    void getFileNameModes();
    void saveDialogAddsTheExtension_data();
    void saveDialogAddsTheExtension();
};

void TestPlatform::windows1252RoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("Card 1 & more") << QStringLiteral("Card 1 & more");
    // Each row must hold in both directions, so only characters the code page can hold appear in
    // the text column.
    QTest::newRow("latin-1") << QByteArray("caf\xe9 \xfc\xdf") << QStringLiteral("café üß");
    QTest::newRow("euro and quotes") << QByteArray("\x80 \x93q\x94 \x85") << QStringLiteral("€ “q” …");
    QTest::newRow("all of 0x80-0x9f")
        << QByteArray("\x80\x8a\x8c\x8e\x9a\x9c\x9e\x9f")
        << QStringLiteral("€ŠŒŽšœžŸ");
}

void TestPlatform::windows1252RoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Decoding and encoding are checked on the same row, so the two directions must be exact
    // inverses on these bytes.
    QCOMPARE(FromWindows1252(bytes), text);
    QCOMPARE(ToWindows1252(text), bytes);
}

void TestPlatform::windows1252UnknownCharacters()
{
    // Characters the code page lacks become one "?" each, also beyond the
    // basic plane; the width cuts the output.
    QCOMPARE(ToWindows1252(QStringLiteral("a\u4e2db\U0001F600c")), QByteArray("a?b?c"));
    char buf[3];
    // With a 3-byte buffer only the first three characters are stored, and the return value is the
    // count of bytes stored, here 3.
    QCOMPARE(ToWindows1252(QStringLiteral("abcdef"), buf, 3), qsizetype(3));
    QCOMPARE(QByteArray(buf, 3), QByteArray("abc"));
}

void TestPlatform::twips()
{
    // The values fit 15 twips per pixel: 6855 / 15 is exactly 457, 1291 / 15 is about 86.07 and
    // gives 86, -120 gives -8, and 482 pixels give 7230.0 twips as a floating-point value.
    QCOMPARE(TwipsToPixels(6855), 457);
    QCOMPARE(TwipsToPixels(1291), 86);
    QCOMPARE(TwipsToPixels(-120), -8);
    QCOMPARE(PixelsToTwips(482), 7230.0);
}

void TestPlatform::settingsStore()
{
    QTemporaryDir dir;
    UseSettingsFolderForTests(dir.path());
    // A key that was never saved returns the caller's default as it is.
    QCOMPARE(GetSetting(QStringLiteral("BackDrop"), QStringLiteral("DEFAULT")), QStringLiteral("DEFAULT"));
    SaveSetting(QStringLiteral("BackDrop"), QStringLiteral("<NONE>"));
    QCOMPARE(GetSetting(QStringLiteral("BackDrop"), QStringLiteral("DEFAULT")), QStringLiteral("<NONE>"));
    // Kept as the application's own store, section "Settings".
    QVERIFY(QFile::exists(dir.path() + QStringLiteral("/Quillo/Quillo.ini")));
    QFile ini(dir.path() + QStringLiteral("/Quillo/Quillo.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(ini.readAll().contains("[Settings]"));
}

void TestPlatform::msgBoxTitleAndAnswers()
{
    ScriptedPrompts prompts;
    prompts.answerMessage(vbNo).answerInput(QStringLiteral("3"));
    // The wrapper adds the program's own title and passes the style unchanged (36 here). The No
    // comes from the script, not from the button set.
    QCOMPARE(MsgBox(QStringLiteral("Sure?"), vbYesNo | vbQuestion), int(vbNo));
    QCOMPARE(prompts.lastCall().title, QStringLiteral("Quillo"));
    QCOMPARE(prompts.lastCall().style, 36);
    QCOMPARE(InputBox(QStringLiteral("Please enter a card number."), QStringLiteral("Go To Card"), QStringLiteral("1")),
             QStringLiteral("3"));
    QCOMPARE(prompts.lastCall().defaultText, QStringLiteral("1"));
    // pending 0 shows that each queued answer was taken by the prompt it was meant for.
    QCOMPARE(prompts.pending(), qsizetype(0));
}

void TestPlatform::getFileNameModes()
{
    ScriptedPrompts prompts;
    QTemporaryDir programFolder;
    SetProgramFolderForTests(programFolder.path());
    prompts.answerFile(QStringLiteral("/tmp/a.qvr")).answerFile(QString());
    // Mode 1 reaches the dialog as the Call's style, and the writable program folder becomes the
    // start folder.
    QCOMPARE(GetFileName(1, QStringLiteral("Serivan|*.qvr")), QStringLiteral("/tmp/a.qvr"));
    QCOMPARE(prompts.lastCall().style, 1);
    QCOMPARE(prompts.lastCall().defaultText, programFolder.path());
    QCOMPARE(GetFileName(0, QStringLiteral("Text File|*.txt")), QString());
    // Any other mode shows nothing.
    QCOMPARE(GetFileName(2, QStringLiteral("Serivan|*.qvr")), QString());
    QCOMPARE(prompts.calls().size(), qsizetype(2));

    // A program folder the user cannot write to (installed, or gone).
    SetProgramFolderForTests(programFolder.filePath(QStringLiteral("missing")));
    prompts.answerFile(QString());
    GetFileName(0, QStringLiteral("Serivan|*.qvr"));
    // With the program folder unusable, the dialog starts in the home folder instead.
    QCOMPARE(prompts.lastCall().defaultText, QDir::homePath());
    // Puts the program folder back so that later tests see the default.
    SetProgramFolderForTests(QString());
}

void TestPlatform::saveDialogAddsTheExtension_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("result");
    const QString decks = QStringLiteral("Serivan|*.qvr");
    // Each row gives the mode, the filter, the path the dialog returns and what GetFileName must
    // return. In save mode (1) the filter's one extension is appended unless the name already ends
    // in it with the same case, so /d/week.txt becomes /d/week.txt.qvr and /d/week.QVR gets .qvr
    // as well.
    QTest::newRow("no extension") << 1 << decks << "/d/week" << "/d/week.qvr";
    QTest::newRow("another extension") << 1 << decks << "/d/week.txt" << "/d/week.txt.qvr";
    QTest::newRow("a dot in the folder") << 1 << decks << "/my.decks/week" << "/my.decks/week.qvr";
    QTest::newRow("the extension in capitals") << 1 << decks << "/d/week.QVR" << "/d/week.QVR.qvr";
    QTest::newRow("the extension") << 1 << decks << "/d/week.qvr" << "/d/week.qvr";
    // An empty answer means cancel and stays empty; an answer equal to the bare pattern is
    // returned unchanged.
    QTest::newRow("cancelled") << 1 << decks << "" << "";
    QTest::newRow("the bare pattern") << 1 << decks << "*.qvr" << "*.qvr";
    // Open mode (0) never changes the answer, and neither does a filter that does not name exactly
    // one extension.
    QTest::newRow("open dialog") << 0 << decks << "/d/week" << "/d/week";
    QTest::newRow("filter without a single extension") << 1 << "All|*.*;*.txt" << "/d/week" << "/d/week";
}

void TestPlatform::saveDialogAddsTheExtension()
{
    QFETCH(int, mode);
    QFETCH(QString, filter);
    QFETCH(QString, answer);
    QFETCH(QString, result);
    ScriptedPrompts prompts;
    prompts.answerFile(answer);
    // Each row scripts one answer; a second prompt would find the queue empty and fail the test.
    QCOMPARE(GetFileName(mode, filter), result);
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
