#pragma once

#include "cardbuilder.h"
#include "singleform.h"

#include <QtGlobal>

class QGroupBox;
class QPushButton;

namespace quillo {

class AccessKeyLabel;
class MultiLineTextBox;
class OptionButton;
class TextBox;

// The card builder of an Extended deck: creates, changes and deletes
// Multiple Choice ("M") and True/False ("T") question cards. Its mode is
// held in the captions of its middle buttons, as in the Standard card
// builder. The answer lines A to D are filled in order: a line that gets
// text unlocks the next one and its own choice. It exists while it is
// open; instance() creates it and runs its load.
class frmQuestion : public CardBuilder, public SingleForm<frmQuestion> {
    Q_OBJECT
    friend class SingleForm<frmQuestion>;

public:
    AccessKeyLabel *Label1 = nullptr;
    AccessKeyLabel *Label2[2] = {};    // 0 "QUESTION", 1 the card number
    OptionButton *Option3[2] = {};     // the type: 0 Multiple Choice, 1 True/False
    MultiLineTextBox *Text2 = nullptr; // the question
    QGroupBox *Frame1 = nullptr;       // the answer choices
    OptionButton *Option1[4] = {};     // the correct choice A to D
    TextBox *Text1[4] = {};            // the answer lines A to D
    QGroupBox *Frame2 = nullptr;       // True/False
    OptionButton *Option2[2] = {};     // 0 "True", 1 "False"
    QPushButton *Command2[4] = {};     // 0 New, 1 Add/Change, 2 Delete/Cancel, 3 Close

    void TrueFalseForm();
    void ChoiceForm();
    // The answer code of the selection: "A" to "D", "T", "F" or "".
    QString SelChoice() const;
    // "M" when Multiple Choice is selected, otherwise "T".
    QString SelectedQuestType() const;
    void SaveCard_Gen();
    void SaveMultipleChoice(const QString &xQuestType);
    void ChangeCurrentCard(qint16 xRecNbr, const QString &QuestType);
    void MarkQuestType(const QString &xType);
    void MarkCorrAns(const QString &xAns);
    void ClrForm();

    // The answer lines and the editing rules.
    void CardChange();
    void EnableResponceLine(int i);
    bool ChkOptions() const;
    bool AnsSelected() const;

public slots:
    void Text1_Change(int Index);
    void Text1_GotFocus(int Index);
    void Text1_KeyPress(int Index, int KeyAscii);
    void Text2_Change();
    void Option1_Click(int Index);
    void Option2_Click(int Index);
    void Option3_Click(int Index);
    void Command2_Click(int Index);

protected:
    void Form_Resize() override;
    void ShowCard(qint16 n) override;
    void AskSaveChangedCard() override;
    void SetEditMode(const QString &mode) override;
    void clearCard() override { ClrForm(); }
    QWidget *firstBox() const override;
    AccessKeyLabel *cardNumberLabel() const override { return Label2[1]; }
    void PrepareNewCard() override;
    void forgetInstance() override { SingleForm::forgetInstance(); }

private:
    frmQuestion();
    void buildControls();
    void Form_Load();
    void LockAnswerLines();
    void UnlockAnswerLines();
    bool CardComplete() const;
    bool CardHasInput() const;
    bool CheckAnswerLines();
    // Line i editable (white, enabled) or locked (grey, disabled).
    void setLineState(int i, bool editable);
    void writeCard(int row, const QString &type);
    void addOrChange();
    void deleteOrCancel();
    void closeBuilder();
};

} // namespace quillo
