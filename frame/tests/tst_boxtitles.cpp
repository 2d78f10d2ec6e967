// The program's message boxes as it shows them: the program started, with
// the application font its start procedure sets, each box real and brought
// up by the command that shows it.
#include "printingtestsupport.h"

#include "forwardingprompts.h"
#include "mdiform1.h"
#include "qtprompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QTimer>

using namespace printtest;

namespace {

// Message boxes shown for real (each looked at, then answered, once it is
// open); files and printers answered from the test's script.
class RealBoxes final : public ForwardingPrompts {
public:
    explicit RealBoxes(ScriptedPrompts &script)
        : ForwardingPrompts(script)
    {
    }

    struct Shown {
        QString title;
        int width = 0;
    };
    QList<Shown> shown;

    int messageBox(const QString &text, int style, const QString &title) override
    {
        QTimer poll;
        poll.callOnTimeout([&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            poll.stop();
            shown.append({box->windowTitle(), box->width()});
            QAbstractButton *answer = box->button(QMessageBox::Ok);
            (answer ? answer : box->button(QMessageBox::No))->click();
        });
        poll.start(10);
        return QtPrompts().messageBox(text, style, title);
    }
};

enum class Trigger { OpenNotADeck, CancelPrinterDialog, TemplateGone };

} // namespace

Q_DECLARE_METATYPE(Trigger)

class TestBoxTitles : public QObject {
    Q_OBJECT
private slots:
    void boxShowsItsWholeTitle_data();
    void boxShowsItsWholeTitle();
};

void TestBoxTitles::boxShowsItsWholeTitle_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<QString>("title");
    QTest::newRow("open a file that is no deck") << Trigger::OpenNotADeck << "Error Opening File";
    QTest::newRow("printer dialog cancelled") << Trigger::CancelPrinterDialog << "Cancel Printing";
    QTest::newRow("template gone") << Trigger::TemplateGone << "Error Printing Cards";
}

// A window manager draws a box's title in its own font, whatever the
// program's application font is: at least as large as the platform's
// title-bar and general fonts in bold, beside an icon and three buttons
// each about as wide as a line of it is high. The box is wide enough for
// all of it.
void TestBoxTitles::boxShowsItsWholeTitle()
{
    QFETCH(Trigger, trigger);
    QFETCH(QString, title);
    Session s;
    PrintCard *printCards = nullptr;
    if (trigger == Trigger::OpenNotADeck) {
        QVERIFY(startQuillo(s.env));
    } else {
        printCards = &openPrintCards(s.env, standardCards(3));
        setChecked(*printCards, {1});
    }

    RealBoxes boxes(s.env.prompts);
    switch (trigger) {
    case Trigger::OpenNotADeck:
        s.env.prompts.answerFile(s.env.path(QStringLiteral("notes.txt")));
        choose(&mainWindow(), "mnuOPenExisting");
        break;
    case Trigger::CancelPrinterDialog:
        s.env.prompts.answerPrinter(PrinterChoice());
        click(printCards, "Command1(1)");
        break;
    case Trigger::TemplateGone:
        s.sheet.bindError = kErrAutomationFile;
        click(printCards, "Command1(1)");
        break;
    }
    QCOMPARE(s.env.prompts.pending(), qsizetype(0));
    QCOMPARE(boxes.shown.size(), qsizetype(1));
    QCOMPARE(boxes.shown[0].title, title);

    int wanted = 0;
    for (QFont font : {QFontDatabase::systemFont(QFontDatabase::TitleFont),
                       QFontDatabase::systemFont(QFontDatabase::GeneralFont)}) {
        font.setBold(true);
        const QFontMetrics metrics(font);
        wanted = std::max(wanted, metrics.horizontalAdvance(title) + 4 * metrics.height());
    }
    const int width = boxes.shown[0].width;
    QVERIFY2(width >= wanted, qPrintable(QStringLiteral("%1 pixels wide, %2 wanted").arg(width).arg(wanted)));
}

QTEST_MAIN(TestBoxTitles)
#include "tst_boxtitles.moc"
