#pragma once

#include "cell.h"

#include <QPixmap>
#include <QString>

class QAbstractButton;
class QWidget;

namespace quillo {

class MdiChildForm;

// The move buttons cmdMove(0) "<<" and cmdMove(1) ">>" of the given window
// from the deck state.
void SetMoveButtons(QWidget *window);
// Loads (the caller's reference did), sizes, centres in the main window and
// shows the window.
void ShowFormCentered(MdiChildForm *form, double height, double width);
// The picture of the key from the main window's picture lists: selector 0
// imgWallPaper, 1 BKG. "<NONE>" gives no picture.
QPixmap GetBackdropPicture(const QString &key, qint16 selector);
// Doubles every "&" so that a label or caption shows it.
QString EscapeAmpersands(const QString &text);
inline QString EscapeAmpersands(const Cell &cell)
{
    return EscapeAmpersands(cell.toText());
}
// The deck window's Go To Card item: enabled with more than one card.
void SetGoToCardMenu();
// Keeps a window at its fixed outer size (twips); called by resize handlers.
void HoldFormSize(qint32 height, qint32 width, MdiChildForm *form);
void DisableButtons(QAbstractButton *first, QAbstractButton *second);

// The number a text begins with, after leading blanks ("1", " 1", "1x"
// give 1); 0 when it begins with none. Settings are read so.
double Val(const QString &text);

} // namespace quillo
