#pragma once

#include "singleform.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace quillo {

class AccessKeyLabel;

// The Set-Up dialog: the six display settings and the background picture
// with its preview. Clicks change the program-wide settings at once; the
// settings store is written by SaveProgramSettings only. There is one
// dialog, created (and loaded) on first use.
class FrmSetUp : public MdiChildForm, public SingleForm<FrmSetUp> {
    Q_OBJECT
    friend class SingleForm<FrmSetUp>;

public:
    // Controls.
    QGroupBox *Frame1[3] = {};      // 0 around everything, 1 "Answer Card", 2 "Main Card"
    QCheckBox *Check1 = nullptr;    // "Show start up screen"
    QRadioButton *Option1[2] = {};  // main card colour
    QWidget *Picture2[2] = {};      // grey boxes holding Option2 and Option4
    QRadioButton *Option2[2] = {};  // main card style
    QRadioButton *Option3[2] = {};  // answer card colour
    QRadioButton *Option4[2] = {};  // answer card style
    AccessKeyLabel *Label1 = nullptr;
    QComboBox *Combo1 = nullptr;    // background names; text can be typed
    QFrame *Picture1 = nullptr;     // the preview box
    QLabel *Image1 = nullptr;       // the preview picture, stretched
    QPushButton *Command1[2] = {};  // 0 "&Close", 1 "&Apply"

    void FillBKGCombo();
    void SaveProgramSettings();

public slots:
    void Check1_Click();
    void Option1_Click(int Index);
    void Option2_Click(int Index);
    void Option3_Click(int Index);
    void Option4_Click(int Index);
    void Combo1_Click();
    void Command1_Click(int Index);

protected:
    void Form_Resize() override;

private:
    FrmSetUp();
    void buildControls();
    void Form_Load();
    // A click on an option of the group: the setting takes the index.
    void optionClicked(QString &setting, int Index);

    // Set while the load step fills the controls.
    bool Loading = false;
};

} // namespace quillo
