// Reading text files: what may be opened, how much is read, the encoding
// and the line ends.
#include "textfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quillo;

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void lines_data();
    void lines();
    void decode_data();
    void decode();
    void readWholeFile_data();
    void readWholeFile();
};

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

void TestTextFile::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    TextLines reader(text);
    QStringList read;
    while (!reader.atEnd())
        read << reader.next().toString();
    QCOMPARE(read, lines);
    QCOMPARE(reader.lineNumber(), lines.size());
    QCOMPARE(reader.next().toString(), QString());
}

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

void TestTextFile::readWholeFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // what is read
    QTest::addColumn<QString>("reason");   // empty: read
    QTest::newRow("a file") << "file" << QByteArray("0123456789") << QString();
    QTest::newRow("an empty file") << "empty" << QByteArray() << QString();
    QTest::newRow("missing") << "missing" << QByteArray() << "The file could not be opened (No such file or directory)";
    QTest::newRow("no path") << "" << QByteArray() << "The file could not be opened (No such file or directory)";
    QTest::newRow("a folder") << "folder" << QByteArray() << "This is not a file but a folder, a device or a pipe";
    QTest::newRow("a pipe without writer") << "pipe" << QByteArray()
                                           << "This is not a file but a folder, a device or a pipe";
    QTest::newRow("a device") << "/dev/zero" << QByteArray() << "This is not a file but a folder, a device or a pipe";
    QTest::newRow("one byte too large") << "large" << QByteArray() << "The file is larger than 16 bytes";
}

void TestTextFile::readWholeFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const auto write = [&](const char *file, const QByteArray &content) {
        QFile f(dir.filePath(QLatin1String(file)));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(content) == content.size());
    };
    write("file", "0123456789");
    write("empty", "");
    write("large", QByteArray(17, 'x'));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);

    const QString path = name.isEmpty() || name.startsWith(QLatin1Char('/')) ? name : dir.filePath(name);
    QByteArray read("left over");
    QString why;
    QCOMPARE(ReadWholeFile(path, 16, &read, &why), reason.isEmpty());
    QCOMPARE(why, reason);
    QCOMPARE(read, bytes);
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
