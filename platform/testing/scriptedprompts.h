#pragma once

#include "doubleinstallation.h"
#include "prompts.h"

#include <QList>
#include <QString>

#include <functional>

namespace quillo {

// The prompts of tests: answers are queued before the code under test
// runs, every call is recorded, and a prompt that nobody scripted (or of
// another kind than scripted) fails the running test. Installs itself for
// its lifetime.
class ScriptedPrompts final : public Prompts {
public:
    enum class Kind { Message, Input, File, Printer };

    struct Call {
        Kind kind = Kind::Message;
        QString text;        // message text, input prompt or file filter
        int style = 0;       // message style; file dialog mode
        QString title;
        QString defaultText; // input default; file dialog start folder
    };

    ScriptedPrompts() = default;
    ScriptedPrompts(const ScriptedPrompts &) = delete;
    ScriptedPrompts &operator=(const ScriptedPrompts &) = delete;

    // Queue the answer of the next prompt of that kind.
    ScriptedPrompts &answerMessage(int result = vbOK);
    // Same, and the box must show exactly this text, style and title.
    ScriptedPrompts &expectMessage(const QString &text, int style, const QString &title, int result = vbOK);
    ScriptedPrompts &answerInput(const QString &text);
    ScriptedPrompts &answerFile(const QString &path);
    ScriptedPrompts &answerPrinter(const PrinterChoice &choice);

    // Called as each message box is shown, before it is answered, so that
    // a test can look at the program while the box is up.
    std::function<void(const Call &)> whileBoxShown;

    const QList<Call> &calls() const { return m_calls; }
    // Messages only, in order.
    QList<Call> messages() const;
    Call lastCall() const { return m_calls.isEmpty() ? Call() : m_calls.constLast(); }
    // Answers scripted but not asked for yet.
    qsizetype pending() const { return m_answers.size(); }
    void clear();

    int messageBox(const QString &text, int style, const QString &title) override;
    QString inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    QString fileDialog(FileDialogMode mode, const QString &filter, const QString &folder) override;
    PrinterChoice printerDialog(int copies) override;

private:
    struct Answer {
        explicit Answer(Kind k) : kind(k) {}
        Kind kind;
        int result = 0;
        QString text;
        PrinterChoice printer;
        bool checkMessage = false;
        QString expectText;
        int expectStyle = 0;
        QString expectTitle;
    };

    bool takeAnswer(Kind kind, const QString &what, Answer *answer);

    QList<Answer> m_answers;
    QList<Call> m_calls;
    DoubleInstallation<Prompts, setPrompts> m_installation{this};
};

} // namespace quillo
