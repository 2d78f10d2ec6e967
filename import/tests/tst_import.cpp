// The Extended and Standard text importers and the Import Text File
// command, without windows: files in, deck store, messages and the deck
// window's link out.
#include "decktestsupport.h"

#include "decksnapshot.h"
#include "deckstore.h"
#include "extendedimport.h"
#include "importshared.h"
#include "scriptedprompts.h"
#include "standardimport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quillo;
using namespace decktest;

namespace {

// A message box the import must show: "style|title|text".
QString box(int style, const QString &title, const QString &text)
{
    // Style 16 is the importers' vbOKOnly | vbCritical, and 0 their plain vbOKOnly. The text may
    // itself hold bars; expectBoxes splits off only the first two.
    return QStringLiteral("%1|%2|%3").arg(style).arg(title, text);
}

const QString kErrorInImportFile = QStringLiteral("Error In Import File");

// The box CheckCardSequence shows when the first card is not 1.
QString firstCardBox()
{
    return box(16, kErrorInImportFile,
               QStringLiteral("First card is equal to 0 or is greater than \" 1 \". Import has been cancelled."));
}

// previous is the last accepted card number, the p of CheckCardSequence.
QString sequenceBox(int previous)
{
    return box(16, kErrorInImportFile,
               QStringLiteral("A sequence error has occured after \"card # %1\". Import has been cancelled.").arg(previous));
}

// EndImport's box, shown whenever no card was counted, whether the import was cancelled or not.
QString noCardsBox()
{
    return box(16, QStringLiteral("Import Canceled"),
               QStringLiteral("No cards were found in this file, recheck the format of the file."));
}

// ReportImportError's box; cause is the text in its brackets.
QString unexpectedBox(const QString &cause)
{
    return box(16, QStringLiteral("Import Error"),
               QStringLiteral("An unspecified error has occurred while importing this file [%1], import has been cancelled.")
                   .arg(cause));
}

// refuseImportFile's box, for files refused before any import begins.
QString refusedBox(const QString &text)
{
    return box(16, kErrorInImportFile, text + QStringLiteral(" Import has been aborted."));
}

QString notIndicatedBox()
{
    return refusedBox(QStringLiteral("EXT or STD was not indicated as a file type at the top of the import file."));
}

// A card row as "type|front|A|B|C|D|answer|back".
QString rowText(int row)
{
    // Every cell is read as text, so an untouched row reads as seven bars between eight empty
    // fields.
    QStringList fields;
    for (int column : {colCardType, colFrontText, colChoiceA, colChoiceB, colChoiceC, colChoiceD, colAnswerLetter,
                       colBackText})
        fields << Deck[row][column].toText();
    return fields.join(QLatin1Char('|'));
}

QString multipleChoice(const QString &question, const QStringList &choices, const QString &answer)
{
    // Choices beyond those given are empty, through value(i). The back text of an Extended card
    // stays empty.
    QStringList fields{QStringLiteral("M"), question};
    for (int i = 0; i < 4; ++i)
        fields << choices.value(i);
    fields << answer << QString();
    return fields.join(QLatin1Char('|'));
}

QString trueFalse(const QString &question, const QString &answer)
{
    // No choices and no back text; answer is the letter the key line gives.
    return QStringLiteral("T|%1|||||%2|").arg(question, answer);
}

QString standardCard(const QString &front, const QString &back)
{
    // Type E, with only the front and back fields filled.
    return QStringLiteral("E|%1||||||%2").arg(front, back);
}

// n Multiple Choice cards, written as a user would; with gaps, an empty
// line after each card.
QByteArray extendedCards(int n, bool gaps = true)
{
    // Each question keeps the blank after its dot, and every card has four choices and key C.
    // fullDeck uses the number in the question to tell which card a row holds.
    QByteArray out("EXT\n");
    for (int i = 1; i <= n; ++i) {
        out += QByteArray::number(i) + ". Question " + QByteArray::number(i) + "\nA. a\nB. b\nC. c\nD. d\n=C\n";
        if (gaps)
            out += '\n';
    }
    return out;
}

QByteArray standardCards(int n)
{
    QByteArray out("STD\n");
    for (int i = 1; i <= n; ++i)
        out += QByteArray::number(i) + ".\n*>F\nFront " + QByteArray::number(i) + "\n*>B\nBack\n\n";
    return out;
}

// QUILLO_FIXTURES names the fixture folder through the build. A missing fixture ends the whole
// run.
QByteArray fixture(const char *name)
{
    QFile file(QStringLiteral(QUILLO_FIXTURES "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Missing fixture %s", name);
    return file.readAll();
}

// The cards of the extended example. Texts keep the blank after their dot, and only two choices
// are given.
const QString kExtendedCard1 =
    multipleChoice(QStringLiteral(" What is the largest planet?"), {" Mars", " Jupiter"}, QStringLiteral("B"));
const QString kExtendedCard2 = trueFalse(QStringLiteral(" The sun is a star."), QStringLiteral("T"));
const QString kStandardCard1 =
    standardCard(QStringLiteral("What is the boiling point of water?"), QStringLiteral("100 degrees Celsius"));

// The columns of a table of import files: the file's bytes, the boxes
// the import shows, its outcome and the cards stored.
void addFileColumns()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("cards");
}

// Standard and Extended take the deck kind numbers, so an outcome prints as the kind the deck
// window logs in Imported %1. Cancelled is neither of them.
enum Outcome { Cancelled = -1, Standard = StandardDeck, Extended = ExtendedDeck };

} // namespace

// Drives the importers and the command on files written to a temporary folder, with message boxes
// scripted and the deck window faked. It then checks the store and the window's log.
class TestImport : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from an empty store, zeroed importer state, and new prompts, fake window
    // and folder. cleanup deletes them and resets the state again.
    void init();
    void cleanup();

    void extendedFile_data();
    void extendedFile();
    void standardFile_data();
    void standardFile();
    void fullDeck_data();
    void fullDeck();
    void encodingsAndLineEnds_data();
    void encodingsAndLineEnds();
    void cancelledThenGood_data();
    void cancelledThenGood();
    void earlierDeckEmptied();
    void cancelledImportKeepsOpenDeck_data();
    void cancelledImportKeepsOpenDeck();
    void importTextFile_data();
    void importTextFile();
    void unreadableFileInImporter_data();
    void unreadableFileInImporter();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    // Imports the bytes with the importer of the kind, expecting the boxes.
    void import(Outcome kind, const QByteArray &bytes, const QStringList &boxes);
    void expectBoxes(const QStringList &boxes);
    // The store and the state after an import with this outcome and these cards.
    void checkOutcome(Outcome outcome, const QStringList &cards);

    // A deck of five cards opened from a file and changed since, with its
    // information and rows beyond 200 in use.
    void openDeck();

    QTemporaryDir *m_dir = nullptr;
    ScriptedPrompts *m_prompts = nullptr;
    FakeDeckWindow *m_window = nullptr;
};

void TestImport::init()
{
    ResetDeckState();
    ResetImportState();
    m_dir = new QTemporaryDir;
    m_prompts = new ScriptedPrompts;
    m_window = new FakeDeckWindow;
}

void TestImport::cleanup()
{
    delete m_window;
    delete m_prompts;
    delete m_dir;
    m_window = nullptr;
    m_prompts = nullptr;
    m_dir = nullptr;
    ResetDeckState();
    ResetImportState();
}

void TestImport::openDeck()
{
    // Rows 201 and 202 lie beyond the 200 cards, so the tests can see them emptied by an import
    // and back after a cancel.
    putCards(rowRange(0, 5) + QList<int>{201, 202});
    CardCount = 5;
    CurrentCardNo = 3;
    // A deck saved to a file and changed since. A finished import must clear the file name and the
    // on-disk flag; a cancelled one must keep them.
    DeckFile = m_dir->filePath(QStringLiteral("old.qvr"));
    DeckChanged = true;
    DeckOnDisk = true;
    DeckTitle = QStringLiteral("Title");
    DeckDate = QStringLiteral("4/5/2021");
}

QString TestImport::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("Cannot write %s", qPrintable(path));
    return path;
}

void TestImport::expectBoxes(const QStringList &boxes)
{
    for (const QString &b : boxes) {
        // The text is everything after the second bar, joined again, since a message may itself
        // contain bars.
        const QStringList parts = b.split(QLatin1Char('|'));
        m_prompts->expectMessage(parts.mid(2).join(QLatin1Char('|')), parts[0].toInt(), parts[1]);
    }
}

void TestImport::import(Outcome kind, const QByteArray &bytes, const QStringList &boxes)
{
    expectBoxes(boxes);
    // Every import reads the same file name, overwritten each time.
    const QString path = writeFile(QStringLiteral("cards.txt"), bytes);
    if (kind == Extended)
        ImportExtendedFile(path);
    else
        ImportStandardFile(path);
    // Together these check that every scripted box was shown and no other.
    QCOMPARE(m_prompts->pending(), qsizetype(0));
    QCOMPARE(m_prompts->messages().size(), boxes.size());
}

void TestImport::checkOutcome(Outcome outcome, const QStringList &cards)
{
    QStringList stored;
    // Rows 1 to CardCount must be used and numbered by their row, in order.
    for (int row = 1; row <= CardCount; ++row) {
        QCOMPARE(Used[row], qint16(1));
        QCOMPARE(Deck[row][colCardNumber].toNumber(), row);
        stored << rowText(row);
    }
    QCOMPARE(stored, cards);
    // Nothing beyond the cards.
    for (int row = CardCount + 1; row < kDeckRows; ++row)
        QVERIFY2(Used[row] == 0 && rowText(row) == QStringLiteral("|||||||"), qPrintable(QString::number(row)));

    // Every import ends with its counters at zero, whether it was kept or cancelled.
    QCOMPARE(ExtCardNo, qint16(0));
    QCOMPARE(ExtPrevCardNo, qint16(0));
    QCOMPARE(StdCardNo, qint16(0));
    QCOMPARE(StdPrevCardNo, qint16(0));
    // A cancelled import in these tests began on an empty store. It must leave the information row
    // empty and the deck unchanged.
    if (outcome == Cancelled) {
        QCOMPARE(CardCount, qint16(0));
        QCOMPARE(Used[0], qint16(0));
        QCOMPARE(rowText(0), QStringLiteral("|||||||"));
        QVERIFY(!DeckChanged);
        QVERIFY(!m_window->log.join(QLatin1Char(',')).contains(QLatin1String("Imported")));
        return;
    }
    // Exactly one entry: called directly, an importer must not make the window ask to save.
    QCOMPARE(m_window->log, QStringList{QStringLiteral("Imported %1").arg(outcome)});
    QCOMPARE(CurrentCardNo, qint16(1));
    QVERIFY(DeckChanged);
    QVERIFY(DeckFile.isEmpty());
    QVERIFY(!DeckOnDisk);
    QCOMPARE(ChoiceLetter, QString());
    QCOMPARE(PrevChoiceLetter, QString());
    // The text ShowImportedDeck is given for each kind, spelled as the importers spell it.
    const QString typeText = outcome == Extended ? QStringLiteral("Extended") : QStringLiteral("Santdard");
    QCOMPARE(Used[0], qint16(1));
    // Today's date and the placeholders, read through the same card columns as rowText.
    QCOMPARE(rowText(0), QStringLiteral("I||%1|%2|Enter Title Here|Your Name Here||Deck Description Here")
                             .arg(TodayText(), typeText));
    QCOMPARE(Deck[0][colCardNumber].toNumber(), 0);
    QCOMPARE(DeckTitle, QStringLiteral("Enter Title Here"));
    QCOMPARE(DeckAuthor, QStringLiteral("Your Name Here"));
    QCOMPARE(DeckDescription, QStringLiteral("Deck Description Here"));
}

void TestImport::extendedFile_data()
{
    addFileColumns();

    QTest::newRow("the example") << fixture("extended-example.txt") << QStringList() << int(Extended)
                                 << QStringList{kExtendedCard1, kExtendedCard2};
    // No empty lines between cards and no blanks after the dots. A lower case key, =a, still gives
    // answer A.
    QTest::newRow("Multiple Choice cards without empty lines")
        << QByteArray("EXT\n1.Q1\nA.x\nB.y\n=A\n2.Q2\nA.z\n=a\n") << QStringList() << int(Extended)
        << QStringList{multipleChoice("Q1", {"x", "y"}, "A"), multipleChoice("Q2", {"z"}, "A")};
    // Card 4 arrives while the previous number is still 2, so CheckCardSequence refuses it as 4 >=
    // 2 + 2. The True/False card 3 between them was not taken as the previous card.
    QTest::newRow("True/False card 3 followed at once by card 4")
        << QByteArray("EXT\n1. a\nA. x\n=A\n\n2. b\nA. y\n=A\n\n3. c\n=F\n4. d\n=T\n") << QStringList{sequenceBox(2)}
        << int(Cancelled) << QStringList();
    // The previous number is still 0 when card 2 arrives, so the first-card test (n > 1 with p ==
    // 0) refuses it.
    QTest::newRow("True/False card 1 followed at once by card 2")
        << QByteArray("EXT\n1. a\n=F\n2. b\n=T\n") << QStringList{firstCardBox()} << int(Cancelled) << QStringList();
    // Out-of-order letters get a plain box titled Quillo, not the import error box.
    QTest::newRow("choices A, C, B") << QByteArray("EXT\n1. a\nA. x\nC. y\nB. z\n=A\n")
                                     << QStringList{box(0, "Quillo", "Error in answer sequence.")} << int(Cancelled)
                                     << QStringList();
    // A repeated letter is accepted, and its text replaces the first one's.
    QTest::newRow("choices A, A, B: the second A counts")
        << QByteArray("EXT\n1. a\nA. x\nA. y\nB. z\n=A\n") << QStringList() << int(Extended)
        << QStringList{multipleChoice(" a", {" y", " z"}, "A")};
    // The key letter may be lower case.
    QTest::newRow("=b") << QByteArray("EXT\n1. a\nA. x\nB. y\n=b\n") << QStringList() << int(Extended)
                        << QStringList{multipleChoice(" a", {" x", " y"}, "B")};
    QTest::newRow("=true: refused, and the user told why")
        << QByteArray("EXT\n1. a\n=true\n")
        << QStringList{box(16, kErrorInImportFile,
                           "The answer key in line 3 does not end in T, F, A, B, C or D. Import has been cancelled.")}
        << int(Cancelled) << QStringList();
    // Reading stops at the TITLE line and card 2 is never read, yet the deck with card 1 is kept
    // and shown.
    QTest::newRow("a line without a dot ends the reading quietly")
        << QByteArray("EXT\n1. a\n=T\n\nTITLE: My deck\n2. b\n=F\n") << QStringList() << int(Extended)
        << QStringList{trueFalse(" a", "T")};
    // A line of blanks is not an empty line here; it ends the reading like a line without a dot.
    QTest::newRow("a line of blanks ends the reading quietly")
        << QByteArray("EXT\n1. a\n=T\n   \n2. b\n=F\n") << QStringList() << int(Extended)
        << QStringList{trueFalse(" a", "T")};
    QTest::newRow("a question line without a dot")
        << QByteArray("EXT\n1 What\n=T\n")
        << QStringList{unexpectedBox(QStringLiteral("The card number in line 2 is not a number"))} << int(Cancelled)
        << QStringList();
    // A line beginning with a digit is a card's number: one that cannot be
    // read cancels, where other lines without a dot end the reading.
    QTest::newRow("letters before the dot of a question line")
        << QByteArray("EXT\n1. a\n=T\n\n2. b\n=F\n\n3rd. x\n=T\n")
        << QStringList{unexpectedBox(QStringLiteral("The card number in line 8 is not a number"))} << int(Cancelled)
        << QStringList();
    // 99999 is beyond what the qint16 card number can hold.
    QTest::newRow("a card number too large")
        << QByteArray("EXT\n1. a\n=T\n\n2. b\n=F\n\n99999.x\n")
        << QStringList{unexpectedBox(QStringLiteral("The card number in line 8 is too large"))} << int(Cancelled)
        << QStringList();
    // Even 400 digits are reported as too large, not as not a number.
    QTest::newRow("a card number of 400 digits is too large")
        << QByteArray("EXT\n" + QByteArray(400, '7') + ". a\n=T\n")
        << QStringList{unexpectedBox(QStringLiteral("The card number in line 2 is too large"))} << int(Cancelled)
        << QStringList();
    // Without a key, the card's type field stays empty while its question and choice are kept.
    QTest::newRow("a question without answer key has no type")
        << QByteArray("EXT\n1. a\nA. x\n\n2. b\n=T\n") << QStringList() << int(Extended)
        << QStringList{QStringLiteral("| a| x|||||"), trueFalse(" b", "T")};
    QTest::newRow("choice E keeps no text") << QByteArray("EXT\n1. a\nA. x\nE. y\n=A\n") << QStringList()
                                            << int(Extended) << QStringList{multipleChoice(" a", {" x"}, "A")};
    // Kind lines are skipped wherever they stand and in any case, even STD inside an Extended
    // file.
    QTest::newRow("kind lines anywhere are skipped") << QByteArray(" ext \n1. a\nstd\n=T\n") << QStringList()
                                                     << int(Extended) << QStringList{trueFalse(" a", "T")};
    // Texts longer than their fields are cut as the deck file cuts them,
    // the blank after the "." counting.
    QTest::newRow("texts cut to their fields")
        << QByteArray("EXT\n1. " + QByteArray(600, 'q') + "\nA. " + QByteArray(100, 'a') + "\nB.\xce\xa9"
                      + QByteArray(80, 'b') + "\n=A\n")
        << QStringList() << int(Extended)
        << QStringList{multipleChoice(QLatin1Char(' ') + QString(443, QLatin1Char('q')),
                                      {QLatin1Char(' ') + QString(74, QLatin1Char('a')),
                                       QLatin1Char('?') + QString(74, QLatin1Char('b'))},
                                      "A")};
    // With no deck in the store before, a file without cards still shows an empty Extended deck
    // after the no-cards box.
    QTest::newRow("no cards: the deck is still set up")
        << QByteArray("EXT\n") << QStringList{noCardsBox()} << int(Extended) << QStringList();
    // A refused first card cancels with no card counted, so EndImport's box follows
    // CheckCardSequence's.
    QTest::newRow("first card 2: both messages")
        << QByteArray("EXT\n2. a\n=T\n") << QStringList{firstCardBox(), noCardsBox()} << int(Cancelled)
        << QStringList();
    // Card 0 fails the same first-card test.
    QTest::newRow("first card 0") << QByteArray("EXT\n0. a\n=T\n") << QStringList{firstCardBox(), noCardsBox()}
                                  << int(Cancelled) << QStringList();
    // A key with no card before it stores no card.
    QTest::newRow("an answer key before the first card")
        << QByteArray("EXT\n=T\n") << QStringList{noCardsBox()} << int(Extended) << QStringList();
    // The twelve bytes are given explicitly so the embedded zero byte is kept. Nothing in them
    // forms a card.
    QTest::newRow("random bytes") << QByteArray("\xff\x00\x01=\n9\x80.\n\r\r\n", 12) << QStringList{noCardsBox()}
                                  << int(Extended) << QStringList();
}

void TestImport::extendedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, boxes);
    QFETCH(int, outcome);
    QFETCH(QStringList, cards);
    import(Extended, bytes, boxes);
    checkOutcome(Outcome(outcome), cards);
    // Choice E's text is not dropped: it lands in column 0 of the card row.
    if (QTest::currentDataTag() == QLatin1String("choice E keeps no text"))
        QCOMPARE(Deck[1][0].toText(), QStringLiteral(" y"));
}

void TestImport::standardFile_data()
{
    addFileColumns();

    QTest::newRow("the example") << fixture("standard-example.txt") << QStringList() << int(Standard)
                                 << QStringList{kStandardCard1};
    // Lines of one side join with nothing between them and keep their blanks, so ' 100 ' and '
    // degrees' give ' 100   degrees'. Markers are read in any case.
    QTest::newRow("texts over several lines run together")
        << QByteArray("STD\n1.\n*>f\nThe boiling\npoint\n*>b\n 100 \n  degrees\n\n") << QStringList() << int(Standard)
        << QStringList{standardCard("The boilingpoint", " 100   degrees")};
    // The back may come first, and markers may have blanks around them.
    QTest::newRow("back marker first") << QByteArray("STD\n1.\n*>B\nback\n *>F \nfront\n\n") << QStringList()
                                       << int(Standard) << QStringList{standardCard("front", "back")};
    // No card number has come, so the current and previous card are both 0 and the text line is
    // refused after card # 0.
    QTest::newRow("a text line directly after the kind line")
        << QByteArray("STD\nearly\n") << QStringList{box(16, kErrorInImportFile, "Error occurred after card # 0. Import aborted."), noCardsBox()}
        << int(Cancelled) << QStringList();
    // The side is not reset between cards: more, read before card 2's markers, still goes to the
    // back and joins d as mored.
    QTest::newRow("text before the markers of card 2")
        << QByteArray("STD\n1.\n*>F\na\n*>B\nb\n\n2.\nmore\n*>F\nc\n*>B\nd\n\n") << QStringList() << int(Standard)
        << QStringList{standardCard("a", "b"), standardCard("c", "mored")};
    // The end of the text stores the last card without its empty line.
    QTest::newRow("last card without empty line, with back marker")
        << QByteArray("STD\n1.\n*>F\na\n*>B\nb\n\n2.\n*>F\nc\n*>B\nd") << QStringList() << int(Standard)
        << QStringList{standardCard("a", "b"), standardCard("c", "d")};
    // A last card with its front marker is stored even without a back, its back empty.
    QTest::newRow("last card without empty line, front marker only")
        << QByteArray("STD\n1.\n*>F\na\n*>B\nb\n\n2.\n*>F\nc\n") << QStringList() << int(Standard)
        << QStringList{standardCard("a", "b"), standardCard("c", "")};
    // *END* ends the reading like the end of the text, so card 2 is stored and card 3 never
    // starts.
    QTest::newRow("last card ended by the end line, front marker only")
        << QByteArray("STD\n1.\n*>F\na\n*>B\nb\n\n2.\n*>F\nc\n*END*\n3.\n") << QStringList() << int(Standard)
        << QStringList{standardCard("a", "b"), standardCard("c", "")};
    // Without a front marker the unfinished card 2 is dropped, and the count stays at card 1.
    QTest::newRow("last card without empty line, back marker only")
        << QByteArray("STD\n1.\n*>F\na\n*>B\nb\n\n2.\n*>B\nd\n") << QStringList() << int(Standard)
        << QStringList{standardCard("a", "b")};
    // Nothing is stored and there was no deck before, so the no-cards box is followed by an empty
    // Standard deck.
    QTest::newRow("the only card has no front marker")
        << QByteArray("STD\n1.\n*>B\nd\n") << QStringList{noCardsBox()} << int(Standard) << QStringList();
    // An empty line before card 1 gets the same refusal as a text line, after card # 0.
    QTest::newRow("empty line after the kind line")
        << fixture("standard-example.txt").replace("STD\n", "STD\n\n")
        << QStringList{box(16, kErrorInImportFile, "Error occurred after card # 0. Import aborted."), noCardsBox()}
        << int(Cancelled) << QStringList();
    // After card 1 is stored, the current and previous numbers are both 1, so the second empty
    // line is refused.
    QTest::newRow("two empty lines after a card")
        << QByteArray("STD\n1.\n*>F\na\n*>B\nb\n\n\n")
        << QStringList{box(16, kErrorInImportFile, "Error occurred after card # 1. Import aborted.")} << int(Cancelled)
        << QStringList();
    // An empty line ends card 1 while its back marker has not been seen.
    QTest::newRow("card end without a back marker")
        << QByteArray("STD\n1.\n*>F\na\n\n")
        << QStringList{box(16, kErrorInImportFile, "Error at card # 1 in import file. Import has been cancelled.")}
        << int(Cancelled) << QStringList();
    // The number is read from the line without its last character, so 1.5 reads as 1.
    QTest::newRow("1.5 starts card 1") << QByteArray("STD\n1.5\n*>F\na\n*>B\nb\n\n") << QStringList() << int(Standard)
                                       << QStringList{standardCard("a", "b")};
    // 1.50 reads as 1.5, which rounds to 2, so the first card is 2 and is refused.
    QTest::newRow("1.50 is card 2 (rounded half to even)")
        << QByteArray("STD\n1.50\n*>F\na\n*>B\nb\n\n") << QStringList{firstCardBox(), noCardsBox()} << int(Cancelled)
        << QStringList();
    QTest::newRow("a card out of sequence")
        << QByteArray("STD\n1.\n*>F\na\n*>B\nb\n\n3.\n") << QStringList{sequenceBox(1)} << int(Cancelled)
        << QStringList();
    // 1.e5 reads as 1.e, which is not a number. The line read last follows in its own plain box.
    QTest::newRow("a card number that is not a number")
        << QByteArray("STD\n1.e5\n")
        << QStringList{unexpectedBox(QStringLiteral("The card number in line 2 is not a number")),
                       box(0, QStringLiteral("Line Containing Error:"), QStringLiteral("1.e5"))}
        << int(Cancelled) << QStringList();
    // 1.5e99 reads as 1.5e9, beyond any card number.
    QTest::newRow("a card number too large")
        << QByteArray("STD\n1.5e99\n")
        << QStringList{unexpectedBox(QStringLiteral("The card number in line 2 is too large")),
                       box(0, QStringLiteral("Line Containing Error:"), QStringLiteral("1.5e99"))}
        << int(Cancelled) << QStringList();
    // The end line may have blanks around it and be in lower case; card 2 after it is not read.
    QTest::newRow("the end line ends the reading")
        << QByteArray("STD\n1.\n*>F\na\n*>B\nb\n\n *end* \n2.\n") << QStringList() << int(Standard)
        << QStringList{standardCard("a", "b")};
    // The dot is the fifth character, past the second to fourth, so 1000. is front text.
    QTest::newRow("1000. is text") << QByteArray("STD\n1.\n*>F\n1000.\n*>B\nb\n\n") << QStringList() << int(Standard)
                                   << QStringList{standardCard("1000.", "b")};
    // The front joins 600 characters and keeps 444: the 300 f and 144 g. The back's Ω becomes ?
    // before 443 b.
    QTest::newRow("texts cut to their fields")
        << QByteArray("STD\n1.\n*>F\n" + QByteArray(300, 'f') + "\n" + QByteArray(300, 'g') + "\n*>B\n\xce\xa9"
                      + QByteArray(500, 'b') + "\n\n")
        << QStringList() << int(Standard)
        << QStringList{standardCard(QString(300, QLatin1Char('f')) + QString(144, QLatin1Char('g')),
                                    QLatin1Char('?') + QString(443, QLatin1Char('b')))};
}

void TestImport::standardFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, boxes);
    QFETCH(int, outcome);
    QFETCH(QStringList, cards);
    import(Standard, bytes, boxes);
    checkOutcome(Outcome(outcome), cards);
}

void TestImport::fullDeck_data()
{
    // A full deck is 200 cards, so in each file card 201 and anything after it must be left
    // unread.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Extended, 201 cards") << int(Extended) << extendedCards(201);
    // Without empty lines, card 201's number line alone must stop the reading.
    QTest::newRow("Extended, 201 cards without empty lines") << int(Extended) << extendedCards(201, false);
    // A card after card 201 is not read either.
    QTest::newRow("Extended, more after card 201") << int(Extended) << extendedCards(201).append("202. x\n");
    QTest::newRow("Standard, 201 cards") << int(Standard) << standardCards(201);
    // The file ends on card 201's number with no line end.
    QTest::newRow("Standard, card 201's number the last line") << int(Standard) << standardCards(200).append("201.");
}

void TestImport::fullDeck()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    import(Outcome(kind), bytes, {});
    // Exactly 200 cards, nothing stored beyond them, and row 200 holds card 200's own text rather
    // than card 201's.
    QCOMPARE(CardCount, qint16(kMaxCards));
    QCOMPARE(m_window->log, QStringList{QStringLiteral("Imported %1").arg(kind)});
    for (int row = kMaxCards + 1; row < kDeckRows; ++row)
        QCOMPARE(Used[row], qint16(0));
    QVERIFY(Deck[kMaxCards][colFrontText].toText().endsWith(QLatin1String("200")));
}

void TestImport::encodingsAndLineEnds_data()
{
    // Each file goes through Import Text File, so its first line must still read EXT once decoded.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("question");
    const QByteArray example = fixture("extended-example.txt");
    // CR LF ends lines just as LF does.
    QTest::newRow("CRLF") << QByteArray(example).replace("\n", "\r\n") << QStringLiteral(" What is the largest planet?");
    QTest::newRow("CR") << QByteArray(example).replace("\n", "\r") << QStringLiteral(" What is the largest planet?");
    // Line ends are mixed within one file, and the last line has none.
    QTest::newRow("mixed, no final line end")
        << QByteArray("EXT\r\n1. Mixed\r=T\n\r\n2. b\n=F") << QStringLiteral(" Mixed");
    // A character outside Windows-1252 is kept as the deck file keeps it.
    QTest::newRow("UTF-8")
        << QByteArray("EXT\n1. Caf\xc3\xa9 \xe2\x82\xac \xce\xa9 \xf0\x9f\x98\x80!\n=T\n\n2. b\n=F\n")
        << QStringLiteral(" Café € ? ?!");
    // The byte-order mark must not spoil the first line's EXT.
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xef\xbb\xbf" "EXT\r\n1. Caf\xc3\xa9 \xe2\x82\xac\r\n=T\r\n\r\n2. b\r\n=F\r\n")
        << QStringLiteral(" Café €");
    // Bytes that are not valid UTF-8 are read as Windows-1252, giving Café €.
    QTest::newRow("Windows-1252") << QByteArray("EXT\n1. Caf\xe9 \x80\n=T\n\n2. b\n=F\n") << QStringLiteral(" Café €");
    // A file whose UTF-8 breaks off in its last byte is decoded whole as Windows-1252, so é comes
    // out as Ã©. The End line only ends the reading.
    QTest::newRow("UTF-8 cut short is Windows-1252")
        << QByteArray("EXT\n1. Caf\xc3\xa9\n=T\n\n2. b\n=F\n\nEnd \xc3") << QStringLiteral(" CafÃ©");
}

void TestImport::encodingsAndLineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, question);
    expectBoxes({});
    ImportTextFile(writeFile(QStringLiteral("encoded.txt"), bytes));
    QCOMPARE(m_prompts->messages().size(), qsizetype(0));
    // Both cards are read, the second a True/False card, whatever the line ends.
    QCOMPARE(CardCount, qint16(2));
    QCOMPARE(Deck[1][colFrontText].toText(), question);
    QCOMPARE(Deck[2][colCardType].toText(), QStringLiteral("T"));
}

// A cancelled import followed by a good one of the same kind: nothing left from the cancel may
// change the second result.
void TestImport::cancelledThenGood_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("cancelled");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QByteArray>("good");
    QTest::addColumn<QStringList>("cards");
    const QStringList extended{kExtendedCard1, kExtendedCard2};
    QTest::newRow("Extended after a sequence error")
        << int(Extended) << QByteArray("EXT\n1. a\nA. x\n\n2. b\nC. y\n\n4. c\n") << QStringList{sequenceBox(2)}
        << fixture("extended-example.txt") << extended;
    // The cancel leaves a choice letter behind, which the next import must not see.
    QTest::newRow("Extended after an answer sequence error (a letter left over)")
        << int(Extended) << QByteArray("EXT\n1. a\nC. x\nB. y\n")
        << QStringList{box(0, "Quillo", "Error in answer sequence.")} << fixture("extended-example.txt") << extended;
    QTest::newRow("Extended after an unexpected error")
        << int(Extended) << QByteArray("EXT\n1. a\nA. x\n2 b\n")
        << QStringList{unexpectedBox(QStringLiteral("The card number in line 4 is not a number"))}
        << fixture("extended-example.txt") << extended;
    QTest::newRow("Standard after a sequence error")
        << int(Standard) << QByteArray("STD\n1.\n*>F\na\n*>B\nb\n\n5.\n") << QStringList{sequenceBox(1)}
        << fixture("standard-example.txt") << QStringList{kStandardCard1};
    QTest::newRow("Standard after an unexpected error")
        << int(Standard) << QByteArray("STD\n1.\n*>F\na\n*>B\nb\n\n2.e5\n")
        << QStringList{unexpectedBox(QStringLiteral("The card number in line 8 is not a number")),
                       box(0, "Line Containing Error:", "2.e5")}
        << fixture("standard-example.txt") << QStringList{kStandardCard1};
}

void TestImport::cancelledThenGood()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, cancelled);
    QFETCH(QStringList, boxes);
    QFETCH(QByteArray, good);
    QFETCH(QStringList, cards);
    import(Outcome(kind), cancelled, boxes);
    checkOutcome(Cancelled, {});
    // The first import's messages are dropped so that the second one's count check starts from
    // none.
    m_prompts->clear();
    import(Outcome(kind), good, {});
    checkOutcome(Outcome(kind), cards);
}

// Replacing an opened deck: its information row, its rows beyond 200 and its file name must all be
// gone.
void TestImport::earlierDeckEmptied()
{
    openDeck();
    import(Extended, fixture("extended-example.txt"), {});
    checkOutcome(Extended, {kExtendedCard1, kExtendedCard2});
    // Column 0, outside rowText's columns, must be empty as well.
    QCOMPARE(Deck[1][0].toText(), QString());
}

void TestImport::cancelledImportKeepsOpenDeck_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("boxes");
    // Two cards are stored before the cancel, so the store must be put back, not just left.
    QTest::newRow("Extended, a sequence error after two cards")
        << int(Extended) << QByteArray("EXT\n1. a\nA. x\n\n2. b\nC. y\n\n4. c\n") << QStringList{sequenceBox(2)};
    QTest::newRow("Extended, choices out of order") << int(Extended) << QByteArray("EXT\n1. a\nC. x\nB. y\n")
                                                    << QStringList{box(0, "Quillo", "Error in answer sequence.")};
    QTest::newRow("Extended, an unexpected error")
        << int(Extended) << QByteArray("EXT\n1. a\nA. x\n2 b\n")
        << QStringList{unexpectedBox(QStringLiteral("The card number in line 4 is not a number"))};
    // Lines before the first card write into the deck information row.
    QTest::newRow("Extended, no card after a choice and a key")
        << int(Extended) << QByteArray("EXT\nB. x\nE. y\n=T\n") << QStringList{noCardsBox()};
    QTest::newRow("Standard, a card without its back marker")
        << int(Standard) << QByteArray("STD\n1.\n*>F\na\n\n")
        << QStringList{box(16, kErrorInImportFile, "Error at card # 1 in import file. Import has been cancelled.")};
    QTest::newRow("Standard, an unexpected error")
        << int(Standard) << QByteArray("STD\n1.\n*>F\na\n*>B\nb\n\n2.e5\n")
        << QStringList{unexpectedBox(QStringLiteral("The card number in line 8 is not a number")),
                       box(0, "Line Containing Error:", "2.e5")};
    // The file ends at once with no card, so the opened deck comes back after the no-cards box.
    QTest::newRow("Standard, no card") << int(Standard) << QByteArray("STD\n*END*\n") << QStringList{noCardsBox()};
}

void TestImport::cancelledImportKeepsOpenDeck()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, boxes);
    openDeck();
    // Taken after openDeck and compared with a snapshot after the import, so the whole store must
    // be exactly as before.
    const DeckSnapshot before;
    import(Outcome(kind), bytes, boxes);
    QVERIFY(DeckSnapshot() == before);
    // Called directly, the importers must not reach the window, not even to ask to save.
    QCOMPARE(m_window->log, QStringList());
    QCOMPARE(ExtCardNo, qint16(0));
    QCOMPARE(ExtPrevCardNo, qint16(0));
    QCOMPARE(StdCardNo, qint16(0));
    QCOMPARE(StdPrevCardNo, qint16(0));
}

void TestImport::importTextFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("outcome"); // Cancelled: nothing changed
    QTest::addColumn<bool>("asked");  // the file is one to import: save the open deck first?
    // Blanks around the word and mixed case are accepted. asked is true whenever the first line
    // names a kind.
    QTest::newRow("' ext ' in any case") << QByteArray(" eXt \n1. a\n=T\n") << QStringList() << int(Extended) << true;
    QTest::newRow("STD") << fixture("standard-example.txt") << QStringList() << int(Standard) << true;
    // The file names a kind, so saving is offered before the importer cancels.
    QTest::newRow("STD, but a cancelled import")
        << QByteArray("STD\n\n") << QStringList{box(16, kErrorInImportFile, "Error occurred after card # 0. Import aborted."), noCardsBox()}
        << int(Cancelled) << true;
    // Any other first line is refused before the window is asked anything.
    QTest::newRow("EXT;") << QByteArray("EXT;\n1. a\n=T\n") << QStringList{notIndicatedBox()} << int(Cancelled)
                          << false;
    QTest::newRow("empty first line") << QByteArray("\nEXT\n1. a\n=T\n") << QStringList{notIndicatedBox()}
                                      << int(Cancelled) << false;
    QTest::newRow("empty file") << QByteArray() << QStringList{notIndicatedBox()} << int(Cancelled) << false;
    QTest::newRow("a tab is not a blank") << QByteArray("\tEXT\n") << QStringList{notIndicatedBox()} << int(Cancelled)
                                          << false;
}

void TestImport::importTextFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, boxes);
    QFETCH(int, outcome);
    QFETCH(bool, asked);
    // A one-card deck is in the store, so a cancelled import must be seen putting it back, not
    // emptying it.
    putCards({0, 1});
    CardCount = 1;
    const DeckSnapshot before;
    expectBoxes(boxes);
    ImportTextFile(writeFile(QStringLiteral("chosen.txt"), bytes));
    QCOMPARE(m_prompts->pending(), qsizetype(0));
    QCOMPARE(m_prompts->messages().size(), boxes.size());
    // The deck window offers to save its deck before the import replaces it.
    QCOMPARE(m_window->log.value(0) == QLatin1String("ChkSave"), asked);
    QCOMPARE(m_window->log.count(QStringLiteral("ChkSave")), asked ? 1 : 0);
    // A new deck is shown, or the deck is left exactly as it was.
    if (outcome == Cancelled) {
        QVERIFY(DeckSnapshot() == before);
    } else {
        // A finished import marks the deck edited and ends with the window showing it.
        QVERIFY(DeckEdited);
        QCOMPARE(m_window->log.last(), QStringLiteral("Imported %1").arg(outcome));
    }
}

// The cause each unreadable path must give, without its final stop.
void TestImport::unreadableFileInImporter_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cause");
    // The cause ends with the platform's text for the open error.
    QTest::newRow("missing") << "missing.txt" << "The file could not be opened (No such file or directory)";
    QTest::newRow("a folder") << "folder" << "This is not a file but a folder, a device or a pipe";
    QTest::newRow("a pipe") << "pipe" << "This is not a file but a folder, a device or a pipe";
    QTest::newRow("too large") << "large.txt" << "The file is larger than 4 MB";
}

void TestImport::unreadableFileInImporter()
{
    QFETCH(QString, name);
    QFETCH(QString, cause);
    const QString path = m_dir->filePath(name);
    // The folder, the pipe and the oversized file are made for every row; only the one the row
    // names is imported.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder")));
    QCOMPARE(::mkfifo(QFile::encodeName(m_dir->filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    // One byte over the limit is enough to be refused.
    writeFile(QStringLiteral("large.txt"), QByteArray(kMaxImportFileBytes + 1, 'x'));

    // The command refuses the file and changes nothing.
    openDeck();
    const DeckSnapshot before;
    // Import Text File's refusal: the cause, a stop, then Import has been aborted.
    expectBoxes({refusedBox(cause + QLatin1Char('.'))});
    ImportTextFile(path);
    QCOMPARE(m_prompts->pending(), qsizetype(0));
    QVERIFY(DeckSnapshot() == before);

    // Called on the path, each importer reports it as an unexpected error.
    for (const Outcome kind : {Extended, Standard}) {
        // The importer itself is never run. Only the Import Error box appears, with no Line
        // Containing Error box, and the store is untouched.
        expectBoxes({unexpectedBox(cause)});
        if (kind == Extended)
            ImportExtendedFile(path);
        else
            ImportStandardFile(path);
        QCOMPARE(m_prompts->pending(), qsizetype(0));
        QVERIFY(DeckSnapshot() == before);
    }
    // No save offer and no deck shown in any of the three attempts.
    QCOMPARE(m_window->log, QStringList());
}

// Runs the tests without a GUI application, since the importers need no windows.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
