#pragma once

#include <QSizeF>
#include <QString>

namespace quillo {

// Message box styles: buttons + icon, added together (36 = Yes/No + question).
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbYesNo = 4,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
};

// What a message box returns.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbYes = 6,
    vbNo = 7,
};

enum class FileDialogMode : int { Open = 0, Save = 1 };

struct PrinterChoice {
    bool accepted = false;  // false: the user cancelled the dialog
    int copies = 1;
    QString printerName;    // empty: the default printer
    QString outputFile;     // non-empty: print to this PDF file
    QSizeF paperSize;       // points, portrait; empty: the printer's own
    bool landscape = false;
};

// Every box and dialog the program shows goes through this interface, so
// that tests can answer them in advance. The Qt implementation shows real
// dialogs (platform/qtprompts.h); tests install ScriptedPrompts.
class Prompts {
public:
    virtual ~Prompts() = default;

    // Returns vbOK, vbCancel, vbYes or vbNo.
    virtual int messageBox(const QString &text, int style, const QString &title) = 0;
    // Returns the text entered; the empty text when cancelled.
    virtual QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) = 0;
    // Mode Open or Save; filter "description|pattern"; starts in folder.
    // Returns the chosen path, or the empty text when cancelled.
    virtual QString fileDialog(FileDialogMode mode, const QString &filter, const QString &folder) = 0;
    virtual PrinterChoice printerDialog(int copies) = 0;
};

// The prompts in use. Until one is installed every call fails loudly.
Prompts &prompts();
// Installs p (not owned); nullptr uninstalls.
void setPrompts(Prompts *p);

// A message box; without a title of its own it is titled "Quillo".
int MsgBox(const QString &text, int style = vbOKOnly, const QString &title = QString());
// The input box; the empty text when cancelled.
QString InputBox(const QString &prompt, const QString &title, const QString &defaultText = QString());

// The file open (mode 0) or save (mode 1) dialog, starting in the program
// folder, no overwrite question. Any other mode shows nothing. Afterwards
// the mouse pointer is the default arrow again. Returns the chosen path or
// the empty text.
QString GetFileName(int mode, const QString &filter);

// The mouse pointer over the program's windows.
enum class MousePointer { Default, Hourglass };
void SetMousePointer(MousePointer pointer);
// The Qt layer installs the routine that really changes the pointer.
void setMousePointerHandler(void (*handler)(MousePointer));

} // namespace quillo
