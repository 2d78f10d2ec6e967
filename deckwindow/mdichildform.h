#pragma once

#include <QList>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;
class QMdiSubWindow;
class QMenu;

namespace quillo {

// A child window of the main window. Sizes and positions are the outer
// ones, in twips, as the window system sees the window in the main
// window's client area. A subclass is created once through its own
// accessor, which runs Form_Load; the main window calls Form_Activate each
// time the window becomes the active child.
class MdiChildForm : public QWidget {
    Q_OBJECT
public:
    double Height() const;
    double Width() const;
    double Top() const;
    double Left() const;
    // Setting a size runs Form_Resize, as a change by the user does.
    void setHeight(double twips);
    void setWidth(double twips);
    void setTop(double twips);
    void setLeft(double twips);

    QString Caption() const;
    void setCaption(const QString &caption);

    // Shows the window modeless and makes it the active child.
    void Show();
    void Hide();
    bool isShown() const;
    // A disabled window, frame and all, takes no input and no click makes
    // it the active child.
    void setFormEnabled(bool enabled);
    bool isFormEnabled() const;
    // Closes the window; false when its closing rules refuse.
    bool Unload();

    // Restores a minimised or maximised window to its normal state.
    void ShowNormal();
    bool isMinimizedOrMaximized() const;

    QMdiSubWindow *subWindow() const { return m_subWindow; }

    // Menus the window brings into the main window's menu bar while it is
    // the active child; none for most windows.
    virtual QList<QMenu *> menus() const { return {}; }

    virtual void Form_Activate() {}

protected:
    explicit MdiChildForm(QWidget *parent = nullptr);
    // Places the window in the main window; called by the accessors before
    // Form_Load. fixedBorder windows cannot be resized by the user.
    void attachToMainWindow(bool fixedBorder);

    virtual void Form_Resize() {}
    // A click on the window's own surface, outside its controls: closes
    // the About box if it is open.
    virtual void Form_Click();
    void mousePressEvent(QMouseEvent *event) override;

    // Enter (or Return) presses the focused command button, as Space does.
    void keyPressEvent(QKeyEvent *event) override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resizeOuter(int widthPx, int heightPx);
    // Keeps the keyboard focus in the window when the control that has it
    // is disabled or hidden: Qt drops the focus then (when a container of
    // the control is disabled, or nothing follows it), and without a focus
    // in the window its access keys do nothing.
    void focusChanged(QWidget *old, QWidget *now);
    void moveFocusOnFrom(QWidget *control);

    QMdiSubWindow *m_subWindow = nullptr;
    bool m_fixedBorder = false;
    int m_resizing = 0;
};

} // namespace quillo
