// Text files: their encoding and their line ends.
#include "textfile.h"
#include "windows1252.h"

#include <QDir>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quillo;

// Each private slot is a test; a slot ending in _data supplies the rows that QFETCH hands to the
// slot of the same name without the suffix.
class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void decode_data();
    void decode();
    void decodeAgreesWithQt();
};

// A CR LF pair is one line end, but LF CR and CR CR LF are two, and a line end at the very end
// starts no further line.
void TestTextFile::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("no line end") << "a" << QStringList{"a"};
    QTest::newRow("LF at the end") << "a\n" << QStringList{"a"};
    QTest::newRow("empty line at the end") << "a\n\n" << QStringList{"a", ""};
    QTest::newRow("one line end only") << "\r\n" << QStringList{""};
    QTest::newRow("CRLF, CR and LF mixed") << "a\r\nb\rc\nd" << QStringList{"a", "b", "c", "d"};
    QTest::newRow("LF CR is two line ends") << "a\n\rb" << QStringList{"a", "", "b"};
    QTest::newRow("CR CR LF") << "a\r\r\nb" << QStringList{"a", "", "b"};
    QTest::newRow("CR at the end") << "a\r" << QStringList{"a"};
}

// Reads lines until atEnd(), then checks the count against lineNumber() and that next() past the
// end yields the empty line.
void TestTextFile::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TextLines reader(text);
    QStringList read;
    while (!reader.atEnd())
        read << reader.next().toString();
    QCOMPARE(read, lines);
    // For the empty text no line is read, so the count stays 0.
    QCOMPARE(reader.lineNumber(), lines.size());
    QCOMPARE(reader.next().toString(), QString());
}

// Rows cover UTF-8 with and without a byte-order mark, and bytes that are not valid UTF-8 (cut
// off, an encoded surrogate, an overlong form), where the whole input is read as Windows-1252 byte
// by byte.
void TestTextFile::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("EXT") << "EXT";
    QTest::newRow("UTF-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac") << "café €";
    QTest::newRow("UTF-8, byte-order mark dropped") << QByteArray("\xef\xbb\xbf\xc3\xa9") << "é";
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80 \x9c") << "café € œ";
    QTest::newRow("UTF-8 cut off at the end") << QByteArray("\xc3\xa9\xc3") << "Ã©Ã";
    QTest::newRow("encoded surrogate is not UTF-8") << QByteArray("\xed\xa0\x80") << "í\u00a0€";
    QTest::newRow("overlong form is not UTF-8") << QByteArray("\xc0\xaf") << "À¯";
}

void TestTextFile::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeText(bytes), text);
}

// Checks DecodeText against Qt's stateless UTF-8 decoder: where Qt reports an error the expected
// text is the Windows-1252 reading of all the bytes, otherwise Qt's own text.
void TestTextFile::decodeAgreesWithQt()
{
    // Random byte strings from pieces that make valid and invalid UTF-8 in
    // every place of the sixteen-byte blocks the decoder reads at once.
    const QList<QByteArray> pieces = {
        "a", "0123456789abcdef", "\r\n", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xef\xbb\xbf",
        "\xc3", "\x80", "\xbf", "\xc0\xaf", "\xc1\xbf", "\xe0\x80\x80", "\xed\xa0\x80", "\xed\x9f\xbf",
        "\xf4\x90\x80\x80", "\xf4\x8f\xbf\xbf", "\xf5", "\xff", QByteArray(1, '\0'),
        // Each side of every limit: overlong forms, surrogates, the last code point.
        "\xc2\x80", "\xdf\xbf", "\xe0\x9f\xbf", "\xe0\xa0\x80", "\xed\xbf\xbf", "\xee\x80\x80",
        "\xf0\x8f\xbf\xbf", "\xf0\x90\x80\x80", "\xe2\x82", "\xf0\x9f\x98", "\xe2\x28\xac", "\xef\xbc\xbf",
    };
    // A fixed seed builds the same 5000 byte strings on every run, each of up to 11 pieces, so a
    // failure repeats.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 5000; ++round) {
        QByteArray bytes;
        const int count = random.bounded(12);
        for (int k = 0; k < count; ++k)
            bytes += pieces[random.bounded(int(pieces.size()))];
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString asUtf8 = utf8.decode(bytes);
        const QString expected = utf8.hasError() ? FromWindows1252(bytes) : asUtf8;
        // On a mismatch the message shows the bytes in hex.
        QVERIFY2(DecodeText(bytes) == expected, bytes.toHex(' ').constData());
    }
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
