#pragma once

#include <QStringView>
#include <QtGlobal>

namespace quillo {

// How a text reads as a card number.
enum class CardNumberText { Number, NotANumber, OutOfRange };

// A card number as a user writes it (an entry, a line of an import file):
// white space around it allowed, a decimal fraction or an exponent allowed
// and rounded half to even, then a signed 16-bit whole number. *n is set
// only for Number; OutOfRange is a number beyond -32768 to 32767, however
// many digits it has.
CardNumberText ReadCardNumber(QStringView text, qint16 *n);

// True when the text reads as a finite number (white space around it allowed).
bool IsNumberText(QStringView text);

} // namespace quillo
