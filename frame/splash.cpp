/*
 * Builds a frameless start-up window holding one picture, centred on the primary screen. The
 * window is held in one guarded pointer, which the show, close and query functions share.
 */
#include "splash.h"

#include "picturelist.h"
#include "twips.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>

namespace quillo {

namespace {
// QPointer becomes null once the widget is deleted. With WA_DeleteOnClose, closing the window
// deletes it, so the next ShowSplashScreen builds a fresh one.
QPointer<Splash> s_splash;
}

Splash::Splash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The size is given in twips and converted to pixels; the label fills the whole window.
    const QSize size(TwipsToPixels(6210), TwipsToPixels(2940));
    setFixedSize(size);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(0, 0), size));
    Image1->setPixmap(ArtworkPicture(QStringLiteral(":/artwork/splash"), "bmp"));
    // Centre moved onto the screen's centre; with no primary screen, the window stays where Qt put
    // it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void ShowSplashScreen()
{
    if (!s_splash)
        s_splash = new Splash();
    s_splash->show();
    // Each processEvents call handles only the events already pending, so the window can paint
    // while start-up goes on without an event loop.
    for (int i = 1; i <= 5000; ++i)
        QCoreApplication::processEvents();
}

void CloseSplash()
{
    if (s_splash)
        s_splash->close();
}

bool isSplashOpen()
{
    return s_splash && s_splash->isVisible();
}

} // namespace quillo
