#pragma once

#include <QMainWindow>
#include <QTextBrowser>

class QHelpEngine;
class QLineEdit;
class QTabWidget;

namespace quillo {

// Shows pages of the help collection: qthelp:// addresses are read from
// the collection, any other address as QTextBrowser reads it.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget *parent = nullptr);
    void setEngine(QHelpEngine *engine) { m_engine = engine; }
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QHelpEngine *m_engine = nullptr;
};

// The help window: the table of contents, the keyword index and the search
// on the left, the page on the right. It works on a copy of the compiled
// collection in a folder of the user's own, so that the program folder may
// be read-only; the search index is kept beside that copy. When that folder
// cannot take the copy (read-only, full, a file in its place), the window
// reads the installed collection as it is, without the search, which would
// need an index beside it.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    HelpWindow(const QString &helpFile, const QString &workFolder, QWidget *parent = nullptr);
    ~HelpWindow() override;

    QString helpFile() const { return m_helpFile; }
    // False when the collection or its pages are missing or unreadable.
    bool isInstalled() const { return m_engine != nullptr; }
    // True when the window reads the installed collection, not a copy.
    bool isReadOnly() const { return m_readOnly; }
    QHelpEngine *engine() const { return m_engine; }
    // Brings the table of contents to the front.
    void showContentsTab();

    QTabWidget *navigation = nullptr; // "Contents", "Index", "Search"
    HelpBrowser *browser = nullptr;
    QLineEdit *indexFilter = nullptr;

private:
    // Opens the working copy in workFolder, made again when it does not
    // come from the installed files as they are now; else the installed
    // collection read-only. False when neither can be read.
    bool openCollection(const QString &workFolder);
    // Makes the copy, unless the one there comes from the installed files
    // as they are now (again: in any case); false when the folder cannot
    // take it.
    bool prepareCopy(const QString &workFolder, const QString &copy, bool again);
    QHelpEngine *openEngine(const QString &collectionFile, bool readOnly);
    void focusEntryOfTab(int index);
    void buildNavigation();
    void showFirstPage();

    QString m_helpFile;
    QHelpEngine *m_engine = nullptr;
    bool m_readOnly = false;
};

} // namespace quillo
