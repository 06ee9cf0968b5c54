#pragma once
// The messages between the programs of the shared desktop and its broker.
//
// Every message is a 32-bit little-endian length, then that many bytes: a 32-bit message id, a
// one-byte kind, the payload. A participant's request carries an id of its own (0 for a note
// that wants no answer) and the operation as its kind; the broker answers with the same id and
// kind `reply`. Events from the broker carry id 0 and an event kind. Payload values:
//   numbers, enums, handles    32-bit little-endian
//   bool                       one byte
//   text                       its length, then its bytes
//   optional text              a bool, then the text when present
//   keystrokes                 their count, then per stroke: key code, character byte, shift
//   window spec                class, title, parent, owner, visible, minimised, topmost
//   list of handles            its count, then the handles
//   table image                its processes (count, then id and name each), its windows
//                              (count, then handle, process, window spec, last active pop-up
//                              each), foreground, key target, next process, next handle
// A reply begins with the windows of the caller's programs that the call changed (a count,
// then process and window per entry), then the call's result.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "keys.h"
#include "window_table.h"

namespace desktop::wire {

inline constexpr std::uint32_t protocolVersion = 3;
// No message of the protocol comes near this; a longer one is a fault, not a large window.
inline constexpr std::uint32_t maximumMessage = 1u << 20;

enum class Kind : std::uint8_t {
    Reply = 0,
    // Requests.
    Hello,
    Attach,
    Detach,
    ProgramName,
    ProgramsNamed,
    CreateWindow,
    DestroyWindow,
    IsWindow,
    SetWindowText,
    SetTopmost,
    FindWindow,
    TopLevelWindows,
    GetWindow,
    GetParent,
    GetClassName,
    GetWindowText,
    WindowProcess,
    GetDesktopWindow,
    IsWindowVisible,
    IsIconic,
    IsTopmost,
    ShowWindow,
    SetForegroundWindow,
    GetForegroundWindow,
    BringWindowToTop,
    GetLastActivePopup,
    SendKeys,  // keystrokes, wait, the sender's key batches beneath the call (count, then each)
    KeysDone,  // note: the keys of one batch have been processed
    Rejoin,    // the programs of this process that a broker before this one held
    // Events.
    KeysEvent = 100,  // batch number, process, target window, keystrokes
    WindowChanged,    // process, window
};

struct Notification {
    ProcessId process = 0;
    Handle window = 0;
};

// Appends values to a payload.
void put(std::string& out, std::uint32_t value);
void put(std::string& out, std::uint64_t value);
void put(std::string& out, bool value);
void put(std::string& out, std::string_view text);
inline void put(std::string& out, const std::string& text) {
    put(out, std::string_view(text));
}
inline void put(std::string& out, const char* text) = delete;  // a bool otherwise
void put(std::string& out, const std::optional<std::string_view>& text);
void put(std::string& out, std::span<const forms::KeyStroke> keys);
void put(std::string& out, const WindowSpec& spec);
void put(std::string& out, const std::vector<std::uint32_t>& handles);
void put(std::string& out, const WindowTableImage& image);
template <typename Enum>
requires std::is_enum_v<Enum>
void put(std::string& out, Enum value) {
    put(out, static_cast<std::uint32_t>(value));
}

// Reads values off a payload. A payload too short for what is read marks the reader failed and
// gives empty values from then on.
class Reader {
  public:
    explicit Reader(std::string_view payload) : data_(payload) {}

    template <typename T>
    T get();

    bool failed() const { return failed_; }
    bool atEnd() const { return position_ == data_.size(); }

  private:
    std::uint32_t number();
    std::uint64_t wide();
    std::uint8_t byte();
    bool flag();
    std::string text();
    WindowSpec spec();
    WindowTableImage image();
    bool take(std::size_t count);

    std::string_view data_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

template <typename T>
T Reader::get() {
    if constexpr (std::is_same_v<T, std::uint32_t>) {
        return number();
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        return wide();
    } else if constexpr (std::is_same_v<T, bool>) {
        return flag();
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(number());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return text();
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (!flag()) {
            return std::nullopt;
        }
        return text();
    } else if constexpr (std::is_same_v<T, std::vector<forms::KeyStroke>>) {
        std::vector<forms::KeyStroke> keys;
        std::uint32_t count = number();
        for (std::uint32_t i = 0; i < count && !failed_; ++i) {
            forms::KeyStroke key;
            key.keyCode = static_cast<int>(number());
            key.character = static_cast<char>(byte());
            key.shift = static_cast<int>(number());
            keys.push_back(key);
        }
        return failed_ ? std::vector<forms::KeyStroke>{} : keys;
    } else if constexpr (std::is_same_v<T, WindowSpec>) {
        return spec();
    } else if constexpr (std::is_same_v<T, WindowTableImage>) {
        return image();
    } else if constexpr (std::is_same_v<T, std::vector<std::uint32_t>>) {
        std::vector<std::uint32_t> handles;
        std::uint32_t count = number();
        for (std::uint32_t i = 0; i < count && !failed_; ++i) {
            handles.push_back(number());
        }
        return failed_ ? std::vector<std::uint32_t>{} : handles;
    } else {
        static_assert(sizeof(T) == 0, "no wire form for this type");
    }
}

// A whole message: length, id, kind, payload.
std::string frame(std::uint32_t id, Kind kind, std::string_view payload);

struct Message {
    std::uint32_t id = 0;
    Kind kind = Kind::Reply;
    std::string payload = {};
};

// Takes the first whole message off the front of `buffer`. Nullopt while it is incomplete;
// `broken` is set when the buffer cannot be the start of a message (too long, or too short to
// hold an id and a kind).
std::optional<Message> takeMessage(std::string& buffer, bool& broken);

}  // namespace desktop::wire
