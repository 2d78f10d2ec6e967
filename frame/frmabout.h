#pragma once

#include "singleform.h"

class QLabel;
class QPushButton;

namespace quillo {

class AccessKeyLabel;

// The About box: the program's name, a notice, and the mail link to the
// support address. Modeless; it closes on OK, on a click on its own or on
// another window's background, when another window becomes active, and
// after the mail link has been followed. There is one box, created (and
// loaded) on first use.
class frmAbout : public MdiChildForm, public SingleForm<frmAbout> {
    Q_OBJECT
    friend class SingleForm<frmAbout>;

public:
    // "mailto:" + the support address (setting SupportMail) + the subject.
    static QString MailLinkTarget();
    // The support address when the settings name none.
    static QString DefaultSupportMail();

    // Whether the link is emphasised (the mouse is over it).
    bool isLinkEmphasised() const;

    // Controls.
    AccessKeyLabel *Label1[2] = {}; // 0 the title, 1 the notice
    QLabel *Image1 = nullptr;       // icon left of the link, shown while the mouse is over it
    AccessKeyLabel *Label2 = nullptr; // the mail link
    QPushButton *cmdOK = nullptr;

public slots:
    void cmdOK_Click();
    void Label2_Click();

protected:
    void Form_Click() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmAbout();
    void buildControls();
    void Form_Load();
    void setLinkEmphasis(bool on);
};

// Closes the About box when it is open; other windows call it when the
// user clicks on their own background.
void UnloadAboutBox();

} // namespace quillo
