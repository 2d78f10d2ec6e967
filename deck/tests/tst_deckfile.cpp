/*
 * Tests the deck file reader and writer against records built byte by byte in decktestsupport.h,
 * so that a fault in the code's own layout cannot hide itself. Covered are the writer's field
 * layout, text conversion and card numbers, and the reader's trimming, ordering, limits and
 * refusals. Saves are tested with a named file, an asked name, a cancelled dialog, an empty deck,
 * an uncreatable file, a full disk and a folder that takes no new file. The file-name helpers are
 * tested last. init() empties the store before each test. A FakeDeckWindow records the window
 * calls, and ScriptedPrompts holds the expected boxes and dialogs, so prompts.pending() of 0 shows
 * each one was used.
 */
#include "decktestsupport.h"

#include "deckfile.h"
#include "deckstore.h"
#include "filesystemlimits.h"
#include "scriptedprompts.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillo;
using namespace decktest;

using FrontMap = QMap<int, QString>;

namespace {

// An empty array when the file cannot be opened, so a missing file looks the same as an empty one
// to a comparison.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only when every byte was written; Truncate drops the tail of a longer file that is already
// there.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Hidden and system entries are included, so a temporary file left behind by a save shows up in
// the folder comparisons.
QStringList folderEntries(const QString &path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The records joined in order into one file image, with no gap and no trailer.
QByteArray records(const QList<QByteArray> &list)
{
    QByteArray out;
    for (const QByteArray &r : list)
        out += r;
    return out;
}

// The record at index, or fewer bytes (none past the end), so a short file fails the comparison
// instead of reading out of range.
QByteArray recordAt(const QByteArray &file, int index)
{
    return file.mid(qsizetype(index) * kRecordSize, kRecordSize);
}

// What putCards() rows look like in a file.
QByteArray putCardsRecord(int row)
{
    // toLatin1 is enough because putCards texts are plain ASCII, whose bytes are the same in the
    // deck file's code page.
    RecordBytes r;
    r.type = "M";
    r.front = frontOf(row).toLatin1();
    r.number = qint16(row);
    r.choiceA = choiceOf('A', row).toLatin1();
    r.choiceB = choiceOf('B', row).toLatin1();
    r.choiceC = choiceOf('C', row).toLatin1();
    r.choiceD = choiceOf('D', row).toLatin1();
    r.answer = "B";
    r.back = backOf(row).toLatin1();
    return record(r);
}

// A deck of three cards with deck information texts, as a save sees it.
void putThreeCardDeck()
{
    // Row 0 is not put, so Used[0] stays 0 and the save must build the information row itself from
    // the deck texts below.
    putCards({1, 2, 3});
    CardCount = 3;
    // Not 1, so a test can check that a save leaves the current card alone.
    CurrentCardNo = 2;
    DeckDate = QStringLiteral("4/5/2021");
    DeckTypeText = QStringLiteral("Standard");
    DeckTitle = QStringLiteral("Week");
    DeckAuthor = QStringLiteral("Ann");
    DeckDescription = QStringLiteral("Verbs");
}

// The file putThreeCardDeck() gives: the deck information row as the
// information window would open with it (date and type with a blank in
// front), the cards, the end record.
QByteArray threeCardDeckFile()
{
    // The date and type carry the leading blank that the information window's opening values give
    // them; title, author and description do not.
    RecordBytes header;
    header.type = "I";
    header.choiceA = " 4/5/2021";
    header.choiceB = " Standard";
    header.choiceC = "Week";
    header.choiceD = "Ann";
    header.back = "Verbs";
    // Five records of 1192 bytes, 5960 in all: header, cards 1 to 3 numbered by putCards, and the
    // end record.
    return records({record(header), putCardsRecord(1), putCardsRecord(2), putCardsRecord(3), endRecord()});
}

} // namespace

// QTest runs the private slots in declaration order and calls init() before each of them.
class TestDeckFile : public QObject {
    Q_OBJECT
private slots:
    void init();

    // The record layout.
    void writerRecordLayout();
    void writerTextCharacters_data();
    void writerTextCharacters();
    void writerCardNumber_data();
    void writerCardNumber();
    void writerStopsAtFirstFreeRow_data();
    void writerStopsAtFirstFreeRow();
    void readerFields();
    void readerTextBytes_data();
    void readerTextBytes();
    void roundTrip();

    // The reader.
    void readerClosesUpTheCards();
    void readerRecordsTaken_data();
    void readerRecordsTaken();
    void readerRefuses_data();
    void readerRefuses();
    void readerReadsNoMoreThanADeck();

    // The writer.
    void saveThreeCards_data();
    void saveThreeCards();
    void saveAsksForFileName();
    void saveCancelledFileDialog();
    void saveEmptyDeck_data();
    void saveEmptyDeck();
    void saveDeckWhoseCardOneHasNoText();
    void saveCannotCreateFile_data();
    void saveCannotCreateFile();
    void saveWriteFailureKeepsOldFile_data();
    void saveWriteFailureKeepsOldFile();
    void saveInAFolderThatTakesNoNewFile_data();
    void saveInAFolderThatTakesNoNewFile();

    // File names.
    void isDeckFileName_data();
    void isDeckFileName();
    void isDeckAlreadyOpen_data();
    void isDeckAlreadyOpen();
    void getBaseFileName_data();
    void getBaseFileName();
    void getLongPath_data();
    void getLongPath();
};

void TestDeckFile::init()
{
    // Only the deck store and deck state are reset. Each test then starts with every row empty,
    // every Used flag 0 and CardCount 0.
    ResetDeckState();
}

// Rows 0 to 2 are filled by hand, so the layout does not rest on putCards. The expected records
// show code-page bytes, a "?" for a character outside the code page, texts cut at their field
// width, and column 0 left out.
void TestDeckFile::writerRecordLayout()
{
    // Deck information row.
    Deck[0][colCardType] = Cell("I");
    // Written as stored: unlike a full save, DeckFileBytes takes row 0 as it stands, so the date
    // here has no leading blank.
    Deck[0][colCardNumber] = Cell(0);
    Deck[0][colHeaderDate] = Cell("4/5/2021");
    Deck[0][colHeaderTypeText] = Cell("Standard");
    Deck[0][colHeaderTitle] = Cell(QStringLiteral("Wörter"));
    Deck[0][colHeaderAuthor] = Cell("Ann");
    Deck[0][colHeaderDescription] = Cell("Verbs & nouns");
    // A question card using every field; column 0 is never written.
    Deck[1][0] = Cell("not in the file");
    Deck[1][colCardType] = Cell("M");
    Deck[1][colFrontText] = Cell("Which one?");
    Deck[1][colCardNumber] = Cell(1);
    Deck[1][colChoiceA] = Cell("Paris");
    Deck[1][colChoiceB] = Cell(QStringLiteral("Café"));
    // The euro, the dash and the curly quotes each become one byte, so the field keeps one byte
    // per character.
    Deck[1][colChoiceC] = Cell(QStringLiteral("5 € – “x”"));
    // 80 d's and "tail" are 84 characters; only the first 75 d's fit the choice field.
    Deck[1][colChoiceD] = Cell(QString(80, QLatin1Char('d')) + QStringLiteral("tail"));
    Deck[1][colAnswerLetter] = Cell("C");
    Deck[1][colBackText] = Cell(QStringLiteral("\u65e5x")); // not in the code page
    // A Standard card whose texts are longer than their fields.
    Deck[2][colCardType] = Cell("E");
    // 443 f's and "Fcut" make 447 characters; the 444-byte field keeps the f's and "F".
    Deck[2][colFrontText] = Cell(QString(443, QLatin1Char('f')) + QStringLiteral("Fcut"));
    Deck[2][colCardNumber] = Cell(2);
    Deck[2][colBackText] = Cell(QString(444, QLatin1Char('b')) + QStringLiteral("cut"));
    // Row 3 is free, so the writer ends the file there; no other row is looked at.
    Used[0] = Used[1] = Used[2] = 1;
    // The end record takes the texts of the first free row.
    Deck[3][colFrontText] = Cell("left behind");

    RecordBytes header;
    header.type = "I";
    header.choiceA = "4/5/2021";
    header.choiceB = "Standard";
    header.choiceC = "W\xf6rter";
    header.choiceD = "Ann";
    header.back = "Verbs & nouns";
    RecordBytes question;
    question.type = "M";
    question.front = "Which one?";
    question.number = 1;
    question.choiceA = "Paris";
    question.choiceB = "Caf\xe9";
    // The code-page bytes of the texts set in row 1.
    question.choiceC = "5 \x80 \x96 \x93x\x94";
    question.choiceD = QByteArray(75, 'd');
    question.answer = "C";
    // The character outside the code page is written as "?", and the "x" behind it keeps its
    // place.
    question.back = "?x";
    RecordBytes standard;
    standard.type = "E";
    standard.front = QByteArray(443, 'f') + "F";
    standard.number = 2;
    standard.back = QByteArray(444, 'b');
    // Type "X" and number 0, with row 3's front text; its other fields are blanks because row 3
    // holds nothing else.
    RecordBytes end;
    end.type = "X";
    end.front = "left behind";

    const QByteArray bytes = DeckFileBytes();
    // Three rows in use and the end record: 4 × 1192 = 4768 bytes.
    QCOMPARE(bytes.size(), qsizetype(4 * kRecordSize));
    QCOMPARE(recordAt(bytes, 0), record(header));
    QCOMPARE(recordAt(bytes, 1), record(question));
    QCOMPARE(recordAt(bytes, 2), record(standard));
    QCOMPARE(recordAt(bytes, 3), record(end));
}

void TestDeckFile::writerTextCharacters_data()
{
    // Each text goes into the front (444 bytes) and choice B (75 bytes), and its first 100
    // characters into the back, so one text is cut at several widths.
    QTest::addColumn<QString>("text");

    // One character outside the 16-bit range, held in a QString as a surrogate pair of two QChars.
    const QString face = QString::fromUcs4(U"\U0001F600");
    QString latin1Upper;
    // 0xa0 to 0xff, 96 characters, used twice for 192.
    for (char16_t c = 0xa0; c <= 0xff; ++c)
        latin1Upper += QChar(c);
    QString c1;
    // 0x80 to 0x9f, 32 characters, the range where the code page and Latin-1 differ.
    for (char16_t c = 0x80; c <= 0x9f; ++c)
        c1 += QChar(c);
    // A 16-character unit ending in a euro and a blank, 30 times: 480 characters, so the front
    // field is cut after 444 and choice B after 75.
    QTest::newRow("euro in every block") << QStringLiteral("abcdefghijklmn\u20ac ").repeated(30);
    // The pair takes QChar positions 15 and 16.
    QTest::newRow("pair across blocks") << QString(15, QLatin1Char('a')) + face + QString(40, QLatin1Char('b'));
    // Each pair is one "?", so the bytes behind come earlier than the characters.
    QTest::newRow("pairs shift the rest")
        << QString(10, QLatin1Char('a')) + face.repeated(3) + QString(60, QLatin1Char('c'));
    // A high and a low surrogate, each alone, with text between them.
    QTest::newRow("lone surrogates") << QString(15, QLatin1Char('a')) + QChar(0xd83d) + QString(20, QLatin1Char('b'))
                                            + QChar(0xde00) + QString(20, QLatin1Char('c'));
    QTest::newRow("Latin-1 upper half") << latin1Upper + latin1Upper;
    QTest::newRow("C1 controls") << c1 + QString(20, QLatin1Char('x')) + c1;
    QTest::newRow("beyond Latin-1") << QStringLiteral("\u0100\u4e2d\u2122\u0152\u0153\u2014 x").repeated(10);
    // 440 a's, two euros and "bc" fill the 444 bytes exactly; "defgh" is cut.
    QTest::newRow("cut inside a block") << QString(440, QLatin1Char('a')) + QStringLiteral("\u20ac\u20acbcdefgh");
    // Fewer bytes than characters in the last block: nothing may be left behind.
    QTest::newRow("pairs at the end") << QStringLiteral("a") + face.repeated(7) + QStringLiteral("b");
    // The pair becomes one "?", so 430 + 1 = 431 bytes are followed by 13 of the z's.
    QTest::newRow("cut after a pair") << QString(430, QLatin1Char('a')) + face + QString(20, QLatin1Char('z'));
}

// The expected bytes come from ToWindows1252 itself, so this checks the writer's placing, cutting
// and padding against the converter, not against a table of its own.
void TestDeckFile::writerTextCharacters()
{
    QFETCH(QString, text);

    // The bytes a field must hold: the text converted, cut, padded.
    const auto field = [&text](int width) {
        QByteArray bytes = ToWindows1252(text).left(width);
        return bytes + QByteArray(width - bytes.size(), ' ');
    };
    // Rows 0 and 1 give the file a header, card 1 and an end record; only record 1 is examined.
    putCards({0, 1});
    Deck[1][colFrontText] = Cell(text);
    Deck[1][colChoiceB] = Cell(text);
    Deck[1][colBackText] = Cell(text.left(100));
    const QByteArray card = recordAt(DeckFileBytes(), 1);
    QCOMPARE(card.mid(1, 444), field(444));
    QCOMPARE(card.mid(522, 75), field(75));
    // field() captures text by reference, so after this cut it builds the back's expectation from
    // the same 100 characters stored in row 1.
    text.truncate(100);
    QCOMPARE(card.mid(748, 444), field(444));
    // The fields around them are untouched.
    QCOMPARE(card.mid(447, 75), putCardsRecord(1).mid(447, 75));
    QCOMPARE(card.mid(597, 75), putCardsRecord(1).mid(597, 75));
}

void TestDeckFile::writerCardNumber_data()
{
    // The number is written as two bytes, low byte first.
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text"); // used instead of number when not null
    QTest::addColumn<QByteArray>("bytes");

    // 7 gives the bytes 07 00.
    QTest::newRow("number 7") << 7 << QString() << QByteArray("\x07\x00", 2);
    // A card number held as text, as it is after a deck is read, is parsed when written: "12"
    // gives 0x0c, 0x00.
    QTest::newRow("text after reading") << 0 << QString("12") << QByteArray("\x0c\x00", 2);
    QTest::newRow("text with blanks") << 0 << QString(" 7 ") << QByteArray("\x07\x00", 2);
    // "0201" reads as 201, which is 0xc9, 0x00.
    QTest::newRow("text with leading zeros") << 0 << QString("0201") << QByteArray("\xc9\x00", 2);
    // -3 is 0xfffd as 16 bits, written fd ff.
    QTest::newRow("signed text") << 0 << QString("-3") << QByteArray("\xfd\xff", 2);
    // Text that is not a whole number is written as 0.
    QTest::newRow("text that is no number") << 0 << QString("1x") << QByteArray("\x00\x00", 2);
    QTest::newRow("number 202") << 202 << QString() << QByteArray("\xca\x00", 2);
    // 258 is 0x0102, so the low byte 02 comes before 01.
    QTest::newRow("low byte first") << 258 << QString() << QByteArray("\x02\x01", 2);
    QTest::newRow("signed") << -2 << QString() << QByteArray("\xfe\xff", 2);
}

void TestDeckFile::writerCardNumber()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    putCards({0, 1});
    // A null text picks the numeric cell; any other text goes into the cell as text.
    Deck[1][colCardNumber] = text.isNull() ? Cell(number) : Cell(text);
    const QByteArray file = DeckFileBytes();
    // The card record starts at kRecordSize; its number is at offsets 445 and 446.
    QCOMPARE(file.mid(kRecordSize + 445, 2), bytes);
    // The fields around it are where they belong.
    QCOMPARE(file.mid(kRecordSize + 1, 444), putCardsRecord(1).mid(1, 444));
    QCOMPARE(file.mid(kRecordSize + 447, 75), putCardsRecord(1).mid(447, 75));
}

void TestDeckFile::writerStopsAtFirstFreeRow_data()
{
    QTest::addColumn<QList<int>>("used");
    // The type letters of the records in the file, in order.
    QTest::addColumn<QByteArray>("types");

    // Row 3 is free, so rows 4 and 5 are never written: header, cards 1 and 2, then the end
    // record.
    QTest::newRow("gap ends the deck") << QList<int>{0, 1, 2, 4, 5} << QByteArray("IMMX");
    // Only row 0 in use still gives an end record after the header.
    QTest::newRow("information only") << QList<int>{0} << QByteArray("IX");
    // Every row in use: 203 records and no end record.
    QTest::newRow("all 203 rows") << rowRange(0, 202) << (QByteArray("I") + QByteArray(202, 'M'));
}

void TestDeckFile::writerStopsAtFirstFreeRow()
{
    QFETCH(QList<int>, used);
    QFETCH(QByteArray, types);

    putCards(used);
    const QByteArray file = DeckFileBytes();
    QCOMPARE(file.size(), types.size() * kRecordSize);
    QByteArray written;
    for (int i = 0; i < types.size(); ++i) {
        const QByteArray rec = recordAt(file, i);
        written += rec[0];
        // The number is read back low byte first; putCards numbers each row by its index and the
        // header as 0, and the end record of a free row is 0.
        const int number = quint8(rec[445]) | (quint8(rec[446]) << 8);
        QCOMPARE(number, rec[0] == 'X' ? 0 : i);
    }
    QCOMPARE(written, types);
}

// Header and card fields with blanks around them and code-page bytes. Reading trims the outer
// blanks only, converts the bytes, leaves column 0 alone and gives the header texts to the deck
// text variables.
void TestDeckFile::readerFields()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordBytes header;
    header.type = "I";
    header.choiceA = "  4/5/2021";
    header.choiceB = "Extended ";
    // The title has blanks at both ends and a euro byte inside.
    header.choiceC = " W\xf6rter \x80 ";
    header.choiceD = "Ann";
    header.back = "Verbs  and  nouns";
    RecordBytes card;
    card.type = "M";
    card.front = QByteArray(443, 'q') + "?";
    card.number = 1;
    card.choiceA = QByteArray(74, 'a') + "A";
    // Blanks around a code-page "é" are trimmed; the blanks inside "two  words" below stay.
    card.choiceB = "  Caf\xe9  ";
    card.choiceC = "\x93quoted\x94";
    card.choiceD = "d";
    card.answer = "C";
    card.back = "  two  words  ";
    const QString path = dir.filePath(QStringLiteral("fields.qvr"));
    QVERIFY(writeFile(path, records({record(header), record(card), endRecord()})));

    ScriptedPrompts prompts;
    FakeDeckWindow link;
    // Set before the load, to show that reading writes columns 1 to 9 only.
    Deck[1][0] = Cell("column 0");
    QVERIFY(LoadDeckFile(path));

    // Columns 1 to 9 of card 1 as text; the card number reads back as "1".
    const QStringList row1{Deck[1][1].toText(), Deck[1][2].toText(), Deck[1][3].toText(), Deck[1][4].toText(),
                           Deck[1][5].toText(), Deck[1][6].toText(), Deck[1][7].toText(), Deck[1][8].toText(),
                           Deck[1][9].toText()};
    const QStringList expected{
        "M", QString(443, QLatin1Char('q')) + "?", "1", QString(74, QLatin1Char('a')) + "A", QStringLiteral("Café"),
        QStringLiteral("“quoted”"), "d", "C", "two  words"};
    QCOMPARE(row1, expected);
    QCOMPARE(Deck[1][0].toText(), QStringLiteral("column 0"));
    QCOMPARE(Deck[0][colCardType].toText(), QStringLiteral("I"));
    // The header record's front field is all blanks, which reads back as empty.
    QCOMPARE(Deck[0][colFrontText].toText(), QString());
    QCOMPARE(Deck[0][colCardNumber].toText(), QStringLiteral("0"));
    QCOMPARE(DeckDate, QStringLiteral("4/5/2021"));
    QCOMPARE(DeckTypeText, QStringLiteral("Extended"));
    QCOMPARE(DeckTitle, QStringLiteral("Wörter €"));
    QCOMPARE(DeckAuthor, QStringLiteral("Ann"));
    QCOMPARE(DeckDescription, QStringLiteral("Verbs  and  nouns"));
    // One card: CardCount 1, and the reader makes card 1 the current card.
    QCOMPARE(CardCount, qint16(1));
    QCOMPARE(CurrentCardNo, qint16(1));
    // A successful read only enables the Print Deck menu; no caption or card-control call is made
    // here.
    QCOMPARE(link.log, QStringList{"Print on"});
    // A successful read shows no box.
    QCOMPARE(prompts.calls().size(), qsizetype(0));
}

void TestDeckFile::readerTextBytes_data()
{
    QTest::addColumn<QByteArray>("field");

    // Bytes 0x21 to 0xff repeat until 444 bytes: 223 values, then the first 221 again, so no blank
    // appears anywhere.
    QByteArray everyByte;
    for (int b = 0x21; everyByte.size() < 444; b = b == 0xff ? 0x21 : b + 1)
        everyByte += char(b);
    QByteArray odd;
    // 0x80 to 0x9f, 32 bytes.
    for (int b = 0x80; b <= 0x9f; ++b)
        odd += char(b);
    QTest::newRow("every byte but the blank") << everyByte;
    // Blanks at both ends; 0xa0, 0x7f and 0xff sit just inside the trailing blanks and must stay.
    QTest::newRow("0x80-0x9f between blanks") << QByteArray("   ") + odd + "\xa0\x7f\xff   ";
    // 443 blanks, so everything but the last byte is trimmed.
    QTest::newRow("only the last byte") << QByteArray(443, ' ') + "z";
    QTest::newRow("only the first byte") << QByteArray("\x80");
    QTest::newRow("blanks across blocks") << QByteArray(17, ' ') + "ab \x80 cd" + QByteArray(19, ' ') + "e";
    QTest::newRow("16 characters") << QByteArray("\x80" "abcdefghijklmn" "\x9f");
    QTest::newRow("17 characters") << QByteArray("abcdefghijklmnop\x9f");
    QTest::newRow("tab and no-break space stay") << QByteArray("\t x \xa0");
    // putField pads an empty field with blanks, so the field is all blanks and reads back as
    // empty.
    QTest::newRow("all blanks") << QByteArray();
}

// One byte field checked at three widths: the whole front, the last 75 bytes in choice A and the
// first 100 in the back.
void TestDeckFile::readerTextBytes()
{
    QFETCH(QByteArray, field);

    // Only blanks are trimmed; the rest is Windows-1252.
    const auto expected = [](QByteArray bytes) {
        // Only the blank (0x20) is trimmed, from both ends; tabs and other bytes stay.
        while (bytes.startsWith(' '))
            bytes.remove(0, 1);
        while (bytes.endsWith(' '))
            bytes.chop(1);
        return FromWindows1252(bytes);
    };
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordBytes card;
    card.type = "E";
    card.number = 1;
    card.front = field;
    card.choiceA = field.right(75);
    card.back = field.left(100);
    const QString path = dir.filePath(QStringLiteral("bytes.qvr"));
    QVERIFY(writeFile(path, records({headerRecord(), record(card), endRecord()})));
    ScriptedPrompts prompts;

    QVERIFY(LoadDeckFile(path));

    QCOMPARE(Deck[1][colFrontText].toText(), expected(field));
    QCOMPARE(Deck[1][colChoiceA].toText(), expected(field.right(75)));
    QCOMPARE(Deck[1][colBackText].toText(), expected(field.left(100)));
}

// Saves three cards through SaveQuilloToFile, reads them back into an emptied store, and compares
// each column with what a save and read should leave.
void TestDeckFile::roundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedPrompts prompts;
    FakeDeckWindow link;

    // 440 x's, "é€ab" and 56 z's make 500 characters; the 444-byte field keeps the x's and "é€ab".
    // Each of these is one byte, so cutting by characters matches cutting by bytes.
    const QString longFront =
        QString(440, QLatin1Char('x')) + QStringLiteral("é€ab") + QString(56, QLatin1Char('z'));
    // 73 c's, two euros and "cut" make 78 characters; the 75-byte field keeps the c's and the
    // euros.
    const QString longChoice = QString(73, QLatin1Char('c')) + QStringLiteral("€€") + QStringLiteral("cut");
    const QList<QStringList> cards{
        // type, front, A, B, C, D, answer, back
        {"E", "  Café au lait €3  ", "", "", "", "", "", QStringLiteral("“Quoted” – dash…")},
        {"M", longFront, "Naïve", "Œuvre", "Ÿes", longChoice, "D", ""},
        {"T", QStringLiteral("\u65e5\u672c ok"), "", "", "", "", "T", ""},
    };
    for (int i = 0; i < cards.size(); ++i) {
        const QStringList &c = cards[i];
        const int row = i + 1;
        Deck[row][colCardType] = Cell(c[0]);
        Deck[row][colFrontText] = Cell(c[1]);
        Deck[row][colCardNumber] = Cell(row);
        for (int k = 0; k < 4; ++k)
            Deck[row][colChoiceA + k] = Cell(c[2 + k]);
        Deck[row][colAnswerLetter] = Cell(c[6]);
        Deck[row][colBackText] = Cell(c[7]);
        Used[row] = 1;
    }
    // DeckTypeText is left empty here, yet it reads back as "Standard": the save fills the header
    // with the information window's opening values.
    CardCount = 3;
    DeckDate = QStringLiteral("4/5/2021");
    DeckTitle = QStringLiteral("Wörter €");
    DeckAuthor = QStringLiteral("Ann");
    DeckDescription = QStringLiteral("Verbs & nouns");
    DeckFile = dir.filePath(QStringLiteral("round.qvr"));
    // Answers the box that reports the save.
    prompts.answerMessage();
    QVERIFY(SaveQuilloToFile(DeckFile));
    QCOMPARE(readFile(DeckFile).size(), qsizetype(5 * kRecordSize));

    const QString path = DeckFile;
    // The store is emptied first, so everything compared below comes from the file.
    ResetDeckState();
    QVERIFY(LoadDeckFile(path));

    QCOMPARE(CardCount, qint16(3));
    // A read always makes card 1 the current card.
    QCOMPARE(CurrentCardNo, qint16(1));
    for (int r = 0; r < kDeckRows; ++r)
        QCOMPARE(Used[r], qint16(r <= 3 ? 1 : 0));
    const QList<QStringList> expected{
        {"E", "Café au lait €3", "1", "", "", "", "", "", QStringLiteral("“Quoted” – dash…")},
        {"M", longFront.left(444), "2", "Naïve", "Œuvre", "Ÿes", longChoice.left(75), "D", ""},
        {"T", "?? ok", "3", "", "", "", "", "T", ""},
    };
    for (int row = 1; row <= 3; ++row) {
        QStringList got;
        for (int col = 1; col < kDeckColumns; ++col)
            got << Deck[row][col].toText();
        QCOMPARE(got, expected[row - 1]);
    }
    // The blank the information window puts before the date does not
    // survive the trip, nor grow with every save.
    QCOMPARE(DeckDate, QStringLiteral("4/5/2021"));
    QCOMPARE(DeckTypeText, QStringLiteral("Standard"));
    QCOMPARE(DeckTitle, QStringLiteral("Wörter €"));
    QCOMPARE(DeckAuthor, QStringLiteral("Ann"));
    QCOMPARE(DeckDescription, QStringLiteral("Verbs & nouns"));
}

// The records carry the numbers 9, 1 and 5. Each card goes to the row of its number, and the gaps
// are then closed, so the cards stand in rows 1 to 3 in number order.
void TestDeckFile::readerClosesUpTheCards()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("placed.qvr"));
    QVERIFY(writeFile(path, records({headerRecord(), cardRecord(9, "nine"), cardRecord(1, "one"),
                                     cardRecord(5, "five"), endRecord()})));
    ScriptedPrompts prompts;
    FakeDeckWindow link;

    QVERIFY(LoadDeckFile(path));

    // In the order of their numbers, not of the records, and renumbered.
    QCOMPARE(CardCount, qint16(3));
    const char *const fronts[] = {"one", "five", "nine"};
    for (int r = 1; r <= 3; ++r) {
        QCOMPARE(Deck[r][colFrontText].toText(), QLatin1String(fronts[r - 1]));
        // The numbers are rewritten to the new rows, not kept from the file.
        QCOMPARE(Deck[r][colCardNumber].toText(), QString::number(r));
    }
    for (int r = 0; r < kDeckRows; ++r)
        QVERIFY2(Used[r] == (r <= 3 ? 1 : 0), qPrintable(QStringLiteral("row %1").arg(r)));
    QCOMPARE(CurrentCardNo, qint16(1));
}

void TestDeckFile::readerRecordsTaken_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("cards");
    QTest::addColumn<FrontMap>("fronts");

    const QByteArray h = headerRecord();
    const QByteArray x = endRecord();
    // Without an end record, the reader stops at the end of the file.
    QTest::newRow("no end record") << records({h, cardRecord(1, "a"), cardRecord(2, "b")}) << QList<int>{0, 1, 2} << 2
                                   << FrontMap{{2, "b"}};
    // The end record stops reading; the record numbered 999 behind it is never examined, so it
    // does not make the load fail.
    QTest::newRow("records behind the end record")
        << records({h, cardRecord(1, "a"), x, cardRecord(2, "b"), cardRecord(999, "bad")}) << QList<int>{0, 1} << 1
        << FrontMap{};
    // Two records with the same number: the later one replaces the earlier in row 2.
    QTest::newRow("same number twice") << records({h, cardRecord(1, "a"), cardRecord(2, "first"),
                                                   cardRecord(2, "later"), x})
                                       << QList<int>{0, 1, 2} << 2 << FrontMap{{2, "later"}};
    // The later record replaces the first in row 1, and row 2 is taken as usual.
    QTest::newRow("number 1 twice, then 2") << records({h, cardRecord(1, "first"), cardRecord(1, "later"),
                                                        cardRecord(2, "b"), x})
                                            << QList<int>{0, 1, 2} << 2 << FrontMap{{1, "later"}, {2, "b"}};
    // Numbers from 203 on lie behind the 200th card and are never looked at.
    QList<QByteArray> many{h};
    // 250 cards numbered 1 to 250, of which only the first 200 become cards.
    for (int n = 1; n <= 250; ++n)
        many << cardRecord(qint16(n), QByteArray("card ") + QByteArray::number(n));
    QTest::newRow("250 cards") << records(many) << rowRange(0, 200) << 200
                               << FrontMap{{1, "card 1"}, {200, "card 200"}};
    // Numbers 201 and 202 are accepted, then closed up into rows 1 and 2.
    QTest::newRow("numbers 201 and 202") << records({h, cardRecord(201, "a"), cardRecord(202, "b"), x})
                                         << QList<int>{0, 1, 2} << 2 << FrontMap{{1, "a"}, {2, "b"}};
    QList<QByteArray> skipping199{h};
    for (int n = 1; n <= 198; ++n)
        skipping199 << cardRecord(qint16(n), "card");
    skipping199 << cardRecord(200, "card 200") << x;
    // Row 199 stays free, so card 200 moves up into it and the deck holds 199 cards.
    QTest::newRow("1 to 198, then 200") << records(skipping199) << rowRange(0, 199) << 199
                                        << FrontMap{{199, "card 200"}};
    // A stray information record among the cards stands in a card's row.
    QList<QByteArray> beyond{h};
    for (int n = 1; n <= 200; ++n)
        beyond << cardRecord(qint16(n), "card");
    RecordBytes strayInfo;
    strayInfo.type = "I";
    strayInfo.number = 201;
    // Inserted right after the header, numbered 201.
    beyond.insert(1, record(strayInfo));
    QTest::newRow("200 cards and an information record numbered 201")
        << records(beyond) << rowRange(0, 200) << 200 << FrontMap{{200, "card"}};
    // A header and end record only: no card, so the Print Deck menu is disabled.
    QTest::newRow("information only") << records({h, x}) << QList<int>{0} << 0 << FrontMap{};
    RecordBytes odd;
    odd.type = "Q";
    odd.number = 1;
    odd.front = "odd";
    RecordBytes secondInfo;
    secondInfo.type = "I";
    secondInfo.number = 3;
    // A "Q" record is taken as card 1, and a second "I" record numbered 3 as a card moved up into
    // row 2.
    QTest::newRow("any type letter is a card") << records({h, record(odd), record(secondInfo), x})
                                                << QList<int>{0, 1, 2} << 2 << FrontMap{{1, "odd"}};
    // Without a header, row 0 stays unused, and the cards are read as usual.
    QTest::newRow("no information record") << records({cardRecord(1, "a"), cardRecord(2, "b"), x})
                                           << QList<int>{1, 2} << 2 << FrontMap{{1, "a"}};
    // What follows the stop is not read, whole records or not.
    QTest::newRow("one byte behind the end record") << records({h, cardRecord(1, "a"), x}) + '\n' << QList<int>{0, 1}
                                                    << 1 << FrontMap{{1, "a"}};
    // Four bytes after the last card, too few for a record, do not make the load fail, unlike a
    // card record cut short in readerRefuses.
    QTest::newRow("an end record cut short") << records({h, cardRecord(1, "a")}) + "X   " << QList<int>{0, 1} << 1
                                             << FrontMap{{1, "a"}};
    QList<QByteArray> full{h};
    for (int n = 1; n <= 200; ++n)
        full << cardRecord(qint16(n), "card");
    // A single byte after the 200th card is never reached.
    QTest::newRow("a part record behind the 200th card") << records(full) + "E" << rowRange(0, 200) << 200
                                                         << FrontMap{{200, "card"}};
}

void TestDeckFile::readerRecordsTaken()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, used);
    QFETCH(int, cards);
    QFETCH(FrontMap, fronts);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("deck.qvr"));
    QVERIFY(writeFile(path, file));
    ScriptedPrompts prompts;
    FakeDeckWindow link;
    // Not 1 beforehand, so the test shows that the load resets it.
    CurrentCardNo = 7;

    QVERIFY(LoadDeckFile(path));

    QCOMPARE(int(CardCount), cards);
    for (int r = 0; r < kDeckRows; ++r)
        QVERIFY2(Used[r] == (used.contains(r) ? 1 : 0), qPrintable(QStringLiteral("row %1").arg(r)));
    for (auto it = fronts.cbegin(); it != fronts.cend(); ++it)
        QCOMPARE(Deck[it.key()][colFrontText].toText(), it.value());
    QCOMPARE(CurrentCardNo, qint16(1));
    // Every load enables or disables the Print Deck menu once: on with at least one card, off with
    // none.
    QCOMPARE(link.log, QStringList{cards >= 1 ? "Print on" : "Print off"});
}

void TestDeckFile::readerRefuses_data()
{
    QTest::addColumn<QByteArray>("file");
    // Absolute names are used as given; the other rows name an entry in the temporary folder.
    QTest::addColumn<QString>("name"); // the path to read, inside the temporary folder

    const QByteArray h = headerRecord();
    const QByteArray x = endRecord();
    const QByteArray good = records({h, cardRecord(1, "a"), x});
    // A negative number refuses the whole file, even with a valid card before it.
    QTest::newRow("number -1 in the third record") << records({h, cardRecord(1, "a"), cardRecord(-1, "b"), x})
                                                   << "deck.qvr";
    // 203 lies outside rows 0 to 202.
    QTest::newRow("number 203") << records({h, cardRecord(203, "a"), x}) << "deck.qvr";
    // Read the wrong way round, these bytes would name card 1.
    QTest::newRow("number 256") << records({h, cardRecord(256, "a"), x}) << "deck.qvr";
    // The header and the first 500 bytes of a card record.
    QTest::newRow("card record cut short") << records({h, cardRecord(1, "a")}).left(CardRecord::kSize + 500)
                                           << "deck.qvr";
    // The file is written as deck.qvr, but another name is read.
    QTest::newRow("missing file") << good << "other.qvr";
    QTest::newRow("a folder") << good << "folder.qvr";
    // Neither blocks nor reads without end.
    QTest::newRow("a FIFO") << good << "fifo.qvr";
    // A character device that gives zero bytes without end.
    QTest::newRow("a device") << good << "/dev/zero";
}

void TestDeckFile::readerRefuses()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, name);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The deck file, the folder and the FIFO are made for every row, and the name picks which one
    // the reader gets.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("deck.qvr")), file));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.qvr")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo.qvr"))).constData(), 0600), 0);
    ScriptedPrompts prompts;
    FakeDeckWindow link;
    // Set beforehand: a refusal empties the store and CardCount, but leaves the deck texts as they
    // were.
    CardCount = 7;
    DeckTitle = QStringLiteral("kept");

    prompts.expectMessage(QStringLiteral("This is not a valid Quillo file"), 16, QStringLiteral("Error Opening File"));
    // The box is expected before the call; pending() of 0 afterwards shows it was shown.
    QVERIFY(!LoadDeckFile(name.startsWith(QLatin1Char('/')) ? name : dir.filePath(name)));

    QCOMPARE(prompts.pending(), qsizetype(0));
    QCOMPARE(CardCount, qint16(0));
    for (int r = 0; r < kDeckRows; ++r) {
        QVERIFY2(Used[r] == 0, qPrintable(QStringLiteral("row %1 in use").arg(r)));
        QVERIFY2(Deck[r][colFrontText] == QString(), qPrintable(QStringLiteral("row %1 stored").arg(r)));
    }
    QCOMPARE(DeckTitle, QStringLiteral("kept"));
}

// A deck at the start of a file of 8 GiB (sparse, so it takes no room):
// only the records a deck can have are read.
void TestDeckFile::readerReadsNoMoreThanADeck()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("huge.qvr"));
    QVERIFY(writeFile(path, records({headerRecord(), cardRecord(1, "a"), endRecord()})));
    // 8 GiB = 8 << 30; the qint64 keeps the shift from overflowing int. The space after the end
    // record holds zero bytes.
    QVERIFY(QFile::resize(path, qint64(8) << 30));
    ScriptedPrompts prompts;
    FakeDeckWindow link;

    QVERIFY(LoadDeckFile(path));
    QCOMPARE(CardCount, qint16(1));
    QCOMPARE(Deck[1][colFrontText].toText(), QStringLiteral("a"));
}

void TestDeckFile::saveThreeCards_data()
{
    // Records of filler bytes already in the file before the save; 0 means no file.
    QTest::addColumn<int>("oldRecords");
    QTest::addColumn<bool>("deckOnDisk");

    // DeckOnDisk tells whether the deck counts as read from that file.
    QTest::newRow("new file") << 0 << false;
    // Either way the file ends up holding exactly the records written.
    QTest::newRow("over a longer file") << 10 << false;
    QTest::newRow("over a longer file it was read from") << 10 << true;
}

void TestDeckFile::saveThreeCards()
{
    QFETCH(int, oldRecords);
    QFETCH(bool, deckOnDisk);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedPrompts prompts;
    FakeDeckWindow link;
    // A caption the save must replace.
    link.caption = QStringLiteral("New Deck");
    // The dotted name shows that the caption takes the name only up to its first dot.
    DeckFile = dir.filePath(QStringLiteral("week.one.qvr"));
    if (oldRecords > 0)
        QVERIFY(writeFile(DeckFile, QByteArray(oldRecords * kRecordSize, 'o')));
    putThreeCardDeck();
    DeckOnDisk = deckOnDisk;
    // Test mode, while the caption after the save still says STUDY.
    DeckMode = TestMode;
    DeckChanged = true;

    // The message names the full path; style and title as expected.
    prompts.expectMessage(QStringLiteral("This file has been saved to ") + DeckFile, 0, QStringLiteral("Save"));
    QVERIFY(SaveQuilloToFile(DeckFile));

    QCOMPARE(prompts.pending(), qsizetype(0));
    QCOMPARE(prompts.calls().size(), qsizetype(1));
    const QByteArray file = readFile(DeckFile);
    const QByteArray expected = threeCardDeckFile();
    // Same size as five records: the longer old file does not keep its tail.
    QCOMPARE(file.size(), expected.size());
    for (int i = 0; i < 5; ++i)
        QCOMPARE(recordAt(file, i), recordAt(expected, i));
    // The deck file alone: no temporary file is left in the folder.
    QCOMPARE(folderEntries(dir.path()), QStringList{"week.one.qvr"});
    // Only the base name, and always Study, whatever the mode.
    QCOMPARE(link.log, QStringList{"Caption week  [STUDY]"});
    // The store and the flags are the callers' business.
    QCOMPARE(CardCount, qint16(3));
    QCOMPARE(CurrentCardNo, qint16(2));
    // The save leaves DeckChanged set; clearing it is up to the caller.
    QVERIFY(DeckChanged);
    QCOMPARE(DeckOnDisk, deckOnDisk);
    QCOMPARE(Deck[3][colBackText].toText(), backOf(3));
}

// DeckFile is empty after init(), so the save first asks for a name through the file dialog.
void TestDeckFile::saveAsksForFileName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedPrompts prompts;
    FakeDeckWindow link;
    putThreeCardDeck();
    const QString chosen = dir.filePath(QStringLiteral("chosen.qvr"));

    prompts.answerFile(chosen).expectMessage(QStringLiteral("This file has been saved to ") + chosen, 0,
                                             QStringLiteral("Save"));
    QVERIFY(SaveQuilloToFile(DeckFile));

    QCOMPARE(prompts.pending(), qsizetype(0));
    const ScriptedPrompts::Call dialog = prompts.calls().constFirst();
    QCOMPARE(dialog.kind, ScriptedPrompts::Kind::File);
    // The dialog's style and filter text as the save passes them.
    QCOMPARE(dialog.style, 1);
    QCOMPARE(dialog.text, QStringLiteral("Serivan|*.qvr"));
    // The chosen name becomes the deck's file name.
    QCOMPARE(DeckFile, chosen);
    QCOMPARE(readFile(chosen), threeCardDeckFile());
    QCOMPARE(link.caption, QStringLiteral("chosen  [STUDY]"));
}

// An empty answer from the file dialog cancels: a "not saved" box, false returned, and no file or
// window changed.
void TestDeckFile::saveCancelledFileDialog()
{
    ScriptedPrompts prompts;
    FakeDeckWindow link;
    link.caption = QStringLiteral("New Deck");
    putThreeCardDeck();

    prompts.answerFile(QString()).expectMessage(QStringLiteral("This file was not saved."), 64,
                                                QStringLiteral("File Not Saved"));
    QVERIFY(!SaveQuilloToFile(DeckFile));

    QCOMPARE(prompts.pending(), qsizetype(0));
    // The dialog and the box, nothing more.
    QCOMPARE(prompts.calls().size(), qsizetype(2));
    QVERIFY(DeckFile.isEmpty());
    QVERIFY(link.log.isEmpty());
    QCOMPARE(CardCount, qint16(3));
}

void TestDeckFile::saveEmptyDeck_data()
{
    QTest::addColumn<bool>("named");

    QTest::newRow("deck with a file") << true;
    // No file dialog first: there is nothing to save.
    QTest::newRow("deck without a file") << false;
}

// A deck without cards is refused, and the refusal empties nothing.
void TestDeckFile::saveEmptyDeck()
{
    QFETCH(bool, named);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedPrompts prompts;
    FakeDeckWindow link;
    link.caption = QStringLiteral("week  [STUDY]");
    const QString path = dir.filePath(QStringLiteral("week.qvr"));
    const QByteArray old = threeCardDeckFile();
    QVERIFY(writeFile(path, old));
    // Only the header row, and CardCount stays 0, so the deck counts as empty.
    putCards({0});
    DeckTitle = QStringLiteral("Week");
    DeckChanged = true;
    DeckFile = named ? path : QString();

    // The refusal box; with no name, no dialog comes before it.
    prompts.expectMessage(QStringLiteral("You can not save an empty deck to file. You must add at least one card."), 48,
                          QStringLiteral("Error Saving"));
    QVERIFY(!SaveQuilloToFile(DeckFile));

    QCOMPARE(prompts.pending(), qsizetype(0));
    QCOMPARE(prompts.calls().size(), qsizetype(1));
    // The old file on disk is untouched.
    QCOMPARE(readFile(path), old);
    QCOMPARE(folderEntries(dir.path()), QStringList{"week.qvr"});
    // The header row and the deck texts are left as they were.
    QCOMPARE(Used[0], qint16(1));
    QCOMPARE(Deck[0][colHeaderTitle].toText(), QStringLiteral("Title"));
    QCOMPARE(DeckTitle, QStringLiteral("Week"));
    QCOMPARE(DeckFile, named ? path : QString());
    QVERIFY(DeckChanged);
    // No caption change and no window call.
    QVERIFY(link.log.isEmpty());
}

// A deck is empty only without cards: card 1 without a front text is
// saved like any other card.
void TestDeckFile::saveDeckWhoseCardOneHasNoText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedPrompts prompts;
    FakeDeckWindow link;
    putThreeCardDeck();
    Deck[1][colFrontText] = Cell("");
    DeckFile = dir.filePath(QStringLiteral("week.qvr"));

    prompts.expectMessage(QStringLiteral("This file has been saved to ") + DeckFile, 0, QStringLiteral("Save"));
    QVERIFY(SaveQuilloToFile(DeckFile));

    QCOMPARE(prompts.pending(), qsizetype(0));
    QByteArray expected = threeCardDeckFile();
    // Card 1's front field in record 1 becomes all blanks; every other byte matches the three-card
    // file.
    expected.replace(kRecordSize + CardRecord::FrontText.offset, CardRecord::FrontText.size,
                     QByteArray(CardRecord::FrontText.size, ' '));
    QCOMPARE(readFile(DeckFile), expected);
    // The save leaves the cards in the store unchanged.
    QCOMPARE(Deck[3][colFrontText].toText(), frontOf(3));
}

void TestDeckFile::saveCannotCreateFile_data()
{
    QTest::addColumn<QString>("path"); // "<tmp>" stands for a temporary folder
    // True: DeckFile is empty and the file dialog gives the path.
    QTest::addColumn<bool>("asked");   // the name was asked for by the writer

    QTest::newRow("folder does not exist") << "<tmp>/missing/deck.qvr" << false;
    // Not writable, even for root.
    QTest::newRow("folder refuses new files") << "/proc/quillo-deck-test.qvr" << false;
    // The deck keeps no name, so the next save asks again.
    QTest::newRow("name asked, folder does not exist") << "<tmp>/missing/deck.qvr" << true;
}

// A save that fails changes nothing: the deck keeps its name (or has none
// again) and its deck information row.
void TestDeckFile::saveCannotCreateFile()
{
    QFETCH(QString, path);
    QFETCH(bool, asked);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The row's path is made real inside this test's folder.
    path.replace(QStringLiteral("<tmp>"), dir.path());
    ScriptedPrompts prompts;
    FakeDeckWindow link;
    link.caption = QStringLiteral("New Deck");
    putThreeCardDeck();
    // With asked, the deck has no name, so the save opens the dialog and takes the path from it.
    DeckFile = asked ? QString() : path;

    if (asked)
        prompts.answerFile(path);
    // Answers the error box, whatever its text.
    prompts.answerMessage();
    QVERIFY(!SaveQuilloToFile(DeckFile));

    QCOMPARE(prompts.pending(), qsizetype(0));
    // Two calls when the name was asked (the dialog and the box), else only the box.
    QCOMPARE(prompts.calls().size(), qsizetype(asked ? 2 : 1));
    // A name that could not be saved to is not kept, so the next save asks again.
    QCOMPARE(DeckFile, asked ? QString() : path);
    // The header row is still empty, as it was before the save.
    QCOMPARE(Used[0], qint16(0));
    QCOMPARE(Deck[0][colHeaderTitle].toText(), QString());
    QCOMPARE(DeckTitle, QStringLiteral("Week"));
    const ScriptedPrompts::Call box = prompts.lastCall();
    QCOMPARE(box.title, QStringLiteral("Error Saving"));
    QCOMPARE(box.style, 48);
    const QString lead = QStringLiteral("The file ") + path + QStringLiteral(" could not be saved: ");
    // The box gives the path and then a reason: the text must go on past the lead.
    QVERIFY2(box.text.startsWith(lead) && box.text.size() > lead.size(), qPrintable(box.text));
    // Not even an empty file is left at the path.
    QVERIFY(!QFile::exists(path));
    QVERIFY(link.log.isEmpty());
}

void TestDeckFile::saveWriteFailureKeepsOldFile_data()
{
    QTest::addColumn<int>("cards");

    // Qt buffers a small file until it is committed and writes a large one
    // at once; either way a full disk must not replace the old file.
    QTest::newRow("3 cards") << 3;
    QTest::newRow("20 cards") << 20;
}

void TestDeckFile::saveWriteFailureKeepsOldFile()
{
    QFETCH(int, cards);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedPrompts prompts;
    FakeDeckWindow link;
    // The caption already fits the file, so any caption call would show in the log.
    link.caption = QStringLiteral("week  [STUDY]");
    DeckFile = dir.filePath(QStringLiteral("week.qvr"));
    // An old deck of three records, whose header title "Old" tells it from the new one.
    const QByteArray old = records({headerRecord("Old"), cardRecord(1, "old"), endRecord()});
    QVERIFY(writeFile(DeckFile, old));
    putThreeCardDeck();
    // Cards 1 to cards replace the three cards just put; 20 cards make 22 records, 26224 bytes.
    putCards(rowRange(1, cards));
    CardCount = qint16(cards);
    DeckOnDisk = true;

    prompts.answerMessage();
    bool saved = true;
    {
        // The disk is full after 2 records.
        FileSizeLimit limit(2 * kRecordSize);
        QVERIFY(limit.ok());
        saved = SaveQuilloToFile(DeckFile);
    }
    QVERIFY(!saved);

    QCOMPARE(prompts.calls().size(), qsizetype(1));
    const ScriptedPrompts::Call box = prompts.lastCall();
    QCOMPARE(box.title, QStringLiteral("Error Saving"));
    QCOMPARE(box.style, 48);
    // EFBIG's system text is the reason named after the lead.
    QCOMPARE(box.text, QStringLiteral("The file ") + DeckFile + QStringLiteral(" could not be saved: ")
                           + qt_error_string(EFBIG));
    // The old bytes are still in the file, and no temporary file is left beside it.
    QCOMPARE(readFile(DeckFile), old);
    QCOMPARE(folderEntries(dir.path()), QStringList{"week.qvr"});
    QVERIFY(link.log.isEmpty());
}

void TestDeckFile::saveInAFolderThatTakesNoNewFile_data()
{
    QTest::addColumn<int>("cards");
    // 5 records are 5960 bytes: room for the three-record old file, too little for the new deck.
    QTest::addColumn<int>("diskRecords"); // the records the disk takes; 0: any number

    QTest::newRow("written in place") << 3 << 0;
    // The old file's 3 records fit, the new deck's 22 do not.
    QTest::newRow("disk full partway") << 20 << 5;
}

// A writable deck file in a folder where no other file can be made (so no
// temporary file either): the deck is written over the file in place.
// When that fails partway, the file holds its old bytes again by the time
// the "Error Saving" box tells of the failure.
void TestDeckFile::saveInAFolderThatTakesNoNewFile()
{
    QFETCH(int, cards);
    QFETCH(int, diskRecords);
    // No disk limit, so the save should succeed.
    const bool fits = diskRecords == 0;

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ScriptedPrompts prompts;
    FakeDeckWindow link;
    DeckFile = dir.filePath(QStringLiteral("week.qvr"));
    const QByteArray old = records({headerRecord("Old"), cardRecord(1, "old"), endRecord()});
    QVERIFY(writeFile(DeckFile, old));
    putThreeCardDeck();
    putCards(rowRange(1, cards));
    CardCount = qint16(cards);
    // Read and search only: no new entry can be made in the folder, but week.qvr itself stays
    // writable.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Write permission comes back on every way out of the test, so QTemporaryDir can remove the
    // folder.
    const auto writable = qScopeGuard([&] { QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); });

    QList<QByteArray> seen; // what the file holds as each box shows
    // The file is read while the box is up, to record what it holds when the user is told.
    prompts.whileBoxShown = [&seen](const ScriptedPrompts::Call &) { seen.append(readFile(DeckFile)); };
    if (fits) {
        prompts.expectMessage(QStringLiteral("This file has been saved to ") + DeckFile, vbOKOnly, QStringLiteral("Save"));
    } else {
        prompts.expectMessage(QStringLiteral("The file ") + DeckFile + QStringLiteral(" could not be saved: ") + qt_error_string(EFBIG),
                              vbOKOnly | vbExclamation, QStringLiteral("Error Saving"));
    }
    // Set to the opposite of the expected result, so a save that never ran fails the comparison.
    bool saved = !fits;
    {
        FolderPermissionsApply permissions;
        QVERIFY(permissions.ok());
        std::optional<FileSizeLimit> disk;
        if (!fits) {
            // 5 × 1192 = 5960 bytes.
            disk.emplace(rlim_t(diskRecords) * kRecordSize);
            QVERIFY(disk->ok());
        }
        saved = SaveQuilloToFile(DeckFile);
    }
    QCOMPARE(saved, fits);
    QCOMPARE(prompts.pending(), qsizetype(0));
    const QByteArray kept = fits ? threeCardDeckFile() : old;
    // One box, and at that moment the file already held the new deck or the old bytes again.
    QCOMPARE(seen, QList<QByteArray>{kept});
    QCOMPARE(readFile(DeckFile), kept);
    // The folder still holds only the deck file, since nothing new could be made there.
    QCOMPARE(folderEntries(dir.path()), QStringList{"week.qvr"});
}

void TestDeckFile::isDeckFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("qvr") << "/home/ann/week.qvr" << true;
    // Upper-case and mixed-case endings are refused: only "qvr" in lower case at the very end is
    // accepted.
    QTest::newRow("QVR") << "/home/ann/week.QVR" << false;
    QTest::newRow("Qvr") << "/home/ann/week.Qvr" << false;
    // No dot is needed before the ending.
    QTest::newRow("qvr without a dot") << "/home/ann/weekqvr" << true;
    QTest::newRow("qvr not at the end") << "/home/ann/week.qvr.bak" << false;
    QTest::newRow("text file") << "/home/ann/week.txt" << false;
    QTest::newRow("empty") << "" << false;
}

void TestDeckFile::isDeckFileName()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);

    ScriptedPrompts prompts;
    // Set first, so the test can see that a refused name clears it and an accepted one leaves it.
    DeckFile = QStringLiteral("/home/ann/open.qvr");
    if (!accepted)
        prompts.expectMessage(QStringLiteral("This is not a valid Quillo file"), 16,
                              QStringLiteral("Error Opening File"));

    QCOMPARE(IsDeckFileName(path), accepted);

    QCOMPARE(prompts.pending(), qsizetype(0));
    QCOMPARE(prompts.calls().size(), qsizetype(accepted ? 0 : 1));
    QCOMPARE(DeckFile, accepted ? QStringLiteral("/home/ann/open.qvr") : QString());
}

void TestDeckFile::isDeckAlreadyOpen_data()
{
    // The deck window's caption: the name, then two blanks and the mode for a named deck.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown"); // the name in the message; empty: not open

    // "New Deck" as the caption matches a file whose base name is "New Deck".
    QTest::newRow("new deck") << "New Deck" << "/home/ann/New Deck.qvr" << "New Deck";
    QTest::newRow("study caption") << "week  [STUDY]" << "/home/ann/week.qvr" << "week";
    // The path's name is taken up to its first dot, so "week.one" matches "week".
    QTest::newRow("quiz caption, dotted name") << "week  [QUIZ]" << "/home/ann/week.one.qvr" << "week";
    // The folder is not compared: the same name elsewhere counts as open.
    QTest::newRow("same name, other folder") << "week  [STUDY]" << "/tmp/week.qvr" << "week";
    // The comparison is case-sensitive.
    QTest::newRow("case differs") << "Week  [STUDY]" << "/home/ann/week.qvr" << "";
    // "weekly" does not match "week" just because it starts with it.
    QTest::newRow("longer name") << "week  [STUDY]" << "/home/ann/weekly.qvr" << "";
    QTest::newRow("new deck, other file") << "New Deck" << "/home/ann/week.qvr" << "";
}

void TestDeckFile::isDeckAlreadyOpen()
{
    QFETCH(QString, caption);
    QFETCH(QString, path);
    QFETCH(QString, shown);

    ScriptedPrompts prompts;
    FakeDeckWindow link;
    link.caption = caption;
    const bool open = !shown.isEmpty();
    if (open) {
        prompts.expectMessage(shown + QStringLiteral(" Quillo is already open"), 64,
                              QStringLiteral("Open Existing Quillo"));
    }
    // True, after a box naming the deck, when the caption names the file's deck.
    QCOMPARE(IsDeckAlreadyOpen(path), open);
    QCOMPARE(prompts.pending(), qsizetype(0));
    QCOMPARE(prompts.calls().size(), qsizetype(open ? 1 : 0));
}

void TestDeckFile::getBaseFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");

    // The text between the last "/" and the first dot after it.
    QTest::newRow("plain") << "/home/ann/week.qvr" << "week";
    QTest::newRow("blank in the name") << "/home/ann/New Deck.qvr" << "New Deck";
    QTest::newRow("cut at the first dot") << "/home/ann/week.one.qvr" << "week";
    QTest::newRow("dot in a folder name") << "/home/ann/my.decks/week.qvr" << "week";
    // With no dot after the last "/", a dot in a folder name does not count, and the result is
    // empty.
    QTest::newRow("dot only in a folder name") << "/home/ann/my.decks/week" << "";
    // Without a "/" the result is empty.
    QTest::newRow("no folder") << "week.qvr" << "";
    QTest::newRow("no dot") << "/home/ann/week" << "";
    // Only "/" separates folders, so this path has no folder and gives "".
    QTest::newRow("backslash is no separator here") << "C:\\decks\\week.qvr" << "";
    // Nothing follows the last "/".
    QTest::newRow("ends in a slash") << "/home/ann/" << "";
}

void TestDeckFile::getBaseFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, base);
    QCOMPARE(GetBaseFileName(path), base);
}

void TestDeckFile::getLongPath_data()
{
    QTest::addColumn<QString>("path");     // "<tmp>" stands for the temporary folder
    QTest::addColumn<QString>("longPath"); // the same, absolute and clean

    QTest::newRow("absolute") << "<tmp>/decks/week.qvr" << "<tmp>/decks/week.qvr";
    QTest::newRow("dot and dot-dot") << "<tmp>/decks/.././decks/week.qvr" << "<tmp>/decks/week.qvr";
    // Resolved against the current folder, which the test sets to the temporary folder.
    QTest::newRow("relative") << "decks/week.qvr" << "<tmp>/decks/week.qvr";
    // A path that does not exist gives "", even when ".." would step past the missing folder.
    QTest::newRow("missing folder") << "<tmp>/gone/week.qvr" << "";
    QTest::newRow("missing folder undone by dot-dot") << "<tmp>/gone/../decks/week.qvr" << "";
    QTest::newRow("missing file") << "<tmp>/decks/other.qvr" << "";
    // An empty path gives "".
    QTest::newRow("empty") << "" << "";
    // Links are not resolved: the deck keeps the name it was opened by.
    QTest::newRow("link to the file") << "<tmp>/decks/link.qvr" << "<tmp>/decks/link.qvr";
    // The link to a folder stays in the result.
    QTest::newRow("link to the folder") << "<tmp>/shelf/week.qvr" << "<tmp>/shelf/week.qvr";
    // A link to a file that does not exist gives "".
    QTest::newRow("dangling link") << "<tmp>/decks/dangling.qvr" << "";
    // ".." after a linked folder leaves the folder the link points to.
    QTest::newRow("linked folder, then dot-dot") << "<tmp>/decks/far/../week.qvr" << "<tmp>/away/week.qvr";
    QTest::newRow("relative link to a folder, then dot-dot") << "<tmp>/decks/near/../week.qvr" << "<tmp>/away/week.qvr";
    // The first ".." leaves away/inner for away; the second goes to the temporary folder, so
    // decks/week.qvr is the one found.
    QTest::newRow("linked folder, then two dot-dots") << "<tmp>/decks/far/../../decks/week.qvr"
                                                       << "<tmp>/decks/week.qvr";
    // A file is no folder, so ".." after it finds nothing.
    QTest::newRow("link to a file, then dot-dot") << "<tmp>/decks/link.qvr/../week.qvr" << "";
}

void TestDeckFile::getLongPath()
{
    QFETCH(QString, path);
    QFETCH(QString, longPath);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The canonical path, so the expected paths match even when the temporary folder is itself
    // reached through a link.
    const QString tmp = QDir(dir.path()).canonicalPath();
    QVERIFY(QDir(tmp).mkdir(QStringLiteral("decks")));
    QVERIFY(writeFile(tmp + QStringLiteral("/decks/week.qvr"), QByteArray()));
    // decks/link.qvr points to decks/week.qvr, shelf to decks, and decks/dangling.qvr to a file
    // that is never made.
    QVERIFY(QFile::link(tmp + QStringLiteral("/decks/week.qvr"), tmp + QStringLiteral("/decks/link.qvr")));
    QVERIFY(QFile::link(tmp + QStringLiteral("/decks"), tmp + QStringLiteral("/shelf")));
    QVERIFY(QFile::link(tmp + QStringLiteral("/decks/gone.qvr"), tmp + QStringLiteral("/decks/dangling.qvr")));
    // decks/far and decks/near point to away/inner, whose parent holds a
    // week.qvr of its own.
    QVERIFY(QDir(tmp).mkpath(QStringLiteral("away/inner")));
    QVERIFY(writeFile(tmp + QStringLiteral("/away/week.qvr"), QByteArray()));
    QVERIFY(QFile::link(tmp + QStringLiteral("/away/inner"), tmp + QStringLiteral("/decks/far")));
    // A relative target, read from the decks folder: ../away/inner.
    QVERIFY(QFile::link(QStringLiteral("../away/inner"), tmp + QStringLiteral("/decks/near")));
    path.replace(QStringLiteral("<tmp>"), tmp);
    longPath.replace(QStringLiteral("<tmp>"), tmp);

    const QString previous = QDir::currentPath();
    // The relative row is resolved against this folder.
    QVERIFY(QDir::setCurrent(tmp));
    const QString result = GetLongPath(path);
    // Restored before the comparison, since a failed QCOMPARE returns from the function at once.
    QDir::setCurrent(previous);
    QCOMPARE(result, longPath);
}

// The tests run without a GUI application object.
QTEST_GUILESS_MAIN(TestDeckFile)
#include "tst_deckfile.moc"
