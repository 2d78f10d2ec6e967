/*
 * Builds the deck window's controls and menus and holds the routines that set them up for a deck's
 * display settings and for the Study, Quiz and Test modes of standard and extended cards.
 * buildControls places every control in twips. The credit frame, the answer-option frame and the
 * answer panel share one spot under the card, so the mode routines choose which of them is
 * visible. The indexed button and option arrays all send clicks to one handler per array, together
 * with the index.
 */
#include "frmmain.h"

#include "accesskeylabel.h"
#include "controlplacement.h"
#include "deckstore.h"
#include "deckwindowlink.h"
#include "picturelist.h"
#include "programstate.h"
#include "twips.h"
#include "windowroutines.h"
#include "windowsfont.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace quillo {

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("New Deck"));
    setWindowIcon(ArtworkPicture(QStringLiteral(":/artwork/icons/frmMain"), "ico"));
    // The link is registered as the window is created, so the store's routines can reach this
    // window from here on.
    InstallDeckWindowLink();
    buildControls();
    buildMenus();
}

void frmMain::buildControls()
{
    // The shadow lies behind the card, so it is made first.
    Shape1 = PlaceControl(new QWidget(this), QStringLiteral("Shape1"), 210, 240, 6840, 3570);
    // The shadow is a plain widget that fills its background with the window palette's inactive
    // Dark colour.
    Shape1->setAutoFillBackground(true);
    QPalette shadow = Shape1->palette();
    shadow.setColor(QPalette::Window, palette().color(QPalette::Inactive, QPalette::Dark));
    Shape1->setPalette(shadow);

    // qobject_cast gives null when the created widget is not a Tavlet; Q_ASSERT checks that only
    // in debug builds.
    QWidget *card = Pindra::CreateControl(QStringLiteral("Pindra.Tavlet"), this);
    Tavlet1 = qobject_cast<Pindra::Tavlet *>(card);
    Q_ASSERT(Tavlet1);
    Tavlet1->setObjectName(QStringLiteral("Tavlet1"));
    // Only the position is set, so the card control keeps its own size.
    Tavlet1->move(TwipsToPixels(120), TwipsToPixels(120));

    Picture1 = PlaceControl(new QLabel(this), QStringLiteral("Picture1"), 120, 3855, 4950, 1740);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setPixmap(GetBackdropPicture(QStringLiteral("Yellow 3D"), 0));
    // Label2 is a child of the answer panel, so its position is relative to the panel and it hides
    // along with it.
    Label2 = PlaceControl(new AccessKeyLabel(QStringLiteral("LABEL2"), Picture1), QStringLiteral("Label2"), 120, 360, 4575, 255);
    Label2->setFont(WindowsFont(QStringLiteral("MS Sans Serif"), 9.75));

    Frame1 = PlaceControl(new QGroupBox(QStringLiteral("CREDIT"), this), QStringLiteral("Frame1"), 120, 3855, 4860, 1635);
    // Full Credit fills the top row, and Partial and No Credit share the second row; the array
    // index follows the header's 0 No, 1 Full, 2 Partial.
    Command1[1] = PlaceControl(new QPushButton(QStringLiteral("Full Credit"), Frame1), IndexedName("Command1", 1), 300, 420, 4335, 465);
    Command1[2] = PlaceControl(new QPushButton(QStringLiteral("Partial Credit"), Frame1), IndexedName("Command1", 2), 300, 870, 2730, 465);
    Command1[0] = PlaceControl(new QPushButton(QStringLiteral("No Credit"), Frame1), IndexedName("Command1", 0), 3015, 870, 1620, 465);

    Frame2 = PlaceControl(new QGroupBox(QStringLiteral("ANSWER"), this), QStringLiteral("Frame2"), 120, 3855, 4860, 1635);
    const int optionTops[4] = {360, 600, 870, 1140};
    for (int i = 0; i < 4; ++i)
        Option1[i] = PlaceControl(new QRadioButton(QStringLiteral("Option1"), Frame2), IndexedName("Option1", i), 150, optionTops[i], 4545, 255);

    Frame3 = PlaceControl(new QGroupBox(this), QStringLiteral("Frame3"), 5085, 3840, 1905, 1965);
    cmdMove[0] = PlaceControl(new QPushButton(QStringLiteral("<<"), Frame3), IndexedName("cmdMove", 0), 135, 240, 780, 390);
    cmdMove[1] = PlaceControl(new QPushButton(QStringLiteral(">>"), Frame3), IndexedName("cmdMove", 1), 975, 240, 780, 390);
    // The next-question button starts with no caption and disabled.
    Command3[0] = PlaceControl(new QPushButton(QString(), Frame3), IndexedName("Command3", 0), 135, 720, 1620, 375);
    Command3[0]->setEnabled(false);
    Command3[1] = PlaceControl(new QPushButton(QStringLiteral("&Show Answer"), Frame3), IndexedName("Command3", 1), 135, 1080, 1620, 375);
    Command3[2] = PlaceControl(new QPushButton(QStringLiteral("&Close Deck"), Frame3), IndexedName("Command3", 2), 135, 1440, 1620, 375);

    for (int i = 0; i < 3; ++i) {
        // Each lambda captures its own index, so one handler serves the whole array, for example
        // clicking Command3[2] calls Command3_Click(2).
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        connect(Command3[i], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(cmdMove[i], &QPushButton::clicked, this, [this, i] { cmdMove_Click(i); });
    // Only a click raises the answer event; clearing an option does not.
    for (int i = 0; i < 4; ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });

    // Each neighbouring pair is linked, so these 18 widgets give 17 setTabOrder calls, and Tab
    // moves along the list in this order.
    SetTabOrder({Frame1, Command1[2], Command1[1], Command1[0], Frame2, Frame3, cmdMove[0], cmdMove[1], Picture1, Label2,
                 Tavlet1, Command3[1], Command3[0], Command3[2], Option1[3], Option1[2], Option1[1], Option1[0]});
}

void frmMain::buildMenus()
{
    // The name goes on both the menu and its menu action, so either can be found by object name.
    auto menu = [this](const char *name, const QString &caption) {
        auto *m = new QMenu(caption, this);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [this](QMenu *m, const char *name, const QString &caption, void (frmMain::*slot)() = nullptr) {
        // The caption "-" makes a separator. It is still named and returned, and it gets no slot
        // because none is passed.
        QAction *a = caption == QLatin1String("-") ? m->addSeparator() : m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };

    mnuFile = menu("mnuFile", QStringLiteral("&File"));
    mnuNQL = item(mnuFile, "mnuNQL", QStringLiteral("&Clear Quillo"), &frmMain::mnuNQL_Click);
    mnuOQL = item(mnuFile, "mnuOQL", QStringLiteral("&Open Quillo"), &frmMain::mnuOQL_Click);
    mnuDelete = item(mnuFile, "mnuDelete", QStringLiteral("&Delete Card"), &frmMain::mnuDelete_Click);
    mnu4 = item(mnuFile, "mnu4", QStringLiteral("-"));
    mnuSave = item(mnuFile, "mnuSave", QStringLiteral("&Save"), &frmMain::mnuSave_Click);
    // Save starts disabled; ConfigSaveMenu turns it on and off later.
    mnuSave->setEnabled(false);
    mnuSaveAs = item(mnuFile, "mnuSaveAs", QStringLiteral("Save &As"), &frmMain::mnuSaveAs_Click);
    mnuACTTD = item(mnuFile, "mnuACTTD", QStringLiteral("&Create/Edit Card"), &frmMain::mnuACTTD_Click);
    mnuPrint = item(mnuFile, "mnuPrint", QStringLiteral("Print Deck"), &frmMain::mnuPrint_Click);
    mnu1 = item(mnuFile, "mnu1", QStringLiteral("-"));
    mnuExit = item(mnuFile, "mnuExit", QStringLiteral("&Close Quillo"), &frmMain::mnuExit_Click);

    mnuMode = menu("mnuMode", QStringLiteral("Mode"));
    mnuStudy = item(mnuMode, "mnuStudy", QStringLiteral("&Study"), &frmMain::mnuStudy_Click);
    mnuQuiz = item(mnuMode, "mnuQuiz", QStringLiteral("&Quiz"), &frmMain::mnuQuiz_Click);
    mnuTest = item(mnuMode, "mnuTest", QStringLiteral("&Test"), &frmMain::mnuTest_Click);
    for (QAction *a : {mnuStudy, mnuQuiz, mnuTest})
        a->setCheckable(true);

    mnuUtility = menu("mnuUtility", QStringLiteral("&Utility"));
    mnuGTP = item(mnuUtility, "mnuGTP", QStringLiteral("<Go To Card >"), &frmMain::mnuGTP_Click);
    mnu2 = item(mnuUtility, "mnu2", QStringLiteral("-"));
    mnuQLI = item(mnuUtility, "mnuQLI", QStringLiteral("Quillo Information"), &frmMain::mnuQLI_Click);

    mnuHelp = menu("mnuHelp", QStringLiteral("&Help"));
    mnuHelpTopic = item(mnuHelp, "mnuHelpTopic", QStringLiteral("&Quillo Help Topics"), &frmMain::mnuHelpTopic_Click);
    mnuAbout = item(mnuHelp, "mnuAbout", QStringLiteral("&About"), &frmMain::mnuAbout_Click);
    mnuSC = item(mnuHelp, "mnuSC", QStringLiteral("Separating the cards"), &frmMain::mnuSC_Click);
}

QList<QMenu *> frmMain::menus() const
{
    // The menus come back in menu-bar order: File, Mode, Utility, Help.
    return {mnuFile, mnuMode, mnuUtility, mnuHelp};
}

void frmMain::SetUpDeck()
{
    // The settings are read through Val and count as on only when equal to 1, so "1" shows the
    // shadow and any other value hides it.
    Shape1->setVisible(Val(LargeCard3D) == 1);
    Tavlet1->setCardColor(Val(LargeCardColor) == 1 ? QStringLiteral("A") : QStringLiteral("Q"));
    const bool raised = Val(SmallCard3D) == 1;
    QString face;
    // Only "0" and "1" choose a face, for example "1" with SmallCard3D 0 gives "Yellow Flat". Any
    // other value leaves face empty and the panel's picture unchanged.
    if (SmallCardColor == QLatin1String("0"))
        face = raised ? QStringLiteral("White 3D") : QStringLiteral("White Flat");
    else if (SmallCardColor == QLatin1String("1"))
        face = raised ? QStringLiteral("Yellow 3D") : QStringLiteral("Yellow Flat");
    if (!face.isEmpty())
        Picture1->setPixmap(GetBackdropPicture(face, 0));
}

void frmMain::HideAllFrames()
{
    // The button bar Frame3 is left visible.
    Frame1->hide();
    Frame2->hide();
    Picture1->hide();
}

void frmMain::ConfigureStandardCard(qint32 xMode)
{
    // In Test, Frame1 is shown without hiding the other two first. The flip button's enabled state
    // after the switch is set for every mode, including unknown ones.
    switch (xMode) {
    case StudyMode:
        HideAllFrames();
        Command3[1]->setText(QStringLiteral("&Show Back"));
        break;
    case QuizMode:
        HideAllFrames();
        Command3[1]->setText(QStringLiteral("&Show Back"));
        cmdMove[0]->setEnabled(false);
        // Quiz puts card 1's front text on the card through EscapeAmpersands, then shows the
        // card's ruled lines.
        Tavlet1->setCardText(EscapeAmpersands(Deck[1][colFrontText]));
        ShowCardBack(false);
        break;
    case TestMode:
        Frame1->show();
        break;
    default:
        break;
    }
    Command3[1]->setEnabled(CardOneHasText());
}

void frmMain::ConfigureExtendedCard(qint32 xMode)
{
    // Everything is hidden first, so an unknown mode leaves all three hidden and changes no
    // buttons.
    HideAllFrames();
    switch (xMode) {
    case StudyMode:
        Picture1->show();
        Command3[1]->setEnabled(false);
        Command3[1]->setText(QStringLiteral("&Hide Answer"));
        cmdMove[0]->setEnabled(true);
        cmdMove[1]->setEnabled(true);
        break;
    case QuizMode:
        Picture1->hide();
        Command3[1]->setText(QStringLiteral("&Show Answer"));
        Command3[1]->setEnabled(true);
        cmdMove[0]->setEnabled(true);
        cmdMove[1]->setEnabled(true);
        break;
    case TestMode:
        Frame2->show();
        Command3[1]->setEnabled(false);
        cmdMove[0]->setEnabled(false);
        cmdMove[1]->setEnabled(false);
        break;
    default:
        break;
    }
}

void frmMain::ShowCardBack(bool xState)
{
    // true hides both the blue and the red lines (the card's back); false shows them (the front).
    Tavlet1->setShowBlueLines(!xState);
    Tavlet1->setShowRedLine(!xState);
}

void frmMain::UpdateMoveButtons()
{
    // With CardCount 5, card 1 disables "<<" only, card 5 disables ">>" only, and a single-card
    // deck disables both. An empty deck disables both through DisableButtons.
    if (CardCount != 0) {
        cmdMove[0]->setEnabled(CurrentCardNo != 1);
        cmdMove[1]->setEnabled(CurrentCardNo != CardCount);
    } else {
        DisableButtons(cmdMove[0], cmdMove[1]);
    }
}

QColor frmMain::ForeColor(const QWidget *control)
{
    // Only WindowText is read; SetForeColor writes that role along with the others.
    return control->palette().color(QPalette::WindowText);
}

void frmMain::SetForeColor(QWidget *control, const QColor &color)
{
    QPalette p = control->palette();
    // All three roles are set so the colour shows however the control's style paints its text.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, color);
    control->setPalette(p);
}

void frmMain::OpDefaultForeColor()
{
    // All four answer options are set back to black.
    for (QRadioButton *option : Option1)
        SetForeColor(option, Qt::black);
}

void frmMain::Form_Resize()
{
    // Each resize is passed to HoldFormSize with fixed values.
    HoldFormSize(6315, 7230, this);
}

} // namespace quillo
