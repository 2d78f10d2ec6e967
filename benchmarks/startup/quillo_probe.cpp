// Linked into the program beside its unchanged main(): as soon as the
// application object exists, an event filter on it watches every event
// and reports the first paint that reaches the deck window (frmMain or any
// widget inside it, such as the card Tavlet1), then ends the process.

#include "firstpaint.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace {

// The deck window itself when the object is it or lies inside it.
const QWidget *deckWindowOf(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (o->isWidgetType() && o->objectName() == QLatin1String("frmMain"))
            return static_cast<const QWidget *>(o);
    }
    return nullptr;
}

class FirstPaintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (const QWidget *deckWindow = deckWindowOf(watched)) {
            // The caption names the deck once it is open.
            startupbench::reportAndExit([deckWindow] {
                static QByteArray title;
                title = deckWindow->windowTitle().toUtf8();
                return title.constData();
            });
        }
        return false;
    }
};

// Runs from the QApplication constructor in main().
void installFirstPaintFilter()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new FirstPaintFilter(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintFilter)
