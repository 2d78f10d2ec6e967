/*
 * Implements the scripted prompts. The answer and expect methods queue Answer records in order,
 * and each prompt method first records its Call, then takes the head of that queue through
 * takeAnswer. When the queue is empty, or its head is of another kind, the running test fails
 * through QTest::qFail, the prompt returns a cancel-like default and the queue is left unchanged.
 * Answers are matched strictly in queue order across all kinds, so a test must script them in the
 * order the code under test asks.
 */
#include "scriptedprompts.h"

#include <QTest>

namespace quillo {

namespace {

const char *kindName(ScriptedPrompts::Kind kind)
{
    switch (kind) {
    case ScriptedPrompts::Kind::Message: return "message box";
    case ScriptedPrompts::Kind::Input: return "input box";
    case ScriptedPrompts::Kind::File: return "file dialog";
    case ScriptedPrompts::Kind::Printer: return "printer dialog";
    }
    // Reached only for a value outside the enum, since the switch returns for each listed kind.
    return "prompt";
}

void fail(const QString &message)
{
    // __FILE__ and __LINE__ point at this helper, so the message itself must carry the details of
    // the prompt that failed.
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

} // namespace

ScriptedPrompts &ScriptedPrompts::answerMessage(int result)
{
    Answer a(Kind::Message);
    a.result = result;
    m_answers.append(a);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::expectMessage(const QString &text, int style, const QString &title, int result)
{
    Answer a(Kind::Message);
    a.result = result;
    a.checkMessage = true;
    a.expectText = text;
    a.expectStyle = style;
    a.expectTitle = title;
    m_answers.append(a);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerInput(const QString &text)
{
    Answer a(Kind::Input);
    a.text = text;
    m_answers.append(a);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerFile(const QString &path)
{
    Answer a(Kind::File);
    a.text = path;
    m_answers.append(a);
    return *this;
}

ScriptedPrompts &ScriptedPrompts::answerPrinter(const PrinterChoice &choice)
{
    Answer a(Kind::Printer);
    a.printer = choice;
    m_answers.append(a);
    return *this;
}

QList<ScriptedPrompts::Call> ScriptedPrompts::messages() const
{
    QList<Call> out;
    for (const Call &c : m_calls) {
        if (c.kind == Kind::Message)
            out.append(c);
    }
    return out;
}

void ScriptedPrompts::clear()
{
    m_answers.clear();
    m_calls.clear();
}

bool ScriptedPrompts::takeAnswer(Kind kind, const QString &what, Answer *answer)
{
    if (m_answers.isEmpty()) {
        fail(QStringLiteral("Unscripted %1: %2").arg(QLatin1String(kindName(kind)), what));
        return false;
    }
    // On a kind mismatch the head is not taken: it stays queued, so it is still the head for the
    // next prompt.
    if (m_answers.constFirst().kind != kind) {
        fail(QStringLiteral("A %1 came where a %2 was scripted: %3")
                 .arg(QLatin1String(kindName(kind)), QLatin1String(kindName(m_answers.constFirst().kind)), what));
        return false;
    }
    *answer = m_answers.takeFirst();
    return true;
}

int ScriptedPrompts::messageBox(const QString &text, int style, const QString &title)
{
    m_calls.append(Call{Kind::Message, text, style, title, QString()});
    // The hook runs after the call is recorded and before any answer is taken, so it sees this box
    // as the last call even when the script then fails.
    if (whileBoxShown)
        whileBoxShown(m_calls.constLast());
    Answer a(Kind::Message);
    const QString what = QStringLiteral("\"%1\" (style %2, title \"%3\")").arg(text).arg(style).arg(title);
    if (!takeAnswer(Kind::Message, what, &a))
        return (style & 7) == vbYesNo ? vbNo : vbOK;
    // A mismatched expected message is still answered with its scripted result; the mismatch only
    // fails the test.
    if (a.checkMessage && (a.expectText != text || a.expectStyle != style || a.expectTitle != title)) {
        fail(QStringLiteral("Message box %1, expected \"%2\" (style %3, title \"%4\")")
                 .arg(what, a.expectText)
                 .arg(a.expectStyle)
                 .arg(a.expectTitle));
    }
    return a.result;
}

QString ScriptedPrompts::inputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    m_calls.append(Call{Kind::Input, prompt, 0, title, defaultText});
    Answer a(Kind::Input);
    if (!takeAnswer(Kind::Input, QStringLiteral("\"%1\" (title \"%2\")").arg(prompt, title), &a))
        return QString();
    return a.text;
}

QString ScriptedPrompts::fileDialog(FileDialogMode mode, const QString &filter, const QString &folder)
{
    // The file dialog reuses the Call fields: the filter goes in text, the mode in style and the
    // start folder in defaultText.
    m_calls.append(Call{Kind::File, filter, int(mode), QString(), folder});
    Answer a(Kind::File);
    if (!takeAnswer(Kind::File, QStringLiteral("mode %1, filter \"%2\"").arg(int(mode)).arg(filter), &a))
        return QString();
    return a.text;
}

PrinterChoice ScriptedPrompts::printerDialog(int copies)
{
    // The copy count is kept in style, the only integer field of Call.
    m_calls.append(Call{Kind::Printer, QString(), copies, QString(), QString()});
    Answer a(Kind::Printer);
    if (!takeAnswer(Kind::Printer, QStringLiteral("copies %1").arg(copies), &a))
        return PrinterChoice();
    return a.printer;
}

} // namespace quillo
