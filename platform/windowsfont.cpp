/*
 * Builds fonts for Windows font names: the face lists the requested family first and a
 * metric-compatible Liberation face behind it, with a style hint, and WindowsFont sizes that face
 * in pixels.
 */
#include "windowsfont.h"

#include <QStringList>
#include <QtMath>

namespace quillo {

QFont WindowsFontFace(const QString &family)
{
    QString standIn = QStringLiteral("Liberation Sans");
    QFont::StyleHint hint = QFont::SansSerif;
    if (family == QLatin1String("MS Serif") || family == QLatin1String("Times New Roman")) {
        standIn = QStringLiteral("Liberation Serif");
        hint = QFont::Serif;
    } else if (family == QLatin1String("Courier New")) {
        standIn = QStringLiteral("Liberation Mono");
        hint = QFont::Monospace;
    }
    QFont font;
    font.setFamilies(QStringList{family, standIn});
    font.setStyleHint(hint);
    return font;
}

QFont WindowsFont(const QString &family, qreal points)
{
    QFont font = WindowsFontFace(family);
    // Points to pixels at 96 per inch: 12 points give 16 pixels, 7.5 points give 10.
    font.setPixelSize(qRound(points * 96.0 / 72.0));
    return font;
}

} // namespace quillo
