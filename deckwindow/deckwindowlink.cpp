/*
 * Connects the deck store to the deck window through a DeckWindowLink whose calls go to the single
 * frmMain, with its card control, menus and caption, to the move-button routine and to the deck
 * information window. InstallDeckWindowLink registers one static instance that lives for the whole
 * program.
 */
#include "deckwindowlink.h"

#include "deckstore.h"
#include "frminfo.h"
#include "frmmain.h"
#include "windowroutines.h"

#include <pindra/pindra.h>

#include <QAction>

namespace quillo {

namespace {

// A reference to the deck window while it does not exist creates it, as
// the store's routines expect of it.
class FrmMainLink final : public DeckWindowLink {
public:
    void setCardCurrentCard(const QString &text) override { frmMain::instance().Tavlet1->setCurrentCard(text); }
    void setCardMaxCards(const QString &text) override { frmMain::instance().Tavlet1->setMaxCards(text); }
    void setMoveButtons(QObject *window) override
    {
        // Objects that are not widgets are ignored, so their move buttons stay as they are.
        if (auto *w = qobject_cast<QWidget *>(window))
            SetMoveButtons(w);
    }
    void setPrintMenuEnabled(bool enabled) override { frmMain::instance().mnuPrint->setEnabled(enabled); }
    QString deckWindowCaption() override { return frmMain::instance().Caption(); }
    void setDeckWindowCaption(const QString &caption) override { frmMain::instance().setCaption(caption); }
    void showImportedDeck(qint32 kind) override { ShowImportedDeck(kind); }
    bool chkSave() override { return frmMain::ChkSave(); }
    bool deckInfoFields(DeckInfoFields *fields) override
    {
        // Fields are read only from an information window that is already loaded, so asking never
        // creates it; on false, *fields is left untouched.
        if (!frmInfo::isLoaded())
            return false;
        *fields = frmInfo::instance().Fields();
        return true;
    }
};

} // namespace

void InstallDeckWindowLink()
{
    // Calling this again registers the same object again, so repeated window construction adds no
    // second link.
    static FrmMainLink link;
    setDeckWindowLink(&link);
}

} // namespace quillo
