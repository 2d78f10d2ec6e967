/*
 * Paints a label whose caption keeps its access-key marks: drawing lets the painter hide and
 * underline them, and shownText() strips them by the same rule.
 */
#include "accesskeylabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace quillo {

AccessKeyLabel::AccessKeyLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

AccessKeyLabel::AccessKeyLabel(const QString &caption, QWidget *parent)
    : AccessKeyLabel(parent)
{
    setText(caption);
}

QString AccessKeyLabel::shownText() const
{
    QString shown;
    const QString caption = text();
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // A trailing lone '&' is dropped; any other mark is skipped and the next character
            // kept, so "&&A" gives "&A" and "x&y" gives "xy".
            if (i + 1 >= caption.size())
                break;
            ++i;
        }
        shown += caption[i];
    }
    return shown;
}

void AccessKeyLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    int flags = int(alignment()) | Qt::TextShowMnemonic;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(contentsRect(), flags, text());
}

} // namespace quillo
