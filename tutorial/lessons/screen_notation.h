#pragma once
// Reading the cells of a screen table, written in the table's own notation (see lessons.h).
#include <optional>
#include <string_view>
#include <vector>

namespace tutorial::lessons::notation {

// A Hide, Show or front list entry: the control and whether "(front)" follows it.
struct ListedControl {
    std::string_view name = {};
    bool front = false;
};
std::vector<ListedControl> ReadControlList(std::string_view list);

// A Places entry: left, optionally top and size; or the place of `relativeTo` plus an offset.
struct Placement {
    std::string_view control = {};
    int left = 0;
    std::optional<int> top = {};
    std::optional<int> width = {};
    std::optional<int> height = {};
    std::string_view relativeTo = {};  // not empty: left and top are offsets from its place
};
std::vector<Placement> ReadPlaces(std::string_view cell);

struct PanelCell {
    enum class Kind { Unchanged, Place, Shown, Hidden };
    Kind kind = Kind::Unchanged;
    bool cleared = false;
    int left = 0, top = 0, width = 0, height = 0;
};
PanelCell ReadPanel(std::string_view cell);

// Texts: the ids and the join before each (the first has none).
enum class Join { None, Line, BlankLine, Nothing };
struct TextPart {
    Join join = Join::None;
    int id = 0;
};
struct TextsCell {
    bool emptyFirst = false;  // "empty, then ..."
    std::vector<TextPart> parts = {};
};
TextsCell ReadTexts(std::string_view cell);

struct Callout {
    std::string_view label = {};
    int text = 0;  // 0: the text is left as it is
    std::optional<int> left = {};
    std::optional<int> top = {};
    bool front = false;
};
std::vector<Callout> ReadCallouts(std::string_view cell);

}  // namespace tutorial::lessons::notation
