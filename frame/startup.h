#pragma once

#include <QStringList>

namespace quillo {

class SingleInstance;

// The start procedure. arguments are the command line's arguments after
// the program name. Returns false when the program is to end at once (it
// is already running); otherwise the program goes on in the event loop.
// lockFolder: where the single-instance lock lives (empty: the user's
// runtime folder).
bool Main(const QStringList &arguments, const QString &lockFolder = QString());

// Reads the settings into the program-wide variables of the same names.
void LoadSettings();
// Associates deck files with the program and stores FirstLoad "False".
void RegisterDeckFileType();

// The instance lock taken by Main, released with it. For tests.
void ReleaseInstanceLock();

} // namespace quillo
