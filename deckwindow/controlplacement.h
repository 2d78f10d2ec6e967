#pragma once

#include "twips.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace quillo {

// The rectangle of a control given in twips, in pixels.
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Names a control as the layouts name it and places it on its parent, in
// twips. Returns the control.
template <typename W>
W *PlaceControl(W *control, const QString &name, int left, int top, int width, int height)
{
    control->setObjectName(name);
    control->setGeometry(TwipsRect(left, top, width, height));
    return control;
}

// The name of a control of an indexed array: "Command3(1)".
inline QString IndexedName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// The order in which Tab goes through the controls.
inline void SetTabOrder(std::initializer_list<QWidget *> controls)
{
    for (auto c = controls.begin(); c + 1 < controls.end(); ++c)
        QWidget::setTabOrder(*c, *(c + 1));
}

} // namespace quillo
