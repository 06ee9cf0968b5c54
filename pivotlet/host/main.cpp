// pivotlet-host: the editor as the pivotlet plug-in sees it, on a design file.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unordered_map>

#include "editor_host.h"
#include "file_replacement.h"
#include "freetype_font_catalog.h"
#include "host_options.h"

namespace pivotlet::host {
namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string PageLabel(const vaultlib::DboPage& page) {
    CString schematic;
    page.Schematic()->GetName(schematic);
    return schematic.str() + "/" + page.Name().str();
}

// The pages of a design by name and by SCHEMATIC/PAGE, gathered once so that a long list of
// pages is found in time proportional to the design and the list.
class PageFinder {
  public:
    explicit PageFinder(const vaultlib::DboDesign& design) {
        for (const auto& schematic : design.Schematics()) {
            for (const auto& page : schematic->Pages()) {
                pages_[page->Name().str()].push_back(page.get());
                pages_[PageLabel(*page)].push_back(page.get());
            }
        }
    }

    // PAGE or SCHEMATIC/PAGE; a bare page name must be unique in the design.
    vaultlib::DboPage* Find(const std::string& wanted) const {
        auto found = pages_.find(wanted);
        if (found == pages_.end()) {
            throw UsageError("the design has no page '" + wanted + "'");
        }
        if (found->second.size() > 1) {
            throw UsageError("more than one schematic has a page '" + wanted +
                             "'; name it as SCHEMATIC/PAGE");
        }
        return found->second.front();
    }

  private:
    std::unordered_map<std::string, std::vector<vaultlib::DboPage*>> pages_;
};

// The page an object of a page lies on; nullptr for objects that are not on a page.
vaultlib::DboPage* PageOf(vaultlib::DboObject& object) {
    vaultlib::DboState state;
    switch (object.GetObjectType(state)) {
        case vaultlib::kDboAliasType:
            return static_cast<vaultlib::DboAlias&>(object).Owner()->Page();
        case vaultlib::kDboWireType:
            return static_cast<vaultlib::DboWire&>(object).Page();
        case vaultlib::kDboDisplayPropType:
            return PageOf(*static_cast<vaultlib::DboDisplayProp&>(object).Owner());
        case vaultlib::kDboPortType:
        case vaultlib::kDboOffPageConnectorType:
        case vaultlib::kDboPartInstType:
            return static_cast<vaultlib::DboPlacedObject&>(object).Page();
        default:
            return nullptr;
    }
}

std::vector<vaultlib::DboObject*> FindObjects(const vaultlib::DboDesign& design,
                                              const std::vector<std::string>& ids,
                                              vaultlib::DboPage*& openPage) {
    // The first object of each identifier, gathered in one walk of the design.
    vaultlib::DboNameIndex byId(
        [](const vaultlib::DboObject& object) -> const vaultlib::CString& { return object.Id(); });
    if (!ids.empty()) {
        design.ForEachObject([&byId](vaultlib::DboObject& object) {
            byId.Insert(object);
            return true;
        });
    }
    std::vector<vaultlib::DboObject*> objects;
    for (const std::string& id : ids) {
        vaultlib::DboObject* object = byId.Find(id);
        vaultlib::DboPage* page = object != nullptr ? PageOf(*object) : nullptr;
        if (page == nullptr) {
            throw UsageError("the design has no object '" + id + "' on a page");
        }
        if (openPage == nullptr) {
            openPage = page;
        } else if (page != openPage) {
            throw UsageError("'" + id + "' is not on the open page " + PageLabel(*openPage));
        }
        objects.push_back(object);
    }
    return objects;
}

int AskOnTerminal(const std::string& text, unsigned style) {
    const bool okCancel = style == kMbOkCancel;
    for (;;) {
        std::cerr << "\n" << text << (okCancel ? "\n[OK/Cancel] " : "\n[OK] ") << std::flush;
        std::string line;
        if (!std::getline(std::cin, line)) {
            std::cerr << "\n";
            return okCancel ? kIdCancel : kIdOk;
        }
        if (!okCancel || line.empty() || line == "ok" || line == "OK" || line == "o") {
            return kIdOk;
        }
        if (line == "cancel" || line == "Cancel" || line == "c") {
            return kIdCancel;
        }
    }
}

EditorSession::Answerer AnswererFor(Answer answer) {
    if (answer == Answer::kTerminal) {
        return AskOnTerminal;
    }
    const int confirmation = answer == Answer::kOk ? kIdOk : kIdCancel;
    return [confirmation](const std::string& text, unsigned style) {
        const int given = style == kMbOkCancel ? confirmation : kIdOk;
        std::cerr << "\n" << text << "\n[" << (given == kIdOk ? "OK" : "Cancel") << "]\n";
        return given;
    };
}

std::string DefaultPluginPath() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "pivotlet.so" : (program.parent_path() / "pivotlet.so").string();
}

void ShowMenuEntries(const Plugin& plugin) {
    struct Menu {
        const char* where;
        GetEntriesFunction count;
        GetEntryDataFunction data;
    };
    const Menu menus[] = {
        {"Design Manager", plugin.getDesignManagerEntries, plugin.getDesignManagerEntryData},
        {"Schematic page editor", plugin.getSchematicPageEntries, plugin.getSchematicPageEntryData},
    };
    std::cout << "pivotlet database version " << plugin.getDatabaseVersion() << "\n";
    for (const Menu& menu : menus) {
        const int count = menu.count();
        for (int i = 0; i < count; ++i) {
            CString exportName, menuText, accelerator;
            if (menu.data(i, exportName, menuText, accelerator) == 0) {
                std::string shown = menuText.str();
                if (auto tab = shown.find('\t'); tab != std::string::npos) {
                    shown.replace(tab, 1, "<TAB>");
                }
                std::cout << menu.where << " menu: " << shown << " (key " << accelerator.str()
                          << ") calls " << exportName.str() << "\n";
            }
        }
    }
}

std::unique_ptr<vaultlib::DboDesign> LoadDesign(const std::string& path) {
    errno = 0;
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot open " + path +
                                 (errno != 0 ? std::string(": ") + std::strerror(errno) : ""));
    }
    try {
        return vaultlib::ReadDesign(in);
    } catch (const vaultlib::DesignFileError& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

// Written whole or not at all: a failed write leaves the file at `path` as it was, also when
// it is the design that was read.
bool SaveDesign(const vaultlib::DboDesign& design, const std::string& path) {
    std::string reason;
    const auto write = [&design](std::ostream& out) { vaultlib::WriteDesign(design, out); };
    if (!ReplaceFile(path, write, reason)) {
        std::cerr << "pivotlet-host: cannot write " << path << ": " << reason << "\n";
        return false;
    }
    return true;
}

int Run(const HostOptions& options) {
    auto design = LoadDesign(options.designFile);
    Plugin plugin(options.pluginPath.empty() ? DefaultPluginPath() : options.pluginPath);
    fonts::FreeTypeFontCatalog catalog(96);
    EditorSession session(catalog);
    session.SetAnswerer(AnswererFor(options.answer));
    // Line by line on a terminal; into a file in blocks (the boxes on std::cerr flush it first).
    // The plug-in tells the editor only through the session log that its report is missing.
    bool reportFailed = false;
    session.KeepLog(false);
    session.SetLogObserver([&reportFailed](const std::string& message) {
        std::cout << message << '\n';
        reportFailed = reportFailed || message == kReportNotWrittenMessage;
    });

    ShowMenuEntries(plugin);
    if (options.command == Command::kDesignManager) {
        std::vector<vaultlib::DboPage*> pages;
        if (!options.pages.empty()) {
            const PageFinder finder(*design);
            for (const std::string& name : options.pages) {
                pages.push_back(finder.Find(name));
            }
        }
        session.SelectPages(std::move(pages));
        std::cout << "Running RotateDesignAliases\n";
        plugin.rotateDesignAliases(design.get(), &EditorSession::SessionLog,
                                   options.physicalView ? 1 : 0);
    } else {
        vaultlib::DboPage* page =
            options.openPage.empty() ? nullptr : PageFinder(*design).Find(options.openPage);
        session.SelectObjects(FindObjects(*design, options.objects, page));
        std::cout << "Running RotatePageAliases\n";
        plugin.rotatePageAliases(page, &EditorSession::SessionLog, options.physicalView ? 1 : 0);
    }
    const bool logShown = static_cast<bool>(std::cout << std::flush);
    if (!logShown) {
        std::cerr << "pivotlet-host: cannot write the session log to the standard output\n";
    }
    const bool saved = options.outputFile.empty() || SaveDesign(*design, options.outputFile);
    if (reportFailed) {
        std::error_code error;
        const auto folder = std::filesystem::current_path(error);
        std::cerr
            << "pivotlet-host: the plug-in could not write its report "
            << (error ? std::filesystem::path(kReportFileName) : folder / kReportFileName).string()
            << "\n";
    }
    return logShown && saved && !reportFailed ? 0 : 1;
}

}  // namespace
}  // namespace pivotlet::host

int main(int argc, char** argv) {
    using namespace pivotlet::host;
    // A session log whose reader has gone, and a write past the file-size limit (a shell's
    // "ulimit -f"), fail the write instead of ending the host: it reports them, and a design
    // not written whole leaves nothing beside the file it was to replace.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    const auto options = ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "pivotlet-host: " << error << "\n\n" << kHostUsage;
        return 2;
    }
    if (options->help) {
        if (!(std::cout << kHostUsage << std::flush)) {
            std::cerr << "pivotlet-host: cannot write the help to the standard output\n";
            return 1;
        }
        return 0;
    }
    try {
        return Run(*options);
    } catch (const UsageError& failure) {
        std::cerr << "pivotlet-host: " << failure.what() << "\n";
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "pivotlet-host: " << failure.what() << "\n";
        return 1;
    }
}
