#include "uitestsupport.h"

#include "deckstore.h"
#include "frmmain.h"
#include "helpviewer.h"
#include "helpwindow.h"
#include "mdiform1.h"
#include "programfolder.h"
#include "programstate.h"
#include "qthelpviewer.h"
#include "recordinghelpviewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace quillo;
using namespace uitest;

namespace {

// The compiled help, beside the program, and its sources.
const QString kBuiltHelp = QStringLiteral(QUILLO_BIN_DIR "/QuilloHelp.qhc");
const QString kProject = QStringLiteral(QUILLO_SOURCE_DIR "/help/QuilloHelp.qhp");

struct Project {
    QSet<QString> tocRefs;
    QSet<QString> keywords;
    QSet<QString> pages;
};

// What the help project lists: the table of contents, the keywords and
// the pages.
Project readProject()
{
    Project p;
    QFile file(kProject);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(kProject));
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("section")) {
            p.tocRefs << xml.attributes().value(QLatin1String("ref")).toString();
        } else if (xml.name() == QLatin1String("keyword")) {
            p.keywords << xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.name() == QLatin1String("file")) {
            const QString file = xml.readElementText();
            if (file.endsWith(QLatin1String(".html")))
                p.pages << file;
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(kProject), qPrintable(xml.errorString()));
    return p;
}

// The example texts of a help page (its <pre> blocks) or of a Markdown
// page (its "text" blocks), as a user copies them.
QStringList examplesOf(const QString &document)
{
    QFile file(QStringLiteral(QUILLO_SOURCE_DIR "/") + document);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(document));
    const QString text = QString::fromUtf8(file.readAll());
    const bool html = document.endsWith(QLatin1String(".html"));
    const QRegularExpression block(html ? QStringLiteral("<pre>(.*?)</pre>") : QStringLiteral("```text\n(.*?)```"),
                                   QRegularExpression::DotMatchesEverythingOption);
    QStringList examples;
    for (QRegularExpressionMatchIterator it = block.globalMatch(text); it.hasNext();) {
        QString example = it.next().captured(1);
        if (html) {
            example.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
            example.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&#39;"), QLatin1String("'"));
            example.replace(QLatin1String("&amp;"), QLatin1String("&"));
        }
        examples << example;
    }
    return examples;
}

QString fileOf(const QUrl &url)
{
    return url.path().section(QLatin1Char('/'), -1);
}

// The page of the address has content, and the anchor it names is on it.
void checkResolves(const QHelpEngine &engine, const QUrl &url, const QString &what)
{
    QUrl page = url;
    page.setFragment(QString());
    const QByteArray html = engine.fileData(page);
    QVERIFY2(html.contains("<h1>"), qPrintable(what + QStringLiteral(": ") + url.toString()));
    if (url.hasFragment())
        QVERIFY2(html.contains("name=\"" + url.fragment().toUtf8() + "\""), qPrintable(what + QStringLiteral(": ") + url.toString()));
}

void collect(QHelpContentItem *item, QList<QHelpContentItem *> &items)
{
    items << item;
    for (int i = 0; i < item->childCount(); ++i)
        collect(item->child(i), items);
}

bool contentsReady(HelpWindow *w)
{
    return QTest::qWaitFor([w] {
        QHelpContentModel *m = w->engine()->contentModel();
        return !m->isCreatingContents() && m->rowCount() > 0;
    }, 10000);
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void helpMenus_data();
    void helpMenus();
    void opensOnItsContents();
    void everyEntryResolves();
    void examplesImport_data();
    void examplesImport();
    void search();
    void notInstalled_data();
    void notInstalled();
};

void TestHelp::helpMenus_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("main window") << QStringLiteral("main window");
    QTest::newRow("deck window") << QStringLiteral("deck window");
    QTest::newRow("deck window in Test mode") << QStringLiteral("Test mode");
}

void TestHelp::helpMenus()
{
    QFETCH(QString, where);
    UiEnvironment env;
    RecordingHelpViewer help;
    const QString path = writeDeck(env.path(QStringLiteral("deck.qvr")), {standard(QStringLiteral("a"), QStringLiteral("b"))});
    QVERIFY(startQuillo(env, {path}));
    if (where == QLatin1String("main window")) {
        env.prompts.expectMessage(QStringLiteral("ARE YOU SURE?"), 36, QStringLiteral("Close Quillo"), vbYes);
        QVERIFY(deckWindow().Unload());
        choose(&mainWindow(), "mnuHelpTopics");
    } else {
        if (where == QLatin1String("Test mode"))
            choose(&deckWindow(), "mnuTest");
        choose(&deckWindow(), "mnuHelpTopic");
    }
    QCOMPARE(help.shown(), QStringList{ProgramFolder() + QStringLiteral("/QuilloHelp.qhc")});
    QCOMPARE(HelpFile(), ProgramFolder() + QStringLiteral("/QuilloHelp.qhc"));
}

void TestHelp::opensOnItsContents()
{
    // The help as installed: the program folder holds only the compiled
    // files, and nothing is written there.
    QTemporaryDir programFolder;
    QTemporaryDir work;
    for (const QString &name : {QStringLiteral("QuilloHelp.qhc"), QStringLiteral("QuilloHelp.qch")})
        QVERIFY(QFile::copy(QStringLiteral(QUILLO_BIN_DIR "/") + name, programFolder.filePath(name)));
    const QString helpFile = programFolder.filePath(QStringLiteral("QuilloHelp.qhc"));
    QtHelpViewer viewer(work.path());

    viewer.showContents(helpFile);

    HelpWindow *w = viewer.window();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->isInstalled());
    QCOMPARE(w->navigation->count(), 3);
    QCOMPARE(w->navigation->tabText(0), QStringLiteral("Contents"));
    QCOMPARE(w->navigation->tabText(1), QStringLiteral("Index"));
    QCOMPARE(w->navigation->tabText(2), QStringLiteral("Search"));
    QCOMPARE(w->navigation->currentIndex(), 0);
    QVERIFY(contentsReady(w));
    QTRY_COMPARE(w->browser->source(), QUrl(QStringLiteral("qthelp://quillo.help.1.0/doc/index.html")));
    QCOMPARE(w->browser->documentTitle(), QStringLiteral("Quillo Help"));

    // Asked again after the user went to the index: the same window, back
    // on the contents.
    w->navigation->setCurrentIndex(1);
    viewer.showContents(helpFile);
    QCOMPARE(viewer.window(), w);
    QCOMPARE(w->navigation->currentIndex(), 0);
    QCOMPARE(QDir(programFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("QuilloHelp.qch"), QStringLiteral("QuilloHelp.qhc")}));
}

void TestHelp::everyEntryResolves()
{
    QTemporaryDir work;
    QtHelpViewer viewer(work.path());
    viewer.showContents(kBuiltHelp);
    HelpWindow *w = viewer.window();
    QVERIFY(w->isInstalled());
    QVERIFY(contentsReady(w));
    const Project project = readProject();

    // Every entry of the table of contents leads to its page, and together
    // they reach every page.
    QHelpContentModel *contents = w->engine()->contentModel();
    QList<QHelpContentItem *> items;
    collect(contents->contentItemAt(contents->index(0, 0)), items);
    QSet<QString> refs;
    QSet<QString> pages;
    for (QHelpContentItem *item : items) {
        QVERIFY(!item->title().isEmpty());
        checkResolves(*w->engine(), item->url(), item->title());
        const QString ref = fileOf(item->url()) + (item->url().hasFragment() ? QLatin1Char('#') + item->url().fragment() : QString());
        refs << ref;
        pages << fileOf(item->url());
    }
    QCOMPARE(refs, project.tocRefs);
    QCOMPARE(pages, project.pages);

    // Every keyword of the index leads to a page.
    QHelpIndexModel *index = w->engine()->indexModel();
    QVERIFY(QTest::qWaitFor([index] { return !index->isCreatingIndex() && index->rowCount() > 0; }, 10000));
    QSet<QString> keywords;
    for (int row = 0; row < index->rowCount(); ++row) {
        const QString keyword = index->data(index->index(row, 0), Qt::DisplayRole).toString();
        keywords << keyword;
        const QList<QHelpLink> links = w->engine()->documentsForKeyword(keyword);
        QVERIFY2(!links.isEmpty(), qPrintable(keyword));
        for (const QHelpLink &link : links)
            checkResolves(*w->engine(), link.url, keyword);
    }
    QCOMPARE(keywords, project.keywords);

    // Every link of every page, as compiled, leads to a page of the help
    // and to the anchor it names, and every style sheet it uses is there.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    const QUrl folder(QStringLiteral("qthelp://quillo.help.1.0/doc/"));
    for (const QString &page : project.pages) {
        const QUrl pageUrl = folder.resolved(QUrl(page));
        const QString html = QString::fromUtf8(w->engine()->fileData(pageUrl));
        QVERIFY2(html.contains(QLatin1String("<h1>")), qPrintable(page));
        for (QRegularExpressionMatchIterator it = link.globalMatch(html); it.hasNext();) {
            const QUrl href(it.next().captured(1));
            QVERIFY2(href.isRelative(), qPrintable(page + QStringLiteral(": ") + href.toString()));
            const QUrl target = pageUrl.resolved(href);
            const QString what = page + QStringLiteral(" links to ") + href.toString();
            if (fileOf(target).endsWith(QLatin1String(".css")))
                QVERIFY2(!w->engine()->fileData(target).isEmpty(), qPrintable(what));
            else
                checkResolves(*w->engine(), target, what);
        }
    }
}

void TestHelp::examplesImport_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("example");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("fronts");
    const QString planet = QStringLiteral(" What is the largest planet?");
    const QString sun = QStringLiteral(" The sun is a star.");
    const QString water = QStringLiteral("What is the boiling point of water?");
    QTest::newRow("help, EXT") << QStringLiteral("help/import.html") << 0 << int(ExtendedDeck)
                               << QStringList{planet, sun, QStringLiteral(" Which gas do plants take in?")};
    QTest::newRow("help, STD") << QStringLiteral("help/import.html") << 1 << int(StandardDeck)
                               << QStringList{water, QStringLiteral("Capital of France")};
    QTest::newRow("README, EXT") << QStringLiteral("README.md") << 0 << int(ExtendedDeck) << QStringList{planet, sun};
    QTest::newRow("README, STD") << QStringLiteral("README.md") << 1 << int(StandardDeck) << QStringList{water};
}

void TestHelp::examplesImport()
{
    QFETCH(QString, document);
    QFETCH(int, example);
    QFETCH(int, kind);
    QFETCH(QStringList, fronts);
    const QStringList examples = examplesOf(document);
    QCOMPARE(examples.size(), 2);

    // The example, saved as a file and imported as the page tells: every
    // card of it, and no message.
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    QVERIFY(deckWindow().Unload());
    const QString path = env.path(QStringLiteral("example.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(examples.at(example).toUtf8());
    file.close();
    env.prompts.answerFile(path);
    choose(&mainWindow(), "mnuImportFile");
    QStringList messages;
    for (const ScriptedPrompts::Call &call : env.prompts.messages())
        messages << call.text;
    QCOMPARE(messages, QStringList());
    QCOMPARE(DeckType, kind);
    QStringList stored;
    for (int n = 1; n <= CardCount; ++n)
        stored << DeckCell(n, colFrontText).toText();
    QCOMPARE(stored, fronts);
}

void TestHelp::search()
{
    QTemporaryDir work;
    QtHelpViewer viewer(work.path());
    viewer.showContents(kBuiltHelp);
    QHelpSearchEngine *search = viewer.window()->engine()->searchEngine();
    // The window has the index built in the background as soon as the help
    // is set up; until that is done a search may find nothing, so the test
    // asks again until it is answered with a hit (or the time is up).
    int found = 0;
    bool asked = false;
    bool answered = false;
    connect(search, &QHelpSearchEngine::searchingFinished, this, [&](int count) {
        found = count;
        answered = true;
    });
    QVERIFY(QTest::qWaitFor(
        [&] {
            if (!asked) {
                asked = true;
                answered = false;
                search->search(QStringLiteral("Jupiter"));
            }
            if (!answered)
                return false;
            asked = false;
            return found >= 1;
        },
        30000));
    QStringList files;
    for (const QHelpSearchResult &result : search->searchResults(0, found))
        files << fileOf(result.url());
    QVERIFY2(files.contains(QStringLiteral("import.html")), qPrintable(files.join(QLatin1Char(' '))));
}

void TestHelp::notInstalled_data()
{
    QTest::addColumn<bool>("collection");
    QTest::newRow("no help files") << false;
    QTest::newRow("the collection without its pages") << true;
}

void TestHelp::notInstalled()
{
    QFETCH(bool, collection);
    QTemporaryDir programFolder;
    QTemporaryDir work;
    const QString helpFile = programFolder.filePath(QStringLiteral("QuilloHelp.qhc"));
    if (collection)
        QVERIFY(QFile::copy(kBuiltHelp, helpFile));
    QtHelpViewer viewer(work.path());

    viewer.showContents(helpFile);

    HelpWindow *w = viewer.window();
    QVERIFY(w->isVisible());
    QVERIFY(!w->isInstalled());
    QCOMPARE(w->navigation->count(), 0);
    QCOMPARE(w->browser->toPlainText(), QStringLiteral("The Quillo help is not installed."));
    QCOMPARE(QFileInfo::exists(helpFile), collection);
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
