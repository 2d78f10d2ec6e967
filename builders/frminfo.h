#pragma once

#include "singleform.h"

class QLabel;
class QPushButton;

namespace quillo {

class AccessKeyLabel;
class MultiLineTextBox;
class TextBox;
struct DeckInfoFields;

// The deck information window: the title, author and description of the
// open deck, with its date created, kind and number of cards. Its Save
// stores the fields in the deck information row. It exists while it is
// open; instance() creates it and runs its load.
class frmInfo : public MdiChildForm, public SingleForm<frmInfo> {
    Q_OBJECT
    friend class SingleForm<frmInfo>;

public:
    QLabel *Image1 = nullptr;
    AccessKeyLabel *Label1[5] = {};  // 0 "Title", 1 "Created By", 2 "Description", 3 "Date Created:", 4 "Deck Type:"
    AccessKeyLabel *Label2[2] = {};  // 0 date created, 1 deck kind
    AccessKeyLabel *Label3 = nullptr; // the number of cards
    TextBox *Text1[2] = {};          // 0 title, 1 created by
    MultiLineTextBox *Text1_2 = nullptr; // Text1(2), the description: the multi-line box of the array
    QPushButton *Command1[2] = {};   // 0 Close, 1 Save

    // The five fields the deck information row is stored from, as they
    // stand.
    DeckInfoFields Fields() const;

    void Form_Activate() override;

public slots:
    void Text1_Change(int Index);
    void Command1_Click(int Index);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    frmInfo();
    void buildControls();
    void Form_Load();
    void Form_Unload();

    bool Loading = false;
};

} // namespace quillo
