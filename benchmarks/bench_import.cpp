// Importing a 200-card text file of each format through the Import Text
// File command's routine (read, decode, first-line dispatch, import),
// against merely reading the same file's bytes.
//
//   Extended import / read    ImportTextFile vs QFile open + readAll  (bound 5)
//   Standard import / read    ImportTextFile vs QFile open + readAll  (bound 5)
//   Extended decode / read    DecodeText of the bytes in memory vs the same
//                             read (for information: the share of decoding)
//
// The files are UTF-8 with French texts of 100 to 400 characters (choices
// of 20 to 74); no deck window exists, so the deck window's part is not
// measured. A summary after the table gives the ratios; the exit status is
// 1 when a bound is exceeded. Files live in a temporary folder under
// $TMPDIR (default /tmp).

#include "benchsupport.h"

#include "deckstore.h"
#include "importshared.h"
#include "textfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace bench;
using namespace quillo;

namespace {

QByteArray extendedFile()
{
    QString text = QStringLiteral("EXT\r\n");
    for (int i = 1; i <= kMaxCards; ++i) {
        text += QStringLiteral("%1. %2?\r\n").arg(i).arg(sentenceText(i, 100 + (i * 137) % 301));
        for (int c = 0; c < 4; ++c)
            text += QStringLiteral("%1. %2\r\n").arg(QChar(u'A' + c)).arg(sentenceText(i * 4 + c, 20 + (i * 31 + c * 17) % 55));
        text += QStringLiteral("=%1\r\n\r\n").arg(QChar(u'A' + i % 4));
    }
    return text.toUtf8();
}

QByteArray standardFile()
{
    QString text = QStringLiteral("STD\r\n");
    for (int i = 1; i <= kMaxCards; ++i) {
        // The front written on two lines, the back on one.
        const QString front = sentenceText(i, 100 + (i * 137) % 301);
        text += QStringLiteral("%1.\r\n*>F\r\n%2\r\n%3\r\n*>B\r\n%4\r\n\r\n")
                    .arg(i)
                    .arg(front.left(front.size() / 2), front.mid(front.size() / 2),
                         sentenceText(i + 500, 100 + (i * 61 + 50) % 301));
    }
    return (text + QStringLiteral("*END*\r\n")).toUtf8();
}

// The two import files, written once, the first time a benchmark asks
// for them.
struct Fixture {
    Fixture();

    QTemporaryDir dir;
    QString extendedPath;
    QString standardPath;
    qint64 extendedBytes = 0;
    qint64 standardBytes = 0;
    SilentPrompts prompts; // installed while the program runs
    bool ok = false;
};

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

Fixture::Fixture()
{
    ResetDeckState();
    const QByteArray extended = extendedFile();
    const QByteArray standard = standardFile();
    extendedPath = dir.filePath(QStringLiteral("vocabulary-ext.txt"));
    standardPath = dir.filePath(QStringLiteral("vocabulary-std.txt"));
    extendedBytes = extended.size();
    standardBytes = standard.size();
    ok = dir.isValid() && write(extendedPath, extended) && write(standardPath, standard);
}

Fixture &fixture()
{
    static Fixture f;
    return f;
}

const QString &pathOf(int kind)
{
    return kind == ExtendedDeck ? fixture().extendedPath : fixture().standardPath;
}

qint64 bytesOf(int kind)
{
    return kind == ExtendedDeck ? fixture().extendedBytes : fixture().standardBytes;
}

void readBytes(benchmark::State &state, int kind)
{
    if (!fixture().ok) {
        state.SkipWithError("could not write the import files");
        return;
    }
    ReadFileBytes(state, pathOf(kind), bytesOf(kind));
}

void importFile(benchmark::State &state, int kind)
{
    if (!fixture().ok) {
        state.SkipWithError("could not write the import files");
        return;
    }
    const QString path = pathOf(kind);
    // Each import empties the store first, so releasing the deck before
    // is measured too.
    for (auto _ : state)
        ImportTextFile(path);
    const QString type = kind == ExtendedDeck ? QStringLiteral("M") : QStringLiteral("E");
    if (CardCount != kMaxCards || Deck[kMaxCards][colCardType] != type)
        state.SkipWithError("the import did not give 200 cards");
    state.SetBytesProcessed(state.iterations() * bytesOf(kind));
}

void BM_DecodeExtended(benchmark::State &state)
{
    QFile file(fixture().extendedPath);
    if (!fixture().ok || !file.open(QIODevice::ReadOnly)) {
        state.SkipWithError("could not read the import file");
        return;
    }
    const QByteArray bytes = file.readAll();
    for (auto _ : state) {
        QString text = DecodeText(bytes);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ReadExtendedBytes(benchmark::State &state) { readBytes(state, ExtendedDeck); }
void BM_ImportExtended(benchmark::State &state) { importFile(state, ExtendedDeck); }
void BM_ReadStandardBytes(benchmark::State &state) { readBytes(state, StandardDeck); }
void BM_ImportStandard(benchmark::State &state) { importFile(state, StandardDeck); }

BENCHMARK(BM_ReadExtendedBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ImportExtended)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadStandardBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ImportStandard)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DecodeExtended)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        bool ok = true;
        std::printf("\nImport files of 200 cards (Extended %lld bytes, Standard %lld bytes):\n",
                    static_cast<long long>(fixture().extendedBytes), static_cast<long long>(fixture().standardBytes));
        ok &= reporter.ratio("Extended import / read", "BM_ImportExtended", "BM_ReadExtendedBytes", 5.0);
        ok &= reporter.ratio("Standard import / read", "BM_ImportStandard", "BM_ReadStandardBytes", 5.0);
        reporter.ratio("Extended decode / read", "BM_DecodeExtended", "BM_ReadExtendedBytes", 0.0);
        return ok;
    });
}
