#include "mdichildform.h"

#include "frmabout.h"
#include "mdiform1.h"
#include "twips.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

namespace quillo {

MdiChildForm::MdiChildForm(QWidget *parent)
    : QWidget(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &MdiChildForm::focusChanged);
}

void MdiChildForm::attachToMainWindow(bool fixedBorder)
{
    m_fixedBorder = fixedBorder;
    Qt::WindowFlags flags = Qt::SubWindow;
    if (fixedBorder)
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    m_subWindow = MDIForm1::instance().mdiArea()->addSubWindow(this, flags);
    m_subWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_subWindow->setObjectName(objectName() + QStringLiteral("Window"));
    // The frame shows the window's own icon, not Qt's.
    m_subWindow->setWindowIcon(windowIcon());
    m_subWindow->hide();
    m_subWindow->installEventFilter(this);
    // The main window follows which children are open.
    m_subWindow->installEventFilter(&MDIForm1::instance());
}

double MdiChildForm::Height() const
{
    return PixelsToTwips(m_subWindow->height());
}

double MdiChildForm::Width() const
{
    return PixelsToTwips(m_subWindow->width());
}

double MdiChildForm::Top() const
{
    return PixelsToTwips(m_subWindow->y());
}

double MdiChildForm::Left() const
{
    return PixelsToTwips(m_subWindow->x());
}

void MdiChildForm::resizeOuter(int widthPx, int heightPx)
{
    if (m_subWindow->size() == QSize(widthPx, heightPx))
        return;
    ++m_resizing;
    m_subWindow->setMinimumSize(0, 0);
    m_subWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_subWindow->resize(widthPx, heightPx);
    if (m_fixedBorder)
        m_subWindow->setFixedSize(m_subWindow->size());
    --m_resizing;
    Form_Resize();
}

void MdiChildForm::setHeight(double twips)
{
    resizeOuter(m_subWindow->width(), TwipsToPixels(twips));
}

void MdiChildForm::setWidth(double twips)
{
    resizeOuter(TwipsToPixels(twips), m_subWindow->height());
}

void MdiChildForm::setTop(double twips)
{
    m_subWindow->move(m_subWindow->x(), TwipsToPixels(twips));
}

void MdiChildForm::setLeft(double twips)
{
    m_subWindow->move(TwipsToPixels(twips), m_subWindow->y());
}

QString MdiChildForm::Caption() const
{
    return windowTitle();
}

void MdiChildForm::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    m_subWindow->setWindowTitle(caption);
}

void MdiChildForm::Show()
{
    m_subWindow->show();
    show();
    m_subWindow->mdiArea()->setActiveSubWindow(m_subWindow);
}

void MdiChildForm::Hide()
{
    m_subWindow->hide();
}

bool MdiChildForm::isShown() const
{
    return m_subWindow && m_subWindow->isVisible();
}

void MdiChildForm::setFormEnabled(bool enabled)
{
    m_subWindow->setEnabled(enabled);
}

bool MdiChildForm::isFormEnabled() const
{
    return m_subWindow->isEnabled();
}

bool MdiChildForm::Unload()
{
    return m_subWindow->close();
}

void MdiChildForm::ShowNormal()
{
    m_subWindow->showNormal();
}

bool MdiChildForm::isMinimizedOrMaximized() const
{
    return m_subWindow->isMinimized() || m_subWindow->isMaximized();
}

void MdiChildForm::keyPressEvent(QKeyEvent *event)
{
    // A push button outside a dialog ignores Enter and the key comes up to
    // the window; here it presses the button that has the focus.
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        auto *button = qobject_cast<QPushButton *>(focusWidget());
        if (button && button->isEnabled() && isAncestorOf(button)) {
            event->accept();
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void MdiChildForm::Form_Click()
{
    UnloadAboutBox();
}

void MdiChildForm::mousePressEvent(QMouseEvent *event)
{
    // Presses that a control passes on to its window are not on its surface.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()))
        Form_Click();
    QWidget::mousePressEvent(event);
}

void MdiChildForm::focusChanged(QWidget *old, QWidget *now)
{
    if (now || !old || !isAncestorOf(old) || (old->isEnabled() && old->isVisible()))
        return;
    // The focus goes on once the change that took it away is complete (a
    // container disables its controls one by one).
    QMetaObject::invokeMethod(
        this, [this, control = QPointer<QWidget>(old)] { moveFocusOnFrom(control); }, Qt::QueuedConnection);
}

void MdiChildForm::moveFocusOnFrom(QWidget *control)
{
    // Nothing to do when the focus has found a place in the window
    // meanwhile, or the window is no longer the one the user works in (while
    // a box is in front, the child that was active still counts).
    if (!control || !m_subWindow || !isVisible() || focusWidget()
        || m_subWindow->mdiArea()->currentSubWindow() != m_subWindow)
        return;
    // The next control in the tab order that Tab would give the focus to.
    for (QWidget *w = control->nextInFocusChain(); w && w != control; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isEnabled() && w->isVisible() && !w->focusProxy()
            && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    // No control can take it: the window keeps it, so that its access keys
    // still work.
    m_subWindow->setFocus(Qt::OtherFocusReason);
}

bool MdiChildForm::eventFilter(QObject *watched, QEvent *event)
{
    // A size change that did not come through setHeight/setWidth (the
    // window system's own) runs the resize handler too.
    if (watched == m_subWindow && event->type() == QEvent::Resize && m_resizing == 0)
        Form_Resize();
    return QWidget::eventFilter(watched, event);
}

} // namespace quillo
