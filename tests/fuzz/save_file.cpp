// The save file opened on a file of any bytes (see StoreTarget.hpp).
#include <cstddef>
#include <cstdint>

#include <engine/store/SaveFile.hpp>

#include "FuzzSupport.hpp"
#include "StoreTarget.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::checkLogLines();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::fuzzStore<engine::SaveFile>(fuzz::text(data, size),
                                             {.booleans = true, .numbers = true, .strings = true});
}
