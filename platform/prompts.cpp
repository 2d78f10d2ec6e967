#include "prompts.h"

#include "programfolder.h"

#include <QtGlobal>

namespace quillo {

namespace {

class NoPrompts final : public Prompts {
public:
    int messageBox(const QString &text, int, const QString &title) override
    {
        qFatal("No prompts installed for the message box \"%s\" (%s)", qPrintable(text), qPrintable(title));
    }
    QString inputBox(const QString &prompt, const QString &, const QString &) override
    {
        qFatal("No prompts installed for the input box \"%s\"", qPrintable(prompt));
    }
    QString fileDialog(FileDialogMode, const QString &filter, const QString &) override
    {
        qFatal("No prompts installed for the file dialog \"%s\"", qPrintable(filter));
    }
    PrinterChoice printerDialog(int) override { qFatal("No prompts installed for the printer dialog"); }
};

NoPrompts noPrompts;
Prompts *current = nullptr;
void (*mousePointerHandler)(MousePointer) = nullptr;

} // namespace

Prompts &prompts()
{
    return current ? *current : noPrompts;
}

void setPrompts(Prompts *p)
{
    current = p;
}

int MsgBox(const QString &text, int style, const QString &title)
{
    return prompts().messageBox(text, style, title.isEmpty() ? QStringLiteral("Quillo") : title);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    return prompts().inputBox(prompt, title.isEmpty() ? QStringLiteral("Quillo") : title, defaultText);
}

QString GetFileName(int mode, const QString &filter)
{
    QString result;
    if (mode == 0 || mode == 1)
        result = prompts().fileDialog(static_cast<FileDialogMode>(mode), filter, ProgramFolder());
    SetMousePointer(MousePointer::Default);
    return result;
}

void SetMousePointer(MousePointer pointer)
{
    if (mousePointerHandler)
        mousePointerHandler(pointer);
}

void setMousePointerHandler(void (*handler)(MousePointer))
{
    mousePointerHandler = handler;
}

} // namespace quillo
