#pragma once

#include "twips.h"

#include <QRect>
#include <QString>

namespace quillo {

// A rectangle given in twips, in pixels.
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Names a control and places it in its window at a rectangle given in twips.
template <typename W>
W *PlaceControl(W *widget, const QString &name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(TwipsRect(left, top, width, height));
    return widget;
}

// The name of a control of an indexed group: "Command3" and 1 give "Command3(1)".
inline QString IndexedName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace quillo
