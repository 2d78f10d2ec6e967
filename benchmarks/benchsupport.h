#pragma once

// What the Google Benchmark programs share: texts of a French vocabulary
// deck, the reading of a file's bytes they are measured against, and a
// console reporter that prints the ratios of chosen benchmarks after its
// table.

#include "silentprompts.h"

#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace bench {

// A text of about length characters from the words of a French vocabulary
// deck (a few with é and €), the same for the same seed.
inline QString sentenceText(int seed, int length)
{
    static const char *const kWords[] = {
        "le",     "la",       "les",     "un",      "une",     "marché", "café",     "prix",  "coûte", "10 €",
        "euros",  "acheter",  "vendre",  "pain",    "fromage", "été",    "écrire",   "lettre", "ami",  "maison",
        "grande", "petite",   "rouge",   "vert",    "avec",    "sans",   "pour",     "dans",  "très",  "souvent",
        "jamais", "toujours", "demain",  "hier",    "matin",   "soir",   "musée",    "gare",  "train", "billet",
        "voyage", "école",    "élève",   "leçon",   "verbe",   "nom",    "adjectif", "phrase",
    };
    QString text;
    int k = seed;
    while (text.size() < length) {
        if (!text.isEmpty())
            text += (k % 11 == 0) ? QStringLiteral(". ") : QStringLiteral(" ");
        text += QString::fromUtf8(kWords[(k * 7 + 3) % int(std::size(kWords))]);
        k = k * 31 + 17;
        k %= 100003;
    }
    text.truncate(length);
    return text;
}

// The yardstick: opening the file and reading all its bytes, size bytes,
// once per iteration.
inline void ReadFileBytes(benchmark::State &state, const QString &path, qint64 size)
{
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("open failed");
            break;
        }
        QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

// The console table, plus each benchmark's real time per iteration (the
// median when --benchmark_repetitions is given) for the ratios.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const double us = run.GetAdjustedRealTime() * unitToMicroseconds(run.time_unit);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    m_times[name] = us;
                    m_fromMedian[name] = true;
                }
            } else if (!m_fromMedian[name]) {
                m_times[name] = us;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Prints measured / baseline; bound 0 is for information only. False
    // when the ratio exceeds the bound.
    bool ratio(const char *label, const char *measured, const char *baseline, double bound) const
    {
        const auto m = m_times.find(measured);
        const auto b = m_times.find(baseline);
        if (m == m_times.end() || b == m_times.end() || b->second <= 0) {
            std::printf("  %-24s not measured in this run\n", label);
            return true;
        }
        const double r = m->second / b->second;
        std::printf("  %-24s %9.1f us / %9.1f us = %6.2f", label, m->second, b->second, r);
        if (bound > 0) {
            const bool within = r <= bound;
            std::printf("   (bound %.0f: %s)\n", bound, within ? "ok" : "EXCEEDED");
            return within;
        }
        std::printf("   (for information)\n");
        return true;
    }

private:
    static double unitToMicroseconds(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1e-3;
        case benchmark::kMicrosecond: return 1.0;
        case benchmark::kMillisecond: return 1e3;
        case benchmark::kSecond: return 1e6;
        }
        return 1.0;
    }

    std::map<std::string, double> m_times;
    std::map<std::string, bool> m_fromMedian;
};

// Runs the registered benchmarks, then summary; the exit status is 1 when
// summary returns false (a bound exceeded).
inline int RunBenchmarks(int argc, char **argv, const std::function<bool(const RatioReporter &)> &summary)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bool ok = summary(reporter);
    benchmark::Shutdown();
    return ok ? 0 : 1;
}

} // namespace bench
