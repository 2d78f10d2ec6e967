#pragma once

#include <QString>

class QAbstractButton;

namespace quillo {

// Routines the card builders and the deck information window share.

// The deck window enabled and shown again (which makes it the active
// window and so redisplays it) when a builder or the deck information
// window unloads; nothing when the deck window has itself been closed.
void ReturnToDeckWindow();

// The close prompt of the card builders: button is the builder's
// Add/Change button; builder 1 the question card builder, 0 the Standard
// card builder. True when the card was saved.
bool SaveCardChanges(QAbstractButton *button, int builder);

// "Card: " followed by the number, the card label of both builders.
QString CardLabel(int n);

} // namespace quillo

namespace quillo {

// The captions that hold a builder's mode: "New" mode reads
// "&Add to deck" and "&Cancel", "Old" mode "&Change" and
// "&Delete form deck".
constexpr char kAddCaption[] = "&Add to deck";
constexpr char kChangeCaption[] = "&Change";
constexpr char kCancelCaption[] = "&Cancel";
constexpr char kDeleteCaption[] = "&Delete form deck";

} // namespace quillo
