// The program's help viewer, which opens the help window's library only
// when help is first shown. This test does not link that library.

#include "helpviewer.h"
#include "lazyhelpviewer.h"
#include "programfolder.h"

#include <QApplication>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace quillo;

namespace {

const QString kBinDir = QStringLiteral(QUILLO_BIN_DIR);

// Whether a library whose file name contains name is loaded.
bool loaded(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

QList<QWidget *> helpWindows()
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("HelpWindow"))
            found << w;
    }
    return found;
}

} // namespace

class TestLazyHelp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void notInstalled_data();
    void notInstalled();
    void opensTheLibraryOnFirstUse();

private:
    QTemporaryDir m_cache;
};

void TestLazyHelp::initTestCase()
{
    // The help window keeps its copy of the collection in the user's cache.
    QVERIFY(m_cache.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_cache.path()));
}

void TestLazyHelp::cleanup()
{
    SetProgramFolderForTests(QString());
}

void TestLazyHelp::notInstalled_data()
{
    QTest::addColumn<QByteArray>("library");
    QTest::addColumn<QString>("text");
    QTest::newRow("no library") << QByteArray() << QStringLiteral("The Quillo help is not installed.");
    // The help is installed, but its library cannot be loaded.
    QTest::newRow("not a library") << QByteArrayLiteral("\x7f" "ELF cut short")
                                   << QStringLiteral("The Quillo help cannot be opened.");
}

void TestLazyHelp::notInstalled()
{
    QFETCH(QByteArray, library);
    QFETCH(QString, text);
    // The help files are there, the library is missing or broken.
    QTemporaryDir programFolder;
    for (const QString &name : {QStringLiteral("QuilloHelp.qhc"), QStringLiteral("QuilloHelp.qch")})
        QVERIFY(QFile::copy(kBinDir + QLatin1Char('/') + name, programFolder.filePath(name)));
    if (!library.isEmpty()) {
        QFile file(programFolder.filePath(QStringLiteral("libquillo_help.so")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(library) == library.size());
    }
    SetProgramFolderForTests(programFolder.path());

    {
        LazyHelpViewer viewer;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The help window cannot be opened: ")));
        viewer.showContents(HelpFile());
        viewer.showContents(HelpFile());

        const QList<QWidget *> windows = helpWindows();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows[0]->isVisible());
        QCOMPARE(windows[0]->windowTitle(), QStringLiteral("Quillo Help"));
        auto *shown = qobject_cast<QTextBrowser *>(windows[0]);
        QVERIFY(shown);
        QCOMPARE(shown->toPlainText(), text);
        QVERIFY(!loaded("libQt6Help"));
    }
    QVERIFY(helpWindows().isEmpty());
}

void TestLazyHelp::opensTheLibraryOnFirstUse()
{
    SetProgramFolderForTests(kBinDir);
    {
        LazyHelpViewer viewer;
        QVERIFY(!loaded("libquillo_help"));
        QVERIFY(!loaded("libQt6Help"));
        QVERIFY(!loaded("libQt6Sql"));

        viewer.showContents(HelpFile());
        QVERIFY(loaded("libquillo_help"));
        QVERIFY(loaded("libQt6Help"));
        QList<QWidget *> windows = helpWindows();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows[0]->metaObject()->className(), "quillo::HelpWindow");
        QVERIFY(windows[0]->isVisible());
        auto *navigation = windows[0]->findChild<QTabWidget *>(QStringLiteral("helpNavigation"));
        QVERIFY(navigation);
        QCOMPARE(navigation->count(), 3);

        // Asked again after the user went to the index: the same window,
        // back on its contents.
        navigation->setCurrentIndex(1);
        viewer.showContents(HelpFile());
        QCOMPARE(helpWindows(), windows);
        QCOMPARE(navigation->currentIndex(), 0);
    }
    QVERIFY(helpWindows().isEmpty());
}

QTEST_MAIN(TestLazyHelp)
#include "tst_lazyhelp.moc"
