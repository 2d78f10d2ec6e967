#include "textbox.h"

#include "windows1252.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QValidator>

namespace quillo {

namespace {

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator
        || c == QChar::LineSeparator;
}

// The length of the line break that starts at i: "\r\n" is one break.
int lineBreakSize(const QString &text, qsizetype i)
{
    return text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n') ? 2 : 1;
}

// Whether the key brings its text into a box, by the rules of Qt's own
// boxes: a character of formatting, or one that prints (a pair of UTF-16
// units beyond the basic plane included), typed without Ctrl.
bool insertsText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// A key whose text the box keeps only in part (kept) goes to the box's own
// handling (handle) bringing in just that, or is refused when nothing of it
// is kept, before it reaches the text: the box and its undo steps stay as
// they were. False when the key keeps its text and is left to the caller.
template <typename Handle>
bool fitKey(QKeyEvent *event, const QString &typed, const QString &kept, Handle handle)
{
    if (kept == typed)
        return false;
    if (kept.isEmpty()) {
        event->accept();
        return true;
    }
    QKeyEvent fitted(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                     event->nativeVirtualKey(), event->nativeModifiers(), kept, event->isAutoRepeat(),
                     quint16(event->count()));
    handle(&fitted);
    event->setAccepted(fitted.isAccepted());
    return true;
}

void setBase(QWidget *box, const QColor &color)
{
    QPalette p = box->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, color);
    box->setPalette(p);
}

} // namespace

int StoredLength(const QString &text)
{
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i])) {
            i += lineBreakSize(text, i) - 1;
            length += 2;
        } else {
            ++length;
        }
    }
    return length;
}

QString FitToRoom(const QString &text, int room)
{
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int step = isLineBreak(text[i]) ? 2 : 1;
        if (length + step > room)
            return text.left(i);
        length += step;
        if (step == 2)
            i += lineBreakSize(text, i) - 1;
    }
    return text;
}

QString FitInsertion(const QString &head, const QString &inserted, const QString &tail, int limit,
                     bool blankInFrontFree)
{
    // A line break of the box stays one; any other character the deck
    // files cannot hold becomes "?".
    QString kept = inserted;
    kept.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    kept = Windows1252Text(kept);
    if (limit <= 0 || kept.isEmpty())
        return kept;
    const QChar first = head.isEmpty() ? kept.front() : head.front();
    const int allowed = limit + (blankInFrontFree && first == QLatin1Char(' ') ? 1 : 0);
    return FitToRoom(kept, allowed - StoredLength(head) - StoredLength(tail));
}

// QLineEdit runs every change through its validator, the program's own
// setText included; the validator only cuts what the user brought in.
class TypingLimitValidator final : public QValidator {
public:
    explicit TypingLimitValidator(TextBox *box) : QValidator(box), m_box(box) {}
    State validate(QString &input, int &pos) const override
    {
        m_box->fitEdit(input, pos);
        return Acceptable;
    }

private:
    TextBox *m_box;
};

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new TypingLimitValidator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        // An edit the validator took back reports the text it started from.
        if (text == m_before)
            return;
        m_before = text;
        emit Change();
    });
}

void TextBox::setText(const QString &text)
{
    const QScopedValueRollback<bool> assigning(m_assigning, true);
    QLineEdit::setText(text);
}

void TextBox::fitEdit(QString &text, int &cursor) const
{
    if (m_assigning)
        return;
    // The edit replaced the middle of the text before it; the start and
    // the end that both share were kept.
    const QString &before = m_before;
    qsizetype start = 0;
    const qsizetype shorter = qMin(before.size(), text.size());
    while (start < shorter && before[start] == text[start])
        ++start;
    qsizetype end = 0;
    while (end < shorter - start && before[before.size() - 1 - end] == text[text.size() - 1 - end])
        ++end;
    const QString inserted = text.mid(start, text.size() - start - end);
    if (inserted.isEmpty())
        return;
    const QString head = before.left(start);
    const QString tail = before.right(end);
    const QString kept = FitInsertion(head, inserted, tail, m_limit, m_blankInFrontFree);
    if (kept == inserted)
        return;
    // An edit that can bring in nothing changes nothing.
    text = kept.isEmpty() ? before : head + kept + tail;
    cursor = int(start + kept.size());
}

void TextBox::setBackColor(const QColor &color)
{
    setBase(this, color);
}

QColor TextBox::backColor() const
{
    return palette().color(QPalette::Base);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (!typed.isEmpty())
        emit KeyPress(Windows1252Text(typed).at(0).unicode());
    if (!isReadOnly() && insertsText(event)) {
        const QString now = text();
        const int from = hasSelectedText() ? selectionStart() : cursorPosition();
        const int to = hasSelectedText() ? selectionEnd() : cursorPosition();
        const QString kept = FitInsertion(now.left(from), typed, now.mid(to), m_limit, m_blankInFrontFree);
        if (fitKey(event, typed, kept, [this](QKeyEvent *fitted) { QLineEdit::keyPressEvent(fitted); }))
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit GotFocus();
}

MultiLineTextBox::MultiLineTextBox(ScrollBars scrollBars, QWidget *parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(scrollBars == VerticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control, as in every box of the windows.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineTextBox::textEdited);
}

QString MultiLineTextBox::text() const
{
    const QString raw = document()->toRawText();
    QString text;
    text.reserve(raw.size() + 16);
    for (QChar c : raw) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            text += QLatin1String("\r\n");
        else
            text += c;
    }
    return text;
}

void MultiLineTextBox::setText(const QString &text)
{
    // A stored "\r\n" is one line break of the box.
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(plain);
}

void MultiLineTextBox::textEdited()
{
    const QString now = text();
    if (now == m_text)
        return;
    m_text = now;
    emit Change();
}

int MultiLineTextBox::displayedLineCount() const
{
    // The width the text is wrapped at: the box less its frame, its
    // scroll bar and the document's margins. Computed from the box's own
    // size, so that it holds before the box is first shown too.
    qreal wrapWidth = width() - 2 * frameWidth() - 2 * document()->documentMargin();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        wrapWidth -= verticalScrollBar()->sizeHint().width();
    wrapWidth = qMax<qreal>(1, wrapWidth);
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(wordWrapMode());
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), font());
        layout.setTextOption(option);
        layout.beginLayout();
        int blockLines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrapWidth);
            ++blockLines;
        }
        layout.endLayout();
        lines += qMax(1, blockLines);
    }
    return qMax(1, lines);
}

QString MultiLineTextBox::fitAtSelection(const QString &inserted) const
{
    const QTextCursor cursor = textCursor();
    const QString raw = document()->toRawText();
    return FitInsertion(raw.left(cursor.selectionStart()), inserted, raw.mid(cursor.selectionEnd()), m_limit,
                        m_blankInFrontFree);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *event)
{
    if (!isReadOnly()) {
        // What the key would bring in: a line break, or its characters.
        QString typed;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            typed = QStringLiteral("\n");
        else if (insertsText(event))
            typed = event->text();
        const QString kept = typed.isEmpty() ? typed : fitAtSelection(typed);
        if (fitKey(event, typed, kept, [this](QKeyEvent *fitted) { QPlainTextEdit::keyPressEvent(fitted); }))
            return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    const QString commit = event->commitString();
    const QString kept = commit.isEmpty() ? commit : fitAtSelection(commit);
    if (kept != commit) {
        QInputMethodEvent fitted(event->preeditString(), event->attributes());
        fitted.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&fitted);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText()) {
        const QString text = source->text();
        const QString kept = fitAtSelection(text);
        if (kept.isEmpty() && !text.isEmpty())
            return;
        if (kept != text) {
            QMimeData fitted;
            fitted.setText(kept);
            QPlainTextEdit::insertFromMimeData(&fitted);
            return;
        }
    }
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace quillo
