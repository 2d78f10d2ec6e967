#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

class QColor;

namespace quillo {

// The text boxes of the windows, with the behaviour the windows rely on
// where Qt's own differs:
// - Change runs on every change of the text, typed or put in by the
//   program, and only when the text really changed;
// - what the user types, pastes or drops keeps only what a deck file
//   holds: a character outside Windows-1252 becomes "?";
// - the typing limit applies to what the user types, pastes or drops: a
//   text the program puts in is never cut, and lowering the limit leaves
//   the text as it is (a box already at or over it takes no more). An edit
//   of which nothing fits changes nothing, and so reports no Change.

// A single-line text box.
class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    // Puts the text into the box as the program does: never cut.
    void setText(const QString &text);

    // The most characters the user can bring into the box; 0 for none.
    int typingLimit() const { return m_limit; }
    void setTypingLimit(int limit) { m_limit = limit; }
    // A blank in front of the text does not count against the limit (the
    // blank a window shows before a stored text).
    void setBlankInFrontFree(bool free) { m_blankInFrontFree = free; }

    void setBackColor(const QColor &color);
    QColor backColor() const;

signals:
    void Change();
    // A character key, before its character goes into the box: the
    // character's code (65 to 90 for the capital letters).
    void KeyPress(int keyAscii);
    void GotFocus();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    friend class TypingLimitValidator;
    // Cuts what an edit of the user inserted into before to what the
    // limit leaves room for.
    void fitEdit(QString &text, int &cursor) const;

    int m_limit = 0;
    bool m_blankInFrontFree = false;
    bool m_assigning = false;
    QString m_before; // the text before the edit being made
};

// A multi-line, word-wrapped text box. Its text has the line breaks of the
// deck files ("\r\n"); a line break counts two characters against the
// typing limit, as it takes two in the file.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    enum ScrollBars { NoScrollBars, VerticalScrollBar };
    explicit MultiLineTextBox(ScrollBars scrollBars, QWidget *parent = nullptr);

    QString text() const;
    // Puts the text into the box as the program does: never cut.
    void setText(const QString &text);

    int typingLimit() const { return m_limit; }
    void setTypingLimit(int limit) { m_limit = limit; }
    void setBlankInFrontFree(bool free) { m_blankInFrontFree = free; }

    // The number of lines the box shows at its width, wrapped lines
    // included; 1 for an empty box.
    int displayedLineCount() const;

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // What the box keeps of a text the user brings in over the selection.
    QString fitAtSelection(const QString &inserted) const;
    void textEdited();

    int m_limit = 0;
    bool m_blankInFrontFree = false;
    QString m_text; // the text as last reported by Change
};

// The length of a text as the deck files hold it: a line break ("\r\n",
// "\n" or a paragraph mark of the box) counts two.
int StoredLength(const QString &text);
// The longest start of text whose stored length fits into room.
QString FitToRoom(const QString &text, int room);
// What a box keeps of a text the user brings in between head and tail (what
// stays of the box's text before and after it): every character a deck
// file holds, any other as "?", and with a limit (above 0) as much as keeps
// the whole within it; with blankInFrontFree a blank in front of the whole
// does not count. Empty when nothing fits.
QString FitInsertion(const QString &head, const QString &inserted, const QString &tail, int limit,
                     bool blankInFrontFree);

} // namespace quillo
