// The broker of the shared desktop reads whatever a participant sends, and the table that an
// earlier broker left on disk: message framing, every payload value and a table made from any
// image must hold up against any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shared_desktop_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string buffer(reinterpret_cast<const char*>(data), size);
    bool broken = false;
    while (auto message = desktop::wire::takeMessage(buffer, broken)) {
        desktop::wire::Reader in(message->payload);
        in.get<std::uint32_t>();
        in.get<std::uint64_t>();
        in.get<std::optional<std::string>>();
        in.get<desktop::WindowSpec>();
        in.get<std::vector<forms::KeyStroke>>();
        in.get<std::vector<std::uint32_t>>();
        in.get<std::string>();
        in.get<bool>();
    }
    desktop::wire::Reader in(std::string_view(reinterpret_cast<const char*>(data), size));
    desktop::InProcessWindowTable table(in.get<desktop::WindowTableImage>());
    for (desktop::Handle window : table.topLevelWindows()) {
        table.getWindow(window, desktop::WindowRelation::Child);
        table.getLastActivePopup(window);
        table.isWindowVisible(window);
        table.bringWindowToTop(window);
    }
    while (!table.topLevelWindows().empty()) {
        table.destroyWindow(table.topLevelWindows().front());
    }
    return 0;
}
