#include "qtprompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace quillo {

namespace {

QWidget *dialogParent()
{
    return QApplication::activeWindow();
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

} // namespace

int QtPrompts::messageBox(const QString &text, int style, const QString &title)
{
    QMessageBox box(dialogParent());
    box.setWindowTitle(title);
    box.setText(text);
    switch (style & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (style & 0x7) {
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
    default: return (style & 0x7) == vbYesNo ? vbNo : vbOK;
    }
}

QString QtPrompts::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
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
    QPrintDialog dialog(&printer, dialogParent());
    // Everything is printed: no page range to choose.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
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

void InstallQtPlatform()
{
    static QtPrompts qtPrompts;
    setPrompts(&qtPrompts);
    setMousePointerHandler(applyMousePointer);
}

} // namespace quillo
