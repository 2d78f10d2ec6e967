/*
 * The About box builds its title, notice, mail link, mail icon and OK button at fixed twip
 * positions, and on load sizes itself to a fixed client area plus the child-window frame and
 * centres itself in the main window. The link label's events run through eventFilter: entering or
 * moving over it emphasises it (bold font and the icon shown), and a left button released over it
 * follows it. A move over the box's own background takes the emphasis away. OK, Enter, Esc, a
 * click on the box, following the link and another child window becoming active all end in Unload.
 * UnloadAboutBox checks isLoaded before it uses instance().
 */
#include "frmabout.h"

#include "accesskeylabel.h"
#include "controlplacement.h"
#include "desktop.h"
#include "mdiform1.h"
#include "picturelist.h"
#include "settings.h"
#include "windowsfont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace quillo {

namespace {

// Client area, twips.
constexpr int kClientWidth = 4590;
constexpr int kClientHeight = 2970;
// The link's row in the client area, in twips; the mail icon is centred on the same row.
constexpr int kLinkTop = 1500;
constexpr int kLinkHeight = 285;

} // namespace

void UnloadAboutBox()
{
    if (frmAbout::isLoaded())
        frmAbout::instance().Unload();
}

frmAbout::frmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    setWindowIcon(ArtworkPicture(QStringLiteral(":/artwork/icons/MDIForm1"), "ico"));
    // Moving over the box outside the link takes the emphasis away.
    setMouseTracking(true);
    buildControls();
}

QString frmAbout::DefaultSupportMail()
{
    return QStringLiteral("support@quillo.example");
}

QString frmAbout::MailLinkTarget()
{
    return QStringLiteral("mailto:") + GetSetting(QStringLiteral("SupportMail"), DefaultSupportMail())
        + QStringLiteral("?SUBJECT=Re: Quillo 1.0");
}

void frmAbout::buildControls()
{
    // The title and the notice span the client width less 240 twips on each side: 4590 - 480 =
    // 4110 twips.
    Label1[0] = PlaceControl(new AccessKeyLabel(QStringLiteral("Quillo 1.0"), this), IndexedName("Label1", 0), 240, 330,
                             kClientWidth - 480, 465);
    Label1[0]->setFont(WindowsFont(QStringLiteral("Georgia"), 15.75));
    Label1[1] = PlaceControl(new AccessKeyLabel(QStringLiteral("Flash cards to study, quiz and test yourself."), this),
                             IndexedName("Label1", 1), 240, 870, kClientWidth - 480, 255);
    for (AccessKeyLabel *label : Label1)
        label->setAlignment(Qt::AlignCenter);

    // The link is as wide as its emphasised text, centred in the box.
    Label2 = new AccessKeyLabel(QStringLiteral("email author"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont link = WindowsFont(QStringLiteral("MS Serif"), 9.75);
    link.setUnderline(true);
    Label2->setFont(link);
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 0xFF));
    Label2->setPalette(blue);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setCursor(Qt::PointingHandCursor);
    link.setBold(true);
    // Measured with the bold font the link gets on emphasis, so that the wider text still fits its
    // label; 8 pixels are spare.
    const int linkWidth = QFontMetrics(link).horizontalAdvance(QStringLiteral("email author")) + 8;
    const QRect linkRect((TwipsToPixels(kClientWidth) - linkWidth) / 2, TwipsToPixels(kLinkTop), linkWidth,
                         TwipsToPixels(kLinkHeight));
    Label2->setGeometry(linkRect);
    Label2->setMouseTracking(true);
    Label2->installEventFilter(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ArtworkPicture(QStringLiteral(":/artwork/icons/mail"), "png"));
    // The 32-pixel icon ends 4 pixels left of the link and spans from 15 pixels above the link's
    // middle row to 16 below it.
    Image1->setGeometry(linkRect.left() - 32 - 4, linkRect.center().y() - 15, 32, 32);
    Image1->hide();

    // OK is centred: (4590 - 1215) / 2 = 1687 twips from the left.
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), (kClientWidth - 1215) / 2,
                         2400, 1215, 375);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::Form_Load()
{
    // The box's client area has its fixed size; its outer size adds the
    // frame of the main window's child windows.
    subWindow()->ensurePolished();
    const QMargins frame = subWindow()->contentsMargins();
    setHeight(kClientHeight + PixelsToTwips(frame.top() + frame.bottom()));
    setWidth(kClientWidth + PixelsToTwips(frame.left() + frame.right()));
    // Placed by the main window's outer size.
    const QSize outer = MDIForm1::instance().frameGeometry().size();
    setTop((PixelsToTwips(outer.height()) - Height()) / 2);
    setLeft((PixelsToTwips(outer.width()) - Width()) / 2);
    // Another window made active takes the focus from the box.
    connect(MDIForm1::instance().mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        // A null window (no child active) and the box's own activation are ignored; only a shown
        // box unloads.
        if (window && window != subWindow() && isShown())
            Unload();
    });
}

bool frmAbout::isLinkEmphasised() const
{
    // The bold font is the emphasis state itself; no separate flag is kept.
    return Label2->font().bold();
}

void frmAbout::setLinkEmphasis(bool on)
{
    // The font is set only on a change, so that the stream of MouseMove events does not set it
    // again each time.
    if (isLinkEmphasised() != on) {
        QFont f = Label2->font();
        f.setBold(on);
        Label2->setFont(f);
    }
    Image1->setVisible(on);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label2) {
        switch (event->type()) {
        case QEvent::Enter:
            setLinkEmphasis(true);
            break;
        case QEvent::MouseMove:
            // Taken here: the label would pass it on to the box.
            setLinkEmphasis(true);
            return true;
        case QEvent::Leave:
            setLinkEmphasis(false);
            break;
        case QEvent::MouseButtonPress:
            // A left press is swallowed so that the link acts on release alone; other buttons go
            // on as usual.
            return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        case QEvent::MouseButtonRelease: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // A left button released outside the label, after dragging away, does not follow the
            // link.
            if (mouse->button() == Qt::LeftButton && Label2->rect().contains(mouse->position().toPoint())) {
                Label2_Click();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return MdiChildForm::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent *event)
{
    // childAt gives null only over the box's own background; over another child the emphasis stays
    // as Leave left it.
    if (!childAt(event->position().toPoint()))
        setLinkEmphasis(false);
    MdiChildForm::mouseMoveEvent(event);
}

void frmAbout::paintEvent(QPaintEvent *)
{
    // Two nested rectangles: the outer one light on top and left and dark
    // on bottom and right, the inner one the other way round.
    QPainter p(this);
    const QColor light = palette().color(QPalette::Base);
    const QColor dark = palette().color(QPalette::Text);
    auto rectangle = [&p](QRect r, const QColor &topLeft, const QColor &bottomRight) {
        p.setPen(topLeft);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    };
    // The outer rectangle is inset 120 twips, 4590 - 240 = 4350 twips wide and 2070 high; the
    // inner one lies one pixel inside it.
    const QRect outer = TwipsRect(120, 120, kClientWidth - 240, 2070);
    rectangle(outer, light, dark);
    rectangle(outer.adjusted(1, 1, -1, -1), dark, light);
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // OK is the default and the cancel button: Enter and Esc press it.
    const int key = event->key();
    // All three keys go through cmdOK->click(), so they run cmdOK_Click exactly as a mouse click
    // does.
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        cmdOK->click();
        return;
    }
    MdiChildForm::keyPressEvent(event);
}

void frmAbout::cmdOK_Click()
{
    Unload();
}

void frmAbout::Form_Click()
{
    Unload();
}

void frmAbout::Label2_Click()
{
    ShellOpen(this, MailLinkTarget(), SW_SHOWNORMAL);
    // The box unloads once ShellOpen returns, whatever it did.
    Unload();
}

} // namespace quillo
