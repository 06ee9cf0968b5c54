/*
 * Turns values into the bytes of messages and of the saved table, and back. The put functions
 * append to a string, and Reader takes the values off in the same order; its reads all go through
 * take, which checks what is left and makes a failure stick. Nothing in the bytes names a field or
 * a type, so a writer and its reader have to change together. frame wraps a payload into a
 * message, and takeMessage cuts messages off the front of a growing buffer.
 */
#include "shared_desktop_wire.h"

namespace desktop::wire {

// Shifting makes the order independent of the machine: 513 (0x0201) becomes the bytes 01 02 00 00.
void put(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void put(std::string& out, std::uint64_t value) {
    // The low half goes first, as wide() expects.
    put(out, static_cast<std::uint32_t>(value));
    put(out, static_cast<std::uint32_t>(value >> 32));
}

void put(std::string& out, bool value) {
    out.push_back(value ? 1 : 0);
}

void put(std::string& out, std::string_view text) {
    // The cast picks the 32-bit overload; a 64-bit size would add four bytes that text() does not
    // read as part of the length.
    put(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

void put(std::string& out, const std::optional<std::string_view>& text) {
    put(out, text.has_value());
    if (text) {
        put(out, *text);
    }
}

// A stroke takes nine bytes, since the character is a single byte between two 32-bit numbers.
void put(std::string& out, std::span<const forms::KeyStroke> keys) {
    put(out, static_cast<std::uint32_t>(keys.size()));
    for (const forms::KeyStroke& key : keys) {
        put(out, static_cast<std::uint32_t>(key.keyCode));
        out.push_back(key.character);
        put(out, static_cast<std::uint32_t>(key.shift));
    }
}

void put(std::string& out, const WindowSpec& spec) {
    put(out, std::string_view(spec.className));
    put(out, std::string_view(spec.title));
    put(out, spec.parent);
    put(out, spec.owner);
    put(out, spec.visible);
    put(out, spec.minimised);
    put(out, spec.topmost);
}

void put(std::string& out, const std::vector<std::uint32_t>& handles) {
    put(out, static_cast<std::uint32_t>(handles.size()));
    for (std::uint32_t handle : handles) {
        put(out, handle);
    }
}

void put(std::string& out, const WindowTableImage& image) {
    put(out, static_cast<std::uint32_t>(image.processes.size()));
    for (const WindowTableImage::Process& process : image.processes) {
        put(out, process.id);
        put(out, std::string_view(process.name));
    }
    put(out, static_cast<std::uint32_t>(image.windows.size()));
    for (const WindowTableImage::Window& window : image.windows) {
        put(out, window.handle);
        put(out, window.process);
        put(out, window.spec);
        put(out, window.lastActivePopup);
    }
    put(out, image.foreground);
    put(out, image.keyTarget);
    put(out, image.nextProcess);
    put(out, image.nextHandle);
}

WindowSpec Reader::spec() {
    WindowSpec spec;
    spec.className = text();
    spec.title = text();
    spec.parent = number();
    spec.owner = number();
    spec.visible = flag();
    spec.minimised = flag();
    spec.topmost = flag();
    return spec;
}

// The counts come from the payload, so nothing is reserved from them, and the loops stop at the
// first failed read however large the count is.
WindowTableImage Reader::image() {
    WindowTableImage image;
    std::uint32_t processes = number();
    for (std::uint32_t i = 0; i < processes && !failed_; ++i) {
        ProcessId id = number();
        image.processes.push_back({.id = id, .name = text()});
    }
    std::uint32_t windows = number();
    for (std::uint32_t i = 0; i < windows && !failed_; ++i) {
        WindowTableImage::Window window;
        window.handle = number();
        window.process = number();
        window.spec = spec();
        window.lastActivePopup = number();
        image.windows.push_back(std::move(window));
    }
    image.foreground = number();
    image.keyTarget = number();
    image.nextProcess = number();
    image.nextHandle = number();
    // A partly read image is dropped whole, so the caller gets either the full table or an empty
    // one.
    return failed_ ? WindowTableImage{} : image;
}

bool Reader::take(std::size_t count) {
    // position_ never passes the end, so the subtraction cannot wrap, whereas position_ + count
    // might. A failed take does not move the position, and later ones fail too, even if they would
    // fit.
    if (failed_ || data_.size() - position_ < count) {
        failed_ = true;
        return false;
    }
    position_ += count;
    return true;
}

std::uint32_t Reader::number() {
    if (!take(4)) {
        return 0;
    }
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        // take has already moved past the four bytes, hence the - 4. Going from the last byte to
        // the first puts the lowest one at the bottom: 01 02 00 00 gives 513.
        value = (value << 8) | static_cast<unsigned char>(data_[position_ - 4 + i]);
    }
    return value;
}

std::uint64_t Reader::wide() {
    // Two statements, because the operands of one | expression could be evaluated in either order
    // and swap the halves.
    std::uint64_t low = number();
    std::uint64_t high = number();
    return low | (high << 32);
}

std::uint8_t Reader::byte() {
    return take(1) ? static_cast<std::uint8_t>(data_[position_ - 1]) : 0;
}

bool Reader::flag() {
    return byte() != 0;
}

std::string Reader::text() {
    std::uint32_t length = number();
    // A length beyond the rest of the payload fails here, before any string of that size is made.
    if (!take(length)) {
        return {};
    }
    return std::string(data_.substr(position_ - length, length));
}

std::string frame(std::uint32_t id, Kind kind, std::string_view payload) {
    std::string message;
    message.reserve(9 + payload.size());
    // The length leaves out its own four bytes but counts the id and the kind: a payload of 3
    // bytes gives a length of 8 and a message of 12 bytes.
    put(message, static_cast<std::uint32_t>(5 + payload.size()));
    put(message, id);
    message.push_back(static_cast<char>(kind));
    message.append(payload);
    return message;
}

// Call it repeatedly until it gives nullopt, as one read may bring several messages. It sets
// broken but never clears it, so the caller has to start with false.
std::optional<Message> takeMessage(std::string& buffer, bool& broken) {
    if (buffer.size() < 4) {
        return std::nullopt;
    }
    Reader header(std::string_view(buffer).substr(0, 4));
    std::uint32_t length = header.get<std::uint32_t>();
    // Checked before waiting for the rest, so that a bad length does not keep the buffer growing
    // for a message that never completes.
    if (length < 5 || length > maximumMessage) {
        broken = true;
        return std::nullopt;
    }
    if (buffer.size() - 4 < length) {
        return std::nullopt;
    }
    Reader body(std::string_view(buffer).substr(4, 5));
    Message message;
    message.id = body.get<std::uint32_t>();
    // Taken straight from the buffer because get() reads an enum as four bytes. The value may be
    // one that Kind does not list.
    message.kind = static_cast<Kind>(static_cast<unsigned char>(buffer[8]));
    message.payload = buffer.substr(9, length - 5);
    // Erased only after the payload has been copied; whatever follows becomes the start of the
    // next message.
    buffer.erase(0, 4 + length);
    return message;
}

}  // namespace desktop::wire
