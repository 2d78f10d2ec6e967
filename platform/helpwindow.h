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
// be read-only; the search index is kept beside that copy.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    HelpWindow(const QString &helpFile, const QString &workFolder, QWidget *parent = nullptr);
    ~HelpWindow() override;

    QString helpFile() const { return m_helpFile; }
    // False when the collection or its pages are missing or unreadable.
    bool isInstalled() const { return m_engine != nullptr; }
    QHelpEngine *engine() const { return m_engine; }
    // Brings the table of contents to the front.
    void showContentsTab();

    QTabWidget *navigation = nullptr; // "Contents", "Index", "Search"
    HelpBrowser *browser = nullptr;
    QLineEdit *indexFilter = nullptr;

private:
    bool openCollection(const QString &workFolder);
    void buildNavigation();
    void showFirstPage();

    QString m_helpFile;
    QHelpEngine *m_engine = nullptr;
};

} // namespace quillo
