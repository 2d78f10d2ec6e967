// The main window's file commands against the deck in the deck window: not
// under an open card builder or information window, the deck's unsaved
// changes offered to be saved first, a command that ends without a new deck
// leaving the deck as it was, Save As and Go To Card following the cards,
// and Exit refused with a builder open.
#include "buildertestsupport.h"

#include "decksnapshot.h"
#include "deckstore.h"
#include "deckfile.h"
#include "frmabout.h"
#include "frmessay.h"
#include "frminfo.h"
#include "frmmain.h"
#include "frmquestion.h"
#include "mdiform1.h"
#include "optionbutton.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>

using namespace quillo;
using namespace uitest;
using buildertest::settle;
using buildertest::standardCards;
using buildertest::startWith;
using buildertest::type;

namespace {

const QString kErrorInImportFile = QStringLiteral("Error In Import File");

const QByteArray kExtendedFile = "EXT\n"
                                 "1. Which planet is the largest?\n"
                                 "A. Mars\n"
                                 "B. Jupiter\n"
                                 "=B\n"
                                 "\n"
                                 "2. The sun is a star.\n"
                                 "=T\n"
                                 "\n"
                                 "3. Water boils at 100 degrees.\n"
                                 "=T\n";

// The About box opened from the deck window: the active child has no menus
// of its own, so the main window's File menu is offered.
void openAboutBox(frmMain &w)
{
    choose(&w, "mnuAbout");
    if (mainWindow().mdiArea()->activeSubWindow() != frmAbout::instance().subWindow())
        QTest::qFail("The About box is not the active window", __FILE__, __LINE__);
}

// The main window's commands that put another deck in the deck window.
const char *const kDeckCommands[] = {"mnuStdQuillo", "mnuExtQuillo", "mnuOPenExisting", "mnuImportFile"};

// The windows that edit the deck: opened from the deck window, something
// typed into them, closed by their Close button.
enum class Editor { Essay, Question, Info };

MdiChildForm &openEditor(frmMain &w, Editor editor)
{
    if (editor == Editor::Info) {
        choose(&w, "mnuQLI");
        return frmInfo::instance();
    }
    choose(&w, "mnuACTTD");
    if (editor == Editor::Essay)
        return frmEssay::instance();
    return frmQuestion::instance();
}

bool editorLoaded(Editor editor)
{
    switch (editor) {
    case Editor::Essay: return frmEssay::isLoaded();
    case Editor::Question: return frmQuestion::isLoaded();
    case Editor::Info: break;
    }
    return frmInfo::isLoaded();
}

QWidget *editedBox(Editor editor)
{
    switch (editor) {
    case Editor::Essay: return frmEssay::instance().Text1[0];
    case Editor::Question: return frmQuestion::instance().Text2;
    case Editor::Info: break;
    }
    return frmInfo::instance().Text1[0];
}

QString boxText(const QWidget *box)
{
    if (const auto *lines = qobject_cast<const MultiLineTextBox *>(box))
        return lines->text();
    return qobject_cast<const QLineEdit *>(box)->text();
}

const char *closeButton(Editor editor)
{
    switch (editor) {
    case Editor::Essay: return "Command1(3)";
    case Editor::Question: return "Command2(3)";
    case Editor::Info: break;
    }
    return "Command1(0)";
}

QList<Card> questionCards()
{
    return {multipleChoice(QStringLiteral("Question 1"), {"Alpha", "Beta"}, QStringLiteral("B")),
            trueFalse(QStringLiteral("Question 2"), QStringLiteral("T"))};
}

void editorRows()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QList<Card>>("cards");
    QTest::newRow("Standard card builder") << int(Editor::Essay) << standardCards(3);
    QTest::newRow("question card builder") << int(Editor::Question) << questionCards();
    QTest::newRow("deck information window") << int(Editor::Info) << standardCards(3);
}

// Builds one card in the builder of the deck's kind, as the user does, and
// closes the builder.
void buildCard(frmMain &w, qint32 kind, const QString &front)
{
    choose(&w, "mnuACTTD");
    if (kind == StandardDeck) {
        frmEssay &builder = frmEssay::instance();
        if (builder.Command1[0]->isEnabled())
            click(&builder, "Command1(0)");
        type(builder.Text1[0], front);
        type(builder.Text1[1], QStringLiteral("Back"));
        click(&builder, "Command1(1)");
        click(&builder, "Command1(3)");
    } else {
        frmQuestion &builder = frmQuestion::instance();
        if (builder.Command2[0]->isEnabled())
            click(&builder, "Command2(0)");
        type(builder.Text2, front);
        type(builder.Text1[0], QStringLiteral("Yes"));
        QTest::mouseClick(builder.Option1[0], Qt::LeftButton);
        click(&builder, "Command2(1)");
        click(&builder, "Command2(3)");
    }
    settle();
}

// The card type letters of a deck file's card records, in order.
QString typesOnDisk(const QString &path)
{
    const QByteArray bytes = buildertest::fileBytes(path);
    QString types;
    for (qsizetype at = CardRecord::kSize; at + CardRecord::kSize <= bytes.size(); at += CardRecord::kSize) {
        if (bytes[at] == 'X')
            break;
        types += QLatin1Char(bytes[at]);
    }
    return types;
}

// A box a command shows: its text, style and title, and the answer given.
struct Box {
    QString text;
    int style;
    QString title;
};

// What changes the number of cards before Save As and Go To Card are looked at.
enum class CardChange {
    BuiltFromNothing,
    DeleteOnlyCard,
    ImportIntoEmptyWindow,
    ImportOverLargerDeck,
    OpenAfterRefused,
};

} // namespace

Q_DECLARE_METATYPE(Box)

class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    void deckCommandsUnderEditors_data() { editorRows(); }
    void deckCommandsUnderEditors();
    void unsavedChangesOffered_data();
    void unsavedChangesOffered();
    void deckKeptWithoutNewDeck_data();
    void deckKeptWithoutNewDeck();
    void saveAsAndGoToFollowTheCards_data();
    void saveAsAndGoToFollowTheCards();
    void exitRefusedKeepsEditor_data() { editorRows(); }
    void exitRefusedKeepsEditor();
    void newDeckDuringAModeIsCaptionedStudy_data();
    void newDeckDuringAModeIsCaptionedStudy();
    void failedSaveInTheSaveQuestionStopsTheCommand_data();
    void failedSaveInTheSaveQuestionStopsTheCommand();
    void newOfTheOtherKindStartsAnEmptyDeck_data();
    void newOfTheOtherKindStartsAnEmptyDeck();
    void openOfAFileWithoutCardsDuringAMode_data();
    void openOfAFileWithoutCardsDuringAMode();
};

void TestFileCommands::deckCommandsUnderEditors()
{
    QFETCH(int, editor);
    QFETCH(QList<Card>, cards);
    UiEnvironment env;
    frmMain &w = startWith(env, cards);
    for (const char *command : kDeckCommands)
        QVERIFY2(menuItem(&mainWindow(), command)->isEnabled(), command);

    MdiChildForm &form = openEditor(w, Editor(editor));
    QVERIFY(form.isShown());
    // The main window's menus are offered, but none of its commands that
    // would put another deck under the open window.
    QCOMPARE(mainWindow().mdiArea()->activeSubWindow(), form.subWindow());
    for (const char *command : kDeckCommands)
        QVERIFY2(!menuItem(&mainWindow(), command)->isEnabled(), command);
    for (const char *command : {"mnuSetup", "mnuExit", "mnuAbout"})
        QVERIFY2(menuItem(&mainWindow(), command)->isEnabled(), command);

    click(&form, closeButton(Editor(editor)));
    settle();
    QVERIFY(!editorLoaded(Editor(editor)));
    for (const char *command : kDeckCommands)
        QVERIFY2(menuItem(&mainWindow(), command)->isEnabled(), command);
    QCOMPARE(env.prompts.calls().size(), qsizetype(0));
}

void TestFileCommands::unsavedChangesOffered_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("oldDeckOnDisk");
    const QStringList kept{"Front 1", "Front 2", "Front 3"};
    const QStringList saved{"Front 2", "Front 3"};
    QTest::newRow("Open Existing Deck, Yes") << QByteArray("mnuOPenExisting") << int(vbYes) << saved;
    QTest::newRow("Open Existing Deck, No") << QByteArray("mnuOPenExisting") << int(vbNo) << kept;
    QTest::newRow("Import Text File, Yes") << QByteArray("mnuImportFile") << int(vbYes) << saved;
    QTest::newRow("Import Text File, No") << QByteArray("mnuImportFile") << int(vbNo) << kept;
}

void TestFileCommands::unsavedChangesOffered()
{
    QFETCH(QByteArray, command);
    QFETCH(int, answer);
    QFETCH(QStringList, oldDeckOnDisk);
    UiEnvironment env;
    const QString oldDeck = writeDeck(env.path(QStringLiteral("old.qvr")), standardCards(3));
    const bool open = command == "mnuOPenExisting";
    const QString chosen = open
        ? writeDeck(env.path(QStringLiteral("new.qvr")), standardCards(4, QStringLiteral("New")))
        : writeFile(env, QStringLiteral("cards.txt"), kExtendedFile);
    frmMain &w = startWith(env, oldDeck);
    env.prompts.answerMessage(vbYes);
    choose(&w, "mnuDelete");
    QVERIFY(DeckChanged);
    openAboutBox(w);

    // The file is chosen first, then the deck window's question is asked.
    env.prompts.clear();
    env.prompts.answerFile(chosen);
    env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, answer);
    if (answer == vbYes)
        env.prompts.expectMessage(savedTo(QFileInfo(oldDeck).canonicalFilePath()), vbOKOnly, QStringLiteral("Save"));
    choose(&mainWindow(), command.constData());
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(env.prompts.calls().constFirst().kind, ScriptedPrompts::Kind::File);
    QCOMPARE(frontsOnDisk(oldDeck), oldDeckOnDisk);

    // The chosen deck took the old one's place.
    QCOMPARE(w.Caption(), open ? QStringLiteral("new  [STUDY]") : QStringLiteral("New Deck"));
    QCOMPARE(CardCount, qint16(open ? 4 : 3));
    QCOMPARE(DeckChanged, !open);
    QCOMPARE(w.mnuSave->isEnabled(), DeckChanged);
}

void TestFileCommands::deckKeptWithoutNewDeck_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QString>("file");       // the name chosen in the dialog; empty: cancelled
    QTest::addColumn<QByteArray>("content"); // written to that file
    QTest::addColumn<bool>("asked");         // the deck's unsaved changes are offered (answered No)
    QTest::addColumn<QList<Box>>("boxes");
    const Box notValid{kNotValid, vbOKOnly | vbCritical, kErrorOpening};
    const QString noKind = QStringLiteral("EXT or STD was not indicated as a file type at the top of the import file."
                                          " Import has been aborted.");
    const QString sequence =
        QStringLiteral("A sequence error has occured after \"card # 2\". Import has been cancelled.");
    const QString noCards = QStringLiteral("No cards were found in this file, recheck the format of the file.");
    QTest::newRow("Open Existing Deck, dialog cancelled")
        << QByteArray("mnuOPenExisting") << QString() << QByteArray() << false << QList<Box>();
    QTest::newRow("Open Existing Deck, not a deck file name")
        << QByteArray("mnuOPenExisting") << QStringLiteral("notes.txt") << QByteArray("notes") << false
        << QList<Box>{notValid};
    QTest::newRow("Open Existing Deck, a file that is no deck")
        << QByteArray("mnuOPenExisting") << QStringLiteral("junk.qvr") << QByteArray(100, 'j') << true
        << QList<Box>{notValid};
    QTest::newRow("Import Text File, dialog cancelled")
        << QByteArray("mnuImportFile") << QString() << QByteArray() << false << QList<Box>();
    QTest::newRow("Import Text File, no kind line")
        << QByteArray("mnuImportFile") << QStringLiteral("cards.txt") << QByteArray("Capitals\n1. Paris\n=T\n")
        << false << QList<Box>{{noKind, vbOKOnly | vbCritical, kErrorInImportFile}};
    QTest::newRow("Import Text File, a numbering error")
        << QByteArray("mnuImportFile") << QStringLiteral("cards.txt")
        << QByteArray("EXT\n1. a\n=T\n\n2. b\n=F\n\n4. c\n=T\n") << true
        << QList<Box>{{sequence, vbOKOnly | vbCritical, kErrorInImportFile}};
    QTest::newRow("Import Text File, no card")
        << QByteArray("mnuImportFile") << QStringLiteral("cards.txt") << QByteArray("STD\n*END*\n") << true
        << QList<Box>{{noCards, vbOKOnly | vbCritical, QStringLiteral("Import Canceled")}};
}

void TestFileCommands::deckKeptWithoutNewDeck()
{
    QFETCH(QByteArray, command);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, asked);
    QFETCH(QList<Box>, boxes);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("five.qvr")), standardCards(5));
    frmMain &w = startWith(env, path);
    // A deck with an unsaved change: card 2 deleted.
    click(&w, "cmdMove(1)");
    env.prompts.answerMessage(vbYes);
    choose(&w, "mnuDelete");
    const QStringList cards{"Front 1", "Front 3", "Front 4", "Front 5"};
    openAboutBox(w);
    const DeckSnapshot before;
    const QString caption = w.Caption();
    const QString shown = w.Tavlet1->CardText();
    QCOMPARE(caption, QStringLiteral("five  [STUDY]"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of 4"));

    env.prompts.clear();
    env.prompts.answerFile(file.isEmpty() ? QString() : writeFile(env, file, content));
    if (asked)
        env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, vbNo);
    for (const Box &b : boxes)
        env.prompts.expectMessage(b.text, b.style, b.title);
    choose(&mainWindow(), command.constData());
    QCOMPARE(env.prompts.pending(), qsizetype(0));

    // The deck, its file and flags, and the window showing it, as before.
    QVERIFY(DeckSnapshot() == before);
    QCOMPARE(w.Caption(), caption);
    QCOMPARE(w.Tavlet1->CardText(), shown);
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of 4"));
    QVERIFY(w.mnuSave->isEnabled() && w.mnuSaveAs->isEnabled() && w.mnuDelete->isEnabled());

    // Save writes the deck's own cards to its own file, without a dialog.
    UnloadAboutBox();
    QCOMPARE(mainWindow().mdiArea()->activeSubWindow(), w.subWindow());
    env.prompts.clear();
    buildertest::saveDeck(env, w, QFileInfo(path).canonicalFilePath());
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(env.prompts.calls().size(), qsizetype(1));
    QCOMPARE(frontsOnDisk(path), cards);
}

void TestFileCommands::saveAsAndGoToFollowTheCards_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("cardsBefore"); // in the deck file started with; 0: an empty start
    QTest::addColumn<int>("cardsAfter");
    QTest::newRow("a card built from nothing") << int(CardChange::BuiltFromNothing) << 0 << 1;
    QTest::newRow("Delete Card of the only card") << int(CardChange::DeleteOnlyCard) << 1 << 0;
    QTest::newRow("an import into the empty deck window") << int(CardChange::ImportIntoEmptyWindow) << 0 << 3;
    QTest::newRow("an import of one card over three") << int(CardChange::ImportOverLargerDeck) << 3 << 1;
    QTest::newRow("Open Existing Deck after a refused one") << int(CardChange::OpenAfterRefused) << 0 << 2;
}

void TestFileCommands::saveAsAndGoToFollowTheCards()
{
    QFETCH(int, change);
    QFETCH(int, cardsBefore);
    QFETCH(int, cardsAfter);
    UiEnvironment env;
    if (cardsBefore == 0)
        QVERIFY(startQuillo(env));
    else
        startWith(env, standardCards(cardsBefore));
    frmMain &w = deckWindow();
    QCOMPARE(w.mnuSaveAs->isEnabled(), cardsBefore >= 1);

    const bool import = CardChange(change) == CardChange::ImportIntoEmptyWindow
                     || CardChange(change) == CardChange::ImportOverLargerDeck;
    switch (CardChange(change)) {
    case CardChange::BuiltFromNothing:
        buildCard(w, StandardDeck, QStringLiteral("Front"));
        QCOMPARE(mainWindow().mdiArea()->activeSubWindow(), w.subWindow());
        break;
    case CardChange::DeleteOnlyCard:
        env.prompts.answerMessage(vbYes);
        choose(&w, "mnuDelete");
        break;
    case CardChange::ImportIntoEmptyWindow:
    case CardChange::ImportOverLargerDeck:
        openAboutBox(w);
        env.prompts.answerFile(writeFile(env, QStringLiteral("cards.txt"),
                                         cardsAfter == 1 ? QByteArray("EXT\n1. Alone\n=T\n") : kExtendedFile));
        choose(&mainWindow(), "mnuImportFile");
        break;
    case CardChange::OpenAfterRefused:
        openAboutBox(w);
        env.prompts.answerFile(writeFile(env, QStringLiteral("junk.qvr"), QByteArray(10, 'j')));
        env.prompts.expectMessage(kNotValid, vbOKOnly | vbCritical, kErrorOpening);
        choose(&mainWindow(), "mnuOPenExisting");
        env.prompts.answerFile(writeDeck(env.path(QStringLiteral("two.qvr")), standardCards(2)));
        choose(&mainWindow(), "mnuOPenExisting");
        break;
    }
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(CardCount, qint16(cardsAfter));
    QCOMPARE(w.mnuSaveAs->isEnabled(), cardsAfter >= 1);
    if (import)
        QCOMPARE(w.mnuGTP->isEnabled(), cardsAfter > 1);
}

void TestFileCommands::exitRefusedKeepsEditor()
{
    QFETCH(int, editor);
    QFETCH(QList<Card>, cards);
    UiEnvironment env;
    frmMain &w = startWith(env, cards);
    MdiChildForm &form = openEditor(w, Editor(editor));
    QWidget *box = editedBox(Editor(editor));
    type(box, QStringLiteral(" typed"));
    const QString typed = boxText(box);
    QVERIFY(typed.endsWith(QLatin1String(" typed")));

    // Only the information window marks the deck changed as it is typed in.
    if (Editor(editor) == Editor::Info)
        env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, vbNo);
    env.prompts.expectMessage(QStringLiteral("ARE YOU SURE?"), vbYesNo | vbQuestion, QStringLiteral("Close Quillo"),
                              vbNo);
    choose(&mainWindow(), "mnuExit");
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    settle();

    // The program goes on, the window still open with what was typed.
    QVERIFY(mainWindow().isVisible());
    QVERIFY(frmMain::isLoaded());
    QVERIFY(editorLoaded(Editor(editor)));
    QVERIFY(form.isShown());
    QCOMPARE(boxText(box), typed);
    QCOMPARE(CardCount, qint16(cards.size()));
}

void TestFileCommands::newDeckDuringAModeIsCaptionedStudy_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QList<Card>>("cards"); // of the kind New names
    QTest::newRow("Quiz, New Standard") << QByteArray("mnuQuiz") << QByteArray("mnuStdQuillo") << standardCards(3);
    QTest::newRow("Test, New Extended") << QByteArray("mnuTest") << QByteArray("mnuExtQuillo") << questionCards();
}

// New from the main window while the deck window is in Quiz or Test puts
// the deck window in Study; its caption says so.
void TestFileCommands::newDeckDuringAModeIsCaptionedStudy()
{
    QFETCH(QByteArray, mode);
    QFETCH(QByteArray, command);
    QFETCH(QList<Card>, cards);
    UiEnvironment env;
    frmMain &w = startWith(env, cards);
    choose(&w, mode.constData());
    QVERIFY(w.Caption() != QStringLiteral("deck  [STUDY]"));
    openAboutBox(w);

    menuItem(&mainWindow(), command.constData())->trigger();
    QCOMPARE(DeckMode, qint32(StudyMode));
    QCOMPARE(w.Caption(), QStringLiteral("deck  [STUDY]"));
}

void TestFileCommands::failedSaveInTheSaveQuestionStopsTheCommand_data()
{
    QTest::addColumn<QByteArray>("command"); // a menu item; "close box" or "Close Deck" close the deck window
    QTest::addColumn<bool>("mainWindow");    // the main window's menu item
    QTest::addColumn<QString>("chosen");     // the file the command's dialog is answered with first
    QTest::newRow("deck window Open") << QByteArray("mnuOQL") << false << QStringLiteral("other.qvr");
    QTest::newRow("deck window Clear") << QByteArray("mnuNQL") << false << QString();
    QTest::newRow("deck window Close") << QByteArray("mnuExit") << false << QString();
    QTest::newRow("close box") << QByteArray("close box") << false << QString();
    QTest::newRow("Close Deck button") << QByteArray("Close Deck") << false << QString();
    QTest::newRow("Open Existing Deck") << QByteArray("mnuOPenExisting") << true << QStringLiteral("other.qvr");
    QTest::newRow("Import Text File") << QByteArray("mnuImportFile") << true << QStringLiteral("cards.txt");
    QTest::newRow("New of the other kind") << QByteArray("mnuExtQuillo") << true << QString();
    QTest::newRow("Exit") << QByteArray("mnuExit") << true << QString();
}

// A deck built from nothing whose first save, chosen in the save question,
// fails: the command that asked stops, and the deck stays as it was.
void TestFileCommands::failedSaveInTheSaveQuestionStopsTheCommand()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, mainWindow);
    QFETCH(QString, chosen);
    UiEnvironment env;
    // Written first: writing a deck file goes through the store.
    QString chosenPath;
    if (chosen.endsWith(QLatin1String(".qvr")))
        chosenPath = writeDeck(env.path(chosen), standardCards(4, QStringLiteral("Other")));
    else if (!chosen.isEmpty())
        chosenPath = writeFile(env, chosen, kExtendedFile);
    QVERIFY(startQuillo(env));
    frmMain &w = deckWindow();
    buildCard(w, StandardDeck, QStringLiteral("First"));
    buildCard(w, StandardDeck, QStringLiteral("Second"));
    QCOMPARE(CardCount, qint16(2));
    QVERIFY(DeckChanged && DeckEdited);
    if (mainWindow)
        openAboutBox(w);
    const DeckSnapshot before;
    const QString shown = w.Tavlet1->CardText();
    const QString unwritable = env.path(QStringLiteral("missing/deck.qvr"));

    env.prompts.clear();
    if (!chosenPath.isEmpty())
        env.prompts.answerFile(chosenPath);
    env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, vbYes);
    env.prompts.answerFile(unwritable);
    env.prompts.answerMessage();
    if (command == "close box")
        QVERIFY(!w.subWindow()->close());
    else if (command == "Close Deck")
        click(&w, "Command3(2)");
    else
        choose(mainWindow ? static_cast<QObject *>(&uitest::mainWindow()) : &w, command.constData());
    settle();
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    // Nothing is asked after the failed save.
    QCOMPARE(env.prompts.lastCall().title, QStringLiteral("Error Saving"));
    QVERIFY(env.prompts.lastCall().text.startsWith(QStringLiteral("The file ") + unwritable));
    QVERIFY(!QFileInfo::exists(unwritable));

    QVERIFY(uitest::mainWindow().isVisible());
    QVERIFY(frmMain::isLoaded() && w.isShown());
    QVERIFY(DeckSnapshot() == before);
    QVERIFY(DeckChanged && DeckEdited && DeckFile.isEmpty());
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));
    QCOMPARE(w.Tavlet1->CardText(), shown);
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("2 of 2"));
    QVERIFY(w.mnuSave->isEnabled());
}

void TestFileCommands::newOfTheOtherKindStartsAnEmptyDeck_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QList<Card>>("cards"); // the deck in the window, read from its file
    QTest::addColumn<int>("answer");        // to the save question after a deletion; 0: no change made
    QTest::addColumn<bool>("emptied");
    QTest::newRow("New Standard over an Extended deck")
        << QByteArray("mnuStdQuillo") << questionCards() << 0 << true;
    QTest::newRow("New Extended over a Standard deck, changes not saved")
        << QByteArray("mnuExtQuillo") << standardCards(3) << int(vbNo) << true;
    QTest::newRow("New Extended over a Standard deck, changes saved")
        << QByteArray("mnuExtQuillo") << standardCards(3) << int(vbYes) << true;
    QTest::newRow("New Standard over a Standard deck") << QByteArray("mnuStdQuillo") << standardCards(3) << 0 << false;
}

// New of the kind the deck has keeps it; New of the other kind starts an
// empty deck of that kind, whose first card is saved under a new name.
void TestFileCommands::newOfTheOtherKindStartsAnEmptyDeck()
{
    QFETCH(QByteArray, command);
    QFETCH(QList<Card>, cards);
    QFETCH(int, answer);
    QFETCH(bool, emptied);
    UiEnvironment env;
    const QString path = writeDeck(env.path(QStringLiteral("old.qvr")), cards);
    frmMain &w = startWith(env, path);
    if (answer != 0) {
        env.prompts.answerMessage(vbYes);
        choose(&w, "mnuDelete");
    }
    const QString onDisk = QFileInfo(path).canonicalFilePath();
    const QStringList oldFronts = answer == vbYes ? frontsOnDisk(path).mid(1) : frontsOnDisk(path);
    const qint32 kind = command == "mnuStdQuillo" ? StandardDeck : ExtendedDeck;
    openAboutBox(w);

    env.prompts.clear();
    if (answer != 0)
        env.prompts.expectMessage(kUnsaved, vbYesNo | vbQuestion, kUnsavedTitle, answer);
    if (answer == vbYes)
        env.prompts.expectMessage(savedTo(onDisk), vbOKOnly, QStringLiteral("Save"));
    choose(&mainWindow(), command.constData());
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(DeckType, kind);
    QCOMPARE(DeckMode, qint32(StudyMode));
    QCOMPARE(frontsOnDisk(path), oldFronts);
    if (!emptied) {
        QCOMPARE(w.Caption(), QStringLiteral("old  [STUDY]"));
        QCOMPARE(CardCount, qint16(cards.size()));
        QCOMPARE(w.Tavlet1->CardText(), cards[0].front);
        return;
    }
    QCOMPARE(w.Caption(), QStringLiteral("New Deck"));
    QCOMPARE(CardCount, qint16(0));
    QCOMPARE(DeckFile, QString());
    QVERIFY(!DeckChanged && !DeckEdited && !DeckOnDisk);
    for (int row = 0; row < kDeckRows; ++row)
        QVERIFY2(Used[row] == 0, qPrintable(QStringLiteral("row %1").arg(row)));
    QCOMPARE(w.Tavlet1->CardText(), QString());
    QVERIFY(!w.Tavlet1->isCounterVisible());

    // A card of the new kind goes into a deck of its own, saved under a
    // name asked for; the old file keeps its cards.
    UnloadAboutBox();
    buildCard(w, kind, QStringLiteral("Fresh"));
    const QString fresh = env.path(QStringLiteral("fresh.qvr"));
    env.prompts.clear();
    buildertest::saveDeck(env, w, fresh);
    QCOMPARE(env.prompts.pending(), qsizetype(0));
    QCOMPARE(frontsOnDisk(fresh), QStringList{QStringLiteral("Fresh")});
    QCOMPARE(typesOnDisk(fresh), kind == StandardDeck ? QStringLiteral("E") : QStringLiteral("M"));
    QCOMPARE(buildertest::fieldOnDisk(buildertest::fileBytes(fresh), 0, CardRecord::ChoiceB),
             kind == StandardDeck ? QStringLiteral(" Standard") : QStringLiteral(" Extended"));
    QCOMPARE(frontsOnDisk(path), oldFronts);
}

void TestFileCommands::openOfAFileWithoutCardsDuringAMode_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::newRow("Quiz") << QByteArray("mnuQuiz");
    QTest::newRow("Test") << QByteArray("mnuTest");
}

// Open Existing Deck of a file that holds only its deck information, while
// the deck window is in Quiz or Test: the window shows that empty deck in
// Study, its menus at work.
void TestFileCommands::openOfAFileWithoutCardsDuringAMode()
{
    QFETCH(QByteArray, mode);
    UiEnvironment env;
    const QString empty = writeDeck(env.path(QStringLiteral("empty.qvr")), {});
    frmMain &w = startWith(env, standardCards(3));
    choose(&w, mode.constData());
    openAboutBox(w);

    env.prompts.answerFile(empty);
    choose(&mainWindow(), "mnuOPenExisting");
    QCOMPARE(env.prompts.calls().size(), qsizetype(1));
    QCOMPARE(CardCount, qint16(0));
    QCOMPARE(DeckMode, qint32(StudyMode));
    QCOMPARE(w.Caption(), QStringLiteral("empty  [STUDY]"));
    QCOMPARE(w.Tavlet1->CardText(), QString());
    QCOMPARE(w.Tavlet1->CardHeader(), QString());
    QVERIFY(!w.Tavlet1->isCounterVisible());
    QVERIFY(w.mnuStudy->isChecked() && !w.mnuQuiz->isChecked() && !w.mnuTest->isChecked());
    QVERIFY(!w.Command3[0]->isEnabled());
    QVERIFY(!w.cmdMove[0]->isEnabled() && !w.cmdMove[1]->isEnabled());

    // Its menus work: a card is built into it.
    UnloadAboutBox();
    QCOMPARE(mainWindow().mdiArea()->activeSubWindow(), w.subWindow());
    QVERIFY(w.mnuFile->menuAction()->isEnabled() && w.mnuUtility->menuAction()->isEnabled());
    buildCard(w, StandardDeck, QStringLiteral("First"));
    QCOMPARE(CardCount, qint16(1));
    QCOMPARE(w.Tavlet1->CardText(), QStringLiteral("First"));
    QCOMPARE(w.Tavlet1->counterText(), QStringLiteral("1 of 1"));
}

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
