#pragma once

#include <QString>

namespace quillo {

// The flat listing on the printer: a short deck summary, then one block per
// checked card of the Print Cards window (card number, front or question,
// back or correct answer), long texts wrapped to the page width.

// The printer dialog and the copies of the listing.
void PrintFlatSheetDialog();
// One listing, one printed document.
void PrnFlatSheet();
// Prints the text wrapped at blanks to the printable width (a word wider
// than the width is broken at the width); returns an empty text.
QString PrintWrappedText(const QString &text);

} // namespace quillo
