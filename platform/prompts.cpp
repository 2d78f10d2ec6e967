#include "prompts.h"

#include "programfolder.h"

#include <QDir>
#include <QFileInfo>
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

namespace {

// The program folder, where decks sit beside the program, as long as the
// user may write there; an installed program's folder is read-only, and
// then the dialogs start in the user's home folder.
QString DialogFolder()
{
    const QString folder = ProgramFolder();
    return QFileInfo(folder).isWritable() ? folder : QDir::homePath();
}

// The extension of a filter's first pattern ("Serivan|*.qvr" gives
// ".qvr"); empty when the pattern is not of that form.
QString FilterExtension(const QString &filter)
{
    const QString pattern = filter.section(QLatin1Char('|'), 1, 1);
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.size() < 3 || pattern.contains(QLatin1Char(';'))
        || pattern.indexOf(QLatin1Char('*'), 1) >= 0)
        return QString();
    return pattern.mid(1);
}

} // namespace

QString GetFileName(int mode, const QString &filter)
{
    QString result;
    if (mode == 0 || mode == 1)
        result = prompts().fileDialog(static_cast<FileDialogMode>(mode), filter, DialogFolder());
    // A name typed without the extension of the file kind saved gets it,
    // so that the file can be opened again under its filter.
    const QString extension = FilterExtension(filter);
    if (mode == 1 && !result.isEmpty() && !extension.isEmpty() && result != QLatin1Char('*') + extension
        && !result.endsWith(extension))
        result += extension;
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
