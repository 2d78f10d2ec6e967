// The Qt boxes as the user meets them: each one is answered from a timer
// while it is open, as a user would, and looked at first.
#include "qtprompts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QComboBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace quillo;

namespace {

// Runs act on the modal dialog once it is open; fails the test if none
// opens within a few seconds (the dialog is then rejected so that the test
// goes on).
template <typename Dialog>
void whenOpen(std::function<void(Dialog *)> act)
{
    // The timer polls every 10 ms instead of firing once, because the dialog appears only after
    // MsgBox, InputBox or printerDialog is called and blocks in its own event loop, in which the
    // timer keeps running. The timer and the stopwatch live on the heap so that they outlive
    // whenOpen, which returns before the dialog is opened.
    auto *poll = new QTimer;
    auto *elapsed = new QElapsedTimer;
    elapsed->start();
    // The timer is the connection's context object, so the connection ends when the timer is
    // deleted.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, elapsed, act] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            // The timer is stopped before act runs, because act may spin further event loops
            // (qWaitFor does) and a second tick would run act again; deleteLater is used because
            // the timer's own timeout signal is still being delivered.
            poll->stop();
            poll->deleteLater();
            delete elapsed;
            act(dialog);
        } else if (elapsed->elapsed() > 5000) {
            poll->stop();
            poll->deleteLater();
            delete elapsed;
            QTest::qFail("No dialog opened", __FILE__, __LINE__);
            // Closing whatever modal widget is open lets the blocking call return, so the test
            // function can end instead of hanging.
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
        }
    });
    poll->start(10);
}

// The message label is found by its Qt object name; the two placeholder strings make a failed
// QCOMPARE show why it failed, and a rich text label counts as a mismatch even when its text
// matches.
QString shownText(const QMessageBox *box)
{
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        if (label->objectName() == QLatin1String("qt_msgbox_label"))
            return label->textFormat() == Qt::PlainText ? label->text() : QStringLiteral("<not plain>");
    }
    return QStringLiteral("<no label>");
}

} // namespace

class TestQtPrompts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void boxShowsPlainText();
    void yesNoTakesOnlyYesOrNo();
    void okBoxClosesWithEscape();
    void boxIsNeverMinimised_data();
    void boxIsNeverMinimised();
    void boxBelongsToTheProgramWindow();
    void inputBoxShowsPlainText();
    void printerDialog();

private:
    // A QPointer, so cleanup can delete it whether or not the test created a window, and it reads
    // null if the window is destroyed elsewhere.
    QPointer<QMainWindow> m_main;
};

void TestQtPrompts::initTestCase()
{
    // Runs once, before the first test function.
    InstallQtPlatform();
}

void TestQtPrompts::cleanup()
{
    // Resetting the owner keeps later tests from parenting boxes to a deleted window.
    delete m_main;
    SetDialogOwner(nullptr);
}

void TestQtPrompts::boxShowsPlainText()
{
    // The angle brackets would be rendered as bold if the box used rich text, so only a plain text
    // label keeps them.
    const QString text = QStringLiteral("This file has been saved to /home/ann/<b>notes</b>.qvr");
    QString shown;
    whenOpen<QMessageBox>([&](QMessageBox *box) {
        shown = shownText(box);
        box->button(QMessageBox::Ok)->click();
    });
    // whenOpen must be armed before MsgBox, because MsgBox does not return until the box is
    // answered.
    QCOMPARE(MsgBox(text, vbOKOnly, QStringLiteral("Save")), int(vbOK));
    QCOMPARE(shown, text);
}

void TestQtPrompts::yesNoTakesOnlyYesOrNo()
{
    bool stillOpen = false;
    bool closable = true;
    whenOpen<QMessageBox>([&](QMessageBox *box) {
        // Escape, then a direct close, are both tried; close returns false when the box ignores
        // the close event, so closable records that refusal.
        QTest::keyClick(box, Qt::Key_Escape);
        closable = box->close();
        stillOpen = box->isVisible();
        // No ends the box, which makes MsgBox return vbNo.
        box->button(QMessageBox::No)->click();
    });
    QCOMPARE(MsgBox(QStringLiteral("There have been changes to this Quillo.Do you want to save them?"), 36,
                    QStringLiteral("Unsaved Changes: ")),
             int(vbNo));
    QVERIFY(stillOpen);
    QVERIFY(!closable);

    // Return pressed on the Yes button answers Yes.
    whenOpen<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box->button(QMessageBox::Yes), Qt::Key_Return); });
    QCOMPARE(MsgBox(QStringLiteral("ARE YOU SURE?"), 36, QStringLiteral("Close Quillo")), int(vbYes));
}

void TestQtPrompts::okBoxClosesWithEscape()
{
    // Unlike the Yes/No box, this style's box answers Escape, and the answer is OK.
    whenOpen<QMessageBox>([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    QCOMPARE(MsgBox(QStringLiteral("Please enter numbers only!!!"), 16, QStringLiteral("Invalid Entry")), int(vbOK));
}

void TestQtPrompts::boxIsNeverMinimised_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes/No") << 36 << int(vbYes);
    // Style 36 is the row whose box has a Yes button; the other row clicks Ok, as the branch below
    // picks.
    QTest::newRow("OK") << 64 << int(vbOK);
}

// A window manager may minimise a box through a title bar button of its
// own; the box, which has none in its hints, comes back at once with the
// program's window, which a minimised box would otherwise take down.
void TestQtPrompts::boxIsNeverMinimised()
{
    QFETCH(int, style);
    QFETCH(int, answer);
    m_main = new QMainWindow;
    m_main->show();
    SetDialogOwner(m_main);
    // With no active window, the owner given to SetDialogOwner is the only window the box can
    // belong to.
    QApplication::setActiveWindow(nullptr);

    Qt::WindowFlags flags;
    bool minimised = true;
    bool mainMinimised = true;
    whenOpen<QMessageBox>([&](QMessageBox *box) {
        // The flags are read before the window state is changed.
        flags = box->windowFlags();
        m_main->setWindowState(Qt::WindowMinimized);
        box->setWindowState(Qt::WindowMinimized);
        // qWaitFor is true once the box is restored within 2000 ms, so minimised stays true only
        // if it never comes back.
        minimised = !QTest::qWaitFor([box] { return !box->isMinimized(); }, 2000);
        mainMinimised = m_main->isMinimized();
        box->button(style == 36 ? QMessageBox::Yes : QMessageBox::Ok)->click();
    });
    QCOMPARE(MsgBox(QStringLiteral("ARE YOU SURE?"), style, QStringLiteral("Close Quillo")), answer);
    // Neither a minimise nor a maximise hint may be set.
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!minimised);
    QVERIFY(!mainMinimised);
}

void TestQtPrompts::boxBelongsToTheProgramWindow()
{
    m_main = new QMainWindow;
    m_main->setWindowTitle(QStringLiteral("Quillo 1.0"));
    m_main->show();
    SetDialogOwner(m_main);
    QApplication::setActiveWindow(nullptr);
    // Checks the precondition, so that a parent equal to m_main comes from the owner and not from
    // focus.
    QVERIFY(!QApplication::activeWindow());

    QWidget *parent = nullptr;
    whenOpen<QMessageBox>([&](QMessageBox *box) {
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    MsgBox(QStringLiteral("This file was not saved."), 64, QStringLiteral("File Not Saved"));
    QCOMPARE(parent, m_main.data());

    // An active window of the program is preferred.
    QWidget other;
    other.show();
    // other is active while m_main stays the owner, so the parent shows which one wins.
    QApplication::setActiveWindow(&other);
    whenOpen<QInputDialog>([&](QInputDialog *dialog) {
        parent = dialog->parentWidget();
        // A rejected InputBox returns a null QString, which the QCOMPARE below expects.
        dialog->reject();
    });
    QCOMPARE(InputBox(QStringLiteral("Please enter a card number."), QStringLiteral("Go To Card"), QStringLiteral("1")),
             QString());
    QCOMPARE(parent, &other);
}

void TestQtPrompts::inputBoxShowsPlainText()
{
    const QString prompt = QStringLiteral("Card <i>7</i> & more");
    bool plain = false;
    QString defaultText;
    whenOpen<QInputDialog>([&](QInputDialog *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            plain = label->text() == prompt && label->textFormat() == Qt::PlainText;
        // Read before the line edit is changed, so it holds the default passed as the third
        // argument.
        defaultText = dialog->textValue();
        // The answer is typed into the line edit, as a user would, instead of set through the
        // dialog's API.
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("3"));
        dialog->accept();
    });
    QCOMPARE(InputBox(prompt, QStringLiteral("Go To Card"), QStringLiteral("2")), QStringLiteral("3"));
    QVERIFY(plain);
    QCOMPARE(defaultText, QStringLiteral("2"));
}

void TestQtPrompts::printerDialog()
{
    // The system's printers and a PDF file are offered; the copies and the
    // file come back, and a cancelled dialog says so. Only what printing
    // honours is offered, with all the options shown.
    QStringList printers;
    QStringList shown;
    bool optionsTab = true;
    whenOpen<QPrintDialog>([&](QPrintDialog *dialog) {
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        // The list may be absent, and the loop then records no printers.
        for (int i = 0; list && i < list->count(); ++i)
            printers.append(list->itemText(i));
        // Clicking Options expands the dialog; before that, the range and order controls are
        // hidden whatever the dialog offers, so the visibility check below would prove nothing.
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("&Options >>"))
                button->click();
        }
        // Of these controls only printers and copies may be visible.
        for (const char *name : {"printers", "copies", "gbPrintRange", "printRange", "pagesRadioButton", "printCurrentPage",
                                 "printSelection", "pageSetCombo", "collate", "reverse"}) {
            const auto *control = dialog->findChild<QWidget *>(QLatin1String(name));
            if (control && control->isVisible())
                shown.append(QLatin1String(name));
        }
        auto *tabs = dialog->findChild<QTabWidget *>(QStringLiteral("tabs"));
        auto *options = dialog->findChild<QWidget *>(QStringLiteral("optionsTab"));
        // The options tab must be missing or hidden.
        optionsTab = tabs && options && tabs->isTabVisible(tabs->indexOf(options));
        if (auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies")))
            copies->setValue(3);
        // A file name is set so that the chosen output file can be checked to come back.
        if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            file->setText(QStringLiteral("/tmp/quillo-cards.pdf"));
        dialog->accept();
    });
    const PrinterChoice choice = QtPrompts().printerDialog(1);
    QVERIFY(printers.contains(QStringLiteral("Print to File (PDF)")));
    QCOMPARE(shown, QStringList({"printers", "copies"}));
    QVERIFY(!optionsTab); // colour mode and duplex
    QVERIFY(choice.accepted);
    QCOMPARE(choice.copies, 3);
    QCOMPARE(choice.outputFile, QStringLiteral("/tmp/quillo-cards.pdf"));
    // The paper size is filled in even though the test never chose one.
    QVERIFY(!choice.paperSize.isEmpty());

    // A cancelled dialog must come back with accepted false.
    whenOpen<QPrintDialog>([](QPrintDialog *dialog) { dialog->reject(); });
    QVERIFY(!QtPrompts().printerDialog(1).accepted);
}

QTEST_MAIN(TestQtPrompts)
#include "tst_qtprompts.moc"
