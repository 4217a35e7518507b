// Image headers: the PNG and JPEG size reader every texture load goes through.

#include <cstddef>
#include <cstdint>

#include "engine/media/image_size.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::setUp("image_size");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The sanitizers are the judge here: the reader walks JPEG segments by
    // lengths the file gives.
    eng::imageSize(fuzz::bytesOf(data, size));
    return 0;
}
