#pragma once

#include "prompts.h"

#include <QString>

namespace quillo {

// Prompts that answer every box at once and show nothing: OK, or No to a
// question; dialogs are cancelled. For runs where no one answers, such as
// fuzzing. Installs itself for its lifetime.
class SilentPrompts final : public Prompts {
public:
    SilentPrompts() { setPrompts(this); }
    ~SilentPrompts() override { setPrompts(nullptr); }
    SilentPrompts(const SilentPrompts &) = delete;
    SilentPrompts &operator=(const SilentPrompts &) = delete;

    int messageBox(const QString &text, int style, const QString &title) override
    {
        ++messages;
        lastText = text;
        lastTitle = title;
        return (style & 0x7) == vbYesNo ? vbNo : vbOK;
    }
    QString inputBox(const QString &, const QString &, const QString &) override { return QString(); }
    QString fileDialog(FileDialogMode, const QString &, const QString &) override { return QString(); }
    PrinterChoice printerDialog(int) override { return PrinterChoice(); }

    int messages = 0;
    QString lastText;
    QString lastTitle;
};

} // namespace quillo
