#include "helpwindow.h"

#include "helpviewer.h"

#include <QAction>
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
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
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
        browser->setPlainText(HelpNotInstalledText());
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
    delete m_engine;
}

bool HelpWindow::openCollection(const QString &workFolder)
{
    const QFileInfo collection(m_helpFile);
    const QString pages = collection.absolutePath() + QLatin1Char('/') + collection.completeBaseName() + QStringLiteral(".qch");
    if (!collection.isFile() || !QFileInfo(pages).isFile())
        return false;
    const QString ns = QHelpEngineCore::namespaceName(pages);
    if (ns.isEmpty())
        return false;

    // The shipped collection is copied again whenever it is newer than the
    // copy (the program was rebuilt or reinstalled).
    if (!QDir().mkpath(workFolder))
        return false;
    const QString copy = workFolder + QLatin1Char('/') + collection.fileName();
    const QFileInfo copyInfo(copy);
    if (!copyInfo.exists() || copyInfo.lastModified() < collection.lastModified()) {
        QFile::remove(copy);
        if (!QFile::copy(m_helpFile, copy))
            return false;
        QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
    }

    auto *engine = new QHelpEngine(copy, this);
    engine->setReadOnly(false);
    engine->setUsesFilterEngine(true);
    // Created before the data is set up, so that the search index is built.
    engine->searchEngine();
    bool ok = engine->setupData();
    // The copy names the pages by a path that only held beside the original.
    if (ok && QFileInfo(engine->documentationFileName(ns)) != QFileInfo(pages)) {
        engine->unregisterDocumentation(ns);
        ok = engine->registerDocumentation(pages);
    }
    if (!ok) {
        qWarning("The help collection %s cannot be read: %s", qPrintable(m_helpFile), qPrintable(engine->error()));
        delete engine;
        return false;
    }
    m_engine = engine;
    browser->setEngine(m_engine);
    return true;
}

void HelpWindow::buildNavigation()
{
    QHelpContentWidget *contents = m_engine->contentWidget();
    contents->setObjectName(QStringLiteral("helpContents"));
    navigation->addTab(contents, QStringLiteral("Contents"));
    connect(contents, &QHelpContentWidget::linkActivated, browser, [this](const QUrl &url) { browser->setSource(url); });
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
    connect(indexFilter, &QLineEdit::textChanged, index, [index](const QString &text) { index->filterIndices(text); });
    connect(indexFilter, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
    connect(index, &QHelpIndexWidget::documentActivated, browser,
            [this](const QHelpLink &document) { browser->setSource(document.url); });
    connect(index, &QHelpIndexWidget::documentsActivated, browser, [this](const QList<QHelpLink> &documents) {
        if (!documents.isEmpty())
            browser->setSource(documents.constFirst().url);
    });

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
    connect(query, &QHelpSearchQueryWidget::search, search, [search, query] { search->search(query->searchInput()); });
    connect(results, &QHelpSearchResultWidget::requestShowLink, browser, [this](const QUrl &url) { browser->setSource(url); });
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
    if (model->isCreatingContents() || model->rowCount() == 0)
        return;
    if (QHelpContentItem *first = model->contentItemAt(model->index(0, 0)))
        browser->setSource(first->url());
}

} // namespace quillo
