// The deck information window and what a save of the deck file stores for
// the deck information, with every box answered in advance.
#include "buildertestsupport.h"

#include "accesskeylabel.h"
#include "frmessay.h"
#include "frminfo.h"

#include <QAction>
#include <QPushButton>

using namespace quillo;
using namespace uitest;
using namespace buildertest;

namespace {

const QString kClosePrompt =
    QStringLiteral("The information in this form has changed, do you want to return to the form and save it");

frmInfo &openInfo(frmMain &w)
{
    choose(&w, "mnuQLI");
    return frmInfo::instance();
}

// A Standard card added through the card builder, which is closed again.
void addCard(frmMain &w, const QString &front, const QString &back)
{
    choose(&w, "mnuACTTD");
    frmEssay &e = frmEssay::instance();
    if (e.Command1[1]->text() != QLatin1String("&Add to deck"))
        click(&e, "Command1(0)");
    type(e.Text1[0], front);
    type(e.Text1[1], back);
    click(&e, "Command1(1)");
    click(&e, "Command1(3)");
    settle();
}

} // namespace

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
    void deckSavedWithoutTheWindow();
};

void TestInfo::newDeckShowsPlaceholders_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typeText");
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
    QVERIFY(w.isShown() && !w.isFormEnabled());
    QCOMPARE(info.Label2[0]->shownText(), TodayText());
    QCOMPARE(info.Label2[1]->shownText(), typeText);
    QCOMPARE(info.Label3->shownText(), QStringLiteral("Number of cards:  0"));
    QCOMPARE(info.Text1[0]->text(), QStringLiteral("Enter Title Here"));
    QCOMPARE(info.Text1[1]->text(), QStringLiteral("Your Name Here"));
    QCOMPARE(info.Text1_2->text(), QStringLiteral("Deck Description Here"));
    QVERIFY(!info.Command1[1]->isEnabled());
    QVERIFY(!DeckChanged);

    click(&info, "Command1(0)");
    settle();
    QVERIFY(!frmInfo::isLoaded());
    QVERIFY(deckWindowIsBack());
    QCOMPARE(env.prompts.calls().size(), 0);
}

void TestInfo::storedInformationShownAfterABlank()
{
    UiEnvironment env;
    frmInfo &info = openInfo(startWith(env, standardCards(3), QStringLiteral("Kings & queens")));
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
    type(info.Text1_2, QStringLiteral(" and more"));
    QVERIFY(info.Command1[1]->isEnabled());
    QVERIFY(DeckChanged);

    env.prompts.expectMessage(kClosePrompt, vbYesNo, QStringLiteral("Deck Information"), answer);
    click(&info, "Command1(0)");
    settle();
    QCOMPARE(env.prompts.pending(), 0);
    QVERIFY(DeckChanged);
    if (answer == vbYes) {
        QVERIFY(frmInfo::isLoaded());
        QVERIFY(info.Command1[1]->isEnabled());
        QVERIFY(!w.isFormEnabled());
        return;
    }
    QVERIFY(!frmInfo::isLoaded());
    QCOMPARE(Deck[0][colHeaderDescription], "");
    QCOMPARE(DeckDescription, QString());
    QVERIFY(deckWindowIsBack());
    QVERIFY(w.mnuSave->isEnabled());
}

void TestInfo::saveKeepsTheWindowOpen()
{
    UiEnvironment env;
    frmInfo &info = openInfo(startWith(env, standardCards(2), QStringLiteral("Title")));
    erase(info.Text1[1]);
    type(info.Text1[1], QStringLiteral("A. Author"));
    click(&info, "Command1(1)");

    QVERIFY(frmInfo::isLoaded());
    QVERIFY(!info.Command1[1]->isEnabled());
    QCOMPARE(Used[0], qint16(1));
    QCOMPARE(Deck[0][colCardType], "I");
    QCOMPARE(Deck[0][colHeaderDate], " 12/1/2026");
    QCOMPARE(Deck[0][colHeaderTypeText], " Standard");
    QCOMPARE(Deck[0][colHeaderTitle], "Title");
    QCOMPARE(Deck[0][colHeaderAuthor], "A. Author");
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
    const QString title = QStringLiteral("T") + QString(74, QLatin1Char('t'));
    frmMain &w = startWith(env, standardCards(1), title);
    frmInfo &info = openInfo(w);
    QCOMPARE(info.Text1[0]->text(), QLatin1Char(' ') + title);

    // The shown blank is not the deck's: the last character can be
    // replaced, but nothing added.
    QTest::keyClick(info.Text1[0], Qt::Key_End);
    QTest::keyClick(info.Text1[0], Qt::Key_Backspace);
    type(info.Text1[0], QStringLiteral("Z!"));
    const QString edited = title.left(74) + QLatin1Char('Z');
    QCOMPARE(info.Text1[0]->text(), QLatin1Char(' ') + edited);
    click(&info, "Command1(1)");
    QCOMPARE(Deck[0][colHeaderTitle], edited);

    // Typed into an emptied box, the title stops at 75 characters.
    erase(info.Text1[1]);
    type(info.Text1[1], QString(80, QLatin1Char('a')));
    QCOMPARE(info.Text1[1]->text().size(), 75);
    click(&info, "Command1(1)");
    click(&info, "Command1(0)");
    settle();

    saveDeck(env, w, DeckFile);
    const QByteArray file = fileBytes(DeckFile);
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceC), edited);
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceD), QString(75, QLatin1Char('a')));
}

void TestInfo::deckSavedWithoutTheWindow()
{
    UiEnvironment env;
    frmMain &w = startEmpty(env, StandardDeck);
    addCard(w, QStringLiteral("Front"), QStringLiteral("Back"));
    const QString path = env.path(QStringLiteral("new.qvr"));
    saveDeck(env, w, path);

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
    QCOMPARE(info.Text1[0]->text(), QStringLiteral(" Enter Title Here"));
    type(info.Text1[0], QStringLiteral("!"));
    click(&info, "Command1(1)");
    click(&info, "Command1(0)");
    settle();
    saveDeck(env, w, path);
    file = fileBytes(path);
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceC), QStringLiteral("Enter Title Here!"));
    QCOMPARE(fieldOnDisk(file, 0, CardRecord::ChoiceA), TodayText());
}

QTEST_MAIN(TestInfo)
#include "tst_frminfo.moc"
