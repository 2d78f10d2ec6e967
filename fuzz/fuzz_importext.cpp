// Any bytes as an Extended import file.
#include "extendedimport.h"
#include "fuzz_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quillo::fuzz::RunImport(quillo::ImportExtendedBytes, data, size);
    return 0;
}
