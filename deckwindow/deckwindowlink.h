#pragma once

namespace quillo {

// Lets the deck store reach the deck window (its card control, menus and
// caption) and the move buttons of any window.
void InstallDeckWindowLink();

} // namespace quillo
