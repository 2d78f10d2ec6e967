#pragma once

#include "singleform.h"

#include <QtGlobal>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace Pindra {
class Tavlet;
}

namespace quillo {

class AccessKeyLabel;

// The deck window: shows the open deck card by card on the card control
// and carries the controls of the Study, Quiz and Test modes and the menus
// of the deck commands. It exists once; instance() creates it (running its
// load handler) whenever it does not exist.
class frmMain : public MdiChildForm, public SingleForm<frmMain> {
    Q_OBJECT
    friend class SingleForm<frmMain>;

public:
    QList<QMenu *> menus() const override;

    // Controls.
    Pindra::Tavlet *Tavlet1 = nullptr;
    QWidget *Shape1 = nullptr;          // the card's shadow
    QLabel *Picture1 = nullptr;         // the answer panel
    AccessKeyLabel *Label2 = nullptr;   // the answer text on the panel
    QGroupBox *Frame1 = nullptr;        // credit buttons
    QPushButton *Command1[3] = {};      // 0 No, 1 Full, 2 Partial Credit
    QGroupBox *Frame2 = nullptr;        // answer options
    QRadioButton *Option1[4] = {};
    QGroupBox *Frame3 = nullptr;        // button bar
    QPushButton *cmdMove[2] = {};       // 0 "<<", 1 ">>"
    QPushButton *Command3[3] = {};      // 0 next question, 1 flip, 2 close

    // Menus.
    QMenu *mnuFile = nullptr;
    QAction *mnuNQL = nullptr;
    QAction *mnuOQL = nullptr;
    QAction *mnuDelete = nullptr;
    QAction *mnu4 = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuSaveAs = nullptr;
    QAction *mnuACTTD = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnu1 = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuMode = nullptr;
    QAction *mnuStudy = nullptr;
    QAction *mnuQuiz = nullptr;
    QAction *mnuTest = nullptr;
    QMenu *mnuUtility = nullptr;
    QAction *mnuGTP = nullptr;
    QAction *mnu2 = nullptr;
    QAction *mnuQLI = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpTopic = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *mnuSC = nullptr;

    // Display settings and layouts.
    void SetUpDeck();
    void HideAllFrames();
    void ConfigureStandardCard(qint32 xMode);
    void ConfigureExtendedCard(qint32 xMode);
    void ShowCardBack(bool xState);
    void OpDefaultForeColor();

    // Opening a deck, menu state and redisplay.
    bool CommandLineLoad(const QString &xThisFile);
    void ShowNewCard(qint32 Typecard);
    void SetModeMenu(qint32 Typecard);
    void ConfigModeMenu(bool zStudy, bool zQuiz, bool zTest);
    void ChkModeMenu(qint32 xMode);
    // Save follows DeckChanged, Save As the cards: enabled while the deck
    // has at least one. Run by the activation handler, so that what other
    // windows did to the deck shows when the window is active again.
    void ConfigSaveMenu();
    void AutoModeMenu();
    void AfterEditShow(qint32 Typecard);
    void Form_Activate() override;

    // The modes.
    void StdCardOp_Flip();
    void ExtCardOp_Flip();
    void StdCardOp_Scroll(qint16 xCurRec);
    void ExtCardOp_Scroll(qint16 xCurRec);
    void SelectCardOp_Mode(qint16 ThisRecord);
    void StudyModeScroll(qint16 Index);
    void QuizModeScroll();
    void QuizModeScroll_Ext();
    void QuizModeScroll_Std();
    void ClrAnsOptions();
    void FillChoices(qint16 xRec);
    void TestModeFlip();
    // A deck put on the window starts in Study: the mode and score, the
    // menus, the buttons and the card's rules and title line as Quiz and
    // Test leave them are set back.
    void startInStudy();

    // Commands.
    // Offers to save the deck's unsaved changes. False when the user chose
    // to save and the save failed: the command that asked must stop, the
    // deck and its changes kept. A declined file name is an answer (true).
    static bool ChkSave();
    void NewQuillo();
    void MenuOp(bool xState);
    // Empties the deck and the window (Clear without its save question).
    void clearDeck();

    // The text colour of a control (the answer options are marked blue).
    static QColor ForeColor(const QWidget *control);
    static void SetForeColor(QWidget *control, const QColor &color);

public slots:
    void mnuStudy_Click();
    void mnuQuiz_Click();
    void mnuTest_Click();
    void cmdMove_Click(int Index);
    void Command1_Click(int Index);
    void Command3_Click(int Index);
    void Option1_Click(int Index);

    void mnuNQL_Click();
    void mnuOQL_Click();
    void mnuDelete_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuExit_Click();
    void mnuGTP_Click();
    void mnuACTTD_Click();
    void mnuQLI_Click();
    void mnuPrint_Click();

    void mnuHelpTopic_Click();
    void mnuAbout_Click();
    void mnuSC_Click();

protected:
    void Form_Resize() override;
    void closeEvent(QCloseEvent *event) override;

private:
    frmMain();
    void buildControls();
    void buildMenus();
    void Form_Load();
    // The closing rules; false keeps the window open.
    bool Form_Unload();
    void UpdateMoveButtons();
    // Puts the deck just read from path on the window, in Study.
    void showLoadedDeck(const QString &path);
    // Shows card n's front (or question) on the card control.
    void showCard(int n);
    void showCounter();
    void setModeCaption(const char *tag);
};

// Put a new, opened or imported deck on the deck window, in Study.
void ShowStandardDeckWindow();
void ShowExtendedDeckWindow();
// The deck window in Study for a deck of the kind, with card 1 shown as
// after opening a deck file.
void ShowDeckOfKind(qint32 kind);
// Shows the window for the kind of deck that card 1's type names, with
// card 1 on it; nothing, and false, for a deck without cards.
bool ShowDeckOfCardOneType();
// An imported deck of the kind on the window, with card 1 and the count.
void ShowImportedDeck(qint32 kind);
// Card 1 on the card control; for kind 1 also its answer text.
void ShowFirstCard(qint32 kind);

} // namespace quillo
