// The cells of a screen table are short texts in the table's notation; a malformed one is a
// fault of the table and throws, so that the tests over every row find it.
#include "screen_notation.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace tutorial::lessons::notation {
namespace {

// Turns one cell of a screen table into small structs. The list readers cut a cell into entries
// with Split, each entry into a name and a rest with NameAndRest, and take integers from the rest
// with Number or Numbers. A rejected cell goes whole to Malformed, so the message shows the full
// text even when one entry is at fault. No state is kept between calls. Names in the results are
// views into the caller's cell, which must outlive them.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Stops once only blanks are left, so a trailing separator adds no part, while an empty part
// before other text is kept: "a,,b" gives "a", "" and "b", but "a," gives just "a". A blank text
// gives no parts.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!Trim(text).empty()) {
        const auto at = text.find(separator);
        parts.push_back(Trim(text.substr(0, at)));
        if (at == std::string_view::npos) {
            break;
        }
        text.remove_prefix(at + 1);
    }
    return parts;
}

[[noreturn]] void Malformed(std::string_view what, std::string_view cell) {
    throw std::invalid_argument("malformed " + std::string(what) + ": \"" + std::string(cell) +
                                "\"");
}

int Number(std::string_view text, std::string_view cell) {
    text = Trim(text);
    // std::from_chars takes a minus sign but no plus, and offsets are written as "+100".
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is no digit, so the end must be reached too, or
    // "12x" would pass as 12. A value too large for int arrives here as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Malformed("number", cell);
    }
    return value;
}

std::vector<int> Numbers(std::string_view text, std::string_view cell) {
    std::vector<int> values;
    for (std::string_view part : Split(text, ',')) {
        values.push_back(Number(part, cell));
    }
    return values;
}

// "Name rest": the name and the rest after the first blank.
std::pair<std::string_view, std::string_view> NameAndRest(std::string_view entry) {
    const auto blank = entry.find(' ');
    if (blank == std::string_view::npos) {
        return {entry, {}};
    }
    return {entry.substr(0, blank), Trim(entry.substr(blank + 1))};
}

}  // namespace

std::vector<ListedControl> ReadControlList(std::string_view list) {
    std::vector<ListedControl> controls;
    for (std::string_view entry : Split(list, ',')) {
        auto [name, rest] = NameAndRest(entry);
        // An empty name comes from two commas in a row or a leading comma.
        if (name.empty() || !(rest.empty() || rest == "(front)")) {
            Malformed("control list", list);
        }
        controls.push_back({.name = name, .front = rest == "(front)"});
    }
    return controls;
}

std::vector<Placement> ReadPlaces(std::string_view cell) {
    std::vector<Placement> places;
    for (std::string_view entry : Split(cell, ';')) {
        auto [name, rest] = NameAndRest(entry);
        Placement place{.control = name};
        if (rest.starts_with("at ")) {
            // For "Shadow1 at Label1 +100,+100" the rest after "at " splits into the reference
            // "Label1" and the offset "+100,+100", which gives left 100 and top 100.
            auto [reference, offset] = NameAndRest(Trim(rest.substr(3)));
            const std::vector<int> values = Numbers(offset, cell);
            if (values.size() != 2) {
                Malformed("place", cell);
            }
            place.relativeTo = reference;
            place.left = values[0];
            place.top = values[1];
        } else {
            const std::vector<int> values = Numbers(rest, cell);
            // Three numbers would be a width without a height. The check also refuses an entry
            // with no numbers before values[0] is read.
            if (values.size() != 1 && values.size() != 2 && values.size() != 4) {
                Malformed("place", cell);
            }
            place.left = values[0];
            if (values.size() >= 2) {
                place.top = values[1];
            }
            if (values.size() == 4) {
                place.width = values[2];
                place.height = values[3];
            }
        }
        places.push_back(place);
    }
    return places;
}

PanelCell ReadPanel(std::string_view cell) {
    PanelCell panel;
    std::string_view rest = Trim(cell);
    if (rest.starts_with("cleared")) {
        panel.cleared = true;
        rest = Trim(rest.substr(7));
        if (rest.starts_with(',')) {
            rest = Trim(rest.substr(1));
        }
    }
    if (rest.empty()) {
        // A blank cell is valid and leaves the kind Unchanged; "cleared" must be followed by what
        // happens to the panel.
        if (panel.cleared) {
            Malformed("panel", cell);
        }
    } else if (rest == "shown") {
        panel.kind = PanelCell::Kind::Shown;
    } else if (rest == "hidden") {
        panel.kind = PanelCell::Kind::Hidden;
    } else if (rest.starts_with("ShowDBox ")) {
        const std::vector<int> values = Numbers(rest.substr(9), cell);
        if (values.size() != 4) {
            Malformed("panel", cell);
        }
        // The assignment replaces the whole struct, so the cleared mark read above is carried over
        // by hand.
        panel = {.kind = PanelCell::Kind::Place,
                 .cleared = panel.cleared,
                 .left = values[0],
                 .top = values[1],
                 .width = values[2],
                 .height = values[3]};
    } else {
        Malformed("panel", cell);
    }
    return panel;
}

TextsCell ReadTexts(std::string_view cell) {
    TextsCell texts;
    std::string_view rest = Trim(cell);
    // Trim has already taken a trailing blank, so a bare "empty, then" does not match here and
    // fails below as a number.
    if (rest.starts_with("empty, then ")) {
        texts.emptyFirst = true;
        rest = Trim(rest.substr(12));
    }
    // The join found after one id is held here until the next id is stored with it: "1500 // 1501"
    // gives 1500 with None, then 1501 with BlankLine.
    Join join = Join::None;
    while (!rest.empty()) {
        const auto end = rest.find_first_of("/+");
        texts.parts.push_back({.join = join, .id = Number(rest.substr(0, end), cell)});
        if (end == std::string_view::npos) {
            return texts;
        }
        rest.remove_prefix(end);
        // The double slash is tested first; read as a single one, it would leave a slash with no
        // id before it, and Number would throw.
        if (rest.starts_with("//")) {
            join = Join::BlankLine;
            rest.remove_prefix(2);
        } else {
            join = rest.front() == '/' ? Join::Line : Join::Nothing;
            rest.remove_prefix(1);
        }
        rest = Trim(rest);
        if (rest.empty()) {
            Malformed("texts", cell);
        }
    }
    if (texts.emptyFirst) {
        Malformed("texts", cell);
    }
    return texts;
}

std::vector<Callout> ReadCallouts(std::string_view cell) {
    std::vector<Callout> callouts;
    for (std::string_view entry : Split(cell, ';')) {
        auto [label, rest] = NameAndRest(entry);
        Callout callout{.label = label};
        // The entry is read from its end: "1560 at 8280,2575, front" loses the mark, then the
        // place, and leaves 1560 as the text id. With the mark still on, "front" would be read as
        // a third number and throw.
        if (rest.ends_with(", front") || rest == "front") {
            callout.front = true;
            rest = Trim(rest.substr(0, rest.size() - (rest == "front" ? 5 : 7)));
        }
        const auto at = rest.find("at ");
        if (at != std::string_view::npos) {
            const std::vector<int> values = Numbers(rest.substr(at + 3), cell);
            if (values.size() != 2) {
                Malformed("callout", cell);
            }
            callout.left = values[0];
            callout.top = values[1];
            rest = Trim(rest.substr(0, at));
        }
        if (!rest.empty()) {
            callout.text = Number(rest, cell);
        }
        callouts.push_back(callout);
    }
    return callouts;
}

}  // namespace tutorial::lessons::notation
