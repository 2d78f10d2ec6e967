// Loading and saving a full deck (200 cards, 202 records, 240,784 bytes)
// against merely moving the same bytes between memory and disk.
//
//   load / read        LoadDeckFile  vs  QFile open + readAll       (bound 5)
//   save / safe write  SaveQuilloToFile vs the same bytes through
//                      QSaveFile (temporary file, fsync, rename)     (bound 5)
//   save / plain write SaveQuilloToFile vs QFile open + write + close
//                      (no fsync, no rename; for information only)
//
// The save is compared with the safe write because that is how it commits
// its file; the plain ratio shows what the safety itself costs. A summary
// after the table gives the ratios; the exit status is 1 when a bound is
// exceeded. Files live in a temporary folder under $TMPDIR (default /tmp),
// so the numbers depend on that file system.

#include "benchsupport.h"

#include "deckfile.h"
#include "deckstore.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace bench;
using namespace quillo;

namespace {

constexpr qint64 kDeckBytes = 202 * 1192;

// The deck file, built once, the first time a benchmark asks for it.
struct Fixture {
    Fixture();

    QTemporaryDir dir;
    QString deckPath;      // the deck as saved once; what the load reads
    QString savePath;      // where the measured save writes
    QString safeWritePath; // where the safe write of the same bytes goes
    QString plainWritePath;
    QByteArray bytes;
    SilentPrompts prompts; // installed while the program runs
    bool ok = false;
};

Fixture::Fixture()
{
    if (!dir.isValid())
        return;
    deckPath = dir.filePath(QStringLiteral("vocabulary.qvr"));
    savePath = dir.filePath(QStringLiteral("saved.qvr"));
    safeWritePath = dir.filePath(QStringLiteral("safe.qvr"));
    plainWritePath = dir.filePath(QStringLiteral("plain.qvr"));

    ResetDeckState();
    DeckDate = QStringLiteral("4/5/2021");
    DeckTitle = QStringLiteral("Französisch – Wortschatz");
    DeckAuthor = QStringLiteral("Anne Müller");
    DeckDescription = sentenceText(999, 300);
    for (int i = 1; i <= kMaxCards; ++i) {
        Deck[i][colCardType] = Cell("E");
        Deck[i][colFrontText] = Cell(sentenceText(i, 100 + (i * 137) % 301));
        Deck[i][colCardNumber] = Cell(i);
        Deck[i][colBackText] = Cell(sentenceText(i + 500, 100 + (i * 61 + 50) % 301));
        Used[i] = 1;
    }
    Used[0] = 1;
    CardCount = kMaxCards;
    DeckFile = deckPath;
    if (!SaveQuilloToFile(DeckFile))
        return;
    QFile file(deckPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    bytes = file.readAll();
    ok = bytes.size() == kDeckBytes;
    DeckFile = savePath;
}

Fixture &fixture()
{
    static Fixture f;
    return f;
}

bool ready(benchmark::State &state)
{
    if (fixture().ok)
        return true;
    state.SkipWithError("could not build the 200-card deck file");
    return false;
}

void BM_ReadBytes(benchmark::State &state)
{
    if (!ready(state))
        return;
    ReadFileBytes(state, fixture().deckPath, kDeckBytes);
}

void BM_LoadDeck(benchmark::State &state)
{
    if (!ready(state))
        return;
    const QString path = fixture().deckPath;
    // Each load replaces the texts of the one before, so releasing the old
    // deck (what the callers' ClearAllCards would do) is measured too.
    for (auto _ : state) {
        if (!LoadDeckFile(path)) {
            state.SkipWithError("LoadDeckFile failed");
            break;
        }
    }
    if (CardCount != kMaxCards)
        state.SkipWithError("the deck did not load 200 cards");
    state.SetBytesProcessed(state.iterations() * kDeckBytes);
}

void BM_WriteBytesSafe(benchmark::State &state)
{
    if (!ready(state))
        return;
    const Fixture &f = fixture();
    for (auto _ : state) {
        QSaveFile file(f.safeWritePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(f.bytes) != f.bytes.size()
            || !file.commit()) {
            state.SkipWithError("safe write failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kDeckBytes);
}

void BM_WriteBytesPlain(benchmark::State &state)
{
    if (!ready(state))
        return;
    const Fixture &f = fixture();
    for (auto _ : state) {
        QFile file(f.plainWritePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(f.bytes) != f.bytes.size()) {
            state.SkipWithError("plain write failed");
            break;
        }
        file.close();
    }
    state.SetBytesProcessed(state.iterations() * kDeckBytes);
}

void BM_SaveDeck(benchmark::State &state)
{
    if (!ready(state))
        return;
    // The store holds the deck as loaded (card numbers as text), as after
    // opening a deck; DeckFile names the save target.
    if (!LoadDeckFile(fixture().deckPath)) {
        state.SkipWithError("LoadDeckFile failed");
        return;
    }
    DeckFile = fixture().savePath;
    for (auto _ : state) {
        if (!SaveQuilloToFile(DeckFile)) {
            state.SkipWithError("SaveQuilloToFile failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kDeckBytes);
    QFile saved(fixture().savePath);
    if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != fixture().bytes)
        state.SkipWithError("the saved file differs from the loaded one");
}

BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_LoadDeck)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WriteBytesSafe)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_WriteBytesPlain)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveDeck)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarks(argc, argv, [](const RatioReporter &reporter) {
        bool ok = true;
        std::printf("\nDeck file of %lld bytes (200 cards):\n", static_cast<long long>(kDeckBytes));
        ok &= reporter.ratio("load / read", "BM_LoadDeck", "BM_ReadBytes", 5.0);
        ok &= reporter.ratio("save / safe write", "BM_SaveDeck", "BM_WriteBytesSafe", 5.0);
        reporter.ratio("save / plain write", "BM_SaveDeck", "BM_WriteBytesPlain", 0.0);
        return ok;
    });
}
