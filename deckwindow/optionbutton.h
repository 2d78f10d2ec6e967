#pragma once

#include <QRadioButton>

namespace quillo {

// An option of a group, with the behaviour the windows rely on where Qt's
// own differs: Click runs whenever the option becomes selected, by the
// user or by the program; the program can unselect an option and leave
// its group with none selected; and a caption too long for the option's
// width wraps onto the next line instead of being cut off.
class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString &caption, QWidget *parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool selected);

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

} // namespace quillo
