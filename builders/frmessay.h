#pragma once

#include "cardbuilder.h"
#include "singleform.h"

#include <QtGlobal>

class QPushButton;

namespace quillo {

class AccessKeyLabel;
class MultiLineTextBox;

// The card builder of a Standard deck: composes new front/back cards,
// pages through the stored cards, changes them in place and deletes them.
// Its mode is held in the captions of its middle buttons: "New" (a card
// not yet in the deck: "&Add to deck", "&Cancel") or "Old" (the stored
// card CurrentCardNo: "&Change", "&Delete form deck"). It exists while it
// is open; instance() creates it and runs its load.
class frmEssay : public CardBuilder, public SingleForm<frmEssay> {
    Q_OBJECT
    friend class SingleForm<frmEssay>;

public:
    AccessKeyLabel *Label1 = nullptr;
    AccessKeyLabel *Label2[3] = {};      // 0 "FRONT", 1 "BACK", 2 the card number
    MultiLineTextBox *Text1[2] = {};     // 0 front, 1 back
    QPushButton *Command1[4] = {};       // 0 New, 1 Add/Change, 2 Delete/Cancel, 3 Close

    void ClrFrm();
    // Rewrites the type, front and back of row xRecNbr from the boxes.
    void ChangeCurrentCard(qint16 xRecNbr, const QString &QuestType);
    // Writes the card being composed at row CurrentCardNo (1 when it is 0),
    // which becomes the card count.
    void SaveCard(const QString &xQuestType);

public slots:
    void Text1_Change(int Index);
    void Command1_Click(int Index);

protected:
    void ShowCard(qint16 n) override;
    void AskSaveChangedCard() override;
    void clearCard() override { ClrFrm(); }
    QWidget *firstBox() const override;
    AccessKeyLabel *cardNumberLabel() const override { return Label2[2]; }
    void forgetInstance() override { SingleForm::forgetInstance(); }

private:
    frmEssay();
    void buildControls();
    void Form_Load();
    void RefreshEditButtons();
    void closeBuilder();
    void deleteOrCancel();
};

} // namespace quillo
