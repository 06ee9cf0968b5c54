// The pure rules of the working folder: the "-i" option, the display form, the folder above.
#include "shell.h"
#include "text_rules.h"

namespace tutorial {

// Arguments are joined without quoting, so "-i" and "C:\MY WORK" give "-i C:\MY WORK";
// OptionFolder takes all that follows the option as one folder.
std::string CommandLineFromArguments(std::span<const std::string_view> arguments) {
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) {
            line += ' ';
        }
        line += arguments[i];
    }
    return line;
}

std::optional<std::string> OptionFolder(std::string_view commandLine,
                                        const HostToDosPath& toDosPath) {
    const std::string_view line = text::TrimBlanks(commandLine);
    if (!text::StartsWithNoCase(line, "-i") && !text::StartsWithNoCase(line, "/i")) {
        return std::nullopt;
    }
    std::string folder(text::TrimBlanks(line.substr(2)));
    // Converted before the backslash rule, since the DOS form may end in a backslash of its own.
    if (toDosPath && folder.starts_with('/')) {
        folder = toDosPath(folder);
    }
    if (folder.ends_with('\\')) {
        folder.pop_back();
    }
    return folder;
}

std::string ShortWorkDir(std::string_view workDir) {
    if (workDir.size() < 25) {
        return std::string(workDir);
    }
    // A shortened result has at most 3 + 3 + 18 = 24 characters. In
    // "C:\PROGRAMS\SCHEMATICS\TUTORIAL\WORK" the tail is "TICS\TUTORIAL\WORK", and cutting after
    // its first backslash drops the broken name "TICS".
    std::string_view tail = workDir.substr(workDir.size() - 18);
    if (const auto backslash = tail.find('\\'); backslash != std::string_view::npos) {
        tail = tail.substr(backslash + 1);
    }
    std::string result(workDir.substr(0, 3));
    result += "...";
    result += tail;
    return result;
}

// A folder without a backslash, such as "C:", has nothing above it and comes back unchanged.
std::string ParentFolder(std::string_view folder) {
    if (folder.ends_with('\\')) {
        folder.remove_suffix(1);
    }
    const auto backslash = folder.rfind('\\');
    return std::string(backslash == std::string_view::npos ? folder : folder.substr(0, backslash));
}

}  // namespace tutorial
