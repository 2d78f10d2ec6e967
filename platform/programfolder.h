#pragma once

#include <QString>

namespace quillo {

// The folder that holds the running program file (no trailing "/").
QString ProgramFolder();
// Tests point the program folder elsewhere; an empty text restores it.
void SetProgramFolderForTests(const QString &folder);

} // namespace quillo
