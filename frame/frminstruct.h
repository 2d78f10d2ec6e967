#pragma once

#include "picturelist.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace quillo {

class AccessKeyLabel;

// "Separating The Cards": six steps, each a picture and a text, showing how
// a printed card sheet is folded and torn into cards. Modal; it always
// opens at step 1.
class frmInstruct : public QDialog {
    Q_OBJECT
public:
    // Shows a new window, modal over the main window, and returns at once
    // (nothing waits for it to close).
    static frmInstruct *ShowModal();
    // The window while it is open; nullptr otherwise.
    static frmInstruct *openWindow();
    ~frmInstruct() override;

    // Controls.
    QFrame *Picture1 = nullptr;
    QLabel *Image1 = nullptr;          // the picture of the current step
    AccessKeyLabel *Label1 = nullptr;  // the text of the current step
    QPushButton *Command1[2] = {};     // 0 "<<", 1 ">>"
    QPushButton *Command2 = nullptr;   // "&Close"
    PictureList ImageList1;            // the six pictures, keys "1" to "6"

    qint16 CurrentStep = 1;
    QString StepText[7];               // 1 to 6: the step texts

    void ConfigButs();
    void BuildStr();
    void GetImage(int n);

public slots:
    void Command1_Click(int Index);
    void Command2_Click();

protected:
    // The window has no cancel button: Escape does nothing.
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit frmInstruct(QWidget *parent);
    void buildControls();
    void Form_Load();
};

} // namespace quillo
