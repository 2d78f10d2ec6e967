// The deck information window and what a save of the deck file stores for
// the deck information, with every box answered in advance.
#include "buildertestsupport.h"

#include "accesskeylabel.h"
#include "frmessay.h"
#include "frminfo.h"
#include "importshared.h"

#include <QAction>
#include <QDate>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>

using namespace quillo;
using namespace uitest;
using namespace buildertest;

namespace {

// Expected text of the question asked when the information window is closed with an unstored edit;
// closeAfterAnEdit queues it with each answer.
const QString kClosePrompt =
    QStringLiteral("The information in this form has changed, do you want to return to the form and save it");

// Opens the information window through the deck window's menu entry and hands back the single
// instance, so every test reaches the window the way a user does.
frmInfo &openInfo(frmMain &w)
{
    choose(&w, "mnuQLI");
    return frmInfo::instance();
}

// A Standard card added through the card builder, which is closed again.
void addCard(frmMain &w, const QString &front, const QString &back)
{
    // The card builder is reached through the same menu entry that tst_frmquestion.cpp uses for
    // its question builder; here it yields the essay builder.
    choose(&w, "mnuACTTD");
    frmEssay &e = frmEssay::instance();
    // When button 1 does not read "&Add to deck", button 0 is clicked first so that the builder is
    // on a card it can add before the two texts are typed.
    if (e.Command1[1]->text() != QLatin1String("&Add to deck"))
        click(&e, "Command1(0)");
    type(e.Text1[0], front);
    type(e.Text1[1], back);
    // Button 1 adds the card, button 3 closes the builder, and settle lets the close finish before
    // the caller goes on.
    click(&e, "Command1(1)");
    click(&e, "Command1(3)");
    settle();
}

// Writes text into a field of the deck information record of a deck file,
// as a save of the deck left it.
void writeInfoField(const QString &path, CardRecord::Field field, const QString &text)
{
    // The file is opened read-write, not write-only, so the records around the field stay as they
    // are. The text is encoded to Windows-1252 and padded or cut to exactly field.size bytes: for
    // a field of 75, "Me" is written as "Me" and 73 blanks. A failed open, seek or short write
    // stops the run with qFatal.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(field.offset)
        || file.write(ToWindows1252(text).leftJustified(field.size, ' ', true)) != field.size)
        qFatal("Cannot write %s", qPrintable(path));
}

// The program started with a deck whose information holds these texts.
frmInfo &openInfoOn(UiEnvironment &env, const QString &title, const QString &author, const QString &description)
{
    // The title goes in through writeDeck; author and description are written into fields ChoiceD
    // and BackText of record 0, the fields a save uses for them, as deckSavedWithoutTheWindow
    // checks.
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), standardCards(2), title);
    writeInfoField(path, CardRecord::ChoiceD, author);
    writeInfoField(path, CardRecord::BackText, description);
    if (!startQuillo(env, {path}))
        qFatal("The program did not start");
    return openInfo(deckWindow());
}

QWidget *infoBox(frmInfo &info, int index)
{
    // Boxes 0 and 1 are the single-line title and created-by boxes of Text1, box 2 is the
    // description box Text1_2; the cast gives both branches of ?: one pointer type.
    return index < 2 ? static_cast<QWidget *>(info.Text1[index]) : info.Text1_2;
}

QString infoBoxText(frmInfo &info, int index)
{
    // Uses the same index mapping as infoBox.
    return index < 2 ? info.Text1[index]->text() : info.Text1_2->text();
}

// The Deck[0] column each box index stores into, in infoBox order, so pasteKeepsWhatTheDeckKeeps
// can check any box by its index.
constexpr int kInfoColumns[3] = {colHeaderTitle, colHeaderAuthor, colHeaderDescription};

} // namespace

// Each private slot is run by QTEST_MAIN as a test; a slot ending in _data supplies the rows that
// QFETCH reads in the slot of the same name.
class TestInfo : public QObject {
    Q_OBJECT
private slots:
    void newDeckShowsPlaceholders_data();
    void newDeckShowsPlaceholders();
    void storedInformationShownAfterABlank();
    void closeAfterAnEdit_data();
    void closeAfterAnEdit();
    void saveKeepsTheWindowOpen();
    void fullLengthTitleKeepsEveryCharacter();
    void pasteKeepsWhatTheDeckKeeps_data();
    void pasteKeepsWhatTheDeckKeeps();
    void keyRefusedAtTheLimitChangesNothing_data();
    void keyRefusedAtTheLimitChangesNothing();
    void todaysDateWithTheSystemSeparator_data();
    void todaysDateWithTheSystemSeparator();
    void deckSavedWithoutTheWindow();
};

void TestInfo::newDeckShowsPlaceholders_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typeText");
    // Each deck kind with the type text the window shows for it, blank in front included.
    QTest::newRow("Standard") << int(StandardDeck) << " Standard";
    QTest::newRow("Extended") << int(ExtendedDeck) << " Extended";
}

void TestInfo::newDeckShowsPlaceholders()
{
    QFETCH(int, kind);
    QFETCH(QString, typeText);
    UiEnvironment env;
    frmMain &w = startEmpty(env, kind);
    frmInfo &info = openInfo(w);

    QVERIFY(info.isShown());
    QCOMPARE(info.Caption(), QStringLiteral("Quillo Information"));
    // Unlike the question builder, the information window leaves the deck window shown but
    // disabled.
    QVERIFY(w.isShown() && !w.isFormEnabled());
    QCOMPARE(info.Label2[0]->shownText(), TodayText());
    QCOMPARE(info.Label2[1]->shownText(), typeText);
    QCOMPARE(info.Label3->shownText(), QStringLiteral("Number of cards:  0"));
    QCOMPARE(info.Text1[0]->text(), QStringLiteral("Enter Title Here"));
    QCOMPARE(info.Text1[1]->text(), QStringLiteral("Your Name Here"));
    QCOMPARE(info.Text1_2->text(), QStringLiteral("Deck Description Here"));
    // Command1[1] stores the boxes into the deck; it stays disabled until a box is edited.
    QVERIFY(!info.Command1[1]->isEnabled());
    QVERIFY(!DeckChanged);

    // Command1(0) closes the window; with nothing edited no question is asked.
    click(&info, "Command1(0)");
    settle();
    QVERIFY(!frmInfo::isLoaded());
    QVERIFY(deckWindowIsBack());
    QCOMPARE(env.prompts.calls().size(), 0);
}

void TestInfo::storedInformationShownAfterABlank()
{
    UiEnvironment env;
    // startWith stores a title but no author, so the title shows with its leading blank while the
    // author box keeps its placeholder.
    frmInfo &info = openInfo(startWith(env, standardCards(3), QStringLiteral("Kings & queens")));
    // The date shown is the one the deck stores, not today's.
    QCOMPARE(info.Label2[0]->shownText(), QStringLiteral(" 12/1/2026"));
    QCOMPARE(info.Text1[0]->text(), QStringLiteral(" Kings & queens"));
    QCOMPARE(info.Text1[1]->text(), QStringLiteral("Your Name Here"));
    QCOMPARE(info.Label3->shownText(), QStringLiteral("Number of cards:  3"));
    QVERIFY(!info.Command1[1]->isEnabled());
}

void TestInfo::closeAfterAnEdit_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes: back to the form") << int(vbYes);
    QTest::newRow("No: edits dropped") << int(vbNo);
}

void TestInfo::closeAfterAnEdit()
{
    QFETCH(int, answer);
    UiEnvironment env;
    frmMain &w = startWith(env, standardCards(2), QStringLiteral("Title"));
    frmInfo &info = openInfo(w);
    // A single typed edit is enough to enable the store button and set DeckChanged.
    type(info.Text1_2, QStringLiteral(" and more"));
    QVERIFY(info.Command1[1]->isEnabled());
    QVERIFY(DeckChanged);

    env.prompts.expectMessage(kClosePrompt, vbYesNo, QStringLiteral("Deck Information"), answer);
    click(&info, "Command1(0)");
    settle();
    QCOMPARE(env.prompts.pending(), 0);
    // DeckChanged stays set after either answer.
    QVERIFY(DeckChanged);
    // Yes keeps the window and its unstored edit; the deck window stays disabled.
    if (answer == vbYes) {
        QVERIFY(frmInfo::isLoaded());
        QVERIFY(info.Command1[1]->isEnabled());
        QVERIFY(!w.isFormEnabled());
        return;
    }
    QVERIFY(!frmInfo::isLoaded());
    // No drops the edit: the deck stored no description, so the column and DeckDescription stay
    // empty, while the Save entry stays enabled because DeckChanged is still set.
    QCOMPARE(Deck[0][colHeaderDescription], "");
    QCOMPARE(DeckDescription, QString());
    QVERIFY(deckWindowIsBack());
    QVERIFY(w.mnuSave->isEnabled());
}

void TestInfo::saveKeepsTheWindowOpen()
{
    UiEnvironment env;
    frmInfo &info = openInfo(startWith(env, standardCards(2), QStringLiteral("Title")));
    // The author box starts on its placeholder, so it is emptied before the new name is typed.
    erase(info.Text1[1]);
    type(info.Text1[1], QStringLiteral("A. Author"));
    // Storing keeps the window open and disables the store button again until the next edit.
    click(&info, "Command1(1)");

    QVERIFY(frmInfo::isLoaded());
    QVERIFY(!info.Command1[1]->isEnabled());
    // Record 0 is marked as used and given type "I" by the store.
    QCOMPARE(Used[0], qint16(1));
    QCOMPARE(Deck[0][colCardType], "I");
    QCOMPARE(Deck[0][colHeaderDate], " 12/1/2026");
    QCOMPARE(Deck[0][colHeaderTypeText], " Standard");
    // The title is stored without the blank the box shows in front of it.
    QCOMPARE(Deck[0][colHeaderTitle], "Title");
    QCOMPARE(Deck[0][colHeaderAuthor], "A. Author");
    // The untouched description placeholder is stored as it stands.
    QCOMPARE(Deck[0][colHeaderDescription], "Deck Description Here");
    QCOMPARE(DeckTitle, QStringLiteral("Title"));
    QCOMPARE(DeckAuthor, QStringLiteral("A. Author"));

    click(&info, "Command1(0)");
    settle();
    QVERIFY(!frmInfo::isLoaded());
    QCOMPARE(env.prompts.calls().size(), 0);
}

void TestInfo::fullLengthTitleKeepsEveryCharacter()
{
    UiEnvironment env;
    // One "T" and 74 "t" make 75 characters, the most the title keeps behind its shown blank.
    const QString title = QStringLiteral("T") + QString(74, QLatin1Char('t'));
    frmMain &w = startWith(env, standardCards(1), title);
    frmInfo &info = openInfo(w);
    QCOMPARE(info.Text1[0]->text(), QLatin1Char(' ') + title);

    // The shown blank is not the deck's: the last character can be
    // replaced, but nothing added.
    QTest::keyClick(info.Text1[0], Qt::Key_End);
    // Backspace drops the 75th character; of "Z!" only "Z" goes in, so edited is the first 74
    // characters plus "Z", 75 in all.
    QTest::keyClick(info.Text1[0], Qt::Key_Backspace);
    type(info.Text1[0], QStringLiteral("Z!"));
    const QString edited = title.left(74) + QLatin1Char('Z');
    QCOMPARE(info.Text1[0]->text(), QLatin1Char(' ') + edited);
    click(&info, "Command1(1)");
    QCOMPARE(Deck[0][colHeaderTitle], edited);

    // Typed into an emptied box, the title stops at 75 characters.
    erase(info.Text1[1]);
    // Of the 80 characters typed into the emptied created-by box, 75 are kept, and no shown blank
    // stands in front because the erase removed it.
    type(info.Text1[1], QString(80, QLatin1Char('a')));
    QCOMPARE(info.Text1[1]->text().size(), 75);
    click(&info, "Command1(1)");
    click(&info, "Command1(0)");
    settle();

    // The save writes the header record: the title lands in field ChoiceC and the author in
    // ChoiceD of record 0.
    saveDeck(env, w, DeckFile);
    const QByteArray file = fileBytes(DeckFile);
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceC), edited);
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceD), QString(75, QLatin1Char('a')));
}

void TestInfo::pasteKeepsWhatTheDeckKeeps_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<bool>("keepBlank"); // the selection leaves the shown blank out
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");

    // Pasting 80 characters keeps 75. With the blank left out of the selection it stays in front,
    // giving 76 shown; a pasted text that starts with a blank shows that blank in front of 75. The
    // description keeps 400 of 420.
    const QString p80(80, QLatin1Char('p'));
    const QString p75(75, QLatin1Char('p'));
    QTest::newRow("title, everything") << 0 << false << p80 << p75;
    QTest::newRow("title, all but the blank") << 0 << true << p80 << QLatin1Char(' ') + p75;
    QTest::newRow("title, everything, by a text with a blank in front")
        << 0 << false << QLatin1Char(' ') + p80 << QLatin1Char(' ') + p75;
    QTest::newRow("created by, everything") << 1 << false << p80 << p75;
    QTest::newRow("description, everything") << 2 << false << QString(420, QLatin1Char('p'))
                                             << QString(400, QLatin1Char('p'));
    QTest::newRow("description, all but the blank")
        << 2 << true << QString(420, QLatin1Char('p')) << QLatin1Char(' ') + QString(400, QLatin1Char('p'));
}

void TestInfo::pasteKeepsWhatTheDeckKeeps()
{
    QFETCH(int, box);
    QFETCH(bool, keepBlank);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    UiEnvironment env;
    // Short stored texts make every box show its text behind a leading blank, which the keepBlank
    // rows step over.
    frmInfo &info = openInfoOn(env, QStringLiteral("Short"), QStringLiteral("Me"), QStringLiteral("Words"));
    QWidget *target = infoBox(info, box);
    QVERIFY(infoBoxText(info, box).startsWith(QLatin1Char(' ')));

    // Everything selected, or everything behind the shown blank.
    const Qt::KeyboardModifiers whole = box < 2 ? Qt::NoModifier : Qt::ControlModifier;
    QTest::keyClick(target, Qt::Key_Home, whole);
    // Moving right once puts the selection's start behind the shown blank.
    if (keepBlank)
        QTest::keyClick(target, Qt::Key_Right);
    QTest::keyClick(target, Qt::Key_End, whole | Qt::ShiftModifier);
    // paste reports false where no clipboard is available, and the row is skipped rather than
    // failed.
    if (!paste(target, pasted))
        QSKIP("No clipboard on this platform");
    QCOMPARE(infoBoxText(info, box), shown);
    QVERIFY(DeckChanged);

    // The deck keeps all of it but the shown blank.
    click(&info, "Command1(1)");
    // mid(1) drops the shown blank: "title, all but the blank" shows a blank and 75 "p", and the
    // deck column gets the 75 "p" alone.
    QCOMPARE(Deck[0][kInfoColumns[box]].toText(), shown.startsWith(QLatin1Char(' ')) ? shown.mid(1) : shown);
}

void TestInfo::keyRefusedAtTheLimitChangesNothing_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("key");
    // Every box is filled to its limit and then offered one more key, for the description also a
    // line break.
    QTest::newRow("title") << 0 << "x";
    QTest::newRow("created by") << 1 << "x";
    QTest::newRow("description") << 2 << "x";
    QTest::newRow("description, a line break") << 2 << "\n";
}

void TestInfo::keyRefusedAtTheLimitChangesNothing()
{
    QFETCH(int, box);
    QFETCH(QString, key);
    UiEnvironment env;
    // 75, 75 and 400 characters, the limit of each box.
    const QString texts[3] = {QString(75, QLatin1Char('t')), QString(75, QLatin1Char('a')),
                              QString(400, QLatin1Char('d'))};
    frmInfo &info = openInfoOn(env, texts[0], texts[1], texts[2]);
    QCOMPARE(infoBoxText(info, box), QLatin1Char(' ') + texts[box]);
    QVERIFY(!DeckChanged);

    // The refused key changes neither the text nor DeckChanged, and the store button stays
    // disabled.
    type(infoBox(info, box), key);
    QCOMPARE(infoBoxText(info, box), QLatin1Char(' ') + texts[box]);
    QVERIFY(!DeckChanged);
    QVERIFY(!info.Command1[1]->isEnabled());

    // A key that replaces a character still goes in, as the deck file
    // keeps it.
    QTest::keyClick(infoBox(info, box), Qt::Key_Backspace);
    type(infoBox(info, box), QStringLiteral("\u03a9"));
    // Omega has no Windows-1252 code and shows as "?": 75 "t" become 74 "t" and "?", which counts
    // as an edit.
    QCOMPARE(infoBoxText(info, box), QLatin1Char(' ') + texts[box].chopped(1) + QLatin1Char('?'));
    QVERIFY(DeckChanged);
    QVERIFY(info.Command1[1]->isEnabled());
}

void TestInfo::todaysDateWithTheSystemSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("separator");
    QTest::newRow("en_US: M/d/yy") << "en_US" << "/";
    QTest::newRow("de_DE: dd.MM.yy") << "de_DE" << ".";
    QTest::newRow("nl_NL: dd-MM-yyyy") << "nl_NL" << "-";
    QTest::newRow("ko_KR: yy. M. d.") << "ko_KR" << ".";
    // The C locale row expects "/" between the fields.
    QTest::newRow("C: no mark between the fields") << "C" << "/";
}

void TestInfo::todaysDateWithTheSystemSeparator()
{
    QFETCH(QString, locale);
    QFETCH(QString, separator);
    // setDefault changes what QLocale() returns; the scope guard restores the system locale when
    // the test returns, also after a failed QCOMPARE.
    QLocale::setDefault(QLocale(locale));
    const auto restore = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
    const QDate today = QDate::currentDate();
    // The fields are always month, day and year without zero padding, whatever order the locale's
    // own format uses; only the separator follows the locale.
    const QString date =
        QStringLiteral("%1%2%3%2%4").arg(today.month()).arg(separator).arg(today.day()).arg(today.year());
    UiEnvironment env;

    // The information window of a deck without a stored date.
    frmInfo &info = openInfo(startEmpty(env, StandardDeck));
    QCOMPARE(info.Label2[0]->shownText(), date);
    click(&info, "Command1(0)");
    settle();

    // The deck information row of an imported deck.
    QFile file(env.path(QStringLiteral("cards.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A one-card text file for the importer; its header row gets today's date in the same form as
    // the window.
    file.write("EXT\n1. Question\n=T\n");
    file.close();
    ImportTextFile(file.fileName());
    QCOMPARE(CardCount, qint16(1));
    QCOMPARE(Deck[0][colHeaderDate].toText(), date);
}

void TestInfo::deckSavedWithoutTheWindow()
{
    UiEnvironment env;
    frmMain &w = startEmpty(env, StandardDeck);
    // The deck gets a card without the information window ever being opened.
    addCard(w, QStringLiteral("Front"), QStringLiteral("Back"));
    const QString path = env.path(QStringLiteral("new.qvr"));
    saveDeck(env, w, path);

    // The save still writes a complete header record: type, today's date, the type text, and the
    // three placeholders without a leading blank.
    QVERIFY(!frmInfo::isLoaded());
    QByteArray file = fileBytes(path);
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::CardType), QStringLiteral("I"));
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceA), TodayText());
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceB), QStringLiteral(" Standard"));
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceC), QStringLiteral("Enter Title Here"));
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceD), QStringLiteral("Your Name Here"));
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::BackText), QStringLiteral("Deck Description Here"));

    // A title stored from the window and saved again gains no blank.
    frmInfo &info = openInfo(w);
    // The stored title shows with the shown blank; "!" is appended and the store removes that
    // blank again, so the second save holds "Enter Title Here!".
    QCOMPARE(info.Text1[0]->text(), QStringLiteral(" Enter Title Here"));
    type(info.Text1[0], QStringLiteral("!"));
    click(&info, "Command1(1)");
    click(&info, "Command1(0)");
    settle();
    saveDeck(env, w, path);
    file = fileBytes(path);
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceC), QStringLiteral("Enter Title Here!"));
    // Storing from the window keeps the date as today's.
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceA), TodayText());
}

// Generates main(), which creates the application and runs every test slot of TestInfo.
QTEST_MAIN(TestInfo)
#include "tst_frminfo.moc"
