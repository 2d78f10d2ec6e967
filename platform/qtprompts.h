#pragma once

#include "prompts.h"

class QWidget;

namespace quillo {

// Real dialogs: QMessageBox, QInputDialog, QFileDialog, QPrintDialog.
class QtPrompts final : public Prompts {
public:
    int messageBox(const QString &text, int style, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    QString fileDialog(FileDialogMode mode, const QString &filter, const QString &folder) override;
    PrinterChoice printerDialog(int copies) override;
};

// The window that boxes and dialogs belong to while no window of the
// program is active: the main window.
void SetDialogOwner(QWidget *window);

// Installs the Qt dialogs and the Qt mouse pointer as the program's own.
void InstallQtPlatform();

// "Serivan|*.qvr" -> "Serivan (*.qvr)"; pairs beyond the first are kept.
QString QtFileFilter(const QString &filter);

} // namespace quillo
