#pragma once

#include "singleform.h"

#include <QTreeWidget>
#include <QtGlobal>

class QCheckBox;
class QLabel;
class QPushButton;

namespace quillo {

class AccessKeyLabel;
class MultiLineTextBox;

// A list in report view with a check box on every row. Click follows a
// mouse click (after it has selected a row or toggled a check box); KeyUp
// follows a key released in the list (after the key has done its work).
class CheckListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit CheckListView(QWidget *parent = nullptr);

signals:
    void Click();
    void KeyUp();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
};

// A check box's value: 0 unchecked, 1 checked, 2 greyed.
int CheckValue(const QCheckBox *box);

// The Print Cards window: the cards of the open deck in a checked list,
// the flat-sheet and flip options, and the Print button that prints the
// checked cards as card sheets or as a flat listing. It exists at most
// once; instance() creates it, running its opening steps, when it does not
// exist. While it is open the deck window is hidden and the main window's
// File menu disabled.
class PrintCard : public MdiChildForm, public SingleForm<PrintCard> {
    Q_OBJECT
    friend class SingleForm<PrintCard>;

public:
    // Controls.
    AccessKeyLabel *Label1 = nullptr;
    AccessKeyLabel *Label6 = nullptr;
    AccessKeyLabel *Label3 = nullptr;
    CheckListView *ListView1 = nullptr;
    AccessKeyLabel *Label2 = nullptr;
    MultiLineTextBox *Text1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QLabel *Picture1 = nullptr;
    AccessKeyLabel *Label4 = nullptr;
    QPushButton *Command1[3] = {};   // 0 Select All, 1 Print, 2 Close
    QWidget *Line3 = nullptr;        // the raised box around the options
    QWidget *Line1[2] = {};
    QWidget *Line2 = nullptr;

    qint16 CountChecks() const;
    bool AllChecked() const;
    void SelectAll();
    void DeselectAll();
    bool PrnButEn() const;
    void FlatPrintOnly();

    // Label3's count and the Print button, as after a button press.
    void RefreshPrintButton();

public slots:
    void Command1_Click(int Index);
    void ListView1_Click();
    void ListView1_KeyUp();
    void Check1_Click();
    void Check2_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    PrintCard();
    void buildControls();
    void Form_Load();
    void Form_Unload();
    // Text1: the back text or answer of the card in the selected row.
    void showSelectedCard();
    void setSelectAllCaption();
    void setCountLabel(const QString &caption);
    void showPicture(const char *key);
};

} // namespace quillo
