/*
 * Defines the display settings, start-up state and printing state declared in programstate.h, each
 * starting empty, false, zero or null. ResetProgramState returns all of them, and the deck store
 * and deck state, to those values.
 */
#include "programstate.h"

#include "deckstore.h"

namespace quillo {

QString ShowSplash;
QString LargeCardColor;
QString LargeCard3D;
QString SmallCardColor;
QString SmallCard3D;
QString BackDrop;
bool FirstLoad = false;

QString CommandLineFile;
bool LoadedFromCommandLine = false;
bool PrintAvailable = false;
qint16 CapitalCount = 0;

bool PrintCancelled = false;
std::shared_ptr<Workbook> TemplateBook;
std::shared_ptr<Worksheet> TemplateSheet;
qint16 PrintY = 0;

void ResetProgramState()
{
    // The deck store and deck state go first; the settings, start-up and printing values after it
    // do not depend on them.
    ResetDeckState();
    ShowSplash.clear();
    LargeCardColor.clear();
    LargeCard3D.clear();
    SmallCardColor.clear();
    SmallCard3D.clear();
    BackDrop.clear();
    FirstLoad = false;
    CommandLineFile.clear();
    LoadedFromCommandLine = false;
    PrintAvailable = false;
    CapitalCount = 0;
    PrintCancelled = false;
    TemplateBook.reset();
    TemplateSheet.reset();
    PrintY = 0;
}

} // namespace quillo
