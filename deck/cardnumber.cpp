#include "cardnumber.h"

#include <QString>

#include <cmath>

namespace quillo {

namespace {

bool toNumber(QStringView text, double *value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value);
}

} // namespace

CardNumberText ReadCardNumber(QStringView text, qint16 *n)
{
    double value = 0;
    if (!toNumber(text, &value))
        return CardNumberText::NotANumber;
    const double rounded = std::nearbyint(value);
    if (rounded < -32768 || rounded > 32767)
        return CardNumberText::OutOfRange;
    *n = qint16(rounded);
    return CardNumberText::Number;
}

bool IsNumberText(QStringView text)
{
    double value = 0;
    return toNumber(text, &value);
}

} // namespace quillo
