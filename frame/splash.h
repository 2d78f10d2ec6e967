#pragma once

#include <QWidget>

class QLabel;

namespace quillo {

// The start-up screen: one picture, no title bar, centred on the screen.
class Splash : public QWidget {
    Q_OBJECT
public:
    Splash();
    QLabel *Image1 = nullptr;
};

// Shows the start-up screen without blocking, then processes pending
// window events 5000 times so that it paints before the frame is built.
void ShowSplashScreen();
// Closes the start-up screen if it is open.
void CloseSplash();
bool isSplashOpen();

} // namespace quillo
