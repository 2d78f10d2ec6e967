// Binding the card-sheet template, as the start-up probe and the Print
// button do, for templates of the largest size the engine reads (just
// under 4 MiB) that it must refuse, beside a template it takes and the
// committed one:
//
//   rows spanning the sheet   "<Row ss:Span="65535"/>" again and again
//   cells, a row past 65536   rows of 256 cells, then one row too many:
//                             refused only at the end of the file
//   one tag, 450,000 attrs    a Row with an attribute every 9 bytes
//   nested 1.4 million deep   "<B>" again and again in a cell's text, never
//                             closed
//   cells                     the rows of cells alone: taken, and laid out
//                             (no cell draws anything)
//   Pindra.xlt                the template beside the program
//   reading the bytes         the yardstick: the file's bytes read, nothing
//                             else
//
// The table gives the fastest and the median of the runs. Run it as
//
//   build/bin/bench_template [runs]

#include "outsidefile.h"
#include "platformerror.h"
#include "spreadsheet.h"
#include "xmlspreadsheet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace quillo;

namespace {

constexpr qsizetype kTargetBytes = 4 * 1024 * 1024 - 4096;

QByteArray head()
{
    return "<?xml version=\"1.0\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
           "<Worksheet ss:Name=\"Cards\"><Table>\n";
}

QByteArray tail()
{
    return "</Table></Worksheet>\n</Workbook>\n";
}

// Repeats piece up to the target size, between head and tail.
QByteArray filled(const QByteArray &piece, const QByteArray &last = QByteArray())
{
    QByteArray bytes = head();
    while (bytes.size() + piece.size() + last.size() + tail().size() < kTargetBytes)
        bytes += piece;
    return bytes + last + tail();
}

QByteArray cellRows()
{
    QByteArray row = "<Row>";
    for (int c = 0; c < 256; ++c)
        row += "<Cell/>";
    return row + "</Row>\n";
}

QByteArray manyAttributes()
{
    QByteArray bytes = head() + "<Row";
    for (int i = 0; bytes.size() + 32 + tail().size() < kTargetBytes; ++i)
        bytes += " a" + QByteArray::number(i) + "=\"\"";
    return bytes + "/>" + tail();
}

QByteArray nested()
{
    QByteArray bytes = head() + "<Row><Cell><Data ss:Type=\"String\">";
    while (bytes.size() + 3 < kTargetBytes)
        bytes += "<B>";
    return bytes;
}

struct Result {
    QList<double> ms;
    QString outcome;
};

Result measure(int runs, const std::function<QString()> &run)
{
    Result result;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        result.outcome = run();
        result.ms.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(result.ms.begin(), result.ms.end());
    return result;
}

// Binds the template; for a workbook, lays its page out.
QString bind(const QString &path)
{
    try {
        std::shared_ptr<Workbook> book = GetObject(path);
        const auto sheet = std::static_pointer_cast<XmlWorksheet>(book->ActiveSheet());
        return QStringLiteral("taken, %1 cells on its page").arg(sheet->Layout().cells.size());
    } catch (const PlatformError &e) {
        return QStringLiteral("refused (%1)").arg(e.number());
    }
}

void report(const char *name, qint64 bytes, const Result &r)
{
    std::printf("%-26s %9lld %10.2f %10.2f   %s\n", name, static_cast<long long>(bytes), r.ms.constFirst(),
                r.ms[r.ms.size() / 2], qPrintable(r.outcome));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir dir;
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
        return path;
    };

    struct Case {
        const char *name;
        QString path;
    };
    const Case cases[] = {
        {"rows spanning the sheet", write("spans.xlt", filled("<Row ss:Span=\"65535\"/>\n"))},
        {"cells, a row past 65536", write("past.xlt", filled(cellRows(), "<Row ss:Index=\"65537\"/>\n"))},
        {"one tag, 450,000 attrs", write("attributes.xlt", manyAttributes())},
        {"nested 1.4 million deep", write("nested.xlt", nested())},
        {"cells", write("cells.xlt", filled(cellRows()))},
        {"Pindra.xlt", QCoreApplication::applicationDirPath() + QStringLiteral("/Pindra.xlt")},
    };

    std::printf("binding the template, %d runs    bytes  fastest ms  median ms   outcome\n", runs);
    for (const Case &c : cases)
        report(c.name, QFile(c.path).size(), measure(runs, [&] { return bind(c.path); }));
    const QString cells = cases[4].path;
    report("reading the bytes", QFile(cells).size(), measure(runs, [&] {
               return QStringLiteral("%1 bytes read").arg(ReadOutsideFile(cells, 8 * 1024 * 1024).bytes.size());
           }));
    return 0;
}
