#pragma once

#include <QtMath>

namespace quillo {

// Lengths of the layouts are given in twips; the screen has 15 twips to
// the pixel (96 dots per inch).
constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(double twips)
{
    return twips >= 0 ? int(twips / kTwipsPerPixel + 0.5) : -int(-twips / kTwipsPerPixel + 0.5);
}

constexpr double PixelsToTwips(int pixels)
{
    return double(pixels) * kTwipsPerPixel;
}

} // namespace quillo
