#pragma once
// The action words of the step tables, spelt as the tables spell them, so that a row of a
// script reads like the row of its table.

#include "exercises.h"

namespace tutorial::step_words {

inline constexpr StepAction Size975{.word = StepWord::Size975};
inline constexpr StepAction BoldOn{.word = StepWord::BoldOn};
inline constexpr StepAction BoldOff{.word = StepWord::BoldOff};
inline constexpr StepAction OpenDesign{.word = StepWord::OpenDesign};
inline constexpr StepAction Preferences{.word = StepWord::Preferences};
inline constexpr StepAction ReportWindow{.word = StepWord::ReportWindow};
inline constexpr StepAction Yield{.word = StepWord::Yield};
inline constexpr StepAction ExerciseOn{.word = StepWord::ExerciseOn};
inline constexpr StepAction ExerciseOff{.word = StepWord::ExerciseOff};
inline constexpr StepAction ClearText{.word = StepWord::ClearText};
inline constexpr StepAction TextBack{.word = StepWord::TextBack};
inline constexpr StepAction Done{.word = StepWord::Done};

// ExerFiles(slot) = "NAME"
constexpr StepAction ExerFiles(int slot, std::string_view name) {
    return {.word = StepWord::SetExerFile, .slot = slot, .name = name};
}
// ExerFiles(0) = ExerFiles(slot)
constexpr StepAction ExerFilesFrom(int slot) {
    return {.word = StepWord::CopyExerFile, .slot = slot};
}
constexpr StepAction KeysWait(std::string_view keys) {
    return {.word = StepWord::KeysWait, .name = keys};
}
constexpr StepAction KeysNoWait(std::string_view keys) {
    return {.word = StepWord::KeysNoWait, .name = keys};
}
constexpr StepAction Picture(std::string_view control) {
    return {.word = StepWord::Picture, .name = control};
}
// ...; then, when slots first to last of NoteWnds are all 0, the whole text is replaced by text
constexpr StepAction WhenNoReport(int first, int last, std::string_view text) {
    return {.word = StepWord::NoReportText, .slot = first, .name = text, .lastSlot = last};
}

}  // namespace tutorial::step_words
