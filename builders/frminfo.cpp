/*
 * The deck information window: read-only labels for the date created and deck kind, a card count,
 * and editable boxes for title, author and description. Form_Load fills these from
 * DeckInfoOpeningFields with Loading set, so the Change signals raised by setText are ignored
 * until Form_Activate clears the flag. After that, any edit marks the deck changed and enables
 * Save. Save calls StoreDeckHeader. Close asks before leaving unsaved edits, and the close event
 * forgets the instance and gives the deck window back.
 */
#include "frminfo.h"

#include "accesskeylabel.h"
#include "builderroutines.h"
#include "controlplacement.h"
#include "deckstore.h"
#include "frmmain.h"
#include "picturelist.h"
#include "prompts.h"
#include "textbox.h"
#include "windowroutines.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace quillo {

namespace {

// What the user can type into the title, created by and description.
constexpr int kTypingLimits[3] = {75, 75, 400};

} // namespace

frmInfo::frmInfo()
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Quillo Information"));
    setWindowIcon(ArtworkPicture(QStringLiteral(":/artwork/icons/frmInfo"), "ico"));
    buildControls();
}

void frmInfo::buildControls()
{
    // Positions and sizes are in twips, as with every control PlaceControl places here.
    Image1 = PlaceControl(new QLabel(this), QStringLiteral("Image1"), 240, 120, 480, 480);
    Image1->setPixmap(ArtworkPicture(QStringLiteral(":/artwork/icons/frmInfo"), "ico"));
    Label1[3] = PlaceControl(new AccessKeyLabel(QStringLiteral("Date Created:"), this), IndexedName("Label1", 3), 1080, 240,
                             1095, 255);
    Label2[0] = PlaceControl(new AccessKeyLabel(this), IndexedName("Label2", 0), 2280, 240, 975, 255);
    Label1[4] = PlaceControl(new AccessKeyLabel(QStringLiteral("Deck Type:"), this), IndexedName("Label1", 4), 3840, 240,
                             975, 255);
    Label2[1] = PlaceControl(new AccessKeyLabel(this), IndexedName("Label2", 1), 4800, 240, 1095, 255);
    // Both value labels get a plain one-pixel box and centred text, unlike the caption labels.
    for (AccessKeyLabel *value : Label2) {
        value->setFrameStyle(QFrame::Box | QFrame::Plain);
        value->setLineWidth(1);
        value->setAlignment(Qt::AlignCenter);
    }
    Label1[0] = PlaceControl(new AccessKeyLabel(QStringLiteral("Title"), this), IndexedName("Label1", 0), 240, 840, 1575, 255);
    Label3 = PlaceControl(new AccessKeyLabel(this), QStringLiteral("Label3"), 3480, 840, 2295, 255);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignTop);
    frmMain::SetForeColor(Label3, QColor(0, 0, 255));
    Text1[0] = PlaceControl(new TextBox(this), IndexedName("Text1", 0), 240, 1080, 5655, 285);
    Label1[1] = PlaceControl(new AccessKeyLabel(QStringLiteral("Created By"), this), IndexedName("Label1", 1), 240, 1440,
                             1575, 255);
    Text1[1] = PlaceControl(new TextBox(this), IndexedName("Text1", 1), 240, 1680, 5655, 285);
    Label1[2] = PlaceControl(new AccessKeyLabel(QStringLiteral("Description"), this), IndexedName("Label1", 2), 240, 2040,
                             1575, 255);
    Text1_2 = PlaceControl(new MultiLineTextBox(MultiLineTextBox::NoScrollBars, this), IndexedName("Text1", 2), 240, 2280,
                           5655, 1005);
    Command1[0] = PlaceControl(new QPushButton(QStringLiteral("&Close"), this), IndexedName("Command1", 0), 1568, 3480,
                               1215, 495);
    Command1[1] = PlaceControl(new QPushButton(QStringLiteral("&Save"), this), IndexedName("Command1", 1), 3360, 3480, 1215,
                               495);
    // Save stays disabled until an edit made after activation.
    Command1[1]->setEnabled(false);

    for (int i = 0; i < 2; ++i) {
        connect(Text1[i], &TextBox::Change, this, [this, i] { Text1_Change(i); });
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    // The description box reports as index 2 to the same handler as the two single-line boxes.
    connect(Text1_2, &MultiLineTextBox::Change, this, [this] { Text1_Change(2); });
    // The typing limits count what the deck keeps of a text: the blank the
    // window shows before a stored text is not kept.
    for (int i = 0; i < 2; ++i) {
        Text1[i]->setTypingLimit(kTypingLimits[i]);
        Text1[i]->setBlankInFrontFree(true);
    }
    Text1_2->setTypingLimit(kTypingLimits[2]);
    Text1_2->setBlankInFrontFree(true);

    SetTabOrder({Text1[0], Text1[1], Text1_2, Command1[0], Command1[1]});
}

void frmInfo::Form_Load()
{
    // Loading must be set before any setText below. It is cleared in Form_Activate, not at the end
    // of the load.
    Loading = true;
    const DeckInfoFields f = DeckInfoOpeningFields();
    // These labels receive escaped text, and Fields() later reads them back through shownText().
    Label2[0]->setText(EscapeAmpersands(f.date));
    Label2[1]->setText(EscapeAmpersands(f.typeText));
    // The count is taken from CardCount at load and is not refreshed while the window stays open.
    Label3->setText(QStringLiteral("Number of cards: ") + ValueOrDefault(QString::number(CardCount), QString()));
    Text1[0]->setText(f.title);
    Text1[1]->setText(f.author);
    Text1_2->setText(f.description);
}

void frmInfo::Form_Activate()
{
    Loading = false;
}

DeckInfoFields frmInfo::Fields() const
{
    DeckInfoFields f;
    // The labels are read as shown, while the boxes give their text directly.
    f.date = Label2[0]->shownText();
    f.typeText = Label2[1]->shownText();
    f.title = Text1[0]->text();
    f.author = Text1[1]->text();
    f.description = Text1_2->text();
    return f;
}

void frmInfo::Text1_Change(int)
{
    // Changes fired while loading are not user edits.
    if (Loading)
        return;
    DeckChanged = true;
    Command1[1]->setEnabled(true);
}

void frmInfo::Command1_Click(int Index)
{
    if (Index == 1) {
        // Save stores the header and disables itself until the next edit.
        StoreDeckHeader();
        Command1[1]->setEnabled(false);
        return;
    }
    // With unsaved edits, Close asks first. Yes keeps the window open so the user can save; No
    // closes and drops the edits.
    if (Command1[1]->isEnabled()
        && MsgBox(QStringLiteral("The information in this form has changed, do you want")
                      + QStringLiteral(" to return to the form and save it"),
                  vbYesNo, QStringLiteral("Deck Information"))
               == vbYes)
        return;
    Unload();
}

void frmInfo::closeEvent(QCloseEvent *event)
{
    // The close box runs the same unload steps: forget the instance, then restore the deck window.
    Form_Unload();
    event->accept();
}

void frmInfo::Form_Unload()
{
    forgetInstance();
    ReturnToDeckWindow();
}

} // namespace quillo
