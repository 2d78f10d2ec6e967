#include "qtprompts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QFileDialog>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>

namespace quillo {

namespace {

QPointer<QWidget> ownerWindow;

// Boxes and dialogs belong to the program's window: the active one or,
// while none is active (right after another box closed), the main window.
QWidget *dialogParent()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return ownerWindow.data();
}

void applyMousePointer(MousePointer pointer)
{
    if (pointer == MousePointer::Hourglass) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// A message box of the program. One that asks Yes or No takes only one of
// these answers: Escape and the window's close button do nothing (a Yes/No
// box has no Cancel), and its title bar carries no button at all.
//
// No box is ever minimised: some window managers offer to minimise any
// window, whatever it asks for, and take the program's window down with
// it, leaving nothing on the screen while the box waits for its answer. A
// box minimised comes back at once, and the program's window with it.
class MessageBox final : public QMessageBox {
public:
    MessageBox(QWidget *parent, bool answerRequired)
        : QMessageBox(parent)
        , m_answerRequired(answerRequired)
    {
        if (answerRequired)
            setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (m_answerRequired && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (m_answerRequired) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
    void changeEvent(QEvent *event) override
    {
        QMessageBox::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange && isMinimized())
            QTimer::singleShot(0, this, [this] { restore(); });
    }
    void showEvent(QShowEvent *event) override
    {
        fitTitle();
        QMessageBox::showEvent(event);
    }

private:
    void restore()
    {
        if (!isMinimized())
            return;
        if (QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr; owner && owner->isMinimized())
            owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    }

    // The box is sized to its text and buttons; the window manager draws
    // its title in the title bar beside an icon and up to three buttons,
    // and cuts it short where the box is too narrow ("Error O…ng File").
    // The button row is made wide enough for all of it, within half the
    // screen.
    //
    // The title is measured in the fonts the platform reports for title
    // bars and for the desktop at large, never in the application's font:
    // the program sets that to its layouts' small face, which no window
    // manager draws with. Where the desktop's platform theme does not
    // tell its title-bar font, the platform's default face stands in,
    // which is at least as large as the usual ones (openbox: 8 points).
    // Most window managers draw titles in bold, so both fonts are measured
    // in bold, and the wider counts. The icon and each button are about as
    // wide as the title bar is high, and one more of them covers the
    // paddings and the frame.
    void fitTitle()
    {
        auto *buttons = findChild<QDialogButtonBox *>();
        if (!buttons || !layout())
            return;
        const int styleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        int wanted = 0;
        for (QFont font : {QFontDatabase::systemFont(QFontDatabase::TitleFont),
                           QFontDatabase::systemFont(QFontDatabase::GeneralFont)}) {
            font.setBold(true);
            const QFontMetrics metrics(font);
            const int bar = std::max(styleBar, metrics.height() * 3 / 2);
            wanted = std::max(wanted, metrics.horizontalAdvance(windowTitle()) + 5 * bar);
        }
        if (const QScreen *shown = screen())
            wanted = std::min(wanted, shown->availableGeometry().width() / 2);
        const QMargins margins = layout()->contentsMargins();
        buttons->setMinimumWidth(wanted - margins.left() - margins.right());
    }

    bool m_answerRequired;
};

// The printer dialog offers only what printing honours: the printer, its
// paper and the number of copies. Everything is printed, in order, copy by
// copy, in the printer's own colour and sides, so no page range (the print
// service's own included), current page, selection, collation, reverse
// order, duplex or colour mode is offered.
class PrinterDialog final : public QPrintDialog {
public:
    PrinterDialog(QPrinter *printer, QWidget *parent)
        : QPrintDialog(printer, parent)
    {
        setOption(QAbstractPrintDialog::PrintPageRange, false);
        setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        setOption(QAbstractPrintDialog::PrintSelection, false);
        setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    }

    void setVisible(bool visible) override
    {
        // Showing the dialog sets up its controls again, the print
        // service's page range among them; they are taken away after it.
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        for (const char *name : {"gbPrintRange", "collate", "reverse"}) {
            if (auto *control = findChild<QWidget *>(QLatin1String(name)))
                control->hide();
        }
        auto *tabs = findChild<QTabWidget *>(QStringLiteral("tabs"));
        auto *options = findChild<QWidget *>(QStringLiteral("optionsTab"));
        if (tabs && options && tabs->indexOf(options) >= 0)
            tabs->setTabVisible(tabs->indexOf(options), false);
    }
};

} // namespace

int QtPrompts::messageBox(const QString &text, int style, const QString &title)
{
    const int buttons = style & 0x7;
    MessageBox box(dialogParent(), buttons == vbYesNo);
    box.setWindowTitle(title);
    // Texts from deck files and paths are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (buttons) {
    case vbYesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        break;
    case vbOKCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        break;
    default:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    case QMessageBox::Cancel: return vbCancel;
    default: return buttons == vbYesNo ? vbNo : vbOK;
    }
}

QString QtPrompts::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(defaultText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString QtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

QString QtPrompts::fileDialog(FileDialogMode mode, const QString &filter, const QString &folder)
{
    QFileDialog dialog(dialogParent(), QString(), folder, QtFileFilter(filter));
    if (mode == FileDialogMode::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // The hourglass of the caller must not stand over the dialog.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    QApplication::restoreOverrideCursor();
    if (!accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

PrinterChoice QtPrompts::printerDialog(int copies)
{
    QPrinter printer;
    printer.setCopyCount(copies);
    PrinterDialog dialog(&printer, dialogParent());
    PrinterChoice choice;
    choice.accepted = dialog.exec() == QDialog::Accepted;
    if (choice.accepted) {
        choice.copies = printer.copyCount();
        choice.printerName = printer.printerName();
        if (printer.outputFormat() == QPrinter::PdfFormat)
            choice.outputFile = printer.outputFileName();
        choice.paperSize = printer.pageLayout().pageSize().size(QPageSize::Point);
        choice.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    }
    return choice;
}

void SetDialogOwner(QWidget *window)
{
    ownerWindow = window;
}

void InstallQtPlatform()
{
    static QtPrompts qtPrompts;
    setPrompts(&qtPrompts);
    setMousePointerHandler(applyMousePointer);
}

} // namespace quillo
