/*
 * Qt Test suite for the program's help: the menus that ask for it, the compiled collection's
 * contents, index, links and search, the example texts that the help page and README tell users to
 * import, and how the help viewer behaves when the help is missing or damaged or its cache refuses
 * a copy. Helpers in the anonymous namespace read the help project XML, pull example blocks out of
 * source pages, and check that qthelp addresses reach a real page and anchor. Most tests build a
 * QtHelpViewer over a temporary work folder, call showContents with a .qhc path, then inspect the
 * resulting HelpWindow's navigation tabs, browser and engine. Each *_data slot supplies the rows
 * that its matching slot fetches.
 */
#include "uitestsupport.h"

#include "deckstore.h"
#include "filesystemlimits.h"
#include "frmmain.h"
#include "helpviewer.h"
#include "helpwindow.h"
#include "mdiform1.h"
#include "programfolder.h"
#include "programstate.h"
#include "qthelpviewer.h"
#include "recordinghelpviewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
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

// Sets, so comparisons with the compiled help ignore order and duplicates; tocRefs keep each
// section's ref as written, such as "import.html#tabs".
struct Project {
    QSet<QString> tocRefs;
    QSet<QString> keywords;
    QSet<QString> pages;
};

// What the help project lists: the table of contents, the keywords and
// the pages.
Project readProject()
{
    // The project file is read once per call and closed when `file` goes out of scope at return.
    Project p;
    QFile file(kProject);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Cannot read %s", qPrintable(kProject));
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        // Only start elements matter; end tags, text and comments are skipped.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("section")) {
            p.tocRefs << xml.attributes().value(QLatin1String("ref")).toString();
        } else if (xml.name() == QLatin1String("keyword")) {
            p.keywords << xml.attributes().value(QLatin1String("name")).toString();
        } else if (xml.name() == QLatin1String("file")) {
            // readElementText consumes the element up to its end tag; only .html entries count as
            // pages, so style sheets are left out of the page set compared in everyEntryResolves.
            const QString file = xml.readElementText();
            if (file.endsWith(QLatin1String(".html")))
                p.pages << file;
        }
    }
    // A parse error ends the loop through atEnd, so it is checked here; a malformed project stops
    // the run instead of yielding silently partial sets.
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
    // The non-greedy .*? with DotMatchesEverythingOption makes each match span lines but stop at
    // its own closing tag. For example, "<pre>a\nb</pre> x <pre>c</pre>" gives "a\nb" and "c".
    // Markdown fences not opened as "```text" are ignored.
    const QRegularExpression block(html ? QStringLiteral("<pre>(.*?)</pre>") : QStringLiteral("```text\n(.*?)```"),
                                   QRegularExpression::DotMatchesEverythingOption);
    QStringList examples;
    for (QRegularExpressionMatchIterator it = block.globalMatch(text); it.hasNext();) {
        QString example = it.next().captured(1);
        if (html) {
            example.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
            example.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&#39;"), QLatin1String("'"));
            // &amp; is decoded last, so "&amp;lt;" becomes the literal "&lt;" rather than "<".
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
    // The fragment is dropped before fileData, which looks up a file; the anchor is then checked
    // as a name="…" attribute in that file's HTML. An "<h1>" is taken as the sign of a page with
    // content.
    QUrl page = url;
    page.setFragment(QString());
    const QByteArray html = engine.fileData(page);
    QVERIFY2(html.contains("<h1>"), qPrintable(what + QStringLiteral(": ") + url.toString()));
    if (url.hasFragment())
        QVERIFY2(html.contains("name=\"" + url.fragment().toUtf8() + "\""), qPrintable(what + QStringLiteral(": ") + url.toString()));
}

// Pre-order walk: the item itself, then each child's subtree in order, so a parent always precedes
// its children.
void collect(QHelpContentItem *item, QList<QHelpContentItem *> &items)
{
    items << item;
    for (int i = 0; i < item->childCount(); ++i)
        collect(item->child(i), items);
}

// The help as installed: a program folder that holds only the compiled files.
const QStringList kInstalledFiles = {QStringLiteral("QuilloHelp.qch"), QStringLiteral("QuilloHelp.qhc")};

// Copies only the two compiled files; any failed copy (for instance a name already present) is
// fatal. Returns the installed .qhc path to hand to showContents.
QString installHelp(const QTemporaryDir &programFolder)
{
    for (const QString &name : kInstalledFiles) {
        if (!QFile::copy(QStringLiteral(QUILLO_BIN_DIR "/") + name, programFolder.filePath(name)))
            qFatal("Cannot install the help in %s", qPrintable(programFolder.path()));
    }
    return programFolder.filePath(QStringLiteral("QuilloHelp.qhc"));
}

QStringList entries(const QString &folder)
{
    // Hidden entries are included so any dot file written by the viewer would show. The QDir's
    // default name order puts "QuilloHelp.qch" before "QuilloHelp.qhc", matching kInstalledFiles.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

bool contentsReady(HelpWindow *w)
{
    // Contents are built asynchronously. rowCount() > 0 rules out the moment before creation has
    // started, when isCreatingContents is still false. Events are processed for up to 10 s.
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
    void cacheThatTakesNoCopy_data();
    void cacheThatTakesNoCopy();
    void copyFollowsTheInstalledHelp_data();
    void copyFollowsTheInstalledHelp();
    void indexAndSearchTakeTheCursor_data();
    void indexAndSearchTakeTheCursor();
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
        // From the main window the deck is unloaded first; its closing question is scripted to be
        // answered yes, so Unload succeeds and the main window's own menu is used.
        env.prompts.expectMessage(QStringLiteral("ARE YOU SURE?"), 36, QStringLiteral("Close Quillo"), vbYes);
        QVERIFY(deckWindow().Unload());
        choose(&mainWindow(), "mnuHelpTopics");
    } else {
        if (where == QLatin1String("Test mode"))
            choose(&deckWindow(), "mnuTest");
        choose(&deckWindow(), "mnuHelpTopic");
    }
    // Exactly one request must be recorded, naming the .qhc in the program folder, and HelpFile
    // must agree with it.
    QCOMPARE(help.shown(), QStringList{ProgramFolder() + QStringLiteral("/QuilloHelp.qhc")});
    QCOMPARE(HelpFile(), ProgramFolder() + QStringLiteral("/QuilloHelp.qhc"));
}

void TestHelp::opensOnItsContents()
{
    // The help as installed: the program folder holds only the compiled
    // files, and nothing is written there.
    QTemporaryDir programFolder;
    QTemporaryDir work;
    const QString helpFile = installHelp(programFolder);
    // The viewer is given a separate work folder; the listing at the end checks that the program
    // folder still holds only the two installed files.
    QtHelpViewer viewer(work.path());

    viewer.showContents(helpFile);

    HelpWindow *w = viewer.window();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(w->isInstalled());
    // A usable, writable help has three tabs in this order, with Contents selected first.
    QCOMPARE(w->navigation->count(), 3);
    QCOMPARE(w->navigation->tabText(0), QStringLiteral("Contents"));
    QCOMPARE(w->navigation->tabText(1), QStringLiteral("Index"));
    QCOMPARE(w->navigation->tabText(2), QStringLiteral("Search"));
    QCOMPARE(w->navigation->currentIndex(), 0);
    QVERIFY(contentsReady(w));
    // QTRY_COMPARE retries because the start page is set only once the contents are ready.
    QTRY_COMPARE(w->browser->source(), QUrl(QStringLiteral("qthelp://quillo.help.1.0/doc/index.html")));
    QCOMPARE(w->browser->documentTitle(), QStringLiteral("Quillo Help"));

    // Asked again after the user went to the index: the same window, back
    // on the contents.
    w->navigation->setCurrentIndex(1);
    // A second request must reuse the window and switch back to the Contents tab from Index.
    viewer.showContents(helpFile);
    QCOMPARE(viewer.window(), w);
    QCOMPARE(w->navigation->currentIndex(), 0);
    QCOMPARE(entries(programFolder.path()), kInstalledFiles);
}

void TestHelp::everyEntryResolves()
{
    QTemporaryDir work;
    QtHelpViewer viewer(work.path());
    // Reads the collection straight from the build folder, not from an installed copy.
    viewer.showContents(kBuiltHelp);
    HelpWindow *w = viewer.window();
    QVERIFY(w->isInstalled());
    QVERIFY(contentsReady(w));
    const Project project = readProject();

    // Every entry of the table of contents leads to its page, and together
    // they reach every page.
    QHelpContentModel *contents = w->engine()->contentModel();
    QList<QHelpContentItem *> items;
    // The walk starts at the first top-level item; its subtree must reach every listed ref and
    // page.
    collect(contents->contentItemAt(contents->index(0, 0)), items);
    QSet<QString> refs;
    QSet<QString> pages;
    for (QHelpContentItem *item : items) {
        QVERIFY(!item->title().isEmpty());
        checkResolves(*w->engine(), item->url(), item->title());
        // Rebuilds the ref in the project's form, file plus "#anchor" if any:
        // ".../doc/import.html#tabs" gives "import.html#tabs", matching project.tocRefs.
        const QString ref = fileOf(item->url()) + (item->url().hasFragment() ? QLatin1Char('#') + item->url().fragment() : QString());
        refs << ref;
        pages << fileOf(item->url());
    }
    QCOMPARE(refs, project.tocRefs);
    // Equal page sets show that every .html file in the project is reachable from the contents,
    // and nothing else is.
    QCOMPARE(pages, project.pages);

    // Every keyword of the index leads to a page.
    QHelpIndexModel *index = w->engine()->indexModel();
    // The index model is also filled asynchronously, so it is waited on like the contents.
    QVERIFY(QTest::qWaitFor([index] { return !index->isCreatingIndex() && index->rowCount() > 0; }, 10000));
    QSet<QString> keywords;
    for (int row = 0; row < index->rowCount(); ++row) {
        const QString keyword = index->data(index->index(row, 0), Qt::DisplayRole).toString();
        keywords << keyword;
        const QList<QHelpLink> links = w->engine()->documentsForKeyword(keyword);
        // A keyword with no documents fails here, naming the keyword.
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
            // Only relative links are accepted, so every link stays inside the qthelp namespace;
            // any absolute link fails with the page and href named.
            QVERIFY2(href.isRelative(), qPrintable(page + QStringLiteral(": ") + href.toString()));
            const QUrl target = pageUrl.resolved(href);
            const QString what = page + QStringLiteral(" links to ") + href.toString();
            // Style sheets carry no <h1>, so they only need to be present and non-empty.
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
    // Leading spaces are part of the expected front text as stored after import. Column "example"
    // picks the block: 0 holds the extended example, 1 the standard one.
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
    // Each document must have exactly two example blocks, so indices 0 and 1 cover all of them.
    QCOMPARE(examples.size(), 2);

    // The example, saved as a file and imported as the page tells: every
    // card of it, and no message.
    UiEnvironment env;
    QVERIFY(startQuillo(env));
    // The deck opened at start is unloaded before the import.
    QVERIFY(deckWindow().Unload());
    const QString path = env.path(QStringLiteral("example.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(examples.at(example).toUtf8());
    file.close();
    // The file dialog that the import menu opens is scripted to return this path.
    env.prompts.answerFile(path);
    choose(&mainWindow(), "mnuImportFile");
    QStringList messages;
    for (const ScriptedPrompts::Call &call : env.prompts.messages())
        messages << call.text;
    // Any message shown during the import fails the row, listing its text.
    QCOMPARE(messages, QStringList());
    QCOMPARE(DeckType, kind);
    QStringList stored;
    // Cards are numbered from 1 to CardCount inclusive.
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
    // `asked` marks a search in flight and `answered` marks that searchingFinished has arrived.
    // After an answer with zero hits `asked` is reset, so the next poll starts a fresh search.
    bool asked = false;
    bool answered = false;
    // The slot records the hit count of the most recent search; it captures the locals by
    // reference.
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
    // Reads hits from 0 up to `found`, the count from the last answered search.
    for (const QHelpSearchResult &result : search->searchResults(0, found))
        files << fileOf(result.url());
    QVERIFY2(files.contains(QStringLiteral("import.html")), qPrintable(files.join(QLatin1Char(' '))));
}

void TestHelp::notInstalled_data()
{
    QTest::addColumn<QString>("files"); // what the program folder holds
    QTest::addColumn<QString>("text");
    const QString missing = QStringLiteral("The Quillo help is not installed.");
    // Empty means the program folder holds nothing. "collection" copies only the .qhc without its
    // .qch, and "damaged" fills both files with 4096 bytes of junk.
    QTest::newRow("no help files") << QString() << missing;
    QTest::newRow("the collection without its pages") << QStringLiteral("collection") << missing;
    const QString unreadable = QStringLiteral("The Quillo help cannot be opened.");
    QTest::newRow("both files, damaged") << QStringLiteral("damaged") << unreadable;
}

void TestHelp::notInstalled()
{
    QFETCH(QString, files);
    QFETCH(QString, text);
    QTemporaryDir programFolder;
    QTemporaryDir work;
    const QString helpFile = programFolder.filePath(QStringLiteral("QuilloHelp.qhc"));
    if (files == QLatin1String("collection"))
        QVERIFY(QFile::copy(kBuiltHelp, helpFile));
    if (files == QLatin1String("damaged")) {
        for (const QString &name : kInstalledFiles) {
            QFile junk(programFolder.filePath(name));
            QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write(QByteArray(4096, 'j')) == 4096);
        }
    }
    QtHelpViewer viewer(work.path());

    viewer.showContents(helpFile);

    HelpWindow *w = viewer.window();
    QVERIFY(w->isVisible());
    QVERIFY(!w->isInstalled());
    // A help that can't be used still shows a visible window, but with no navigation tabs, and the
    // browser holds only the row's message.
    QCOMPARE(w->navigation->count(), 0);
    QCOMPARE(w->browser->toPlainText(), text);
    // The viewer must neither create nor delete the help file: it exists only in rows that put one
    // there.
    QCOMPARE(QFileInfo::exists(helpFile), !files.isEmpty());
}

void TestHelp::cacheThatTakesNoCopy_data()
{
    QTest::addColumn<QString>("cache");
    QTest::newRow("a file in place of the folder") << QStringLiteral("file in place");
    QTest::newRow("a read-only folder") << QStringLiteral("read-only");
    QTest::newRow("a full disk") << QStringLiteral("full disk");
}

void TestHelp::cacheThatTakesNoCopy()
{
    QFETCH(QString, cache);
    QTemporaryDir programFolder;
    QTemporaryDir home;
    const QString helpFile = installHelp(programFolder);
    const QString work = home.filePath(QStringLiteral("cache/help"));
    // Sets up the cache path so that, for each row's reason, no copy can be made there; ok()
    // confirms that setup worked.
    FolderTakingNoFile blocked(work, cache);
    QVERIFY(blocked.ok());
    QtHelpViewer viewer(work);

    viewer.showContents(helpFile);

    // The installed help, read where it is: its contents and index, no
    // search (which needs an index of its own).
    HelpWindow *w = viewer.window();
    QVERIFY(w->isInstalled());
    // Without a copy the help is read in place, read-only, with two tabs: Search is left out.
    QVERIFY(w->isReadOnly());
    QCOMPARE(w->navigation->count(), 2);
    QCOMPARE(w->navigation->tabText(0), QStringLiteral("Contents"));
    QCOMPARE(w->navigation->tabText(1), QStringLiteral("Index"));
    QVERIFY(contentsReady(w));
    QTRY_COMPARE(w->browser->source(), QUrl(QStringLiteral("qthelp://quillo.help.1.0/doc/index.html")));
    QCOMPARE(w->browser->documentTitle(), QStringLiteral("Quillo Help"));
    // An index lookup must still work on the help read in place.
    QVERIFY(!w->engine()->documentsForKeyword(QStringLiteral("background")).isEmpty());
    // Nothing was written, neither beside the program nor in the cache.
    blocked.release();
    QCOMPARE(entries(programFolder.path()), kInstalledFiles);
    // In the "file in place" row the cache path is not a folder, so its listing is checked only
    // when it is one.
    if (QFileInfo(work).isDir())
        QCOMPARE(entries(work), QStringList());
}

void TestHelp::copyFollowsTheInstalledHelp_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("an older help put back") << QStringLiteral("older");
    QTest::newRow("the copy damaged") << QStringLiteral("damaged");
}

void TestHelp::copyFollowsTheInstalledHelp()
{
    QFETCH(QString, change);
    QTemporaryDir programFolder;
    QTemporaryDir work;
    const QString helpFile = installHelp(programFolder);
    {
        QtHelpViewer first(work.path());
        first.showContents(helpFile);
        QVERIFY(first.window()->isInstalled());
        QVERIFY(!first.window()->isReadOnly());
    }
    // The first viewer must have made its writable copy in the work folder under the installed
    // file's name.
    const QString copy = work.filePath(QStringLiteral("QuilloHelp.qhc"));
    QVERIFY(QFileInfo::exists(copy));

    if (change == QLatin1String("older")) {
        // Another help installed, dated before the copy was made.
        {
            // Marks the installed collection with a custom "edition" value; the engine is closed
            // by its scope before the file time is changed.
            QHelpEngineCore other(helpFile);
            QVERIFY(other.setupData());
            QVERIFY(other.setCustomValue(QStringLiteral("edition"), QStringLiteral("older")));
        }
        QFile installed(helpFile);
        QVERIFY(installed.open(QIODevice::ReadWrite));
        // ReadWrite is needed for setFileTime. Backdating the installed file makes it older than
        // the copy, and the copy must still be remade.
        QVERIFY(installed.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    } else {
        QFile junk(copy);
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write(QByteArray(4096, 'j')) == 4096);
        const QRegularExpression refused(QStringLiteral("^The help collection .* cannot be read"));
        // ignoreMessage both hides this warning and requires it: the test fails if the junk copy
        // is not reported.
        QTest::ignoreMessage(QtWarningMsg, refused);
    }

    QtHelpViewer again(work.path());
    again.showContents(helpFile);

    // The copy was made anew from the installed help and works.
    HelpWindow *w = again.window();
    QVERIFY(w->isInstalled());
    QVERIFY(!w->isReadOnly());
    // The fresh viewer must use the copy in the work folder, not the installed file.
    QCOMPARE(w->engine()->collectionFile(), copy);
    // The "edition" value reaches the copy only in the "older" row; the damaged row recopies the
    // unchanged installed help, where the value is empty.
    QCOMPARE(w->engine()->customValue(QStringLiteral("edition")).toString(),
             change == QLatin1String("older") ? QStringLiteral("older") : QString());
    QVERIFY(contentsReady(w));
    QCOMPARE(w->navigation->count(), 3);
}

void TestHelp::indexAndSearchTakeTheCursor_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("entry"); // the object name of what holds the field
    QTest::newRow("Index") << 1 << QStringLiteral("helpIndexPage");
    QTest::newRow("Search") << 2 << QStringLiteral("helpSearchQuery");
}

void TestHelp::indexAndSearchTakeTheCursor()
{
    QFETCH(int, tab);
    QFETCH(QString, entry);
    QTemporaryDir work;
    QtHelpViewer viewer(work.path());
    viewer.showContents(kBuiltHelp);
    HelpWindow *w = viewer.window();
    // The window must be active, or the focus check below can't succeed.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTabBar *tabs = w->navigation->tabBar();
    // Clicks the tab's centre instead of calling setCurrentIndex, so the same signals run as for a
    // user's click.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
    QCOMPARE(w->navigation->currentIndex(), tab);

    // The focused widget must be a line edit inside the row's named object.
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(field);
    QVERIFY(w->findChild<QWidget *>(entry)->isAncestorOf(field));
    // Typing goes into it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("deck"));
    QCOMPARE(field->text(), QStringLiteral("deck"));
}

// QTEST_MAIN supplies main and a QApplication; the .moc include is needed because the Q_OBJECT
// class is defined in this file.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
