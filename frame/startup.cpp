/*
 * Runs the program's start. It takes a single-instance lock, reads the settings, registers the
 * deck file type on a first run and may show the start-up screen. It then shows the main window
 * and, unless a deck came from the command line, sets the deck window up as an empty Standard deck
 * centred in the client area. The lock object lives in a file-level pointer until
 * ReleaseInstanceLock or program end. LoadSettings must run before FirstLoad and ShowSplash are
 * read.
 */
#include "startup.h"

#include "cardsheets.h"
#include "deckstore.h"
#include "filetypes.h"
#include "frmmain.h"
#include "mdiform1.h"
#include "programfolder.h"
#include "programstate.h"
#include "prompts.h"
#include "settings.h"
#include "singleinstance.h"
#include "splash.h"
#include "twips.h"
#include "windowroutines.h"
#include "windowsfont.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>

#include <memory>

namespace quillo {

namespace {
// Keeps the SingleInstance alive after Main returns, so the lock it holds lasts.
std::unique_ptr<SingleInstance> s_instanceLock;
}

void ReleaseInstanceLock()
{
    // Resetting destroys the SingleInstance object that Main created.
    s_instanceLock.reset();
}

void LoadSettings()
{
    ShowSplash = GetSetting(QStringLiteral("ShowSplash"), QStringLiteral("1"));
    LargeCardColor = GetSetting(QStringLiteral("LargeCardColor"), QStringLiteral("0"));
    LargeCard3D = GetSetting(QStringLiteral("LargeCard3D"), QStringLiteral("1"));
    SmallCardColor = GetSetting(QStringLiteral("SmallCardColor"), QStringLiteral("0"));
    SmallCard3D = GetSetting(QStringLiteral("SmallCard3D"), QStringLiteral("1"));
    BackDrop = GetSetting(QStringLiteral("BackDrop"), QStringLiteral("DEFAULT"));
    // Stored as "True" or "False"; a number counts as true unless it is 0.
    const QString firstLoad = GetSetting(QStringLiteral("FirstLoad"), QStringLiteral("True")).trimmed();
    bool isNumber = false;
    // A numeric value counts as true unless it is zero: "0" gives false, "2" gives true. Otherwise
    // only "False", in any letter case and with blanks trimmed, gives false; "yes" gives true.
    const double number = firstLoad.toDouble(&isNumber);
    FirstLoad = isNumber ? number != 0 : firstLoad.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

void RegisterDeckFileType()
{
    FileTypeAssociation type;
    type.applicationName = QStringLiteral("Quillo");
    type.extension = QStringLiteral("qvr");
    type.mimeType = QStringLiteral("application/x-quillo-deck");
    type.description = QStringLiteral("Quillo File");
    type.iconFile = ProgramFolder() + QStringLiteral("/Pindra.ico");
    type.programFile = ProgramFolder() + QStringLiteral("/quillo");
    // Failures are not reported; registration is attempted once.
    RegisterFileType(type);
    // "False" is stored whatever the registration did, so the next LoadSettings reads FirstLoad
    // false and registration is not tried again.
    SaveSetting(QStringLiteral("FirstLoad"), QStringLiteral("False"));
}

bool Main(const QStringList &arguments, const QString &lockFolder)
{
    s_instanceLock = std::make_unique<SingleInstance>(lockFolder);
    // When another instance holds the lock, the object is dropped at once and Main returns false
    // after the message.
    if (!s_instanceLock->tryLock()) {
        s_instanceLock.reset();
        MsgBox(QStringLiteral("Quillo is already open. Please close the last deck before opening another."),
               vbOKOnly | vbCritical, QStringLiteral("Another Quillo Open"));
        return false;
    }

    // The arguments are joined with blanks, so a path split at its blanks is rebuilt: {"My",
    // "Deck.qvr"} becomes "My Deck.qvr". With no arguments, CommandLineFile keeps its value.
    const QString commandLine = arguments.join(QLatin1Char(' '));
    if (!commandLine.isEmpty())
        CommandLineFile = commandLine;

    LoadSettings();
    PrintAvailable = ExcelTemplateAvailable();
    if (FirstLoad)
        RegisterDeckFileType();
    // Val of the stored text: "1" shows the start-up screen, "0" does not.
    if (Val(ShowSplash) == 1)
        ShowSplashScreen();

    // Windows and controls are laid out for the platform's default font.
    QApplication::setFont(WindowsFont(QStringLiteral("MS Sans Serif"), 8));
    MDIForm1 &frame = MDIForm1::instance();
    frame.setWindowTitle(QStringLiteral("Quillo 1.0"));
    frame.show();

    frmMain &deckWindow = frmMain::instance();
    // The flag is used up here: it is cleared and the empty-deck setup below is skipped, leaving
    // the deck already shown.
    if (LoadedFromCommandLine) {
        LoadedFromCommandLine = false;
        return true;
    }

    // The empty Standard deck.
    deckWindow.setHeight(6000);
    // The size is set first because the centring below reads Width() and Height().
    deckWindow.setWidth(7230);
    const QSize client = frame.mdiArea()->viewport()->size();
    // Centring in twips. For a client area of 12000 twips, left = (12000 - 7230) / 2 = 2385. A
    // client area smaller than the window gives a negative offset.
    deckWindow.setLeft((PixelsToTwips(client.width()) - deckWindow.Width()) / 2);
    deckWindow.setTop((PixelsToTwips(client.height()) - deckWindow.Height()) / 2);
    deckWindow.Show();
    deckWindow.ConfigureStandardCard(StudyMode);
    deckWindow.Command3[1]->setText(QStringLiteral("&Show Back"));
    deckWindow.Command3[1]->setEnabled(false);
    // The empty window starts as a Standard deck not yet saved to disk, with Study as the only
    // checked mode.
    DeckType = StandardDeck;
    deckWindow.mnuMode->menuAction()->setEnabled(false);
    deckWindow.mnuGTP->setEnabled(false);
    deckWindow.ConfigModeMenu(true, true, true);
    deckWindow.ChkModeMenu(StudyMode);
    DeckOnDisk = false;
    Used[0] = 1;
    return true;
}

} // namespace quillo
