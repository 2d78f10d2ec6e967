#pragma once

#include <QFont>
#include <QString>

namespace quillo {

// A font of the layouts, asked for by its Windows name; where the system
// lacks it, the metric-compatible face stands in ("MS Sans Serif" and
// "Arial": Liberation Sans; "MS Serif" and "Times New Roman": Liberation
// Serif; "Courier New": Liberation Mono), so texts fit the controls they
// were laid out for. The size is fixed in pixels at 96 dots per inch, as
// the layouts' twips are.
QFont WindowsFont(const QString &family, qreal points);
// The same face without a size, for devices other than the screen (the
// printer sizes it in points).
QFont WindowsFontFace(const QString &family);

} // namespace quillo
