#pragma once
// Step texts: the text notation of the step tables read into parts, and a text built from them.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "exercises.h"

namespace tutorial {

enum class TextJoint { None, CrLf, CrLf2 };
enum class TextInsert { None, ShortWorkDir, ExerFile };

struct StepTextPart {
    TextJoint before = TextJoint::None;
    int text = 0;  // a string-table id, when no insert
    TextInsert insert = TextInsert::None;
    int slot = 0;  // ExerFile
};

// The parts of `text`; nullopt when it is not valid notation; empty for an empty text.
std::optional<std::vector<StepTextPart>> ParseStepTextParts(std::string_view text);
std::string BuildStepText(const Tutorial& t, std::span<const StepTextPart> parts);

}  // namespace tutorial
