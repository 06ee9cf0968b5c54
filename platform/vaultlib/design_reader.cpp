// Reads a design file:
//
//   vaultlib-design 1
//   design DESIGN1
//   schematic S1 SCHEM1
//   page P1 PAGE1
//   wire W1 100,100 100,400
//   alias A1 W1 CLK 100,200 rotation=270 font="MS Sans Serif" height=-11
//   port PT1 IN1 300,400
//   prop N1 PT1 Name IN1 -10,5 rotation=270
//   pagename MISSING
//
// Each record is one line: a keyword, positional words, then key=value options. Wires,
// ports, off-page connectors (offpage) and part instances (part) belong to the page above
// them; a page to the schematic above it. An alias names its wire, a displayed property (prop)
// its owner. `pagename` puts a name in the schematic's page-name list without a page.
// Identifiers are unique within the design; # starts a comment line.
#include <algorithm>
#include <charconv>
#include <istream>
#include <limits>
#include <optional>
#include <span>

#include "design_tokens.h"
#include "vaultlib.h"

namespace vaultlib {

// The line is kept as a number next to the text, so callers need not parse it out of the message.
DesignFileError::DesignFileError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

namespace {

using design_file::Token;

// Compared with the whole first line, so extra spaces or another number after the name are
// refused.
constexpr std::string_view kSignature = "vaultlib-design 1";

// The state carried from one line to the next: the design so far, the schematic and page that new
// records go into, and an index of the identifiers seen. The design owns the objects; the other
// members only point to them. If reading fails, the exception destroys the reader and the
// unfinished design with it.
struct Reader {
    int line = 0;
    std::unique_ptr<DboDesign> design;
    DboSchematic* schematic = nullptr;
    DboPage* page = nullptr;
    DboNameIndex objects{[](const DboObject& object) -> const CString& { return object.Id(); }};

    // Marked as not returning, so the functions below can use a pointer right after the check that
    // calls this.
    [[noreturn]] void Fail(const std::string& message) const {
        throw DesignFileError(line, message);
    }

    // Called after the object has been added to its owner. A duplicate is then already in the
    // design, which does no harm because the exception discards the whole design.
    void Register(DboObject& object) {
        if (!objects.Insert(object)) {
            Fail("the identifier '" + object.Id().str() + "' is used twice");
        }
    }

    // Finds only objects from earlier lines, so a record must come after the one it refers to.
    DboObject& Find(const std::string& id) const {
        DboObject* found = objects.Find(id);
        if (found == nullptr) {
            Fail("no object has the identifier '" + id + "'");
        }
        return *found;
    }

    DboPage& CurrentPage() const {
        if (page == nullptr) {
            Fail("this record needs a page above it");
        }
        return *page;
    }

    // Reads decimal or, after 0x, hexadecimal numbers and checks them against both limits, which
    // are themselves allowed. Callers rely on this range when they cast the result to a narrower
    // type.
    std::int64_t Integer(const std::string& text, std::int64_t low, std::int64_t high) const {
        std::int64_t value = 0;
        int base = 10;
        std::string_view digits = text;
        if (digits.starts_with("0x") || digits.starts_with("0X")) {
            base = 16;
            digits.remove_prefix(2);
        }
        auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
        // The parser stops at the first character it cannot use, so the end is checked as well:
        // 12x stops at the x and is refused. A leading plus sign is refused too.
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
            Fail("'" + text + "' is not a number");
        }
        if (value < low || value > high) {
            Fail("'" + text + "' is out of range (" + std::to_string(low) + " to " +
                 std::to_string(high) + ")");
        }
        return value;
    }

    // The limit applies to both signs and must fit in 32 bits, or the casts would change the
    // value.
    CPoint Point(const std::string& text, std::int64_t limit) const {
        // Splits at the first comma; with 1,2,3 the second part is 2,3, which Integer then
        // refuses. The braces below evaluate x before y, so a fault in x is the one reported.
        const std::size_t comma = text.find(',');
        if (comma == std::string::npos) {
            Fail("'" + text + "' is not a point x,y");
        }
        return {static_cast<std::int32_t>(Integer(text.substr(0, comma), -limit, limit)),
                static_cast<std::int32_t>(Integer(text.substr(comma + 1), -limit, limit))};
    }

    DboValue::RotationT Rotation(const std::string& text) const {
        const auto degrees = Integer(text, 0, 270);
        // Integer has already refused anything outside 0 to 270, so this leaves four values; 270 /
        // 90 gives 3, the number of quarter turns.
        if (degrees % 90 != 0) {
            Fail("a rotation is 0, 90, 180 or 270 degrees, not " + text);
        }
        return static_cast<DboValue::RotationT>(degrees / 90);
    }

    // Takes one word off the front in each round: location,rotation sets the first bit, leaves
    // rotation as the rest, sets the second bit and ends. An empty text gives no locks.
    unsigned Locks(const std::string& text) const {
        unsigned locks = kDboLockNone;
        std::string_view rest = text;
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            const std::string_view word = rest.substr(0, comma);
            if (word == "location") {
                locks |= kDboLockLocation;
            } else if (word == "rotation") {
                locks |= kDboLockRotation;
            } else {
                Fail("a lock is 'location' or 'rotation', not '" + std::string(word) + "'");
            }
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return locks;
    }
};

// Used with both signs by Point, so placed objects and offsets range from -32767 to 32767.
constexpr std::int64_t kShortLimit = std::numeric_limits<std::int16_t>::max();

// Refers to the tokens of the current line and owns nothing, so it must not outlive them.
struct Record {
    std::span<const Token> positional;
    std::vector<const Token*> options;  // those not taken yet, in the order given
};

// Takes option `key` out of the record; the record must not hold options nobody took.
std::optional<std::string> TakeOption(Record& record, std::string_view key) {
    for (auto option = record.options.begin(); option != record.options.end(); ++option) {
        if ((*option)->key == key) {
            // Copied before the entry is erased, because erasing invalidates the iterator. The
            // function returns at once for the same reason.
            std::string value = (*option)->text;
            record.options.erase(option);
            return value;
        }
    }
    return std::nullopt;
}

void ReadDesignLine(Reader& r, Record& record) {
    if (r.design) {
        r.Fail("a file holds one design");
    }
    // The design is not registered, so its name does not use up an identifier.
    r.design = std::make_unique<DboDesign>(record.positional[0].text);
}

DboDesign& CurrentDesign(const Reader& r) {
    if (!r.design) {
        r.Fail("the file must name its design first");
    }
    return *r.design;
}

void ReadSchematic(Reader& r, Record& record) {
    r.schematic =
        &CurrentDesign(r).AddSchematic(record.positional[0].text, record.positional[1].text);
    // The old page belongs to the previous schematic; if it stayed current, a wire before the next
    // page record would land there.
    r.page = nullptr;
    r.Register(*r.schematic);
}

DboSchematic& CurrentSchematic(const Reader& r) {
    // Checked first, so a file without a design gets the message about the design and not the one
    // about the schematic.
    CurrentDesign(r);
    if (r.schematic == nullptr) {
        r.Fail("this record needs a schematic above it");
    }
    return *r.schematic;
}

void ReadPage(Reader& r, Record& record) {
    DboSchematic& schematic = CurrentSchematic(r);
    DboState state;
    // The name has to be unique within its schematic only, while the identifier, checked by
    // Register, has to be unique in the whole design.
    if (schematic.GetPage(record.positional[1].text, state) != nullptr) {
        r.Fail("the schematic already has a page '" + record.positional[1].text + "'");
    }
    r.page = &schematic.AddPage(record.positional[0].text, record.positional[1].text);
    r.Register(*r.page);
}

void ReadPageName(Reader& r, Record& record) {
    // No object is made, so there is nothing to register and the current page stays as it is.
    CurrentSchematic(r).AddPageName(record.positional[0].text);
}

void ReadWire(Reader& r, Record& record) {
    DboPage& page = r.CurrentPage();
    DboWire& wire = page.AddWire(record.positional[0].text,
                                 r.Point(record.positional[1].text, kDboCoordinateLimit),
                                 r.Point(record.positional[2].text, kDboCoordinateLimit));
    r.Register(wire);
}

void ReadAlias(Reader& r, Record& record) {
    // The wire is found by its identifier and may be on any earlier page; the current page plays
    // no part. The cast gives null for another kind of object, such as a port.
    auto* wire = dynamic_cast<DboWire*>(&r.Find(record.positional[1].text));
    if (wire == nullptr) {
        r.Fail("'" + record.positional[1].text + "' is not a wire");
    }
    DboAlias& alias = wire->AddAlias(record.positional[0].text, record.positional[2].text,
                                     r.Point(record.positional[3].text, kDboCoordinateLimit));
    r.Register(alias);
    DboState state;
    // A reference into the alias, so the assignments below change its font directly, and options
    // that are absent leave their fields as they were.
    LOGFONTA& font = alias.GetFont(state);
    if (auto face = TakeOption(record, "font")) {
        font.faceName = *face;
    }
    if (auto height = TakeOption(record, "height")) {
        font.height = static_cast<std::int32_t>(r.Integer(*height, -1000, 1000));
    }
    if (auto weight = TakeOption(record, "weight")) {
        font.weight = static_cast<std::int32_t>(r.Integer(*weight, 0, 1000));
    }
    if (auto italic = TakeOption(record, "italic")) {
        // The range 0 to 1 is enforced, so any other number is an error and does not count as
        // true.
        font.italic = r.Integer(*italic, 0, 1) == 1;
    }
    if (auto underline = TakeOption(record, "underline")) {
        font.underline = r.Integer(*underline, 0, 1) == 1;
    }
    // The rotation has to come before the lock: SetRotation refuses a locked alias, and its result
    // is not looked at here, so in the other order the rotation would be lost without a message.
    if (auto rotation = TakeOption(record, "rotation")) {
        alias.SetRotation(r.Rotation(*rotation));
    }
    if (auto lock = TakeOption(record, "lock")) {
        alias.SetLocks(r.Locks(*lock));
    }
}

// Shared by ports, off-page connectors and parts, which have the same three words and differ only
// in the method that adds them to the page. The caller passes that method in as `add`.
template <typename Add>
void ReadPlaced(Reader& r, Record& record, Add add) {
    // The short limit is what allows the casts to 16 bits below to keep the value.
    const CPoint at = r.Point(record.positional[2].text, kShortLimit);
    DboPlacedObject& object =
        add(r.CurrentPage(), record.positional[0].text, record.positional[1].text,
            static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y));
    r.Register(object);
}

void ReadPort(Reader& r, Record& record) {
    // The return type is spelled out so that each kind of object comes back as a reference to
    // their common base.
    ReadPlaced(r, record, [](DboPage& page, auto... args) -> DboPlacedObject& {
        return page.AddPort(args...);
    });
}

void ReadOffPage(Reader& r, Record& record) {
    ReadPlaced(r, record, [](DboPage& page, auto... args) -> DboPlacedObject& {
        return page.AddOffPageConnector(args...);
    });
}

void ReadPart(Reader& r, Record& record) {
    ReadPlaced(r, record, [](DboPage& page, auto... args) -> DboPlacedObject& {
        return page.AddPartInst(args...);
    });
}

void ReadProp(Reader& r, Record& record) {
    // Ports, off-page connectors and parts are placed objects and pass this cast; a wire or an
    // alias gives null and is refused.
    auto* owner = dynamic_cast<DboPlacedObject*>(&r.Find(record.positional[1].text));
    if (owner == nullptr) {
        r.Fail("'" + record.positional[1].text + "' cannot carry displayed properties");
    }
    DboDisplayProp& prop = owner->AddDisplayProp(
        record.positional[0].text, record.positional[2].text, record.positional[3].text);
    r.Register(prop);
    const CPoint offset = r.Point(record.positional[4].text, kShortLimit);
    prop.SetOffset(static_cast<std::int16_t>(offset.x), static_cast<std::int16_t>(offset.y));
    // Set before the rotation, because the rotation lies in the top two bits of the same value:
    // flags=0x12 with rotation=270 ends as 0xC012.
    if (auto flags = TakeOption(record, "flags")) {
        prop.SetFlags(static_cast<std::uint16_t>(r.Integer(*flags, 0, 0xFFFF)));
    }
    if (auto rotation = TakeOption(record, "rotation")) {
        prop.SetRotation(r.Rotation(*rotation));
    }
    // Last again, since a locked property refuses to turn.
    if (auto lock = TakeOption(record, "lock")) {
        prop.SetLocks(r.Locks(*lock));
    }
}

// Describes one keyword. The reading function runs only after the number of words has been
// checked, so it may index the positional words up to that number; the two must be changed
// together.
struct RecordKind {
    std::string_view keyword;
    std::size_t positional;  // how many positional words follow the keyword
    void (*read)(Reader&, Record&);
};

constexpr RecordKind kRecordKinds[] = {
    {.keyword = "design", .positional = 1, .read = ReadDesignLine},
    {.keyword = "schematic", .positional = 2, .read = ReadSchematic},
    {.keyword = "page", .positional = 2, .read = ReadPage},
    {.keyword = "pagename", .positional = 1, .read = ReadPageName},
    {.keyword = "wire", .positional = 3, .read = ReadWire},
    {.keyword = "alias", .positional = 4, .read = ReadAlias},
    {.keyword = "port", .positional = 3, .read = ReadPort},
    {.keyword = "offpage", .positional = 3, .read = ReadOffPage},
    {.keyword = "part", .positional = 3, .read = ReadPart},
    {.keyword = "prop", .positional = 5, .read = ReadProp},
};

// Sorts the words of one line into positional words and options, checks their number, and hands
// them to the function for the keyword. Needs at least one token, which ReadDesign makes sure of.
void ReadRecord(Reader& r, std::span<const Token> tokens) {
    const Token& keyword = tokens.front();
    const RecordKind* kind = nullptr;
    for (const RecordKind& candidate : kRecordKinds) {
        // A first word of the form key=value has a key, so it does not count as a keyword even if
        // its value matches one.
        if (keyword.key.empty() && candidate.keyword == keyword.text) {
            kind = &candidate;
        }
    }
    if (kind == nullptr) {
        r.Fail("unknown record '" + keyword.text + "'");
    }
    Record record;
    std::size_t count = 0;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        if (tokens[i].key.empty()) {
            // Since no positional word may follow an option, the positional words stand in one
            // run, and the span taken below can cover them without copying.
            if (!record.options.empty()) {
                r.Fail("a positional word follows the options");
            }
            ++count;
        } else {
            // A repeated option would otherwise be found by TakeOption once and its second use
            // reported as unknown.
            for (const Token* given : record.options) {
                if (given->key == tokens[i].key) {
                    r.Fail("the option '" + tokens[i].key + "' is given twice");
                }
            }
            record.options.push_back(&tokens[i]);
        }
    }
    if (count != kind->positional) {
        r.Fail("'" + keyword.text + "' takes " + std::to_string(kind->positional) + " words, not " +
               std::to_string(count));
    }
    record.positional = tokens.subspan(1, count);
    // Done here for all kinds, so that an alias or prop in a file without a design gets this
    // message and not one about an unknown identifier.
    if (kind->keyword != "design") {
        CurrentDesign(r);
    }
    kind->read(r, record);
    // Each reading function removes the options it knows, so whatever is left does not belong to
    // this kind of record.
    if (!record.options.empty()) {
        // Named in the order of their keys, so the message does not depend on the line's order.
        const Token* first =
            *std::min_element(record.options.begin(), record.options.end(),
                              [](const Token* a, const Token* b) { return a->key < b->key; });
        r.Fail("'" + keyword.text + "' has no option '" + first->key + "'");
    }
}

}  // namespace

// Reads the stream line by line and stops at the first mistake with an exception, so the caller
// gets either a complete design or none. The first line must be the signature, even before
// comments or blank lines; the records follow.
std::unique_ptr<DboDesign> ReadDesign(std::istream& in) {
    Reader r;
    std::string line;
    // Kept outside the loop so its storage can be used again; `count` tells how many tokens belong
    // to the current line.
    std::vector<Token> tokens;
    bool signed_ = false;
    while (std::getline(in, line)) {
        // Counted before any check, and also for blank lines and comments, so the number in an
        // error matches what an editor shows.
        ++r.line;
        // Files with CR LF line ends leave the CR behind, which would spoil the comparison with
        // the signature.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!signed_) {
            if (line != kSignature) {
                r.Fail("a design file starts with '" + std::string(kSignature) + "'");
            }
            signed_ = true;
            continue;
        }
        const std::size_t first = line.find_first_not_of(" \t\r");
        // A # starts a comment only as the first visible character; further on in a line it is
        // left to the tokeniser.
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::string error;
        std::size_t count = 0;
        if (!design_file::SplitLine(line, tokens, count, error)) {
            r.Fail(error);
        }
        if (count == 0) {
            continue;
        }
        // The span ends at `count` and not at the size of the vector, which need not be the same.
        ReadRecord(r, std::span<const Token>(tokens.data(), count));
    }
    // Tested before the checks below, so that a failed read is not reported as a missing signature
    // or design. An ordinary end of file does not set this flag.
    if (in.bad()) {
        r.Fail("the file cannot be read");
    }
    // Needed for an empty input, where the loop body never ran.
    if (!signed_) {
        r.Fail("a design file starts with '" + std::string(kSignature) + "'");
    }
    if (!r.design) {
        r.Fail("the file names no design");
    }
    // The design is a member and not a local variable, so it has to be moved explicitly.
    return std::move(r.design);
}

}  // namespace vaultlib
