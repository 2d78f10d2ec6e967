/*
 * A modal, step-by-step guide of six folding instructions. ShowModal creates the dialog over the
 * main window, and the constructor builds the controls and loads step 1. The two arrow buttons
 * move CurrentStep down or up. GetImage then shows that step's picture from ImageList1 and its
 * text from StepText, and ConfigButs disables whichever arrow would leave the range 1 to 6. A
 * file-level pointer follows the window from construction to destruction, and Escape is swallowed
 * so it does not close the dialog.
 */
#include "frminstruct.h"

#include "accesskeylabel.h"
#include "controlplacement.h"
#include "mdiform1.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace quillo {

namespace {

// Set by the constructor and cleared by the destructor only while it still points at the window
// being destroyed, so openWindow reports the latest window for as long as it lives.
frmInstruct *s_open = nullptr;

// Keys "1" to "6" are the strings GetImage builds with QString::number from the step number.
const QList<PictureList::Entry> kSteps = {
    {QStringLiteral("1"), "jpeg"}, {QStringLiteral("2"), "jpeg"}, {QStringLiteral("3"), "jpeg"},
    {QStringLiteral("4"), "jpeg"}, {QStringLiteral("5"), "jpeg"}, {QStringLiteral("6"), "jpeg"},
};

// Client area, twips.
constexpr int kClientWidth = 4785;
constexpr int kClientHeight = 4920;

} // namespace

// Returns right after show(). The window deletes itself when closed (WA_DeleteOnClose), so the
// returned pointer must not be kept past closing; ApplicationModal blocks input to the program's
// other windows meanwhile.
frmInstruct *frmInstruct::ShowModal()
{
    auto *window = new frmInstruct(&MDIForm1::instance());
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
}

frmInstruct *frmInstruct::openWindow()
{
    return s_open;
}

frmInstruct::frmInstruct(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
    , ImageList1(QStringLiteral(":/artwork/instruct"), kSteps)
{
    s_open = this;
    setObjectName(QStringLiteral("frmInstruct"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Separating The Cards"));
    setWindowIcon(ArtworkPicture(QStringLiteral(":/artwork/icons/frmInstruct"), "ico"));
    // Fixed size, so the user cannot resize the dialog.
    setFixedSize(TwipsToPixels(kClientWidth), TwipsToPixels(kClientHeight));
    // Must come before Form_Load, whose ConfigButs and GetImage use the buttons and labels created
    // here.
    buildControls();
    Form_Load();
}

frmInstruct::~frmInstruct()
{
    if (s_open == this)
        s_open = nullptr;
}

void frmInstruct::buildControls()
{
    Picture1 = PlaceControl(new QFrame(this), QStringLiteral("Picture1"), 120, 120, 4575, 4095);
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setAutoFillBackground(true);
    QPalette window = Picture1->palette();
    window.setColor(QPalette::Window, window.color(QPalette::Base));
    Picture1->setPalette(window);
    // Positions inside the box count from within its border; the box clips
    // the picture, which is larger than the box, to the inside of its
    // border.
    const QPoint inner = Picture1->contentsRect().topLeft();
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(TwipsRect(720, 600, 5400, 5400).translated(inner));
    // The mask is the box's inside, expressed in Image1's own coordinates by shifting it back by
    // Image1's position, so the part of the picture under or past the sunken border stays hidden.
    Image1->setMask(QRegion(Picture1->contentsRect().translated(-Image1->pos())));
    Label1 = new AccessKeyLabel(QStringLiteral("Label1"), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Created after Image1, so as a later sibling it is drawn on top of the picture.
    Label1->setGeometry(TwipsRect(120, 3240, 4335, 735).translated(inner));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Command1[0] = PlaceControl(new QPushButton(QStringLiteral("<<"), this), IndexedName("Command1", 0), 120, 4320, 1455, 495);
    Command1[1] = PlaceControl(new QPushButton(QStringLiteral(">>"), this), IndexedName("Command1", 1), 1680, 4320, 1455, 495);
    Command2 = PlaceControl(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("Command2"), 3240, 4320, 1455, 495);
    // Each lambda captures its index, so both arrows share Command1_Click: 0 steps back, 1 steps
    // forward.
    for (int i = 0; i < 2; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    connect(Command2, &QPushButton::clicked, this, &frmInstruct::Command2_Click);
}

void frmInstruct::Form_Load()
{
    // Every window opens at step 1, whatever step an earlier window reached.
    CurrentStep = 1;
    ConfigButs();
    BuildStr();
    GetImage(CurrentStep);
}

void frmInstruct::ConfigButs()
{
    // At step 1 only ">>" is enabled; at step 6 only "<<" is. This is what keeps CurrentStep
    // within 1 to 6.
    Command1[0]->setEnabled(CurrentStep > 1);
    Command1[1]->setEnabled(CurrentStep < 6);
}

void frmInstruct::BuildStr()
{
    // Index 0 stays empty so that each index equals its step number.
    StepText[1] = QStringLiteral("1. This is a completed card sheet printed from Quillo 1.0. You will now begin folding and "
                                 "separating this sheet into individual cards.");
    StepText[2] = QStringLiteral("2. Fold the sheet in half, ensuring that the ends are aligned.");
    StepText[3] = QStringLiteral("3. Begin folding the sheet into quarter sections. Fold one side of the sheet back toward "
                                 "the center fold, ensuring good alignment.");
    StepText[4] = QStringLiteral("4. Flip the sheet over and fold the other side back to the center. Align it to the "
                                 "previous center fold.");
    StepText[5] = QStringLiteral("5. Tear the sheet into 4 strips containing 2 cards each. ");
    StepText[6] = QStringLiteral("6. Fold each of these strips in half. Ensure to align the edges carefully. Tear each of "
                                 "these strips in half to complete your card set.");
}

void frmInstruct::GetImage(int n)
{
    // For example, step 3 looks up key "3" and shows StepText[3].
    Image1->setPixmap(ImageList1.picture(QString::number(n)));
    Label1->setText(StepText[n]);
}

void frmInstruct::Command1_Click(int Index)
{
    // No range check here; the disabled arrow at each end keeps the step within 1 to 6.
    if (Index == 0)
        --CurrentStep;
    else
        ++CurrentStep;
    GetImage(CurrentStep);
    ConfigButs();
}

void frmInstruct::keyPressEvent(QKeyEvent *event)
{
    // Accepting the Cancel key (Escape) and returning stops QDialog from rejecting, and so
    // closing, the dialog.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmInstruct::Command2_Click()
{
    // With WA_DeleteOnClose this deletes the window, and its destructor clears s_open.
    close();
}

} // namespace quillo
