// Loading the deck window, opening the command-line deck, menu state and
// the redisplay after editing.
#include "frmmain.h"

#include "accesskeylabel.h"
#include "deckfile.h"
#include "deckstore.h"
#include "programstate.h"
#include "splash.h"
#include "windowroutines.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace quillo {

// Opens the deck named on the command line if there is one. When there is none, or that load
// fails, it sets up an empty deck instead. The command-line name is cleared at the end, so it is
// used only once.
void frmMain::Form_Load()
{
    bool opened = false;
    if (!CommandLineFile.isEmpty()) {
        // A box about the file must not stand behind the start-up screen.
        CloseSplash();
        // The long form of the path becomes the deck's file name; it is cleared again when loading
        // fails, so that no file is attached to the empty deck.
        DeckFile = GetLongPath(CommandLineFile);
        opened = CommandLineLoad(DeckFile);
        if (opened)
            LoadedFromCommandLine = true;
        else
            DeckFile.clear();
    }
    if (!opened) {
        SetUpDeck();
        Tavlet1->setCardText(QString());
        Label2->setText(QString());
        // The empty window hides Frame1 after moving it to Frame2's position.
        Frame1->move(Frame2->pos());
        Frame1->hide();
        MenuOp(false);
    }
    // Called again on every path, which covers a start without a command-line file.
    CloseSplash();
    ConfigSaveMenu();
    CommandLineFile.clear();
}

bool frmMain::CommandLineLoad(const QString &xThisFile)
{
    // A path that names no file, or a file that is not a deck file, is
    // refused by the reader with its own message.
    if (!LoadDeckFile(xThisFile))
        return false;
    showLoadedDeck(xThisFile);
    return true;
}

// Shared by command-line loading and Open. It shows card 1 in the kind of window that card 1's
// type calls for, then puts the deck in Study mode with a "[STUDY]" caption. The flags are cleared
// before ConfigSaveMenu, so Save starts disabled.
void frmMain::showLoadedDeck(const QString &path)
{
    Tavlet1->setCurrentCard(QStringLiteral("1"));
    CurrentCardNo = 1;
    ShowDeckOfCardOneType();
    Tavlet1->setMaxCards(QString::number(CardCount));
    UpdateMoveButtons();
    setCaption(DeckCaption(path, QStringLiteral("[STUDY]")));
    DeckChanged = false;
    DeckEdited = false;
    ConfigSaveMenu();
    AutoModeMenu();
    AfterEditShow(DeckType);
    DeckMode = StudyMode;
    Score = 0;
    Tavlet1->setShowBlueLines(true);
    Tavlet1->setShowRedLine(true);
    // New is enabled only when card one has text.
    mnuNQL->setEnabled(CardOneHasText());
}

// Values other than StandardDeck and ExtendedDeck change nothing.
void frmMain::ShowNewCard(qint32 Typecard)
{
    if (Typecard == StandardDeck) {
        ConfigureStandardCard(StudyMode);
        SetModeMenu(StandardDeck);
    } else if (Typecard == ExtendedDeck) {
        ConfigureExtendedCard(StudyMode);
        SetModeMenu(ExtendedDeck);
    }
}

// The deck kind is ignored; all three modes are shown for either kind.
void frmMain::SetModeMenu(qint32)
{
    ConfigModeMenu(true, true, true);
}

void frmMain::ConfigModeMenu(bool zStudy, bool zQuiz, bool zTest)
{
    mnuStudy->setVisible(zStudy);
    mnuQuiz->setVisible(zQuiz);
    mnuTest->setVisible(zTest);
}

// Exactly one item ends up checked for a known mode; any other value leaves all three unchecked.
void frmMain::ChkModeMenu(qint32 xMode)
{
    mnuQuiz->setChecked(false);
    mnuStudy->setChecked(false);
    mnuTest->setChecked(false);
    if (xMode == StudyMode)
        mnuStudy->setChecked(true);
    else if (xMode == QuizMode)
        mnuQuiz->setChecked(true);
    else if (xMode == TestMode)
        mnuTest->setChecked(true);
}

// Save follows unsaved changes; Save As needs at least one card.
void frmMain::ConfigSaveMenu()
{
    mnuSave->setEnabled(DeckChanged);
    mnuSaveAs->setEnabled(CardCount >= 1);
}

// Card 1's type decides the kind: a question type means extended and "E" means standard. Anything
// else returns early and leaves the Mode menu and Go To Card as they were.
void frmMain::AutoModeMenu()
{
    const Cell &type = Deck[1][colCardType];
    if (IsQuestionType(type))
        SetModeMenu(ExtendedDeck);
    else if (type == QStringLiteral("E"))
        SetModeMenu(StandardDeck);
    else
        return;
    mnuMode->menuAction()->setEnabled(true);
    mnuGTP->setEnabled(true);
}

// For a standard deck the flip button's caption tells which face is up. "&Show Front" means the
// back is showing, so the back text is shown; "&Show Back" shows the front; any other caption
// leaves the card text alone.
void frmMain::AfterEditShow(qint32 Typecard)
{
    const int n = CurrentCardNo;
    if (Typecard == StandardDeck) {
        if (Command3[1]->text() == QLatin1String("&Show Front"))
            Tavlet1->setCardText(EscapeAmpersands(DeckCell(n, colBackText)));
        else if (Command3[1]->text() == QLatin1String("&Show Back"))
            Tavlet1->setCardText(EscapeAmpersands(DeckCell(n, colFrontText)));
    } else if (Typecard == ExtendedDeck) {
        Tavlet1->setCardText(EscapeAmpersands(DeckCell(n, colFrontText)));
        Label2->setText(EscapeAmpersands(GetAnswerText(DeckCell(n, colAnswerLetter), n)));
    }
    Tavlet1->setCurrentCard(QString::number(n));
    Tavlet1->setMaxCards(QString::number(CardCount));
    if (CardCount > 0) {
        MenuOp(true);
        // After an edit, Save is enabled even when DeckChanged is false.
        if (DeckEdited)
            mnuSave->setEnabled(true);
    } else {
        MenuOp(false);
    }
}

// Runs when the window becomes active again, for instance after a builder window unloads. It
// redisplays the current card and refreshes the menus from the current deck.
void frmMain::Form_Activate()
{
    AfterEditShow(DeckType);
    ConfigSaveMenu();
    UpdateMoveButtons();
    mnuMode->menuAction()->setEnabled(CardOneHasText());
    mnuNQL->setEnabled(CardOneHasText());
    mnuPrint->setEnabled(CardCount > 0);
}

namespace {

// Sets up the mode menu for kind and shows the window centred. It then records the deck type, puts
// the flip button's caption at the starting face, and enters Study mode.
void showDeckWindow(qint32 kind, const QString &flipCaption)
{
    frmMain &window = frmMain::instance();
    window.ShowNewCard(kind);
    ShowFormCentered(&window, 6000, 7320);
    DeckType = kind;
    window.Command3[1]->setText(flipCaption);
    window.startInStudy();
}

} // namespace

void ShowStandardDeckWindow()
{
    showDeckWindow(StandardDeck, QStringLiteral("&Show Back"));
}

void ShowExtendedDeckWindow()
{
    showDeckWindow(ExtendedDeck, QStringLiteral("&Show Answer"));
}

void ShowDeckOfKind(qint32 kind)
{
    if (kind == ExtendedDeck) {
        ShowExtendedDeckWindow();
        ShowFirstCard(ExtendedDeck);
        // For an extended deck the caption is then replaced by "&Hide Answer", overriding the
        // "&Show Answer" that ShowExtendedDeckWindow set.
        frmMain::instance().Command3[1]->setText(QStringLiteral("&Hide Answer"));
    } else {
        ShowStandardDeckWindow();
        ShowFirstCard(StandardDeck);
    }
}

// Returns false, and shows nothing, when card 1's type is neither a question type nor "E".
bool ShowDeckOfCardOneType()
{
    const Cell &type = Deck[1][colCardType];
    if (IsQuestionType(type))
        ShowDeckOfKind(ExtendedDeck);
    else if (type == QStringLiteral("E"))
        ShowDeckOfKind(StandardDeck);
    else
        return false;
    return true;
}

void ShowImportedDeck(qint32 kind)
{
    ShowDeckOfKind(kind);
    frmMain &window = frmMain::instance();
    window.Tavlet1->setMaxCards(QString::number(CardCount));
    SetMoveButtons(&window);
    // The "New Deck" caption makes mnuSave_Click treat an imported deck as unnamed once it has
    // been edited.
    window.setCaption(QStringLiteral("New Deck"));
    window.ConfigSaveMenu();
    SetGoToCardMenu();
}

void ShowFirstCard(qint32 kind)
{
    // Only the two deck kinds show a card; the answer label is filled only for an extended deck.
    if (kind != StandardDeck && kind != ExtendedDeck)
        return;
    frmMain &window = frmMain::instance();
    window.Tavlet1->setCardText(EscapeAmpersands(Deck[1][colFrontText]));
    if (kind == ExtendedDeck)
        window.Label2->setText(EscapeAmpersands(GetAnswerText(Deck[1][colAnswerLetter], CurrentCardNo)));
}

} // namespace quillo
