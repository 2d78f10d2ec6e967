#pragma once

#include "twips.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace quillo {

// A rectangle given in twips, in pixels.
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// The object name of one control of an indexed control array: "Command3(1)".
inline QString IndexedName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Names a control and places it in its container, position and size in twips.
template <typename W>
W *PlaceControl(W *widget, const QString &name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(TwipsRect(left, top, width, height));
    return widget;
}

// The order in which Tab goes through the controls.
inline void SetTabOrder(std::initializer_list<QWidget *> controls)
{
    for (auto c = controls.begin(); c + 1 < controls.end(); ++c)
        QWidget::setTabOrder(*c, *(c + 1));
}

} // namespace quillo
