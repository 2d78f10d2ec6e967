/*
 * A settings dialog for the colour and style of the two card kinds, the start-up screen switch and
 * the background picture. buildControls creates the controls and connects each one to its handler.
 * Form_Load fills the background list and sets every control from the program-wide settings with
 * Loading raised, so the handlers that fire then change nothing. After that, each handler writes
 * its setting straight into the program-wide value and turns Apply on. SaveProgramSettings writes
 * all six values to the settings store and turns Apply off; Close asks to save only while Apply is
 * on.
 */
#include "frmsetup.h"

#include "accesskeylabel.h"
#include "controlplacement.h"
#include "mdiform1.h"
#include "programstate.h"
#include "prompts.h"
#include "settings.h"
#include "windowroutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quillo {

namespace {

// Outer size of the dialog, twips.
constexpr int kHeight = 4350;
// Passed to HoldFormSize on every resize, height before width.
constexpr int kWidth = 6330;

// The option of the index given by a setting; none for a value the
// program never stores.
void chooseOption(QRadioButton *const (&options)[2], const QString &setting)
{
    // Only a value equal to 0 or 1 checks a button; for example "2" or "0.5" leaves both buttons
    // of the group unchecked.
    const double index = Val(setting);
    if (index == 0 || index == 1)
        options[int(index)]->setChecked(true);
}

} // namespace

FrmSetUp::FrmSetUp()
{
    setObjectName(QStringLiteral("FrmSetUp"));
    setWindowTitle(QStringLiteral("Set-Up"));
    buildControls();
}

void FrmSetUp::buildControls()
{
    // Positions are in twips relative to each control's parent; Frame1[0] holds every control
    // except the two buttons at the bottom.
    Frame1[0] = PlaceControl(new QGroupBox(this), IndexedName("Frame1", 0), 120, 120, 5895, 3135);
    Check1 = PlaceControl(new QCheckBox(QStringLiteral("Show start up screen"), Frame1[0]), QStringLiteral("Check1"), 240,
                          2760, 2415, 255);

    // The two card groups are laid out alike: colour options, then the
    // style options on a grey box.
    struct CardGroup {
        // Index into Frame1 for this group's frame.
        int frame;
        const char *caption;
        int left;
        int boxTop;
        // The member array this group's colour buttons are stored into; style does the same for
        // the style buttons.
        QRadioButton **colour;
        const char *colourName;
        QRadioButton **style;
        const char *styleName;
        // Index into Picture2 for this group's grey box.
        int box;
    };
    const CardGroup groups[] = {
        {2, "Main Card", 240, 1170, Option1, "Option1", Option2, "Option2", 0},
        {1, "Answer Card", 1965, 1185, Option3, "Option3", Option4, "Option4", 1},
    };
    for (const CardGroup &g : groups) {
        QGroupBox *frame = PlaceControl(new QGroupBox(QLatin1String(g.caption), Frame1[0]), IndexedName("Frame1", g.frame),
                                        g.left, 360, 1590, 2190);
        Frame1[g.frame] = frame;
        g.colour[0] = PlaceControl(new QRadioButton(QStringLiteral("White Card"), frame), IndexedName(g.colourName, 0), 240,
                                   360, 1215, 255);
        g.colour[1] = PlaceControl(new QRadioButton(QStringLiteral("Yellow Card"), frame), IndexedName(g.colourName, 1), 240,
                                   720, 1215, 255);
        QWidget *box = PlaceControl(new QWidget(frame), IndexedName("Picture2", g.box), 120, g.boxTop, 1335, 855);
        box->setAutoFillBackground(true);
        QPalette grey = box->palette();
        // A fixed grey, so the boxes look the same under any palette.
        grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        box->setPalette(grey);
        Picture2[g.box] = box;
        g.style[0] = PlaceControl(new QRadioButton(QStringLiteral("Flat"), box), IndexedName(g.styleName, 0), 120, 120, 1095,
                                  255);
        g.style[1] = PlaceControl(new QRadioButton(QStringLiteral("3D"), box), IndexedName(g.styleName, 1), 120, 480, 1095,
                                  255);
    }

    Label1 = PlaceControl(new AccessKeyLabel(QStringLiteral("Background"), Frame1[0]), QStringLiteral("Label1"), 3960, 240,
                          1695, 255);
    Combo1 = PlaceControl(new QComboBox(Frame1[0]), QStringLiteral("Combo1"), 3960, 465, 1770, 315);
    Combo1->setEditable(true);
    // Typed text is never added to the list as a new entry.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // The text is kept as typed. Qt's editable box would complete it from
    // the list as the user types and, when the typing ends (Tab, Enter,
    // leaving the box), choose the entry that matches it; only a choice
    // from the list is one here.
    Combo1->setCompleter(nullptr);
    disconnect(Combo1->lineEdit(), &QLineEdit::editingFinished, Combo1, nullptr);
    Combo1->setMaxVisibleItems(21);

    Picture1 = PlaceControl(new QFrame(Frame1[0]), QStringLiteral("Picture1"), 3960, 1200, 1725, 1695);
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setAutoFillBackground(true);
    // The application workspace colour, as the main window shows without
    // a background picture.
    QPalette workspace = Picture1->palette();
    workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
    Picture1->setPalette(workspace);
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture is stretched to the label's fixed size, so any backdrop is shown whole at that
    // size.
    Image1->setScaledContents(true);
    Image1->setGeometry(TwipsRect(345, 315, 975, 930).translated(Picture1->contentsRect().topLeft()));

    Command1[0] = PlaceControl(new QPushButton(QStringLiteral("&Close"), this), IndexedName("Command1", 0), 1639, 3360, 1215,
                               495);
    Command1[1] = PlaceControl(new QPushButton(QStringLiteral("&Apply"), this), IndexedName("Command1", 1), 3357, 3360, 1215,
                               495);

    // Also fires when Form_Load calls setChecked; Loading makes Check1_Click ignore that call.
    connect(Check1, &QCheckBox::stateChanged, this, &FrmSetUp::Check1_Click);
    for (int i = 0; i < 2; ++i) {
        // toggled fires for the button going off as well as the one going on. Only the one going
        // on calls the handler, so each change of choice gives one call, with the new index.
        connect(Option1[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option1_Click(i); });
        connect(Option2[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option2_Click(i); });
        connect(Option3[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option3_Click(i); });
        connect(Option4[i], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option4_Click(i); });
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    // A list entry chosen by the user; typing into the box is no choice.
    connect(Combo1, &QComboBox::activated, this, &FrmSetUp::Combo1_Click);

    SetTabOrder({Command1[0], Command1[1], Option1[0], Option1[1], Option2[0], Option2[1], Option3[0], Option3[1],
                 Option4[0], Option4[1], Combo1, Check1});
}

void FrmSetUp::Form_Load()
{
    Loading = true;
    // The combo starts empty, so the list becomes "<NONE>" followed by the main window's
    // background keys.
    FillBKGCombo();
    int chosen = 0;
    for (int i = 0; i < Combo1->count(); ++i) {
        // Items are trimmed before comparing, but BackDrop is not. With no match, for example a
        // name that is not in the list, index 0 "<NONE>" stays chosen.
        if (Combo1->itemText(i).trimmed() == BackDrop) {
            chosen = i;
            break;
        }
    }
    Combo1->setCurrentIndex(chosen);
    // Draws the preview. It turns Apply on regardless of Loading, so the next line turns it off
    // again.
    Combo1_Click();
    Command1[1]->setEnabled(false);
    Check1->setChecked(Val(ShowSplash) == 1);
    chooseOption(Option1, LargeCardColor);
    chooseOption(Option2, LargeCard3D);
    chooseOption(Option3, SmallCardColor);
    chooseOption(Option4, SmallCard3D);
    Loading = false;
    // Focus starts on Close.
    Command1[0]->setFocus();
}

void FrmSetUp::FillBKGCombo()
{
    Combo1->addItem(QStringLiteral("<NONE>"));
    Combo1->addItems(MDIForm1::instance().BKG().keys());
}

void FrmSetUp::Form_Resize()
{
    HoldFormSize(kHeight, kWidth, this);
}

void FrmSetUp::Check1_Click()
{
    if (Loading)
        return;
    // Stored as "1" or "0", which Form_Load reads back with Val.
    ShowSplash = Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    Command1[1]->setEnabled(true);
}

void FrmSetUp::optionClicked(QString &setting, int Index)
{
    if (Loading)
        return;
    // The index is stored as its decimal text. For example, choosing "Yellow Card" in the main
    // card group sets LargeCardColor to "1".
    setting = QString::number(Index);
    Command1[1]->setEnabled(true);
}

void FrmSetUp::Option1_Click(int Index)
{
    optionClicked(LargeCardColor, Index);
}

void FrmSetUp::Option2_Click(int Index)
{
    optionClicked(LargeCard3D, Index);
}

void FrmSetUp::Option3_Click(int Index)
{
    optionClicked(SmallCardColor, Index);
}

void FrmSetUp::Option4_Click(int Index)
{
    optionClicked(SmallCard3D, Index);
}

void FrmSetUp::Combo1_Click()
{
    const QString name = Combo1->currentText();
    // Text typed into the box is previewed as well as a list entry.
    Image1->setPixmap(GetBackdropPicture(name.trimmed(), 1));
    const QRect inner = Picture1->contentsRect();
    // Centres the label inside the box's border. For example, an inside 100 pixels wide and a
    // label 65 wide gives a left edge of inner.left() + 17 (integer division).
    Image1->move(inner.left() + (inner.width() - Image1->width()) / 2, inner.top() + (inner.height() - Image1->height()) / 2);
    // Apply turns on for any choice from the list, even the entry already shown.
    Command1[1]->setEnabled(true);
}

void FrmSetUp::Command1_Click(int Index)
{
    // Apply saves but leaves the dialog open.
    if (Index == 1) {
        SaveProgramSettings();
        return;
    }
    // An enabled Apply means unsaved changes. Answering No leaves those changes in the
    // program-wide settings without writing them to the store.
    if (Command1[1]->isEnabled()
        && MsgBox(QStringLiteral("Set-Up changes have been made, do you want to save them?"), vbYesNo | vbQuestion,
                  QStringLiteral("Set-Up Changes"))
               == vbYes)
        SaveProgramSettings();
    Unload();
}

void FrmSetUp::SaveProgramSettings()
{
    // Taken as shown in the box, typed text and spaces included; Form_Load matches it against
    // trimmed list entries.
    BackDrop = Combo1->currentText();
    Command1[1]->setEnabled(false);
    QString cause;
    // On failure, cause is filled with the text shown in the error box below.
    const bool saved = SaveSettings({{QStringLiteral("ShowSplash"), ShowSplash},
                                     {QStringLiteral("LargeCardColor"), LargeCardColor},
                                     {QStringLiteral("LargeCard3D"), LargeCard3D},
                                     {QStringLiteral("SmallCardColor"), SmallCardColor},
                                     {QStringLiteral("SmallCard3D"), SmallCard3D},
                                     {QStringLiteral("BackDrop"), BackDrop}},
                                    &cause);
    if (!saved) {
        // The changes are still unsaved: Apply stays on, and Close asks.
        Command1[1]->setEnabled(true);
        MsgBox(cause, vbOKOnly | vbCritical, QStringLiteral("Save settings"));
        return;
    }
    MsgBox(QStringLiteral("The current settings have been saved. Any background changes will take effect the next "
                          "time quillo is executed."),
           vbOKOnly, QStringLiteral("Save settings"));
}

} // namespace quillo
