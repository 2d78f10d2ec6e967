#include "mdiform1.h"

#include "deckfile.h"
#include "deckstore.h"
#include "frmessay.h"
#include "frminfo.h"
#include "frmmain.h"
#include "frmquestion.h"
#include "importshared.h"
#include "mdichildform.h"
#include "programstate.h"
#include "prompts.h"
#include "qtprompts.h"
#include "windowroutines.h"

#include <pindra/pindra.h>

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

// The pictures are compiled into this static library; they must be
// registered before the first window asks for one.
static void initArtwork()
{
    Q_INIT_RESOURCE(artwork);
}

namespace quillo {

namespace {

// Keys in list order, with the format each picture is stored in.
const QList<PictureList::Entry> kBackgrounds = {
    {QStringLiteral("DEFAULT"), "jpeg"}, {QStringLiteral("DIGITAL"), "jpeg"},  {QStringLiteral("DESERT"), "gif"},
    {QStringLiteral("STUCCO"), "gif"},   {QStringLiteral("BARS"), "gif"},      {QStringLiteral("BLUESPH"), "gif"},
    {QStringLiteral("CCURTIAN"), "gif"}, {QStringLiteral("CH_LINK"), "gif"},   {QStringLiteral("GRANITE"), "gif"},
    {QStringLiteral("NEONGRID"), "gif"}, {QStringLiteral("NETWORK"), "gif"},   {QStringLiteral("OHIOSTAR"), "gif"},
    {QStringLiteral("OLDBLUE"), "gif"},  {QStringLiteral("P_GRID"), "gif"},    {QStringLiteral("REDBRICK"), "gif"},
    {QStringLiteral("S_NOISE"), "gif"},  {QStringLiteral("STRIPES"), "gif"},   {QStringLiteral("THREADS"), "gif"},
    {QStringLiteral("WD_FLOOR"), "gif"}, {QStringLiteral("SOFTGRID"), "gif"},
};

const QList<PictureList::Entry> kWallPapers = {
    {QStringLiteral("White Flat"), "bmp"}, {QStringLiteral("White 3D"), "bmp"}, {QStringLiteral("Yellow Flat"), "bmp"},
    {QStringLiteral("Yellow 3D"), "bmp"},  {QStringLiteral("Flip"), "bmp"},     {QStringLiteral("NonFlip"), "bmp"},
    {QStringLiteral("FlipDisabled"), "bmp"},
};

} // namespace

MDIForm1::MDIForm1()
    : m_BKG(QStringLiteral(":/artwork/bkg"), kBackgrounds)
    , m_imgWallPaper(QStringLiteral(":/artwork/wallpaper"), kWallPapers)
{
    // The lists above only name their pictures; the first one read is the
    // window icon below.
    initArtwork();
    setObjectName(QStringLiteral("MDIForm1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("QUILLO 1.0"));
    setWindowIcon(ArtworkPicture(QStringLiteral(":/artwork/icons/MDIForm1"), "ico"));
    SetDialogOwner(this);
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MDIClient"));
    // A child window that does not fit in the workspace can be scrolled to.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &MDIForm1::subWindowActivated);
    m_mdiArea->viewport()->installEventFilter(this);
    buildMenus();
    resize(800, 600);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

MDIForm1::~MDIForm1()
{
    // The area reports activations while its children are torn down.
    disconnect(m_mdiArea, nullptr, this, nullptr);
}

void MDIForm1::buildMenus()
{
    auto menu = [this](QMenu *parentMenu, const char *name, const QString &caption) {
        auto *m = parentMenu ? parentMenu->addMenu(caption) : new QMenu(caption, this);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    auto item = [this](QMenu *m, const char *name, const QString &caption, void (MDIForm1::*slot)() = nullptr) {
        QAction *a = caption == QLatin1String("-") ? m->addSeparator() : m->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuFile = menu(nullptr, "mnuFile", QStringLiteral("&File"));
    mnuNew = menu(mnuFile, "mnuNew", QStringLiteral("&New"));
    mnuStdQuillo = item(mnuNew, "mnuStdQuillo", QStringLiteral("&Standard Quillo"), &MDIForm1::mnuStdQuillo_Click);
    mnuExtQuillo = item(mnuNew, "mnuExtQuillo", QStringLiteral("E&xtended Quillo"), &MDIForm1::mnuExtQuillo_Click);
    mnuOPenExisting = item(mnuFile, "mnuOPenExisting", QStringLiteral("&Open Existing Deck"), &MDIForm1::mnuOPenExisting_Click);
    mnuSetup = item(mnuFile, "mnuSetup", QStringLiteral("Set &Up"), &MDIForm1::mnuSetup_Click);
    mnuImportFile = item(mnuFile, "mnuImportFile", QStringLiteral("Import Text File"), &MDIForm1::mnuImportFile_Click);
    mnu1 = item(mnuFile, "mnu1", QStringLiteral("-"));
    mnuExit = item(mnuFile, "mnuExit", QStringLiteral("&Exit"), &MDIForm1::mnuExit_Click);
    mnuHelp = menu(nullptr, "mnuHelp", QStringLiteral("&Help"));
    mnuHelpTopics = item(mnuHelp, "mnuHelpTopics", QStringLiteral("&Quillo Help Topics"), &MDIForm1::mnuHelpTopics_Click);
    mnuAbout = item(mnuHelp, "mnuAbout", QStringLiteral("&About"), &MDIForm1::mnuAbout_Click);
    mnuSC = item(mnuHelp, "mnuSC", QStringLiteral("Separating the cards"), &MDIForm1::mnuSC_Click);
    showMenusOf(nullptr);
}

void MDIForm1::showMenusOf(MdiChildForm *child)
{
    // The active child's own menus stand in place of the frame's.
    const QList<QMenu *> childMenus = child ? child->menus() : QList<QMenu *>();
    const QList<QMenu *> shown = childMenus.isEmpty() ? QList<QMenu *>{mnuFile, mnuHelp} : childMenus;
    menuBar()->clear();
    for (QMenu *m : shown)
        menuBar()->addMenu(m);
}

void MDIForm1::subWindowActivated(QMdiSubWindow *window)
{
    // The area reports no active child while the whole program is inactive
    // (a dialog in front, another program); that is not a change of child.
    if (!window) {
        bool anyShown = false;
        for (QMdiSubWindow *w : m_mdiArea->subWindowList())
            anyShown = anyShown || w->isVisible();
        if (anyShown && m_activeChild && m_activeChild->isVisible())
            return;
    }
    if (window == m_activeChild)
        return;
    m_activeChild = window;
    auto *child = window ? qobject_cast<MdiChildForm *>(window->widget()) : nullptr;
    showMenusOf(child);
    if (child)
        child->Form_Activate();
}

void MDIForm1::Form_Load()
{
    if (!BackDrop.isEmpty() && BackDrop != QLatin1String("<NONE>") && m_BKG.contains(BackDrop))
        TileMDIBkgd(m_BKG.picture(BackDrop));
}

QList<QPoint> MDIForm1::TilePositions(QSize tile, QSize screen)
{
    QList<QPoint> positions;
    if (tile.width() <= 0 || tile.height() <= 0)
        return positions;
    for (int y = 0; y <= screen.height(); y += tile.height()) {
        for (int x = 0; x <= screen.width(); x += tile.width())
            positions.append(QPoint(x, y));
    }
    return positions;
}

void MDIForm1::TileMDIBkgd(const QPixmap &bkgdfile)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    // Drawn once into a picture the size of the screen, so that the frame
    // repaints from it at any size without tiling again.
    QPixmap canvas(size);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    for (const QPoint &p : TilePositions(bkgdfile.size(), size))
        painter.drawPixmap(p, bkgdfile);
    painter.end();
    m_background = canvas;
    m_mdiArea->setBackground(QBrush(m_background));
}

bool MDIForm1::startsDeckOfKind(qint32 kind)
{
    // A deck of the other kind is put aside, as Clear does, after its
    // changes have been offered to be saved: cards of one kind never show
    // in the other's layout, nor are saved with cards of the other kind.
    if (!DeckHoldsCardsOfOtherKind(kind))
        return true;
    if (!frmMain::ChkSave())
        return false;
    frmMain &deckWindow = frmMain::instance();
    deckWindow.startInStudy();
    deckWindow.clearDeck();
    return true;
}

void MDIForm1::mnuStdQuillo_Click()
{
    if (!startsDeckOfKind(StandardDeck))
        return;
    ShowStandardDeckWindow();
    frmMain::instance().Command3[1]->setText(QStringLiteral("&Show Back"));
    SetGoToCardMenu();
}

void MDIForm1::mnuExtQuillo_Click()
{
    if (!startsDeckOfKind(ExtendedDeck))
        return;
    ShowExtendedDeckWindow();
    frmMain::instance().Command3[1]->setText(QStringLiteral("&Hide Answer"));
    SetGoToCardMenu();
}

void MDIForm1::EnableDeckCommands()
{
    const bool deckEditorOpen = frmEssay::isLoaded() || frmQuestion::isLoaded() || frmInfo::isLoaded();
    for (QAction *command : {mnuStdQuillo, mnuExtQuillo, mnuOPenExisting, mnuImportFile})
        command->setEnabled(!deckEditorOpen);
}

void MDIForm1::mnuOPenExisting_Click()
{
    // The deck in the deck window stays until another has been read.
    const QString path = GetFileName(0, QStringLiteral("Serivan|*.qvr"));
    if (path.isEmpty() || path == QLatin1String("*.qvr"))
        return;
    const QString shownFile = DeckFile;
    if (!IsDeckFileName(path)) {
        DeckFile = shownFile;
        return;
    }
    if (!frmMain::ChkSave() || !LoadDeckInPlace(path))
        return;
    // A file without cards is shown as an empty deck of the window's kind,
    // in Study, as any deck put on the window.
    if (!ShowDeckOfCardOneType())
        ShowDeckOfKind(DeckType);
    frmMain &deckWindow = frmMain::instance();
    CurrentCardNo = 1;
    deckWindow.Tavlet1->setMaxCards(QString::number(CardCount));
    SetMoveButtons(&deckWindow);
    deckWindow.setCaption(DeckCaption(DeckFile, QStringLiteral("[STUDY]")));
    DeckChanged = false;
    DeckEdited = false;
    deckWindow.ConfigSaveMenu();
}

void MDIForm1::mnuImportFile_Click()
{
    const QString path = GetFileName(0, QStringLiteral("Text File|*.txt"));
    if (!path.isEmpty())
        ImportTextFile(path);
}

void MDIForm1::mnuExit_Click()
{
    close();
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    // Every child closes first. The deck window's closing rules decide
    // before any other child closes: when they keep it open, the frame
    // stays open and so does a card builder with its card.
    if (frmMain::isLoaded()) {
        frmMain &deckWindow = frmMain::instance();
        if (m_mdiArea->subWindowList().contains(deckWindow.subWindow()) && !deckWindow.Unload()) {
            event->ignore();
            return;
        }
    }
    m_mdiArea->closeAllSubWindows();
    if (!m_mdiArea->subWindowList().isEmpty() || !frmMain::ChkSave()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace quillo
