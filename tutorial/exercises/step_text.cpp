// Step texts in the tutorial's text notation, and building them from the string table.
#include "step_text.h"

#include <charconv>

namespace tutorial {
namespace {

// Turns the step tables' text notation into parts and the parts into the finished text. Words
// splits the notation at spaces; ParseStepTextParts walks the words, using JointOf to recognise
// joints and PartOf to read everything else, and stores each joint in the part that follows it.
// BuildStepText then writes each part's joint and its content in order. The parts hold no views
// into the notation, so they may outlive it.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// "+" gives TextJoint::None, a real joint that adds no characters; nullopt means that the word is
// no joint at all and must be read as a part.
std::optional<TextJoint> JointOf(std::string_view word) {
    if (word == "/") {
        return TextJoint::CrLf;
    }
    if (word == "//") {
        return TextJoint::CrLf2;
    }
    if (word == "+") {
        return TextJoint::None;
    }
    return std::nullopt;
}

std::optional<StepTextPart> PartOf(std::string_view word, TextJoint before) {
    if (word == "ShortWorkDir") {
        return StepTextPart{.before = before, .insert = TextInsert::ShortWorkDir};
    }
    constexpr std::string_view slotPrefix = "ExerFiles(";
    // Exactly one digit and the closing bracket may follow the prefix: "ExerFiles(3)" has 10 + 2
    // characters and gives slot 3, while slot 5 or two digits fall through to the number check and
    // fail there.
    if (word.size() == slotPrefix.size() + 2 && word.starts_with(slotPrefix) &&
        word.back() == ')' && word[slotPrefix.size()] >= '0' && word[slotPrefix.size()] <= '4') {
        return StepTextPart{.before = before,
                            .insert = TextInsert::ExerFile,
                            .slot = word[slotPrefix.size()] - '0'};
    }
    int id = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), id);
    // The whole word must be a number, so "12a" fails, as does one too large for int. Zero is
    // refused too, which lets ParseStepText take text 0 to mean an insert.
    if (error != std::errc() || end != word.data() + word.size() || id <= 0) {
        return std::nullopt;
    }
    return StepTextPart{.before = before, .text = id};
}

}  // namespace

std::optional<std::vector<StepTextPart>> ParseStepTextParts(std::string_view text) {
    std::vector<StepTextPart> parts;
    // The joint before the next part; right after a part a joint must come first.
    TextJoint joint = TextJoint::None;
    bool jointDue = false;
    bool first = true;
    for (const std::string_view word : Words(text)) {
        if (const std::optional<TextJoint> next = JointOf(word)) {
            // A joint may open the text, so "/ 1100" is valid and starts with a line break.
            if (!first && !jointDue) {
                return std::nullopt;  // two joints in a row
            }
            joint = *next;
            jointDue = false;
        } else {
            if (jointDue) {
                return std::nullopt;  // two parts with nothing between them
            }
            const std::optional<StepTextPart> part = PartOf(word, joint);
            if (!part) {
                return std::nullopt;
            }
            // "1100 // 1101" gives 1100 with joint None, then 1101 with joint CrLf2.
            parts.push_back(*part);
            jointDue = true;
        }
        first = false;
    }
    if (!first && !jointDue) {
        return std::nullopt;  // a joint with no part after it
    }
    return parts;
}

// Checks the notation and, when ids is not null, appends the string ids found without clearing the
// vector first. An empty text is refused here although ParseStepTextParts accepts it; a text made
// only of inserts succeeds and adds no ids.
bool ParseStepText(std::string_view text, std::vector<int>* ids) {
    const std::optional<std::vector<StepTextPart>> parts = ParseStepTextParts(text);
    if (!parts || parts->empty()) {
        return false;
    }
    if (ids) {
        for (const StepTextPart& part : *parts) {
            if (part.text != 0) {
                ids->push_back(part.text);
            }
        }
    }
    return true;
}

std::string BuildStepText(const Tutorial& t, std::span<const StepTextPart> parts) {
    std::string built;
    for (const StepTextPart& part : parts) {
        if (part.before == TextJoint::CrLf) {
            built += t.CrLf;
        } else if (part.before == TextJoint::CrLf2) {
            built += t.CrLf2;
        }
        switch (part.insert) {
            case TextInsert::None:
                built += Text(t, part.text);
                break;
            case TextInsert::ShortWorkDir:
                built += ShortWorkDir(t);
                break;
            case TextInsert::ExerFile:
                built += t.ExerFiles[static_cast<std::size_t>(part.slot)];
                break;
        }
    }
    return built;
}

}  // namespace tutorial
