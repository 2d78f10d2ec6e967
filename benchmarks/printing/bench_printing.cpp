// Printing a full deck of 200 cards to a PDF file, as the Print button
// does it with every card checked:
//
//   card sheets   both passes through the template engine (25 pages each,
//                 50 in all): binding the template, the cells and fonts,
//                 every page laid out and drawn, the PDF file written
//   flat listing  the summary and 200 wrapped blocks, the PDF file written
//
// Each is run several times; the table gives the fastest and the median
// run, the pages and the size of the file. Run it headless:
//
//   QT_QPA_PLATFORM=offscreen build/bin/bench_printing [runs]

#include "deckstore.h"
#include "frmmain.h"
#include "mdiform1.h"
#include "printcard.h"
#include "cardsheets.h"
#include "printer.h"
#include "programfolder.h"
#include "programstate.h"
#include "prompts.h"
#include "qtprinter.h"
#include "settings.h"
#include "startup.h"
#include "windowsfont.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace quillo;

namespace {

// Prints to one PDF file and answers every box with OK.
class PdfPrompts final : public Prompts {
public:
    QString file;
    int messageBox(const QString &, int, const QString &) override { return vbOK; }
    QString inputBox(const QString &, const QString &, const QString &) override { return QString(); }
    QString fileDialog(FileDialogMode, const QString &, const QString &) override { return QString(); }
    PrinterChoice printerDialog(int) override
    {
        PrinterChoice choice;
        choice.accepted = true;
        choice.outputFile = file;
        return choice;
    }
};

// 200 cards with fronts of 40 to 400 characters and backs of 20 to 200.
void fillDeck()
{
    const QString words = QStringLiteral(
        "the quick brown fox jumps over the lazy dog while a question of some length waits for its answer ");
    DeckTitle = QStringLiteral("Benchmark deck");
    DeckAuthor = QStringLiteral("Quillo");
    DeckDate = QStringLiteral("12/1/2026");
    DeckTypeText = QStringLiteral("Standard");
    DeckDescription = QStringLiteral("Two hundred cards of mixed lengths.");
    for (int n = 1; n <= kMaxCards; ++n) {
        Deck[n][colCardType] = Cell(QStringLiteral("E"));
        Deck[n][colFrontText] = Cell(QStringLiteral("%1. ").arg(n) + words.repeated(4).left(40 + (n * 37) % 361).trimmed());
        Deck[n][colCardNumber] = Cell(n);
        Deck[n][colBackText] = Cell(words.repeated(2).mid(n % 17, 20 + (n * 53) % 181).trimmed());
        Used[n] = 1;
    }
    CardCount = kMaxCards;
    CurrentCardNo = 1;
    DeckType = StandardDeck;
}

int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return int(file.readAll().count("/Type /Page\n") + 0);
}

struct Result {
    QList<double> ms;
    qint64 bytes = 0;
};

Result measure(PdfPrompts &prompts, const QString &path, bool flat, int runs)
{
    PrintCard &window = PrintCard::instance();
    window.Check1->setChecked(flat);
    Result result;
    for (int i = 0; i < runs; ++i) {
        QFile::remove(path);
        prompts.file = path;
        QElapsedTimer timer;
        timer.start();
        PrintRun();
        result.ms.append(timer.nsecsElapsed() / 1e6);
        result.bytes = QFileInfo(path).size();
    }
    std::sort(result.ms.begin(), result.ms.end());
    return result;
}

void report(const char *name, const Result &r, int pages)
{
    std::printf("%-14s %9.1f %9.1f %7d %10lld\n", name, r.ms.constFirst(), r.ms[r.ms.size() / 2], pages,
                static_cast<long long>(r.bytes));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    UseSettingsFolderForTests(dir.path());
    SaveSetting(QStringLiteral("FirstLoad"), QStringLiteral("False"));
    SaveSetting(QStringLiteral("ShowSplash"), QStringLiteral("0"));
    SetProgramFolderForTests(QCoreApplication::applicationDirPath());
    PdfPrompts prompts;
    setPrompts(&prompts);
    QtPrinter printer;
    setPrinter(&printer);
    if (!Main({}, dir.path())) {
        std::fprintf(stderr, "The program did not start\n");
        return 1;
    }
    if (!PrintAvailable) {
        std::fprintf(stderr, "No Pindra.xlt beside the benchmark\n");
        return 1;
    }
    fillDeck();
    PrintCard &window = PrintCard::instance();
    window.Command1_Click(0); // Select All

    const QString sheets = dir.path() + QStringLiteral("/cards.pdf");
    const QString listing = dir.path() + QStringLiteral("/listing.pdf");
    const Result cardSheets = measure(prompts, sheets, false, runs);
    const Result flatListing = measure(prompts, listing, true, runs);
    std::printf("200 cards to PDF, %d runs     fastest    median   pages      bytes\n", runs);
    std::printf("%-14s %9s %9s\n", "", "ms", "ms");
    report("card sheets", cardSheets, pdfPages(sheets));
    report("flat listing", flatListing, pdfPages(listing));
    std::fflush(stdout);
    ReleaseInstanceLock();
    setPrinter(nullptr);
    setPrompts(nullptr);
    return 0;
}
