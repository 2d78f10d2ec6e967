// The smallest Qt Widgets program that shows a window: one empty QWidget,
// as large as the program's main window, so that both paint the same number
// of pixels. It reports its first paint (time and peak memory) and ends at
// once.

#include "firstpaint.h"

#include <QApplication>
#include <QWidget>

namespace {

class EmptyWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { startupbench::reportAndExit(); }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    EmptyWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
