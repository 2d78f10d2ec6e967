#pragma once

#include "spreadsheet.h"

#include <QString>

#include <memory>

namespace quillo {

// Display settings, held as text as they are stored (keys of the same
// names in the settings store).
extern QString ShowSplash;
extern QString LargeCardColor;
extern QString LargeCard3D;
extern QString SmallCardColor;
extern QString SmallCard3D;
extern QString BackDrop;
extern bool FirstLoad;

// Start-up state.
extern QString CommandLineFile;      // the deck file named on the command line
extern bool LoadedFromCommandLine;   // the deck window opened it
extern bool PrintAvailable;          // card sheets can be printed

// Capital letters typed into the question card builder's answer lines
// since the program started; never reset while it runs.
extern qint16 CapitalCount;

// Printing.
extern bool PrintCancelled;          // the print run was cancelled or failed
extern std::shared_ptr<Workbook> TemplateBook;   // the template during a card-sheet run
extern std::shared_ptr<Worksheet> TemplateSheet; // its active sheet
extern qint16 PrintY;                // the listing's position after its last wrapped line

// Every program-wide variable back to its start value: the deck store and
// deck state, the settings and the start-up state. For tests.
void ResetProgramState();

} // namespace quillo
