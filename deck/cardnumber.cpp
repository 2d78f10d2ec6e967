#include "cardnumber.h"

#include <QString>

#include <cmath>

namespace quillo {

namespace {

// How the text reads as a number; *value is set for Number. A number too
// large for a double is still a number, only out of range; "inf" and
// "nan" are not numbers.
CardNumberText toNumber(QStringView text, double *value)
{
    bool ok = false;
    *value = text.toDouble(&ok);
    if (!ok)
        return std::isinf(*value) ? CardNumberText::OutOfRange : CardNumberText::NotANumber;
    return std::isfinite(*value) ? CardNumberText::Number : CardNumberText::NotANumber;
}

} // namespace

CardNumberText ReadCardNumber(QStringView text, qint16 *n)
{
    // Most card numbers are a few digits, perhaps with the "." of an import
    // line: read directly; everything else through the full conversion.
    const QStringView number = text.endsWith(u'.') ? text.chopped(1) : text;
    if (!number.isEmpty() && number.size() <= 4) {
        int value = 0;
        bool digits = true;
        for (QChar c : number) {
            digits = digits && c >= u'0' && c <= u'9';
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits) {
            *n = qint16(value);
            return CardNumberText::Number;
        }
    }
    double value = 0;
    const CardNumberText reading = toNumber(text, &value);
    if (reading != CardNumberText::Number)
        return reading;
    const double rounded = std::nearbyint(value);
    if (rounded < -32768 || rounded > 32767)
        return CardNumberText::OutOfRange;
    *n = qint16(rounded);
    return CardNumberText::Number;
}

bool IsNumberText(QStringView text)
{
    // Digits with at most one "." among or after them read as a number
    // without the full conversion.
    bool digit = false;
    bool dot = false;
    bool plain = true;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digit = true;
        } else if (c == u'.' && !dot) {
            dot = true;
        } else {
            plain = false;
            break;
        }
    }
    if (plain)
        return digit;
    double value = 0;
    return toNumber(text, &value) == CardNumberText::Number;
}

} // namespace quillo
