#pragma once

#include "picturelist.h"
#include "singleform.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace quillo {

class MdiChildForm;

// The main window: a multiple-document frame holding the deck window and
// the other child windows, with its File and Help menus, the tiled
// background, and the picture lists other windows use. There is one main
// window, created (and loaded) on first use.
class MDIForm1 : public QMainWindow, public SingleForm<MDIForm1> {
    Q_OBJECT
    friend class SingleForm<MDIForm1>;

public:
    ~MDIForm1() override;

    QMdiArea *mdiArea() const { return m_mdiArea; }
    PictureList &BKG() { return m_BKG; }
    PictureList &imgWallPaper() { return m_imgWallPaper; }

    // The pixel positions at which tiles of the given size are drawn to
    // cover a screen of the given size.
    static QList<QPoint> TilePositions(QSize tile, QSize screen);
    // Fills the frame's background with the tile repeated over a picture
    // the size of the screen, shown from the client area's top-left corner.
    void TileMDIBkgd(const QPixmap &bkgdfile);
    // The background picture now shown; null when there is none.
    QPixmap backgroundPicture() const { return m_background; }

    // Shows the program's help on its table of contents.
    void ShowHelpTopic();

    // New Standard, New Extended, Open Existing Deck and Import Text File
    // put another deck in the deck window's place. They are offered only
    // while no card builder and no deck information window is open: such a
    // window would go on writing into the deck that took the old one's
    // place. Follows every child window that opens or closes.
    void EnableDeckCommands();

    // Menu items.
    QMenu *mnuFile = nullptr;
    QMenu *mnuNew = nullptr;
    QAction *mnuStdQuillo = nullptr;
    QAction *mnuExtQuillo = nullptr;
    QAction *mnuOPenExisting = nullptr;
    QAction *mnuSetup = nullptr;
    QAction *mnuImportFile = nullptr;
    QAction *mnu1 = nullptr;
    QAction *mnuExit = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpTopics = nullptr;
    QAction *mnuAbout = nullptr;
    QAction *mnuSC = nullptr;

public slots:
    void mnuStdQuillo_Click();
    void mnuExtQuillo_Click();
    void mnuOPenExisting_Click();
    void mnuImportFile_Click();
    void mnuSetup_Click();
    void mnuExit_Click();
    void mnuHelpTopics_Click();
    void mnuAbout_Click();
    void mnuSC_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    // A click on the frame's background closes the About box; a child
    // window that opens or closes decides which deck commands are offered.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MDIForm1();
    void Form_Load();
    void buildMenus();
    void subWindowActivated(QMdiSubWindow *window);
    void showMenusOf(MdiChildForm *child);
    // Before New puts a deck of the kind on the deck window: true when it
    // may go on. A deck holding cards of the other kind is emptied first,
    // after the save question; false when a save chosen there failed.
    bool startsDeckOfKind(qint32 kind);

    QMdiArea *m_mdiArea = nullptr;
    PictureList m_BKG;
    PictureList m_imgWallPaper;
    QPixmap m_background;
    QPointer<QMdiSubWindow> m_activeChild;
};

} // namespace quillo
