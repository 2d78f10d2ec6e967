#pragma once

#include "prompts.h"

namespace quillo {

// Prompts that pass every call on to other prompts (a test's script) and
// stand in for them while they live; a test overrides the calls it watches.
class ForwardingPrompts : public Prompts {
public:
    explicit ForwardingPrompts(Prompts &to)
        : m_to(to)
    {
        setPrompts(this);
    }
    ~ForwardingPrompts() override { setPrompts(&m_to); }
    ForwardingPrompts(const ForwardingPrompts &) = delete;
    ForwardingPrompts &operator=(const ForwardingPrompts &) = delete;

    int messageBox(const QString &text, int style, const QString &title) override
    {
        return m_to.messageBox(text, style, title);
    }
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override
    {
        return m_to.inputBox(prompt, title, defaultText);
    }
    QString fileDialog(FileDialogMode mode, const QString &filter, const QString &folder) override
    {
        return m_to.fileDialog(mode, filter, folder);
    }
    PrinterChoice printerDialog(int copies) override { return m_to.printerDialog(copies); }

private:
    Prompts &m_to;
};

} // namespace quillo
