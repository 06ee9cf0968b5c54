/*
 * Holds the help text and turns the words of a command line into HostOptions. ParseHostOptions
 * goes through the words once, from left to right, and stops at the first it cannot use, with the
 * reason in `error`. Only after the last word does it choose the command and check that the
 * selection options fit it, so options may come in any order. An option given twice keeps its
 * later value. Whether the named pages, objects and files exist is not looked at here.
 */
#include "host_options.h"

namespace pivotlet::host {

const char* const kHostUsage =
    R"(Usage: pivotlet-host DESIGN-FILE [options]

Runs the pivotlet plug-in on a design as the editor does: loads the design, asks the plug-in
for its menu entries, selects pages or objects, and runs one of its two commands, which turn
the aliases, port names and off-page connector names placed at 270 degrees to 90 degrees.
The session log goes to standard output, message boxes to the terminal. The command writes
its report Pivotlet.log in the current folder.

Options:
  --pages LIST        the Design Manager's command (RotateDesignAliases) on these pages,
                      comma-separated, each PAGE or SCHEMATIC/PAGE; without it every page
  --objects LIST      the page editor's command (RotatePageAliases) on these objects of the
                      open page, comma-separated identifiers from the design file
  --page PAGE         the open page of the page editor's command (PAGE or SCHEMATIC/PAGE);
                      by default the page of the first selected object
  --command design|page
                      which command runs; by default page when --objects or --page is given
  --answer ok|cancel  answers the confirmation box; without it the box asks on the terminal
                      (Enter or "ok" for OK, "cancel" or end of input for Cancel)
  --physical          the command is given in the physical view (and refuses)
  --output FILE       saves the turned design to FILE
  --plugin PATH       the plug-in to load (default: pivotlet.so beside pivotlet-host)
  --help              shows this text

The turned design replaces FILE whole: it is written beside it and renamed over it, so a
failed write leaves FILE as it was. A symbolic link, a folder or a read-only file is not
replaced.

Exit status: 0 when the command ran (also when it refused or was cancelled), 1 when the
design, the plug-in, the output or the session log cannot be used or the plug-in could not
write its report, 2 for a wrong command line.
)";

namespace {

// Empty items are dropped: "A1,,T1" gives A1 and T1, and "," gives an empty list, the same as when
// the option is absent.
std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    // `start` goes one past each comma, and to size + 1 after the last item, which ends the loop:
    // for "A1,T1", of size 5, it is 0, 3 and then 6. After a trailing comma it equals the size,
    // where find is still allowed and finds nothing.
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string::npos ? list.size() : comma;
        if (end > start) {
            items.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return items;
}

}  // namespace

std::optional<HostOptions> ParseHostOptions(const std::vector<std::string>& arguments,
                                            std::string& error) {
    HostOptions options;
    std::optional<Command> command;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next word as the value and moves the loop's own index past it, so that it is
        // not read again as an option or a design file. The word is taken whatever it looks like:
        // after --output, even --physical is a file name. `argument` stays bound to the option's
        // own word, so it still names the option after the index has moved.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            return arguments[++i];
        };
        std::optional<std::string> given;
        if (argument == "--help") {
            // Help ends the reading at once: no design file is needed and the words after it are
            // not checked, but a mistake in a word before it is still reported.
            options.help = true;
            return options;
        } else if (argument == "--physical") {
            options.physicalView = true;
        } else if (argument == "--pages" || argument == "--objects" || argument == "--page" ||
                   argument == "--command" || argument == "--answer" || argument == "--output" ||
                   argument == "--plugin") {
            given = value();
            if (!given) {
                return std::nullopt;
            }
            if (argument == "--pages") {
                options.pages = SplitList(*given);
            } else if (argument == "--objects") {
                options.objects = SplitList(*given);
            } else if (argument == "--page") {
                options.openPage = *given;
            } else if (argument == "--output") {
                options.outputFile = *given;
            } else if (argument == "--plugin") {
                options.pluginPath = *given;
            } else if (argument == "--command") {
                if (*given != "design" && *given != "page") {
                    error = "--command is design or page, not '" + *given + "'";
                    return std::nullopt;
                }
                command = *given == "design" ? Command::kDesignManager : Command::kPageEditor;
            } else if (*given == "ok" || *given == "cancel") {
                options.answer = *given == "ok" ? Answer::kOk : Answer::kCancel;
            } else {
                error = "--answer is ok or cancel, not '" + *given + "'";
                return std::nullopt;
            }
        } else if (argument.starts_with("-")) {
            error = "unknown option " + argument;
            return std::nullopt;
        } else if (options.designFile.empty()) {
            options.designFile = argument;
        } else {
            error = "one design file only";
            return std::nullopt;
        }
    }
    if (options.designFile.empty()) {
        error = "no design file given";
        return std::nullopt;
    }
    const bool pageOptions = !options.objects.empty() || !options.openPage.empty();
    // A given --command wins over what the selection suggests. `--objects A1` alone runs the page
    // editor's command; with `--command design` before it the command stays the Design Manager's,
    // and the check below refuses the pair.
    options.command =
        command.value_or(pageOptions ? Command::kPageEditor : Command::kDesignManager);
    if (options.command == Command::kDesignManager && pageOptions) {
        error = "--objects and --page belong to the page editor's command";
        return std::nullopt;
    }
    // This also catches `--objects A1 --pages P` without --command, since the objects have already
    // chosen the page editor's command.
    if (options.command == Command::kPageEditor && !options.pages.empty()) {
        error = "--pages belongs to the Design Manager's command";
        return std::nullopt;
    }
    return options;
}

}  // namespace pivotlet::host
