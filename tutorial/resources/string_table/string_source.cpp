/*
 * Turns files of numbered texts into entries plus a list of errors, so that one bad line doesn't
 * hide the next. Each line goes through the tab, id, escape and duplicate checks in that order;
 * the first check it fails gives one error and no entry. Merging repeats the duplicate check
 * across files already parsed, with the first definition winning. Entries come back even when
 * there are errors, so a caller has to look at both lists.
 */
#include "string_source.h"

#include <charconv>
#include <map>

namespace resources {
namespace {

// Takes one to five decimal digits. The length limit keeps the value at 99999 or below, which fits
// an int, and the digit loop turns away the minus sign that from_chars would accept. Leading zeros
// pass, so 007 is 7. On a false answer id may already have been overwritten, as with 65536.
bool parseId(std::string_view digits, int& id) {
    if (digits.empty() || digits.size() > 5) {
        return false;
    }
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    return ec == std::errc() && end == digits.data() + digits.size() && id <= kMaxStringId;
}

// Resolves the escapes of one text; returns an error message or an empty one.
std::string unescape(std::string_view raw, std::string& text) {
    text.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            text += raw[i];
            continue;
        }
        // Tested before the ++i below, which would otherwise step past the end of raw.
        if (i + 1 == raw.size()) {
            return "backslash at the end of the text (write \\\\ for a backslash)";
        }
        switch (raw[++i]) {
            case 'n': text += '\n'; break;
            case 't': text += '\t'; break;
            case '\\': text += '\\'; break;
            default:
                return std::string("unknown escape \\") + raw[i] + " (known: \\n, \\t, \\\\)";
        }
    }
    return {};
}

}  // namespace

std::string describe(const SourceError& error) {
    return error.file + ":" + std::to_string(error.line) + ": " + error.message;
}

ParsedSource parseStringSource(std::string_view content, std::string_view fileName) {
    ParsedSource result;
    std::map<int, int> firstLineOfId;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) {
            end = content.size();
        }
        std::string_view line = content.substr(start, end - start);
        // Without a final line feed end is content.size(), so start lands one past it and the loop
        // stops.
        start = end + 1;
        // Counted before blank and comment lines are skipped, so that errors name the line an
        // editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        auto fail = [&](std::string message) {
            result.errors.push_back({std::string(fileName), lineNumber, std::move(message)});
        };
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            fail("expected <id><TAB><text>, found no tab");
            continue;
        }
        int id = 0;
        if (!parseId(line.substr(0, tab), id)) {
            fail("the id '" + std::string(line.substr(0, tab)) + "' is not a number from 0 to " +
                 std::to_string(kMaxStringId));
            continue;
        }
        SourceEntry entry{id, {}, lineNumber};
        if (std::string problem = unescape(line.substr(tab + 1), entry.text); !problem.empty()) {
            fail(problem);
            continue;
        }
        // The id is recorded only once its text has passed, so a line with a bad escape doesn't
        // make a later good line a duplicate.
        auto [it, inserted] = firstLineOfId.emplace(id, lineNumber);
        if (!inserted) {
            fail("id " + std::to_string(id) + " is already defined on line " +
                 std::to_string(it->second));
            continue;
        }
        result.entries.push_back(std::move(entry));
    }
    return result;
}

ParsedSource mergeSources(const std::vector<NamedSource>& sources) {
    ParsedSource merged;
    std::map<int, std::pair<std::string, int>> placeOfId;
    for (const NamedSource& source : sources) {
        merged.errors.insert(merged.errors.end(), source.parsed.errors.begin(),
                             source.parsed.errors.end());
        for (const SourceEntry& entry : source.parsed.entries) {
            // emplace leaves the first place untouched, so a third definition is also reported
            // against the first.
            auto [it, inserted] = placeOfId.emplace(entry.id, std::pair(source.file, entry.line));
            if (!inserted) {
                merged.errors.push_back({source.file, entry.line,
                                         "id " + std::to_string(entry.id) +
                                             " is already defined at " + it->second.first + ":" +
                                             std::to_string(it->second.second)});
                continue;
            }
            merged.entries.push_back(entry);
        }
    }
    return merged;
}

}  // namespace resources
