/*
 * Builds the help window: a tab widget for navigation beside a browser that reads qthelp: URLs
 * through a QHelpEngine. The constructor calls openCollection, which prefers a writable copy in
 * the work folder and keeps it current by comparing a SHA-256 digest of the installed collection
 * and pages with the one stored beside the copy. If that fails, it falls back to a read-only
 * engine on the installed file. Only when an engine opens does buildNavigation add the Contents
 * and Index tabs, plus Search for a writable engine; otherwise the browser shows a not-installed
 * or not-opened text.
 */
#include "helpwindow.h"

#include "helpviewer.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResultWidget>
#include <QLineEdit>
#include <QSaveFile>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QToolBar>
#include <QVBoxLayout>

namespace quillo {

HelpBrowser::HelpBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("helpBrowser"));
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // Without an engine, or for other schemes, the base loader handles the URL; qthelp: pages are
    // read from the collection's compiled files.
    if (m_engine && name.scheme() == QLatin1String("qthelp"))
        return m_engine->fileData(name);
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const QString &helpFile, const QString &workFolder, QWidget *parent)
    : QMainWindow(parent)
    , m_helpFile(helpFile)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quillo Help"));
    // The help never keeps the program running once its main window is gone.
    setAttribute(Qt::WA_QuitOnClose, false);

    navigation = new QTabWidget;
    navigation->setObjectName(QStringLiteral("helpNavigation"));
    browser = new HelpBrowser;
    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(navigation);
    splitter->addWidget(browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 560});
    setCentralWidget(splitter);

    QToolBar *tools = addToolBar(QStringLiteral("Navigation"));
    tools->setMovable(false);
    QAction *back = tools->addAction(QStringLiteral("Back"), browser, &QTextBrowser::backward);
    QAction *forward = tools->addAction(QStringLiteral("Forward"), browser, &QTextBrowser::forward);
    // Contents switches to the first tab and shows the first page of the table of contents; it is
    // disabled below when no engine opened.
    QAction *home = tools->addAction(QStringLiteral("Contents"), this, [this] {
        showContentsTab();
        showFirstPage();
    });
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    if (openCollection(workFolder)) {
        buildNavigation();
    } else {
        home->setEnabled(false);
        // HelpFilesPresent tells the two failures apart: files that are there but unusable give
        // the not-opened text, and missing files give the not-installed one.
        browser->setPlainText(HelpFilesPresent(m_helpFile) ? HelpNotOpenedText() : HelpNotInstalledText());
    }

    resize(820, 600);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

HelpWindow::~HelpWindow()
{
    // The navigation widgets belong to the engine; they go before it does.
    delete navigation;
    navigation = nullptr;
    // The engine is deleted explicitly rather than left to the parent's teardown of its children,
    // so it goes after navigation and before the remaining children.
    delete m_engine;
}

namespace {

// What the working copy was made from: a digest of the installed collection
// and of its pages, kept beside the copy.
QByteArray installedDigest(const QString &helpFile)
{
    // The collection is hashed first, then the pages, as one stream; if either file cannot be
    // opened or read, the digest is empty, which prepareCopy treats as failure.
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString &name : {helpFile, HelpPagesFile(helpFile)}) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file))
            return QByteArray();
    }
    return digest.result().toHex();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

bool HelpWindow::openCollection(const QString &workFolder)
{
    if (!HelpFilesPresent(m_helpFile) || QHelpEngineCore::namespaceName(HelpPagesFile(m_helpFile)).isEmpty())
        return false;
    const QString copy = workFolder + QLatin1Char('/') + QFileInfo(m_helpFile).fileName();
    if (prepareCopy(workFolder, copy, false)) {
        m_engine = openEngine(copy, false);
        // A copy that cannot be set up (damaged) is made once more.
        if (!m_engine && prepareCopy(workFolder, copy, true))
            m_engine = openEngine(copy, false);
    }
    // Falls back to the installed collection, read-only; m_readOnly then leaves out the Search
    // tab, as no index can be written there.
    if (!m_engine) {
        m_engine = openEngine(m_helpFile, true);
        m_readOnly = m_engine != nullptr;
    }
    if (!m_engine)
        return false;
    browser->setEngine(m_engine);
    return true;
}

bool HelpWindow::prepareCopy(const QString &workFolder, const QString &copy, bool again)
{
    // The folder must take files: a folder the user may not write to, or a
    // file in its place, cannot.
    if (!QDir().mkpath(workFolder) || !QTemporaryFile(workFolder + QStringLiteral("/probe-XXXXXX")).open())
        return false;
    const QByteArray digest = installedDigest(m_helpFile);
    if (digest.isEmpty())
        return false;
    const QString source = copy + QStringLiteral(".source");
    // An existing copy is reused only on the first attempt and only if its stamp matches the
    // current digest; a retry always rebuilds it.
    if (!again && QFileInfo(copy).isFile() && readAll(source) == digest)
        return true;

    // Made again from the installed files whenever they differ from what
    // the copy was made from (rebuilt, reinstalled, or an older version
    // put back); the search index of the old copy goes with it.
    QFile::remove(source);
    QFile::remove(copy);
    // The dotted folder is named after the copy's base name, for example .QuilloHelp for
    // QuilloHelp.qhc, and is removed along with the copy.
    QDir(workFolder + QStringLiteral("/.") + QFileInfo(copy).completeBaseName()).removeRecursively();
    if (!QFile::copy(m_helpFile, copy))
        return false;
    // QFile::copy carries over the installed file's permissions, which may be read-only; the
    // engine writes to the copy, so owner write is added.
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
    // Unbuffered, so that a write that fails is seen before the commit.
    QSaveFile stamp(source);
    // The stamp is written last, so an interrupted rebuild leaves a copy with no matching stamp,
    // and the next open rebuilds it.
    if (!stamp.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || stamp.write(digest) != digest.size()
        || !stamp.commit()) {
        QFile::remove(copy);
        return false;
    }
    return true;
}

QHelpEngine *HelpWindow::openEngine(const QString &collectionFile, bool readOnly)
{
    // The pages path always comes from the installed collection, even when the copy is opened,
    // since the path registered in the copy may be stale.
    const QString pages = HelpPagesFile(m_helpFile);
    const QString ns = QHelpEngineCore::namespaceName(pages);
    auto *engine = new QHelpEngine(collectionFile, this);
    engine->setReadOnly(readOnly);
    engine->setUsesFilterEngine(true);
    // Created before the data is set up, so that the search index is built;
    // beside the installed collection no index is written.
    if (!readOnly)
        engine->searchEngine();
    bool ok = engine->setupData();
    // A copy names the pages by a path that only held beside the original.
    if (ok && QFileInfo(engine->documentationFileName(ns)) != QFileInfo(pages)) {
        // A read-only engine cannot re-register, so a mismatch is a failure there; a writable one
        // swaps the registration for the installed pages.
        ok = !readOnly;
        if (ok) {
            engine->unregisterDocumentation(ns);
            ok = engine->registerDocumentation(pages);
        }
    }
    if (!ok) {
        qWarning("The help collection %s cannot be read: %s", qPrintable(collectionFile), qPrintable(engine->error()));
        delete engine;
        return nullptr;
    }
    return engine;
}

void HelpWindow::buildNavigation()
{
    QHelpContentWidget *contents = m_engine->contentWidget();
    contents->setObjectName(QStringLiteral("helpContents"));
    navigation->addTab(contents, QStringLiteral("Contents"));
    connect(contents, &QHelpContentWidget::linkActivated, browser, [this](const QUrl &url) { browser->setSource(url); });
    // Once the table of contents has been built, it is expanded and its first page is shown,
    // unless a page is already open.
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, this, [this, contents] {
        contents->expandAll();
        if (browser->source().isEmpty())
            showFirstPage();
    });

    auto *indexPage = new QWidget;
    indexPage->setObjectName(QStringLiteral("helpIndexPage"));
    auto *indexLayout = new QVBoxLayout(indexPage);
    indexFilter = new QLineEdit;
    indexFilter->setObjectName(QStringLiteral("helpIndexFilter"));
    indexFilter->setPlaceholderText(QStringLiteral("Type a keyword"));
    QHelpIndexWidget *index = m_engine->indexWidget();
    index->setObjectName(QStringLiteral("helpIndex"));
    indexLayout->addWidget(indexFilter);
    indexLayout->addWidget(index);
    navigation->addTab(indexPage, QStringLiteral("Index"));
    // Typing narrows the keyword list; Return opens the current keyword, and a keyword with
    // several documents opens the first of them.
    connect(indexFilter, &QLineEdit::textChanged, index, [index](const QString &text) { index->filterIndices(text); });
    connect(indexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, browser,
            [this](const QHelpLink &document) { browser->setSource(document.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, browser, [this](const QList<QHelpLink> &documents) {
        if (!documents.isEmpty())
            browser->setSource(documents.constFirst().url);
    });

    // Search needs an index written beside the collection, so only a writable copy gets the Search
    // tab.
    if (!m_readOnly) {
        auto *searchPage = new QWidget;
        searchPage->setObjectName(QStringLiteral("helpSearchPage"));
        auto *searchLayout = new QVBoxLayout(searchPage);
        QHelpSearchEngine *search = m_engine->searchEngine();
        QHelpSearchQueryWidget *query = search->queryWidget();
        QHelpSearchResultWidget *results = search->resultWidget();
        query->setObjectName(QStringLiteral("helpSearchQuery"));
        results->setObjectName(QStringLiteral("helpSearchResults"));
        searchLayout->addWidget(query);
        searchLayout->addWidget(results, 1);
        navigation->addTab(searchPage, QStringLiteral("Search"));
        // The query widget only signals that a search was asked for; the engine runs it with the
        // widget's input.
        connect(query, &QHelpSearchQueryWidget::search, search,
                [search, query] { search->search(query->searchInput()); });
        connect(results, &QHelpSearchResultWidget::requestShowLink, browser,
                [this](const QUrl &url) { browser->setSource(url); });
    }
    connect(navigation, &QTabWidget::currentChanged, this, &HelpWindow::focusEntryOfTab);
}

void HelpWindow::focusEntryOfTab(int index)
{
    // The Index and Search tabs are for typing: the cursor goes into their
    // entry field.
    QWidget *page = navigation->widget(index);
    // The Index page is recognised as the filter's parent, and the Search page by the query widget
    // it holds, whose inner line edit gets focus; the Contents tab gets no focus change.
    if (page == indexFilter->parentWidget()) {
        indexFilter->setFocus(Qt::OtherFocusReason);
    } else if (auto *query = page ? page->findChild<QHelpSearchQueryWidget *>() : nullptr) {
        if (auto *entry = query->findChild<QLineEdit *>())
            entry->setFocus(Qt::OtherFocusReason);
    }
}

void HelpWindow::showContentsTab()
{
    navigation->setCurrentIndex(0);
}

void HelpWindow::showFirstPage()
{
    if (!m_engine)
        return;
    QHelpContentModel *model = m_engine->contentModel();
    // Nothing is shown while the contents are still being built or when they are empty; the
    // contentsCreated handler calls again once they are ready.
    if (model->isCreatingContents() || model->rowCount() == 0)
        return;
    if (QHelpContentItem *first = model->contentItemAt(model->index(0, 0)))
        browser->setSource(first->url());
}

} // namespace quillo
