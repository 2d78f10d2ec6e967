#include "mdichildform.h"

#include "frmabout.h"
#include "mdiform1.h"
#include "twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>

namespace quillo {

MdiChildForm::MdiChildForm(QWidget *parent)
    : QWidget(parent)
{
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

bool MdiChildForm::eventFilter(QObject *watched, QEvent *event)
{
    // A size change that did not come through setHeight/setWidth (the
    // window system's own) runs the resize handler too.
    if (watched == m_subWindow && event->type() == QEvent::Resize && m_resizing == 0)
        Form_Resize();
    return QWidget::eventFilter(watched, event);
}

} // namespace quillo
