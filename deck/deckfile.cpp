#include "deckfile.h"

#include "decksnapshot.h"
#include "deckstore.h"
#include "outsidefile.h"
#include "prompts.h"
#include "windows1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtAlgorithms>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillo {

namespace {

using CardRecord::Field;

// Every text field in store order; the card number sits between the front
// text and the choices.
struct TextColumn {
    Field field;
    int column;
};
constexpr TextColumn kTextColumns[] = {
    {CardRecord::CardType, colCardType},     {CardRecord::FrontText, colFrontText},
    {CardRecord::ChoiceA, colChoiceA},       {CardRecord::ChoiceB, colChoiceB},
    {CardRecord::ChoiceC, colChoiceC},       {CardRecord::ChoiceD, colChoiceD},
    {CardRecord::AnswerLetter, colAnswerLetter}, {CardRecord::BackText, colBackText},
};

// Loading a deck converts some 1600 fields, most of them padded with
// blanks, so the reader looks at 16 bytes at a time where it can (SSE2 is
// part of every x86-64 processor); elsewhere it goes byte by byte.
#if defined(__SSE2__)
constexpr qsizetype kBlock = 16;

__m128i loadBlock(const char *p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}

// One bit per byte of the block that is a blank.
unsigned blankBits(const char *p)
{
    return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(loadBlock(p), _mm_set1_epi8(' '))));
}
#endif

// Fields of 16 bytes or more end with one block that overlaps the one
// before it, so that no field ends in a byte-by-byte loop. The bytes of
// that block already passed over are blanks and so do not count.
const char *skipLeadingBlanks(const char *begin, const char *end)
{
#if defined(__SSE2__)
    if (end - begin >= kBlock) {
        for (; end - begin > kBlock; begin += kBlock) {
            if (const unsigned others = ~blankBits(begin) & 0xFFFFu)
                return begin + qCountTrailingZeroBits(others);
        }
        const char *last = end - kBlock;
        const unsigned others = ~blankBits(last) & 0xFFFFu;
        return others ? last + qCountTrailingZeroBits(others) : end;
    }
#endif
    while (begin < end && *begin == ' ')
        ++begin;
    return begin;
}

const char *skipTrailingBlanks(const char *begin, const char *end)
{
#if defined(__SSE2__)
    if (end - begin >= kBlock) {
        for (; end - begin > 2 * kBlock; end -= 2 * kBlock) {
            const unsigned both = blankBits(end - 2 * kBlock) | (blankBits(end - kBlock) << 16);
            if (const unsigned others = ~both)
                return end - 2 * kBlock + (32 - qCountLeadingZeroBits(quint32(others)));
        }
        for (; end - begin > kBlock; end -= kBlock) {
            if (const unsigned others = ~blankBits(end - kBlock) & 0xFFFFu)
                return end - kBlock + (32 - qCountLeadingZeroBits(quint32(others)));
        }
        const unsigned others = ~blankBits(begin) & 0xFFFFu;
        return others ? begin + (32 - qCountLeadingZeroBits(quint32(others))) : begin;
    }
#endif
    while (end > begin && end[-1] == ' ')
        --end;
    return end;
}

// The one-byte texts (card type, answer letter) and the texts of the card
// numbers, shared instead of allocated for every record.
const QString &oneCharText(unsigned char byte)
{
    static const auto table = [] {
        std::array<QString, 256> t;
        for (int b = 0; b < 256; ++b) {
            const char c = char(b);
            t[b] = FromWindows1252(&c, 1);
        }
        return t;
    }();
    return table[byte];
}

const QString &numberText(int n)
{
    static const auto table = [] {
        std::array<QString, kDeckRows> t;
        for (int i = 0; i < kDeckRows; ++i)
            t[i] = QString::number(i);
        return t;
    }();
    return table[n];
}

QString trimmedField(const char *record, Field f)
{
    const char *begin = skipLeadingBlanks(record + f.offset, record + f.offset + f.size);
    const char *end = skipTrailingBlanks(begin, record + f.offset + f.size);
    switch (end - begin) {
    case 0: {
        static const QString empty = QString::fromLatin1("", 0); // shares static data
        return empty;
    }
    case 1: return oneCharText(static_cast<unsigned char>(*begin));
    default: return FromWindows1252(begin, end - begin);
    }
}

qint16 recordNumber(const char *record)
{
    return qFromLittleEndian<qint16>(record + CardRecord::CardNumber.offset);
}

void refuseFile()
{
    MsgBox(QStringLiteral("This is not a valid Quillo file"), vbOKOnly | vbCritical, QStringLiteral("Error Opening File"));
}

void putRecord(char *record, int row)
{
    std::fill(record, record + CardRecord::kSize, ' ');
    const bool used = Used[row] != 0;
    for (const TextColumn &t : kTextColumns) {
        if (t.column == colCardType && !used) {
            record[0] = 'X';
            continue;
        }
        ToWindows1252(Deck[row][t.column].toText(), record + t.field.offset, t.field.size);
    }
    const qint16 number = used ? qint16(Deck[row][colCardNumber].toNumber()) : qint16(0);
    qToLittleEndian<qint16>(number, record + CardRecord::CardNumber.offset);
}

// Writes all of bytes. The file must be unbuffered: a buffered QSaveFile
// whose final flush fails (disk full) still commits the cut-off file. A
// short write is retried, so that the call that fails reports the reason
// (ENOSPC, EFBIG) instead of merely returning fewer bytes.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Writes bytes as the file at path; on failure, reason says why. The new
// file takes the old one's place only once it is complete, so a failed
// save never loses what the file held. Only where the folder takes no new
// file but the file itself may be written is it written over in place;
// when that fails partway (a full disk), the old bytes are written back.
bool writeFileBytes(const QString &path, const QByteArray &bytes, QString &reason)
{
    // What the file holds, should it be written over in place: a regular
    // file, read whole up to a bound far above the largest deck file.
    constexpr qint64 kKeptBytes = 16 * 1024 * 1024;
    const OutsideFile old = ReadOutsideFile(path, kKeptBytes);
    {
        QSaveFile file(path);
        file.setDirectWriteFallback(true);
        if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll(file, bytes) && file.commit())
            return true;
        reason = file.errorString();
        file.cancelWriting();
    }
    if (old.status != OutsideFile::Read || old.more)
        return false;
    // A file written through a temporary one is untouched; one written in
    // place holds the start of the new bytes and is put back as it was.
    const OutsideFile now = ReadOutsideFile(path, old.bytes.size());
    if (now.status == OutsideFile::Read && !now.more && now.bytes == old.bytes)
        return false;
    QFile back(path);
    if (back.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        writeAll(back, old.bytes);
    return false;
}

// The deck information row and the texts StoreDeckHeader sets, kept so
// that a save that fails can put them back.
struct HeaderCopy {
    Cell row[kDeckColumns];
    qint16 used = 0;
    QString title, author, description;
};

HeaderCopy copyHeader()
{
    HeaderCopy copy;
    std::copy(std::begin(Deck[0]), std::end(Deck[0]), std::begin(copy.row));
    copy.used = Used[0];
    copy.title = DeckTitle;
    copy.author = DeckAuthor;
    copy.description = DeckDescription;
    return copy;
}

void restoreHeader(const HeaderCopy &copy)
{
    std::copy(std::begin(copy.row), std::end(copy.row), std::begin(Deck[0]));
    Used[0] = copy.used;
    DeckTitle = copy.title;
    DeckAuthor = copy.author;
    DeckDescription = copy.description;
}

} // namespace

bool LoadDeckFile(const QString &path)
{
    CardCount = 0;
    // No more records than the store has rows are ever read; a FIFO or a
    // device is refused before it is read.
    const OutsideFile file = ReadOutsideFile(path, qint64(kDeckRows) * CardRecord::kSize);
    if (file.status != OutsideFile::Read) {
        refuseFile();
        return false;
    }
    return LoadDeckBytes(file.bytes);
}

bool LoadDeckInPlace(const QString &path)
{
    const DeckSnapshot before;
    ClearAllCards();
    DeckFile = path;
    if (LoadDeckFile(DeckFile))
        return true;
    before.restore();
    return false;
}

bool LoadDeckBytes(const QByteArray &bytes)
{
    CardCount = 0;
    // The records the reader takes: up to the "X" record, at most the
    // deck information and 200 cards; what lies behind the stop is not
    // looked at. Check them all before storing any: a record taken must
    // be whole and name a row of the store.
    // Each number takes the last record that carries it.
    std::array<qsizetype, kDeckRows> recordOfNumber;
    recordOfNumber.fill(-1);
    qsizetype taken = 0;
    int cards = 0;
    for (; taken < kDeckRows && taken * CardRecord::kSize < bytes.size(); ++taken) {
        const char *record = bytes.constData() + taken * CardRecord::kSize;
        if (record[0] == 'X' || cards == kMaxCards)
            break;
        if (bytes.size() - taken * CardRecord::kSize < CardRecord::kSize) {
            refuseFile();
            return false;
        }
        const qint16 n = recordNumber(record);
        if (n < 0 || n >= kDeckRows) {
            refuseFile();
            return false;
        }
        recordOfNumber[n] = taken;
        if (record[0] != 'I')
            ++cards;
    }

    // The cards close up in the order of their numbers into rows 1 to
    // CardCount, so that a file numbered 1, 5, 9 or 1, 1, 2 leaves no row
    // free among its cards: a card added later, and the next save, would
    // miss them.
    const auto store = [&bytes](int row, qsizetype r) {
        const char *record = bytes.constData() + r * CardRecord::kSize;
        Cell *cells = Deck[row];
        for (const TextColumn &t : kTextColumns)
            cells[t.column] = Cell(trimmedField(record, t.field));
        cells[colCardNumber] = Cell(numberText(row));
        Used[row] = 1;
    };
    if (recordOfNumber[0] >= 0)
        store(0, recordOfNumber[0]);
    int cardRows = 0;
    for (int n = 1; n < kDeckRows && cardRows < kMaxCards; ++n) {
        if (recordOfNumber[n] >= 0)
            store(++cardRows, recordOfNumber[n]);
    }
    CardCount = qint16(cardRows);

    DeckDate = Deck[0][colHeaderDate].toText();
    DeckTypeText = Deck[0][colHeaderTypeText].toText();
    DeckTitle = Deck[0][colHeaderTitle].toText();
    DeckAuthor = Deck[0][colHeaderAuthor].toText();
    DeckDescription = Deck[0][colHeaderDescription].toText();
    deckWindowLink().setPrintMenuEnabled(CardCount >= 1);
    CurrentCardNo = 1;
    return true;
}

QByteArray DeckFileBytes()
{
    int rows = 0;
    while (rows < kDeckRows && Used[rows] != 0)
        ++rows;
    // The first free row is written too, as the "X" record.
    if (rows < kDeckRows)
        ++rows;
    QByteArray bytes(qsizetype(rows) * CardRecord::kSize, Qt::Uninitialized);
    for (int i = 0; i < rows; ++i)
        putRecord(bytes.data() + qsizetype(i) * CardRecord::kSize, i);
    return bytes;
}

bool SaveQuilloToFile(QString &xFilename)
{
    // A deck without cards is refused; the store stays as it is.
    if (DeckIsEmpty())
        return false;
    // A save that fails leaves the name as it was, so that a deck never
    // saved asks for one again.
    const QString nameBefore = xFilename;
    if (xFilename.isEmpty()) {
        xFilename = GetFileName(1, QStringLiteral("Serivan|*.qvr"));
        if (xFilename.isEmpty() || xFilename == QLatin1String("*.qvr")) {
            xFilename = nameBefore;
            MsgBox(QStringLiteral("This file was not saved."), vbOKOnly | vbInformation, QStringLiteral("File Not Saved"));
            return false;
        }
    }
    const HeaderCopy headerBefore = copyHeader();
    StoreDeckHeader();

    QString reason;
    if (!writeFileBytes(xFilename, DeckFileBytes(), reason)) {
        const QString failed = xFilename;
        xFilename = nameBefore;
        restoreHeader(headerBefore);
        MsgBox(QStringLiteral("The file ") + failed + QStringLiteral(" could not be saved: ") + reason,
               vbOKOnly | vbExclamation, QStringLiteral("Error Saving"));
        return false;
    }

    MsgBox(QStringLiteral("This file has been saved to ") + DeckFile, vbOKOnly, QStringLiteral("Save"));
    deckWindowLink().setDeckWindowCaption(DeckCaption(DeckFile, QStringLiteral("[STUDY]")));
    return true;
}

bool IsDeckFileName(const QString &path)
{
    if (path.endsWith(QLatin1String("qvr"), Qt::CaseSensitive))
        return true;
    refuseFile();
    DeckFile.clear();
    return false;
}

bool IsDeckAlreadyOpen(const QString &path)
{
    const QString caption = deckWindowLink().deckWindowCaption();
    const qsizetype bracket = caption.indexOf(QLatin1Char('['));
    QString shown = caption;
    if (bracket >= 0)
        shown = TrimBlanks(caption.left(bracket));
    if (GetBaseFileName(path) != shown)
        return false;
    MsgBox(shown + QStringLiteral(" Quillo is already open"), vbOKOnly | vbInformation, QStringLiteral("Open Existing Quillo"));
    return true;
}

QString GetBaseFileName(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot);
}

QString DeckCaption(const QString &path, const QString &modeTag)
{
    return GetBaseFileName(path) + QStringLiteral("  ") + modeTag;
}

QString GetLongPath(const QString &path)
{
    if (path.isEmpty())
        return QString();
    // Every component must exist, looked up as the system does (so
    // "gone/.." fails); links are kept as named, so a deck opened through
    // a link is shown and saved under the link's name. A ".." leaves the
    // folder a linked folder points to, as the system's own lookup does,
    // not the folder that holds the link.
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    const QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString asGiven; // the path up to here, as given
    QString named;   // the same without "." and "..", empty for the root
    for (const QString &part : parts) {
        asGiven += QLatin1Char('/') + part;
        if (!QFileInfo::exists(asGiven))
            return QString();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            const QFileInfo folder(named);
            if (!named.isEmpty() && folder.isSymLink())
                named = folder.canonicalFilePath();
            named.truncate(qMax<qsizetype>(0, named.lastIndexOf(QLatin1Char('/'))));
            continue;
        }
        named += QLatin1Char('/') + part;
    }
    return named.isEmpty() ? QStringLiteral("/") : named;
}

} // namespace quillo
