#pragma once
// The message boxes of the shell as data: the numbered texts each box joins, its style and its
// title, read by one engine (ComposeMessage and AskMessage in shell.h). Other windows may
// define their own boxes the same way.

#include <array>
#include <cstdint>

#include "services.h"

namespace tutorial {

// What stands between two parts of a message.
enum class Joint : std::uint8_t { None, CrLf, CrLf2 };

struct MessagePart {
    int text = 0;        // a numbered text; 0 with `value` set: the value given by the caller
    bool value = false;  // the caller's value (a folder or file name) in this place
    Joint before = Joint::None;
};

struct MessageDefinition {
    std::array<MessagePart, 5> parts;  // up to the first part that is neither text nor value
    std::int16_t style = forms::style::okOnly;
    int title = 0;  // 0: no title of its own (the box shows the program's title)
};

namespace message {
inline constexpr MessageDefinition LargeFonts = {
    .parts = {{{.text = 81},
               {.text = 82, .before = Joint::CrLf2},
               {.text = 83, .before = Joint::CrLf2},
               {.text = 84, .before = Joint::CrLf2}}},
    .style = forms::style::okCancel + forms::style::information,
    .title = 100};
// Text 500 ends and text 501 begins with the blank that stands beside the folder.
inline constexpr MessageDefinition OptionFolderNotWritable = {
    .parts =
        {{{.text = 500}, {.value = true}, {.text = 501}, {.text = 502, .before = Joint::CrLf2}}},
    .style = forms::style::okOnly + forms::style::information};
inline constexpr MessageDefinition NoWorkingFolder = {
    .parts = {{{.text = 504},
               {.text = 505, .before = Joint::CrLf2},
               {.text = 506, .before = Joint::CrLf2}}},
    .style = forms::style::yesNo + forms::style::exclamation,
    .title = 512};
inline constexpr MessageDefinition EditorNotOpen = {
    .parts = {{{.text = 508},
               {.text = 509, .before = Joint::CrLf2},
               {.text = 510, .before = Joint::CrLf2}}},
    .style = forms::style::yesNoCancel + forms::style::information};
inline constexpr MessageDefinition EditorProgramNotFound = {
    .parts = {{{.text = 73},
               {.text = 71, .before = Joint::CrLf2},
               {.text = 72, .before = Joint::CrLf2}}},
    .style = forms::style::yesNo + forms::style::exclamation,
    .title = 100};
inline constexpr MessageDefinition EditorNotRunningLessonMenu = {
    .parts = {{{.text = 75}, {.text = 76, .before = Joint::CrLf2}}},
    .style = forms::style::okOnly + forms::style::critical,
    .title = 100};
inline constexpr MessageDefinition EditorNotRunningContentsMenu = {
    .parts = {{{.text = 77}, {.text = 76, .before = Joint::CrLf2}}},
    .style = forms::style::okOnly + forms::style::critical,
    .title = 100};
inline constexpr MessageDefinition SaveProgress = {
    .parts = {{{.text = 67}, {.text = 68, .before = Joint::CrLf2}}},
    .style = forms::style::yesNo + forms::style::question};
inline constexpr MessageDefinition ShutdownSaveProgress = {
    .parts = {{{.text = 67}, {.text = 68, .before = Joint::CrLf2}}},
    .style = forms::style::yesNoCancel + forms::style::question};
// A progress record that could not be read whole is kept under another name before it is
// replaced: the save questions name the kept copy.
inline constexpr std::array<MessagePart, 5> SaveDamagedProgressParts = {
    {{.text = 516}, {.value = true}, {.text = 517}, {.text = 68, .before = Joint::CrLf2}}};
inline constexpr MessageDefinition SaveDamagedProgress = {
    .parts = SaveDamagedProgressParts, .style = forms::style::yesNo + forms::style::question};
inline constexpr MessageDefinition ShutdownSaveDamagedProgress = {
    .parts = SaveDamagedProgressParts, .style = forms::style::yesNoCancel + forms::style::question};
// The value: the user's files that take the places of working copies, one per line.
inline constexpr MessageDefinition UsersFilesKept = {
    .parts = {{{.text = 518},
               {.value = true, .before = Joint::CrLf2},
               {.text = 519, .before = Joint::CrLf2}}},
    .style = forms::style::okOnly + forms::style::information};
inline constexpr MessageDefinition ExerciseFilesDidNotFit = {
    .parts = {{{.text = 520}, {.value = true}, {.text = 521}}},
    .style = forms::style::okOnly + forms::style::exclamation};
inline constexpr MessageDefinition ExerciseDesignIsUsers = {
    .parts = {{{.value = true},
               {.text = 522, .before = Joint::CrLf2},
               {.text = 805, .before = Joint::CrLf2}}},
    .style = forms::style::okOnly + forms::style::exclamation};
inline constexpr MessageDefinition ProgressNotSaved = {
    .parts = {{{.text = 514}, {.value = true}, {.text = 515}}},
    .style = forms::style::okOnly + forms::style::exclamation};
inline constexpr MessageDefinition QuitTutorial = {
    .parts = {{{.text = 64}}}, .style = forms::style::yesNo + forms::style::question};
inline constexpr MessageDefinition QuitLesson = {
    .parts = {{{.text = 65}}}, .style = forms::style::yesNo + forms::style::question};
inline constexpr MessageDefinition ExerciseDesignMissing = {
    .parts = {{{.value = true},
               {.text = 802, .before = Joint::CrLf2},
               {.text = 805, .before = Joint::CrLf2}}},
    .style = forms::style::okOnly + forms::style::exclamation};
}  // namespace message

}  // namespace tutorial
