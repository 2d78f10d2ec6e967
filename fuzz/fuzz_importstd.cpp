// Any bytes as a Standard import file.
#include "fuzz_import.h"
#include "standardimport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quillo::fuzz::RunImport(quillo::ImportStandardBytes, data, size);
    return 0;
}
