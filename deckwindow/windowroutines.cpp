/*
 * Routines the deck windows share, keeping no state of their own: they read the deck's CardCount
 * and CurrentCardNo and the main windows' instances. They enable the move buttons and the Go To
 * Card item, size and centre a child window in the main window's area, hold a window at a fixed
 * size, fetch backdrop pictures, escape ampersands for captions and read the number a setting text
 * begins with.
 */
#include "windowroutines.h"

#include "deckstore.h"
#include "frmmain.h"
#include "mdichildform.h"
#include "mdiform1.h"
#include "twips.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>

namespace quillo {

void SetMoveButtons(QWidget *window)
{
    // The buttons are found by object name among the window's children; a window that lacks either
    // one is left as it is.
    auto *previous = window->findChild<QAbstractButton *>(QStringLiteral("cmdMove(0)"));
    auto *next = window->findChild<QAbstractButton *>(QStringLiteral("cmdMove(1)"));
    if (!previous || !next)
        return;
    if (CardCount == 0) {
        previous->setEnabled(false);
        next->setEnabled(false);
        return;
    }
    // Card numbers start at 1. With 3 cards on card 3, "<<" is enabled and ">>" is not; on card 1
    // it is the other way round.
    previous->setEnabled(CurrentCardNo != 1);
    next->setEnabled(CurrentCardNo < CardCount);
}

void ShowFormCentered(MdiChildForm *form, double height, double width)
{
    // A minimised or maximised window cannot be sized or moved: it is put
    // back to normal first.
    if (form->isMinimizedOrMaximized())
        form->ShowNormal();
    form->setHeight(height);
    form->setWidth(width);
    const QSize client = MDIForm1::instance().mdiArea()->viewport()->size();
    // Centred in the MDI area's viewport, in twips; a window larger than the viewport gets a
    // negative top or left.
    form->setTop((PixelsToTwips(client.height()) - form->Height()) / 2);
    form->setLeft((PixelsToTwips(client.width()) - form->Width()) / 2);
    form->Show();
}

QPixmap GetBackdropPicture(const QString &key, qint16 selector)
{
    if (key == QLatin1String("<NONE>"))
        return QPixmap();
    MDIForm1 &frame = MDIForm1::instance();
    // Any selector other than 0 picks BKG, not only 1.
    return (selector == 0 ? frame.imgWallPaper() : frame.BKG()).picture(key);
}

QString EscapeAmpersands(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return result;
}

void SetGoToCardMenu()
{
    frmMain::instance().mnuGTP->setEnabled(CardCount > 1);
}

void HoldFormSize(qint32 height, qint32 width, MdiChildForm *form)
{
    // Only one side changes per call: when both differ, the height is set first and the width
    // waits for a later call in which the height already matches.
    if (form->Height() != height) {
        form->setHeight(height);
        return;
    }
    if (form->Width() != width)
        form->setWidth(width);
}

double Val(const QString &text)
{
    qsizetype i = 0;
    // Only spaces and tabs are skipped; " -2.5kg" gives -2.5.
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    qsizetype end = i;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    bool digits = false;
    while (end < text.size() && (text[end].isDigit() || text[end] == QLatin1Char('.'))) {
        digits = true;
        ++end;
    }
    // A sign with no digits after it, such as "-x", gives 0.
    if (!digits)
        return 0;
    return text.mid(i, end - i).toDouble();
}

void DisableButtons(QAbstractButton *first, QAbstractButton *second)
{
    first->setEnabled(false);
    second->setEnabled(false);
}

} // namespace quillo
