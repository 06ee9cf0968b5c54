// Any bytes given as a design file are read or refused with a DesignFileError; what is read
// is written back and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "vaultlib.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<vaultlib::DboDesign> design;
    try {
        design = vaultlib::ReadDesign(in);
    } catch (const vaultlib::DesignFileError&) {
        return 0;
    }
    std::ostringstream first;
    vaultlib::WriteDesign(*design, first);
    std::istringstream again(first.str());
    std::ostringstream second;
    vaultlib::WriteDesign(*vaultlib::ReadDesign(again), second);
    if (first.str() != second.str()) {
        std::abort();
    }
    return 0;
}
