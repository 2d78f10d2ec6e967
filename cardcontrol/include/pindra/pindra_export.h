#pragma once

#include <QtGlobal>

// Pindra is built with hidden symbols; what a host may call is marked with
// PINDRA_EXPORT. The library's own build defines PINDRA_LIBRARY.
#if defined(PINDRA_LIBRARY)
#define PINDRA_EXPORT Q_DECL_EXPORT
#else
#define PINDRA_EXPORT Q_DECL_IMPORT
#endif
