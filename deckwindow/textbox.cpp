#include "textbox.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QValidator>

#include <climits>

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
    if (m_assigning || m_limit <= 0 || text.size() <= m_limit)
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
    const qsizetype inserted = text.size() - start - end;
    const qsizetype kept = text.size() - inserted;
    const qsizetype room = qMax<qsizetype>(0, m_limit - kept);
    if (inserted <= room)
        return;
    text = text.left(start + room) + text.right(end);
    cursor = int(start + room);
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
        emit KeyPress(typed.at(0).unicode());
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

int MultiLineTextBox::room() const
{
    if (m_limit <= 0)
        return INT_MAX;
    const int kept = StoredLength(text()) - StoredLength(textCursor().selectedText());
    return qMax(0, m_limit - kept);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *event)
{
    if (m_limit > 0 && !isReadOnly()) {
        // What the key would bring in: a line break, or its characters.
        QString typed;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            typed = QStringLiteral("\r\n");
        else if (!event->text().isEmpty() && event->text().at(0).isPrint())
            typed = event->text();
        if (!typed.isEmpty() && StoredLength(typed) > room()) {
            const QString fits = FitToRoom(typed, room());
            if (!fits.isEmpty())
                insertPlainText(fits);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (m_limit > 0 && StoredLength(event->commitString()) > room()) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        cut.setCommitString(FitToRoom(event->commitString(), room()), event->replacementStart(),
                            event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&cut);
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData *source)
{
    if (m_limit > 0 && source && source->hasText() && StoredLength(source->text()) > room()) {
        QMimeData cut;
        cut.setText(FitToRoom(source->text(), room()));
        QPlainTextEdit::insertFromMimeData(&cut);
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace quillo
