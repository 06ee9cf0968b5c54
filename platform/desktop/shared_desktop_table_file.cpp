/*
 * Keeps the window table in two slot files, so that a write cut short spoils only the record being
 * written. A save encodes the table, does nothing when the bytes equal the last known ones, and
 * otherwise writes header and body over the slot that the next sequence number picks. A load reads
 * both slots, passes over torn or foreign records and takes the highest number. Both share the
 * sequence number and the encoded bytes, so a broker that takes over has to load before it saves;
 * otherwise its numbers start again at 1, below those on disk.
 */
#include "shared_desktop_table_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "shared_desktop_wire.h"

namespace desktop::shared {
namespace {

constexpr std::string_view slotNames[2] = {"desktop.table-a", "desktop.table-b"};
// A record with another number here is passed over like an empty slot, so this has to change
// whenever the layout of the body does, the wire form of the table image included.
constexpr std::uint32_t tableFormat = 1;
// A record longer than this is not one that a broker wrote.
constexpr std::size_t maximumRecord = 64u << 20;

// FNV-1a: enough to tell a whole record from a torn one.
std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (char byte : bytes) {
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
    }
    return hash;
}

// The map is walked in key order, so equal tables give equal bytes; the comparison in save relies
// on that.
std::string encode(const SavedTable& table) {
    std::string out;
    wire::put(out, static_cast<std::uint32_t>(table.processes.size()));
    for (const auto& [process, identity] : table.processes) {
        wire::put(out, process);
        wire::put(out, static_cast<std::uint32_t>(identity.pid));
        wire::put(out, identity.started);
    }
    wire::put(out, table.image);
    return out;
}

std::optional<SavedTable> decode(std::string_view body) {
    wire::Reader in(body);
    SavedTable table;
    std::uint32_t count = in.get<std::uint32_t>();
    for (std::uint32_t i = 0; i < count && !in.failed(); ++i) {
        ProcessId process = in.get<std::uint32_t>();
        pid_t pid = static_cast<pid_t>(in.get<std::uint32_t>());
        table.processes[process] = {.pid = pid, .started = in.get<std::uint64_t>()};
    }
    table.image = in.get<WindowTableImage>();
    // Bytes left over mean a different layout, so they count as failure just as missing ones do.
    if (in.failed() || !in.atEnd()) {
        return std::nullopt;
    }
    return table;
}

struct Record {
    std::uint64_t sequence = 0;
    std::string body;
};

// The whole record at the start of a slot; a file may run on after it with an older, longer one.
std::optional<Record> readRecord(int fd) {
    std::string content;
    char buffer[65536];
    ssize_t got = 0;
    // Each read starts at the offset already reached, whatever the descriptor's own position. An
    // error ends the loop like the end of the file, and a record cut short by it fails the checks
    // below.
    while ((got = pread(fd, buffer, sizeof buffer, static_cast<off_t>(content.size()))) > 0 &&
           content.size() <= maximumRecord) {
        content.append(buffer, static_cast<std::size_t>(got));
    }
    wire::Reader header(content);
    std::uint32_t format = header.get<std::uint32_t>();
    std::uint64_t sequence = header.get<std::uint64_t>();
    std::uint64_t sum = header.get<std::uint64_t>();
    std::uint32_t length = header.get<std::uint32_t>();
    constexpr std::size_t headerSize = 24;
    // The header is 4 + 8 + 8 + 4 = 24 bytes. Because failed() is tested first, the subtraction
    // cannot wrap on a shorter file.
    if (header.failed() || format != tableFormat || content.size() - headerSize < length) {
        return std::nullopt;
    }
    std::string body = content.substr(headerSize, length);
    if (checksum(body) != sum) {
        return std::nullopt;
    }
    return Record{.sequence = sequence, .body = std::move(body)};
}

}  // namespace

TableFile::TableFile(int folder) : folder_(folder) {
    for (int slot = 0; slot < 2; ++slot) {
        std::string name(slotNames[slot]);
        // There is no O_TRUNC because the records already there are still to be loaded. A newly
        // made file is empty and reads as no record.
        slots_[slot] = FileDescriptor(
            openat(folder_, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    }
}

SavedTable TableFile::load() {
    std::optional<Record> newest;
    for (const FileDescriptor& slot : slots_) {
        std::optional<Record> record = slot.valid() ? readRecord(slot.get()) : std::nullopt;
        if (record && (!newest || record->sequence > newest->sequence)) {
            newest = std::move(record);
        }
    }
    if (!newest) {
        return {};
    }
    // Set before decoding, so that even after a body that does not decode the next save gets a
    // higher number and the other slot.
    sequence_ = newest->sequence;
    std::optional<SavedTable> table = decode(newest->body);
    if (!table) {
        return {};
    }
    written_ = std::move(newest->body);
    return *table;
}

// With sequence_ at 7, the new record is number 8 and goes to slot 0, while number 7 stays
// untouched in slot 1.
bool TableFile::save(const SavedTable& table) {
    std::string body = encode(table);
    // An encoded table holds at least its counts, so it never equals the initial empty written_
    // and a first save does write.
    if (body == written_) {
        return true;
    }
    std::string record;
    wire::put(record, tableFormat);
    wire::put(record, sequence_ + 1);
    wire::put(record, checksum(body));
    wire::put(record, static_cast<std::uint32_t>(body.size()));
    record += body;
    // The slot of the record before the last: the last stays whole while this one is written.
    const FileDescriptor& slot = slots_[(sequence_ + 1) % 2];
    std::size_t done = 0;
    // An invalid slot skips the loop with nothing done, which the check after it turns into a
    // failure.
    while (slot.valid() && done < record.size()) {
        ssize_t wrote = pwrite(slot.get(), record.data() + done, record.size() - done,
                               static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (done < record.size()) {
        return false;
    }
    // Advanced only after a complete write: a retry after a failure goes to the same slot again
    // and spares the last whole record.
    ++sequence_;
    written_ = std::move(body);
    return true;
}

// The slots stay open, so a save after this would reach files that no longer have a name.
void TableFile::remove() {
    for (std::string_view slot : slotNames) {
        std::string name(slot);
        unlinkat(folder_, name.c_str(), 0);
    }
}

}  // namespace desktop::shared
