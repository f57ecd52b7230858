// The supervision platform's answers as the platform exchange reads them.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *, size_t)
{
    return 0;
}
