#pragma once

#include <QString>

namespace quillo {

// One cell of the deck store: nothing, a text or a whole number. A cell
// holding nothing compares equal to the empty text and turns into it.
class Cell {
public:
    enum class Kind : unsigned char { Nothing, Text, Number };

    Cell() = default;
    Cell(const QString &text) : m_kind(Kind::Text), m_text(text) {}
    Cell(QString &&text) : m_kind(Kind::Text), m_text(std::move(text)) {}
    Cell(const char *text) : Cell(QString::fromUtf8(text)) {}
    Cell(int number) : m_kind(Kind::Number), m_number(number) {}

    Kind kind() const { return m_kind; }
    bool isNothing() const { return m_kind == Kind::Nothing; }
    bool isNumber() const { return m_kind == Kind::Number; }

    // The cell as text: nothing gives the empty text, a number its digits.
    QString toText() const
    {
        switch (m_kind) {
        case Kind::Text: return m_text;
        case Kind::Number: return QString::number(m_number);
        case Kind::Nothing: break;
        }
        return QString();
    }

    // True when the cell reads as the empty text (nothing or "").
    bool isEmptyText() const { return m_kind == Kind::Nothing || (m_kind == Kind::Text && m_text.isEmpty()); }

    // The cell as a number; a text is converted as far as it reads as one.
    int toNumber(bool *ok = nullptr) const;

    void clear() { *this = Cell(QString()); }

    friend bool operator==(const Cell &cell, const QString &text)
    {
        if (cell.m_kind == Kind::Number)
            return cell.toText() == text;
        return cell.m_kind == Kind::Nothing ? text.isEmpty() : cell.m_text == text;
    }
    friend bool operator==(const QString &text, const Cell &cell) { return cell == text; }
    friend bool operator!=(const Cell &cell, const QString &text) { return !(cell == text); }
    friend bool operator!=(const QString &text, const Cell &cell) { return !(cell == text); }
    friend bool operator==(const Cell &cell, const char *text) { return cell == QString::fromUtf8(text); }
    friend bool operator!=(const Cell &cell, const char *text) { return !(cell == text); }

private:
    Kind m_kind = Kind::Nothing;
    int m_number = 0;
    QString m_text;
};

} // namespace quillo
