/*
 * Unit tests for the deck store's global state: deleting a card, closing row gaps, clearing cards
 * and the header, the empty-deck check, answer-code lookup and storing the deck header. Each test
 * begins from ResetDeckState in init. It fills rows of the global Deck and Used arrays with
 * putCards, sets CardCount and CurrentCardNo directly, calls one store function, then inspects the
 * arrays and globals. ScriptedPrompts holds the message boxes a test expects, together with the
 * answers to give. FakeDeckWindow logs the calls the store makes on its window link. rowDifference
 * turns the row layout expected after a move into one readable failure message.
 */
#include "decktestsupport.h"

#include "deckstore.h"
#include "scriptedprompts.h"

#include <QDate>
#include <QMap>
#include <QTest>

using namespace quillo;
using namespace decktest;

using RowMap = QMap<int, int>;

namespace {

// Compares the store with what the rows of putCards(usedBefore) should
// hold now. expected maps a row to the row its card came from, or to 0 for
// a row that must be free and empty; rows not in it must be as they were.
// Column 0 never moves. Returns the first difference, empty when none.
QString rowDifference(const QList<int> &usedBefore, const RowMap &expected)
{
    // Row 0 is the header row and is checked apart from the card rows; when it was filled, it must
    // still be marked 1 and still hold "Title" in its title column.
    if (usedBefore.contains(0) && (Used[0] != 1 || Deck[0][colHeaderTitle] != "Title"))
        return QStringLiteral("the deck information row changed");
    // The scan starts at row 1 because row 0 was checked above, and it runs to the last row, so
    // stray changes far past CardCount are caught too.
    for (int j = 1; j < kDeckRows; ++j) {
        const bool wasUsed = usedBefore.contains(j);
        const QString where = QStringLiteral("row %1: ").arg(j);
        // Column 0 belongs to the row, not to the card, so it is compared against the row's own
        // value even when the rest of the row now holds another card.
        const QString column0 = wasUsed ? column0Of(j) : QString();
        if (Deck[j][0] != column0)
            return where + QStringLiteral("column 0 is \"%1\"").arg(Deck[j][0].toText());
        // A row missing from expected defaults to itself when it was filled, meaning unchanged, or
        // to -1 when it was free, meaning it must stay free. With usedBefore {0, 1, 5, 9} and
        // expected {{2, 5}}, row 1 maps to 1, row 2 to 5 and row 3 to -1.
        const int origin = expected.value(j, wasUsed ? j : -1);
        // Only the flag is checked for a row that was free, so texts already lying in a free row
        // do not fail the comparison.
        if (origin < 0) {
            if (Used[j] != 0)
                return where + QStringLiteral("a free row became used");
            continue;
        }
        // An origin of 0 means the row was vacated: its flag must be 0 and every column except
        // column 0 must be empty.
        if (origin == 0) {
            if (Used[j] != 0)
                return where + QStringLiteral("still in use");
            for (int col = 1; col < kDeckColumns; ++col) {
                if (Deck[j][col] != QString())
                    return where + QStringLiteral("column %1 still holds \"%2\"").arg(col).arg(Deck[j][col].toText());
            }
            continue;
        }
        if (Used[j] != 1)
            return where + QStringLiteral("Used is %1").arg(Used[j]);
        // The card-number column must hold the new row j, not the origin, so a moved card is
        // renumbered to where it now stands. Deleting card 2 of 5 puts card 3 into row 2,
        // expecting frontOf(3) and the number "2".
        const QString want[kDeckColumns] = {
            column0, QStringLiteral("M"), frontOf(origin), QString::number(j),
            choiceOf('A', origin), choiceOf('B', origin), choiceOf('C', origin), choiceOf('D', origin),
            QStringLiteral("B"), backOf(origin),
        };
        for (int col = 1; col < kDeckColumns; ++col) {
            if (Deck[j][col] != want[col])
                return where + QStringLiteral("column %1 is \"%2\", expected \"%3\"")
                                   .arg(col)
                                   .arg(Deck[j][col].toText(), want[col]);
        }
    }
    // An empty string tells the caller that no row differs.
    return QString();
}

} // namespace

// QtTest runs each private slot as a test, and each slot ending in _data supplies the named rows
// for the test slot of the same name.
class TestDeckStore : public QObject {
    Q_OBJECT
private slots:
    void init();

    void deleteCard_data();
    void deleteCard();
    void closeCardGap_data();
    void closeCardGap();
    void clearAllCardsOnlyUsedRows();
    void clearDeckHeader();
    void deckIsEmpty_data();
    void deckIsEmpty();
    void answerCodes_data();
    void answerCodes();
    void storeDeckHeaderOpeningValues_data();
    void storeDeckHeaderOpeningValues();
    void storeDeckHeaderFromOpenWindow();
};

// QtTest calls init before every test function and before each of its data rows, so rows, flags
// and counters from one case never reach the next.
void TestDeckStore::init()
{
    ResetDeckState();
}

void TestDeckStore::deleteCard_data()
{
    QTest::addColumn<QList<int>>("used"); // empty: rows 0 to cards
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("answer");
    // The expected rows use the format rowDifference reads: a row maps to the row its card came
    // from, or to 0 when it must end up empty.
    QTest::addColumn<RowMap>("rows");
    QTest::addColumn<int>("currentAfter");
    QTest::addColumn<int>("countAfter");
    // These are the exact calls FakeDeckWindow must log, in order; an empty list means the link
    // must not be touched at all.
    QTest::addColumn<QStringList>("linkCalls");

    // Deleting the only card empties row 1. CurrentCardNo then exceeds the new count of 0, so the
    // link is told CurrentCard 0.
    QTest::newRow("only card") << QList<int>{} << 1 << 1 << int(vbYes) << RowMap{{1, 0}} << 0 << 0
                               << QStringList{"CurrentCard 0", "MoveButtons", "MaxCards 0"};
    // Cards 3, 4 and 5 each move up one row and row 5 is emptied. The current number 2 is still
    // valid, so no CurrentCard call is expected.
    QTest::newRow("card 2 of 5") << QList<int>{} << 5 << 2 << int(vbYes) << RowMap{{2, 3}, {3, 4}, {4, 5}, {5, 0}}
                                 << 2 << 4 << QStringList{"MoveButtons", "MaxCards 4"};
    QTest::newRow("first of 3") << QList<int>{} << 3 << 1 << int(vbYes) << RowMap{{1, 2}, {2, 3}, {3, 0}} << 1 << 2
                                << QStringList{"MoveButtons", "MaxCards 2"};
    // Deleting the last card leaves CurrentCardNo 5 beyond the count of 4, so it drops to 4 and
    // the link is told so.
    QTest::newRow("last of 5") << QList<int>{} << 5 << 5 << int(vbYes) << RowMap{{5, 0}} << 4 << 4
                               << QStringList{"CurrentCard 4", "MoveButtons", "MaxCards 4"};
    // Answering No must leave every row, counter and link untouched.
    QTest::newRow("answered No") << QList<int>{} << 5 << 2 << int(vbNo) << RowMap{} << 2 << 5 << QStringList{};

    // A deck file numbered 1, 2, 4 or 1, 5, 9: every hole is closed, so the
    // cards stand in rows 1 to CardCount.
    QTest::newRow("first of 1, 2, 4") << QList<int>{0, 1, 2, 4} << 3 << 1 << int(vbYes)
                                      << RowMap{{1, 2}, {2, 4}, {4, 0}} << 1 << 2
                                      << QStringList{"MoveButtons", "MaxCards 2"};
    // After row 1 is deleted, the cards from rows 5 and 9 close up into rows 1 and 2, and both old
    // rows are emptied.
    QTest::newRow("first of 1, 5, 9") << QList<int>{0, 1, 5, 9} << 3 << 1 << int(vbYes)
                                      << RowMap{{1, 5}, {2, 9}, {5, 0}, {9, 0}} << 1 << 2
                                      << QStringList{"MoveButtons", "MaxCards 2"};
    // Card 3 of 1, 5, 9 is a free row: deleting it loses no card.
    QTest::newRow("free row 3 of 1, 5, 9") << QList<int>{0, 1, 5, 9} << 3 << 3 << int(vbYes)
                                           << RowMap{{2, 5}, {3, 9}, {5, 0}, {9, 0}} << 2 << 3
                                           << QStringList{"CurrentCard 2", "MoveButtons", "MaxCards 3"};
    // A card left in row 201 by an earlier deck does not join this one.
    QTest::newRow("row 201 left behind") << QList<int>{0, 1, 2, 3, 201} << 3 << 1 << int(vbYes)
                                         << RowMap{{1, 2}, {2, 3}, {3, 0}} << 1 << 2
                                         << QStringList{"MoveButtons", "MaxCards 2"};
}

void TestDeckStore::deleteCard()
{
    QFETCH(QList<int>, used);
    QFETCH(int, cards);
    QFETCH(int, card);
    QFETCH(int, answer);
    QFETCH(RowMap, rows);
    QFETCH(int, currentAfter);
    QFETCH(int, countAfter);
    QFETCH(QStringList, linkCalls);

    ScriptedPrompts prompts;
    FakeDeckWindow link;
    QObject window;
    // An empty list stands for the packed layout, rows 0 to cards.
    if (used.isEmpty())
        used = rowRange(0, cards);
    putCards(used);
    // CardCount is set apart from the rows filled, so a case can hold holes or stray rows that the
    // count does not match.
    CardCount = qint16(cards);
    CurrentCardNo = qint16(card);

    // DeleteCard must show exactly this text, style value 4 and a title carrying the card number;
    // the scripted answer decides whether deletion goes ahead.
    prompts.expectMessage(QStringLiteral("Deletion is permanent, are you sure?"), 4,
                          QStringLiteral("Delete Card # %1").arg(card), answer);
    DeleteCard(CurrentCardNo, &window);

    // No pending expectations means the confirmation was really shown.
    QCOMPARE(prompts.pending(), qsizetype(0));
    const QString difference = rowDifference(used, rows);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(int(CurrentCardNo), currentAfter);
    QCOMPARE(int(CardCount), countAfter);
    QCOMPARE(link.log, linkCalls);
    // MoveButtons must receive the same window object that was passed to DeleteCard.
    if (!linkCalls.isEmpty())
        QCOMPARE(link.moveButtonsWindow, &window);
    // Marking the deck changed is the callers' business.
    QVERIFY(!DeckChanged);
}

void TestDeckStore::closeCardGap_data()
{
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("cards");
    QTest::addColumn<RowMap>("rows");
    QTest::addColumn<int>("countAfter");

    QTest::newRow("no hole") << rowRange(0, 5) << 5 << RowMap{} << 5;
    // With row 1 free, the cards in rows 2 and 3 each move down one row and row 3 is emptied.
    QTest::newRow("hole at row 1") << QList<int>{0, 2, 3} << 2 << RowMap{{1, 2}, {2, 3}, {3, 0}} << 2;
    QTest::newRow("1, 5, 9") << QList<int>{0, 1, 5, 9} << 3 << RowMap{{2, 5}, {3, 9}, {5, 0}, {9, 0}} << 3;
    // Two records with one number fill one row but count twice.
    QTest::newRow("counted twice") << QList<int>{0, 1, 4} << 3 << RowMap{{2, 4}, {4, 0}} << 2;
    QList<int> to201 = rowRange(0, 198);
    to201 << 201;
    // Rows 1 to 198 plus 201 make 199 cards, so the search for the 199th card reaches row 201 and
    // moves it into row 199.
    QTest::newRow("card 201 of a file") << to201 << 199 << RowMap{{199, 201}, {201, 0}} << 199;
    // With only two cards counted, both are found by row 3, so row 201 lies past the search and is
    // left as it was.
    QTest::newRow("row 201 left behind") << QList<int>{0, 1, 3, 201} << 2 << RowMap{{2, 3}, {3, 0}} << 2;
}

void TestDeckStore::closeCardGap()
{
    QFETCH(QList<int>, used);
    QFETCH(int, cards);
    QFETCH(RowMap, rows);
    QFETCH(int, countAfter);
    putCards(used);
    CardCount = qint16(cards);

    CloseCardGap();

    const QString difference = rowDifference(used, rows);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The count is expected to fall to the number of cards actually found, as the counted-twice
    // case shows with 3 becoming 2.
    QCOMPARE(int(CardCount), countAfter);
}

void TestDeckStore::clearAllCardsOnlyUsedRows()
{
    putCards(rowRange(0, 5));
    // Rows 200 to 202 lie far past CardCount and must be cleared all the same, because clearing
    // goes by the flags rather than by the count.
    putCards({200, 201, 202});
    // A free row that still holds texts, and a row whose flag is set but
    // not exactly 1.
    Deck[6][colFrontText] = Cell("left behind");
    putCards({7});
    // Row 7 keeps its texts, but its flag is neither 0 nor 1.
    Used[7] = -1;
    CardCount = 5;
    CurrentCardNo = 3;
    DeckTitle = QStringLiteral("Week");

    ClearAllCards();

    // Rows 201 and 202 too: a card there would outlive its deck.
    for (int r : {0, 1, 2, 3, 4, 5, 200, 201, 202}) {
        // Every column must be emptied, including column 0, which DeleteCard and CloseCardGap
        // leave in place.
        QCOMPARE(Used[r], qint16(0));
        for (int col = 0; col < kDeckColumns; ++col)
            QVERIFY2(Deck[r][col] == QString(), qPrintable(QStringLiteral("row %1 column %2").arg(r).arg(col)));
    }
    // The free row 6 and the row flagged -1 keep their texts, so only rows flagged exactly 1 are
    // cleared.
    QCOMPARE(Deck[6][colFrontText].toText(), QStringLiteral("left behind"));
    QCOMPARE(Used[7], qint16(-1));
    QCOMPARE(Deck[7][colFrontText].toText(), frontOf(7));
    // Counters and header texts are the callers' business.
    QCOMPARE(CardCount, qint16(5));
    QCOMPARE(CurrentCardNo, qint16(3));
    QCOMPARE(DeckTitle, QStringLiteral("Week"));
}

void TestDeckStore::clearDeckHeader()
{
    putCards({0, 1});
    Deck[0][colHeaderDate] = Cell("1/2/2020");
    Deck[0][colHeaderDescription] = Cell("Verbs");
    Deck[0][colAnswerLetter] = Cell("junk");
    DeckDate = DeckTypeText = DeckTitle = DeckAuthor = DeckDescription = QStringLiteral("x");

    ClearDeckHeader();

    // Column 0 survives, and the card-number column holds the number 0 rather than an empty text.
    QCOMPARE(Deck[0][0].toText(), column0Of(0));
    QVERIFY(Deck[0][colCardNumber].isNumber());
    QCOMPARE(Deck[0][colCardNumber].toNumber(), 0);
    // Column 3 is left out because it holds the number checked above.
    for (int col : {1, 2, 4, 5, 6, 7, 8, 9})
        QVERIFY2(Deck[0][col] == QString(), qPrintable(QStringLiteral("column %1").arg(col)));
    QCOMPARE(Used[0], qint16(0));
    for (const QString *text : {&DeckDate, &DeckTypeText, &DeckTitle, &DeckAuthor, &DeckDescription})
        QVERIFY(text->isEmpty());
    // Card row 1 must stay untouched; only the header row is cleared.
    QCOMPARE(Used[1], qint16(1));
    QCOMPARE(Deck[1][colFrontText].toText(), frontOf(1));
}

void TestDeckStore::deckIsEmpty_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("front1");
    QTest::addColumn<bool>("empty");

    // Only the number of cards counts, not what card 1 holds.
    QTest::newRow("no cards") << 0 << QString("Q") << true;
    // A card with an empty front still counts, so the deck is not empty.
    QTest::newRow("card 1 without front text") << 3 << QString("") << false;
    QTest::newRow("card 1 with front text") << 3 << QString("Q") << false;
    QTest::newRow("one card without front text") << 1 << QString("") << false;
}

void TestDeckStore::deckIsEmpty()
{
    QFETCH(int, cards);
    QFETCH(QString, front1);
    QFETCH(bool, empty);

    ScriptedPrompts prompts;
    putCards(rowRange(0, 3));
    Deck[1][colFrontText] = Cell(front1);
    CardCount = qint16(cards);
    // The error box, with style value 48, is expected only when the deck is empty.
    if (empty) {
        prompts.expectMessage(QStringLiteral("You can not save an empty deck to file. You must add at least one card."),
                              48, QStringLiteral("Error Saving"));
    }
    QCOMPARE(DeckIsEmpty(), empty);
    QCOMPARE(prompts.pending(), qsizetype(0));
    // Counting every prompt shown proves that a non-empty deck shows none.
    QCOMPARE(prompts.calls().size(), qsizetype(empty ? 1 : 0));
}

void TestDeckStore::answerCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");

    // A to D return that choice of row 7; T and F return the fixed texts TRUE and FALSE.
    QTest::newRow("A") << "A" << choiceOf('A', 7) << 0;
    QTest::newRow("B") << "B" << choiceOf('B', 7) << 1;
    QTest::newRow("C") << "C" << choiceOf('C', 7) << 2;
    QTest::newRow("D") << "D" << choiceOf('D', 7) << 3;
    QTest::newRow("T") << "T" << "TRUE" << 0;
    QTest::newRow("F") << "F" << "FALSE" << 1;
    // Matching is case sensitive, so lower case, empty, other letters and longer codes all give an
    // empty text and index 0.
    QTest::newRow("lower case a") << "a" << "" << 0;
    QTest::newRow("lower case f") << "f" << "" << 0;
    QTest::newRow("empty") << "" << "" << 0;
    QTest::newRow("card type E") << "E" << "" << 0;
    QTest::newRow("two letters") << "BC" << "" << 0;
}

void TestDeckStore::answerCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(int, index);

    // The rows on both sides of 7 are filled, so reading the wrong row would return another card's
    // choice and fail.
    putCards({6, 7, 8});
    QCOMPARE(GetAnswerText(code, 7), text);
    // The Cell overload must give the same result as the string overload.
    QCOMPARE(GetAnswerText(Cell(code), 7), text);
    QCOMPARE(AnswerIndex(code), index);
}

void TestDeckStore::storeDeckHeaderOpeningValues_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("author");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("deckType");
    QTest::addColumn<QStringList>("columns"); // columns 4, 5, 6, 7, 9; "<today>" for today's date

    // Every empty header text falls back to a placeholder and today's date. The type text comes
    // from DeckType with a leading blank, whatever DeckTypeText holds.
    QTest::newRow("new standard deck")
        << "" << "" << "" << "" << "" << int(StandardDeck)
        << QStringList{"<today>", " Standard", "Enter Title Here", "Your Name Here", "Deck Description Here"};
    // A given date is stored with a leading blank, and the type text follows DeckType, here
    // Extended, even though DeckTypeText says Standard.
    QTest::newRow("texts of an opened deck")
        << "2/3/2021" << "Standard" << "Week" << "Ann" << "Verbs" << int(ExtendedDeck)
        << QStringList{" 2/3/2021", " Extended", "Week", "Ann", "Verbs"};
    // Each empty field falls back on its own, so a given title does not stop the other
    // placeholders.
    QTest::newRow("only a title")
        << "" << "" << "Week" << "" << "" << int(ExtendedDeck)
        << QStringList{"<today>", " Extended", "Week", "Your Name Here", "Deck Description Here"};
}

void TestDeckStore::storeDeckHeaderOpeningValues()
{
    QFETCH(QString, date);
    QFETCH(QString, typeText);
    QFETCH(QString, title);
    QFETCH(QString, author);
    QFETCH(QString, description);
    QFETCH(int, deckType);
    QFETCH(QStringList, columns);
    // Today's date is filled in at run time as M/d/yyyy, with no leading blank, unlike a given
    // date.
    columns.replaceInStrings(QStringLiteral("<today>"), QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));

    FakeDeckWindow link; // the information window is not open
    DeckDate = date;
    DeckTypeText = typeText;
    DeckTitle = title;
    DeckAuthor = author;
    DeckDescription = description;
    DeckType = deckType;
    // Left over from an earlier deck: must not survive.
    Deck[0][colFrontText] = Cell("old front");
    Deck[0][colCardNumber] = Cell("7");
    Deck[0][colAnswerLetter] = Cell("A");

    // Twice: storing what the window would show must not add blanks.
    for (int pass = 1; pass <= 2; ++pass) {
        // The second pass runs with the title, author and description the first pass wrote back
        // into the globals, so stored values must come out identical.
        StoreDeckHeader();

        // The header row is typed "I", its front and answer letter are cleared and its card number
        // is 0, whatever earlier content it had.
        QCOMPARE(Deck[0][colCardType].toText(), QStringLiteral("I"));
        QCOMPARE(Deck[0][colFrontText].toText(), QString());
        QVERIFY(Deck[0][colCardNumber].isNumber());
        QCOMPARE(Deck[0][colCardNumber].toNumber(), 0);
        QCOMPARE(Deck[0][colAnswerLetter].toText(), QString());
        const QStringList stored{Deck[0][4].toText(), Deck[0][5].toText(), Deck[0][6].toText(), Deck[0][7].toText(),
                                 Deck[0][9].toText()};
        QCOMPARE(stored, columns);
        QCOMPARE(Used[0], qint16(1));
        // Title, author and description are written back to the globals, including any
        // placeholders used.
        QCOMPARE(DeckTitle, columns[2]);
        QCOMPARE(DeckAuthor, columns[3]);
        QCOMPARE(DeckDescription, columns[4]);
        // The date and deck type texts are left alone.
        QCOMPARE(DeckDate, date);
        QCOMPARE(DeckTypeText, typeText);
    }
}

void TestDeckStore::storeDeckHeaderFromOpenWindow()
{
    FakeDeckWindow link;
    link.infoWindowOpen = true;
    // The window's title and description start with blanks, while the author has none, so the test
    // can see how leading blanks are handled.
    link.infoFields = DeckInfoFields{QStringLiteral(" 1/2/2020"), QStringLiteral(" Standard"),
                                     QStringLiteral(" Typed title"), QStringLiteral("Ann"),
                                     QStringLiteral("  two blanks")};
    DeckDate = QStringLiteral("9/9/1999");
    DeckTypeText = QStringLiteral("Extended");
    DeckTitle = QStringLiteral("Old title");
    DeckType = ExtendedDeck;

    StoreDeckHeader();

    // The window's texts win over the header texts; one leading blank (the
    // one the window puts in front of a stored text) is dropped.
    QCOMPARE(Deck[0][colHeaderDate].toText(), QStringLiteral(" 1/2/2020"));
    QCOMPARE(Deck[0][colHeaderTypeText].toText(), QStringLiteral(" Standard"));
    // The single leading blank is dropped only for title, author and description; date and type
    // text keep theirs. "  two blanks" loses just one blank.
    QCOMPARE(Deck[0][colHeaderTitle].toText(), QStringLiteral("Typed title"));
    QCOMPARE(Deck[0][colHeaderAuthor].toText(), QStringLiteral("Ann"));
    QCOMPARE(Deck[0][colHeaderDescription].toText(), QStringLiteral(" two blanks"));
    QCOMPARE(DeckTitle, QStringLiteral("Typed title"));
    QCOMPARE(DeckAuthor, QStringLiteral("Ann"));
    QCOMPARE(DeckDescription, QStringLiteral(" two blanks"));
    // The window's values reach the header row but leave DeckDate and DeckTypeText unchanged.
    QCOMPARE(DeckDate, QStringLiteral("9/9/1999"));
    QCOMPARE(DeckTypeText, QStringLiteral("Extended"));
    QCOMPARE(Used[0], qint16(1));
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application, and the moc include is needed
// because the Q_OBJECT class is defined in this file.
QTEST_GUILESS_MAIN(TestDeckStore)
#include "tst_deckstore.moc"
