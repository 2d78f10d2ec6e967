/*
 * Makes an option wrap its caption within its width, take a click anywhere on its surface, and
 * emit Click on every switch to selected. paintEvent draws the style's circle centred vertically
 * and the caption beside it. hitButton widens the clickable area to the whole widget. setValue
 * unselects by lifting auto-exclusivity for that one step.
 */
#include "optionbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace quillo {

OptionButton::OptionButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
    // toggled fires for user clicks and for setChecked alike, so Click also follows selection made
    // by the program; a switch to unselected emits toggled(false) and no Click.
    connect(this, &QRadioButton::toggled, this, [this](bool selected) {
        if (selected)
            emit Click();
    });
}

void OptionButton::setValue(bool selected)
{
    if (selected) {
        setChecked(true);
        return;
    }
    // An auto-exclusive option refuses to leave its group with none
    // selected; exclusivity is lifted for the moment of unselecting.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    // The earlier exclusivity is put back, so the option's later clicks still unselect its
    // siblings.
    setAutoExclusive(exclusive);
}

void OptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    QStyleOptionButton circle = option;
    // The circle keeps the style's horizontal place but is centred on the full height, so it stays
    // in the middle when a wrapped caption makes the option taller: height 40 and a 13-pixel
    // circle give a top of (40 - 13) / 2 = 13.
    circle.rect = QRect(indicator.left(), (height() - indicator.height()) / 2, indicator.width(), indicator.height());
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, circle);

    const int spacing = style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
    const QRect caption = rect().adjusted(indicator.right() + 1 + spacing, 0, 0, 0);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.drawItemText(caption, flags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame hugs the laid-out caption, one pixel wider on each side, and is clipped
        // to the widget.
        focus.rect = painter.boundingRect(caption, flags, text()).adjusted(-1, 0, 1, 0) & rect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool OptionButton::hitButton(const QPoint &pos) const
{
    // Every point of the widget counts, wrapped caption lines included.
    return rect().contains(pos);
}

} // namespace quillo
