/*
 * Builds and runs the Print Cards window: it lays out the controls, fills the checked list from
 * the open deck, and keeps the count label, the Select All caption, the Print button and the flip
 * picture in step with the checks and the two options. CheckListView turns mouse and key releases
 * into Click and KeyUp, whose slots refresh the back-text box, the caption and the Print button.
 * The three Command1 buttons go through Command1_Click to select or deselect all rows, to
 * PrintRun, or to Unload. Form_Load hides the deck window and disables the File menu, and
 * Form_Unload gives both back. When PrintAvailable is false, FlatPrintOnly locks the flat-sheet
 * option on.
 */
#include "printcard.h"

#include "accesskeylabel.h"
#include "cardsheets.h"
#include "controlplacement.h"
#include "deckstore.h"
#include "frmmain.h"
#include "mdiform1.h"
#include "programstate.h"
#include "textbox.h"
#include "windowroutines.h"
#include "windowsfont.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>

namespace quillo {

namespace {

const QString kSelectAll = QStringLiteral("Select All");
const QString kDeselectAll = QStringLiteral("Deselect All");
const QString kSelectedForPrint = QStringLiteral("Number of cards selected for print: ");

// Built anew on each call; Label2 and both check boxes use it.
QFont boldFont()
{
    QFont font = WindowsFont(QStringLiteral("MS Sans Serif"), 8.25);
    font.setBold(true);
    return font;
}

// Windows colour values &H00BBGGRR&.
QColor windowsColor(quint32 bgr)
{
    // The low byte is red, so 0xC000C0 gives (192, 0, 192), 0xFF0000 gives (0, 0, 255) and
    // 0x004080 gives (128, 64, 0).
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

// The text colour of an enabled control; disabled, it greys as any other.
void setTextColor(QWidget *control, const QColor &color)
{
    QPalette p = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(group, role, color);
    }
    control->setPalette(p);
}

// A one-pixel filled widget stands in for a drawn line; its colour is copied from the parent's
// palette role when it is built.
QWidget *edge(QWidget *parent, const QString &name, const QRect &pixels, QPalette::ColorRole role)
{
    auto *line = new QWidget(parent);
    line->setObjectName(name);
    line->setGeometry(pixels);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, parent->palette().color(role));
    line->setPalette(p);
    return line;
}

// A line from (x1, y1) to (x2, y2) in twips, one pixel wide.
QRect lineRect(int x1, int y1, int x2, int y2)
{
    // A QRect built from two corners includes both of them, so a horizontal line with equal y
    // values is one pixel high.
    return QRect(QPoint(TwipsToPixels(x1), TwipsToPixels(y1)), QPoint(TwipsToPixels(x2), TwipsToPixels(y2))).normalized();
}

// A card text on one line of the list.
QString oneLine(const QString &text)
{
    QString line = text;
    // The CR LF pair is replaced first so that it becomes one blank rather than two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace

CheckListView::CheckListView(QWidget *parent)
    : QTreeWidget(parent)
{
}

void CheckListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    // The signal is emitted after the base handler, so the slots already see the new selection and
    // check state.
    emit Click();
}

void CheckListView::keyPressEvent(QKeyEvent *event)
{
    // Space toggles the check box of the current row, whichever column
    // was clicked last.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentItem()) {
        QTreeWidgetItem *row = currentItem();
        // Only column 0 carries the check box; accepting the key and returning keeps the base
        // handler from also acting on it.
        row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CheckListView::keyReleaseEvent(QKeyEvent *event)
{
    QTreeWidget::keyReleaseEvent(event);
    // As with Click, this runs after the base handler, so ListView1_KeyUp counts the state after
    // the toggle.
    emit KeyUp();
}

int CheckValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

PrintCard::PrintCard()
{
    setObjectName(QStringLiteral("PrintCard"));
    setWindowTitle(QStringLiteral("Print Cards"));
    buildControls();
}

void PrintCard::buildControls()
{
    Label1 = PlaceControl(new AccessKeyLabel(QStringLiteral("Select cards to be printed"), this), QStringLiteral("Label1"), 120, 120, 2175, 255);
    setTextColor(Label1, windowsColor(0xC000C0));
    Label6 = PlaceControl(new AccessKeyLabel(QStringLiteral("Available Cards:"), this), QStringLiteral("Label6"), 3240, 120, 1695, 255);
    // The count starts at 0 because no row is checked until the user checks one.
    Label3 = PlaceControl(new AccessKeyLabel(kSelectedForPrint + QLatin1Char('0'), this), QStringLiteral("Label3"), 5160, 120, 3015, 255);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignTop);

    ListView1 = PlaceControl(new CheckListView(this), QStringLiteral("ListView1"), 120, 360, 8175, 2655);
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("CARD #"), QStringLiteral("FRONT TEXT")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setStretchLastSection(false);
    // Column 1 is sized in Form_Load to what is left: 8175 - 1000 - 300 = 6875 twips.
    ListView1->setColumnWidth(0, TwipsToPixels(1000));

    Label2 = PlaceControl(new AccessKeyLabel(QStringLiteral("BACK  OF CARD"), this), QStringLiteral("Label2"), 120, 3480, 1815, 255);
    Label2->setFont(boldFont());
    Text1 = PlaceControl(new MultiLineTextBox(MultiLineTextBox::VerticalScrollBar, this), QStringLiteral("Text1"), 120,
                         3840, 3495, 1215);
    Text1->setReadOnly(true);

    Check2 = PlaceControl(new QCheckBox(QStringLiteral("FLIP PRINT CARD"), this), QStringLiteral("Check2"), 4080, 3360, 2055, 255);
    Check2->setFont(boldFont());
    setTextColor(Check2, windowsColor(0xFF0000));
    Check1 = PlaceControl(new QCheckBox(QStringLiteral("PRINT FLAT SHEET"), this), QStringLiteral("Check1"), 4080, 3600, 2295, 375);
    Check1->setFont(boldFont());
    setTextColor(Check1, windowsColor(0x004080));
    Picture1 = PlaceControl(new QLabel(this), QStringLiteral("Picture1"), 6360, 3375, 1815, 615);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture starts as "NonFlip", which matches Check2 being unchecked.
    showPicture("NonFlip");
    Label4 = PlaceControl(new AccessKeyLabel(QStringLiteral("FLAT SHEET PRINTING ONLY"), this), QStringLiteral("Label4"), 4110, 4155, 3870, 255);
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setTextColor(Label4, windowsColor(0xC000C0));

    Command1[0] = PlaceControl(new QPushButton(kSelectAll, this), IndexedName("Command1", 0), 3825, 4455, 1455, 615);
    Command1[1] = PlaceControl(new QPushButton(QStringLiteral("&Print"), this), IndexedName("Command1", 1), 5400, 4440, 1455, 615);
    // The button stays disabled until a checked row makes PrnButEn true.
    Command1[1]->setEnabled(false);
    Command1[2] = PlaceControl(new QPushButton(QStringLiteral("&Close"), this), IndexedName("Command1", 2), 6975, 4440, 1335, 615);
    // Each lambda captures its own index, so one slot serves all three buttons.
    for (int i = 0; i < 3; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    // A raised box around the options: light top and left edges, dark
    // bottom and right edges.
    Line3 = edge(this, QStringLiteral("Line3"), lineRect(3840, 3240, 8280, 3240), QPalette::Base);
    Line1[1] = edge(this, IndexedName("Line1", 1), lineRect(3840, 3240, 3840, 4080), QPalette::Base);
    Line2 = edge(this, QStringLiteral("Line2"), lineRect(3840, 4080, 8295, 4080), QPalette::Dark);
    Line1[0] = edge(this, IndexedName("Line1", 0), lineRect(8280, 3240, 8280, 4080), QPalette::Dark);

    connect(ListView1, &CheckListView::Click, this, &PrintCard::ListView1_Click);
    connect(ListView1, &CheckListView::KeyUp, this, &PrintCard::ListView1_KeyUp);
    // Both options follow every change of their value, the program's own too.
    connect(Check1, &QCheckBox::stateChanged, this, &PrintCard::Check1_Click);
    connect(Check2, &QCheckBox::stateChanged, this, &PrintCard::Check2_Click);

    SetTabOrder({Command1[0], Command1[1], ListView1, Text1, Command1[2], Check1, Check2});
}

void PrintCard::Form_Load()
{
    // Painting is turned off and the rows are added in one batch, so a large deck does not repaint
    // once per row.
    ListView1->setUpdatesEnabled(false);
    QList<QTreeWidgetItem *> rows;
    rows.reserve(CardCount);
    for (int n = 1; n <= CardCount; ++n) {
        // Column 0 holds the deck row number as text; showSelectedCard and the printing code read
        // it back with toInt.
        auto *row = new QTreeWidgetItem({QString::number(n), oneLine(DeckCell(n, colFrontText).toText())});
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
        rows.append(row);
    }
    ListView1->addTopLevelItems(rows);
    ListView1->setUpdatesEnabled(true);
    ListView1->setColumnWidth(1, TwipsToPixels(8175 - 1000 - 300));
    setCaption(QStringLiteral("Print Cards"));
    frmMain::instance().Hide();
    MDIForm1::instance().mnuFile->menuAction()->setEnabled(false);
    Label6->setText(QStringLiteral("Available Cards: ") + QString::number(ListView1->topLevelItemCount()));
    // Label4 shows only when card sheets cannot be printed.
    Label4->setVisible(!PrintAvailable);
    if (!PrintAvailable)
        FlatPrintOnly();
    // Sized to 8685 x 5565 twips and centred in the main window.
    ShowFormCentered(this, 5565, 8685);
    Command1[0]->setFocus();
}

void PrintCard::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void PrintCard::Form_Unload()
{
    // While the main window closes, the deck window may have closed first.
    if (frmMain::isLoaded() && MDIForm1::instance().mdiArea()->subWindowList().contains(frmMain::instance().subWindow()))
        frmMain::instance().Show();
    // The File menu is enabled again only while the main window still exists.
    if (MDIForm1::isLoaded())
        MDIForm1::instance().mnuFile->menuAction()->setEnabled(true);
}

qint16 PrintCard::CountChecks() const
{
    qint16 count = 0;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        if (ListView1->topLevelItem(i)->checkState(0) == Qt::Checked)
            ++count;
    }
    return count;
}

bool PrintCard::AllChecked() const
{
    // On an empty list 0 equals 0, so this is true and the button reads "Deselect All".
    return CountChecks() == ListView1->topLevelItemCount();
}

void PrintCard::SelectAll()
{
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setCheckState(0, Qt::Checked);
    // The Print button is changed here only with the flat sheet checked; Command1_Click then calls
    // RefreshPrintButton, which sets the final state either way.
    if (CheckValue(Check1) == 1)
        Command1[1]->setEnabled(true);
}

void PrintCard::DeselectAll()
{
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    if (CheckValue(Check1) == 1)
        Command1[1]->setEnabled(false);
}

bool PrintCard::PrnButEn() const
{
    // With no checked rows the answer is false; with some, it is true for the flat sheet, and for
    // card sheets only when the template is available.
    if (CountChecks() == 0)
        return false;
    return CheckValue(Check1) == 1 || PrintAvailable;
}

void PrintCard::FlatPrintOnly()
{
    Check2->setEnabled(false);
    showPicture("FlipDisabled");
    // Through stateChanged this runs Check1_Click; because PrintAvailable is false there, Label4
    // stays visible.
    Check1->setChecked(true);
    Check1->setEnabled(false);
}

void PrintCard::showPicture(const char *key)
{
    Picture1->setPixmap(GetBackdropPicture(QLatin1String(key), 0));
}

void PrintCard::Check1_Click()
{
    if (CheckValue(Check1) == 1) {
        // Unchecking Check2 fires Check2_Click, which shows "NonFlip"; the showPicture call below
        // comes after it and leaves "FlipDisabled".
        Check2->setChecked(false);
        Check2->setEnabled(false);
        showPicture("FlipDisabled");
        Command1[1]->setEnabled(CountChecks() != 0);
        if (PrintAvailable)
            Label4->hide();
    } else if (PrintAvailable) {
        Check2->setEnabled(true);
        showPicture("NonFlip");
        Label4->hide();
        Command1[1]->setEnabled(CountChecks() != 0);
    }
}

void PrintCard::Check2_Click()
{
    // Picture1 mirrors the flip option: "Flip" when checked, "NonFlip" otherwise.
    showPicture(CheckValue(Check2) == 1 ? "Flip" : "NonFlip");
}

void PrintCard::showSelectedCard()
{
    // With no row selected (an empty list) there is no card to show.
    const QList<QTreeWidgetItem *> selected = ListView1->selectedItems();
    if (selected.isEmpty())
        return;
    // The row number in column 0 is the deck row that supplies the text for either deck type.
    const int n = selected.constFirst()->text(0).toInt();
    if (DeckType == StandardDeck)
        Text1->setText(DeckCell(n, colBackText).toText());
    else if (DeckType == ExtendedDeck)
        Text1->setText(GetAnswerText(DeckCell(n, colAnswerLetter), n));
}

void PrintCard::setSelectAllCaption()
{
    // The caption follows the checks, so checking every row by hand also turns the button into
    // Deselect All.
    Command1[0]->setText(AllChecked() ? kDeselectAll : kSelectAll);
}

void PrintCard::setCountLabel(const QString &caption)
{
    // The caption passed in is the label's prefix, and the live count of checked rows is appended
    // to it.
    Label3->setText(caption + QString::number(CountChecks()));
}

void PrintCard::RefreshPrintButton()
{
    setCountLabel(kSelectedForPrint);
    Command1[1]->setEnabled(PrnButEn());
}

void PrintCard::ListView1_Click()
{
    showSelectedCard();
    setSelectAllCaption();
    RefreshPrintButton();
}

void PrintCard::ListView1_KeyUp()
{
    showSelectedCard();
    setSelectAllCaption();
    // After a key the label uses this other prefix; the next click or button press puts back
    // kSelectedForPrint.
    setCountLabel(QStringLiteral("Number of cards to print: "));
    // A check box toggled from the keyboard counts as one toggled with the
    // mouse for the Print button.
    Command1[1]->setEnabled(PrnButEn());
}

void PrintCard::Command1_Click(int Index)
{
    switch (Index) {
    case 0:
        // The choice rests on the current caption, so the caption must always equal kSelectAll or
        // kDeselectAll exactly.
        if (Command1[0]->text() == kSelectAll) {
            SelectAll();
            Command1[0]->setText(kDeselectAll);
        } else {
            DeselectAll();
            Command1[0]->setText(kSelectAll);
        }
        // This overrides the Print button state set by SelectAll or DeselectAll with the one from
        // PrnButEn.
        RefreshPrintButton();
        break;
    case 1:
        PrintRun();
        break;
    case 2:
        Unload();
        break;
    default:
        break;
    }
}

} // namespace quillo
