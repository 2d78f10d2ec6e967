#pragma once

// Helpers shared by the deck tests: a fake deck window that records what
// the store asks of it, a store filler, and a deck-file record builder that
// lays the bytes out by its own offsets, independently of deckfile.h.

#include "deckstore.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace decktest {

using namespace quillo;

// Stands in for the deck window and the deck information window.
class FakeDeckWindow final : public DeckWindowLink {
public:
    FakeDeckWindow() { setDeckWindowLink(this); }
    ~FakeDeckWindow() override { setDeckWindowLink(nullptr); }
    FakeDeckWindow(const FakeDeckWindow &) = delete;
    FakeDeckWindow &operator=(const FakeDeckWindow &) = delete;

    // Every call, in order: "CurrentCard 4", "MoveButtons", "MaxCards 4",
    // "Print on", "Caption week  [STUDY]", "Imported 1", "ChkSave".
    QStringList log;
    QObject *moveButtonsWindow = nullptr;
    QString caption;
    bool infoWindowOpen = false;
    DeckInfoFields infoFields;

    void setCardCurrentCard(const QString &value) override { log << QStringLiteral("CurrentCard ") + value; }
    void setCardMaxCards(const QString &value) override { log << QStringLiteral("MaxCards ") + value; }
    void setMoveButtons(QObject *window) override
    {
        log << QStringLiteral("MoveButtons");
        moveButtonsWindow = window;
    }
    void setPrintMenuEnabled(bool on) override
    {
        log << (on ? QStringLiteral("Print on") : QStringLiteral("Print off"));
    }
    QString deckWindowCaption() override { return caption; }
    void setDeckWindowCaption(const QString &text) override
    {
        caption = text;
        log << QStringLiteral("Caption ") + text;
    }
    void showImportedDeck(qint32 kind) override { log << QStringLiteral("Imported %1").arg(kind); }
    bool chkSave() override
    {
        log << QStringLiteral("ChkSave");
        return true;
    }
    bool deckInfoFields(DeckInfoFields *fields) override
    {
        if (!infoWindowOpen)
            return false;
        *fields = infoFields;
        return true;
    }
};

// Texts of card row r as putCards stores them, so that a row can be traced
// back to the card it came from after cards have moved.
inline QString frontOf(int r) { return QStringLiteral("front %1").arg(r); }
inline QString backOf(int r) { return QStringLiteral("back %1").arg(r); }
inline QString choiceOf(char letter, int r) { return QStringLiteral("%1 %2").arg(QLatin1Char(letter)).arg(r); }
inline QString column0Of(int r) { return QStringLiteral("col0 %1").arg(r); }

// Fills the given rows as cards (row 0 as the deck information row) and
// sets their Used flags. Column 0 gets a marker that no routine may move.
inline void putCards(const QList<int> &rows)
{
    for (int r : rows) {
        Deck[r][0] = Cell(column0Of(r));
        if (r == 0) {
            Deck[0][colCardType] = Cell("I");
            Deck[0][colCardNumber] = Cell(0);
            Deck[0][colHeaderTitle] = Cell("Title");
        } else {
            Deck[r][colCardType] = Cell("M");
            Deck[r][colFrontText] = Cell(frontOf(r));
            Deck[r][colCardNumber] = Cell(r);
            Deck[r][colChoiceA] = Cell(choiceOf('A', r));
            Deck[r][colChoiceB] = Cell(choiceOf('B', r));
            Deck[r][colChoiceC] = Cell(choiceOf('C', r));
            Deck[r][colChoiceD] = Cell(choiceOf('D', r));
            Deck[r][colAnswerLetter] = Cell("B");
            Deck[r][colBackText] = Cell(backOf(r));
        }
        Used[r] = 1;
    }
}

inline QList<int> rowRange(int first, int last)
{
    QList<int> rows;
    for (int r = first; r <= last; ++r)
        rows << r;
    return rows;
}

// Deck file records, built from the layout of the file format:
// type 0/1, front 1/444, number 445/2 (int16 little-endian), choices
// 447, 522, 597, 672 (75 each), answer letter 747/1, back 748/444.
constexpr int kRecordSize = 1192;

struct RecordBytes {
    QByteArray type;
    QByteArray front;
    qint16 number = 0;
    QByteArray choiceA, choiceB, choiceC, choiceD;
    QByteArray answer;
    QByteArray back;
};

inline void putField(QByteArray &record, int offset, int width, const QByteArray &text)
{
    for (int i = 0; i < width; ++i)
        record[offset + i] = i < text.size() ? text[i] : ' ';
}

inline QByteArray record(const RecordBytes &r)
{
    QByteArray out(kRecordSize, '\0');
    putField(out, 0, 1, r.type);
    putField(out, 1, 444, r.front);
    out[445] = char(quint16(r.number) & 0xff);
    out[446] = char(quint16(r.number) >> 8);
    putField(out, 447, 75, r.choiceA);
    putField(out, 522, 75, r.choiceB);
    putField(out, 597, 75, r.choiceC);
    putField(out, 672, 75, r.choiceD);
    putField(out, 747, 1, r.answer);
    putField(out, 748, 444, r.back);
    return out;
}

inline QByteArray cardRecord(qint16 number, const QByteArray &front, const QByteArray &back = QByteArray("b"))
{
    RecordBytes r;
    r.type = "E";
    r.number = number;
    r.front = front;
    r.back = back;
    return record(r);
}

inline QByteArray headerRecord(const QByteArray &title = QByteArray("Title"))
{
    RecordBytes r;
    r.type = "I";
    r.choiceA = "4/5/2021";
    r.choiceB = "Standard";
    r.choiceC = title;
    r.choiceD = "Author";
    r.back = "Description";
    return record(r);
}

inline QByteArray endRecord()
{
    RecordBytes r;
    r.type = "X";
    return record(r);
}

} // namespace decktest
