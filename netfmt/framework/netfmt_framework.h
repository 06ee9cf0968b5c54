#pragma once
// The netlist formatter framework: everything a format module sees.
//
// A formatter module is this framework plus one format: six hooks, its switch declaration and
// its version text. The editor (or `netfmt`) calls the module's `IformDLL72`, which creates one
// `Formatter` holding all state of the call, reads the intermediate netlist into its tables,
// runs the hooks through `RunFormat` and destroys everything before it returns.
//
// A format module defines, in one of its sources:
//
//     extern "C" const char SwitchDeclaration[] = "NVSWITCHES /W Warn about ...\n";
//     extern "C" const char VersionText[] = "VERSION=\"7.20  Mar 10 1998\"";
//     const netfmt::FormatHooks netfmt::kFormatHooks = {
//         .FormatInit = FormatInit, .FormatBeforeNets = FormatBeforeNets, ...};
//
// and is built with `netfmt_add_formatter(<name> SOURCES ...)`, which adds the export.
//
// Conventions of the operations: they return an int, 1 (or an id, a position, a count) for
// success, 0 for failure or the end of a walk, -1 where a position is asked and none exists;
// they never stop the run. Texts are byte texts without NUL characters; every text handed out
// stays valid until the text it shows is next changed (design texts: until the call ends).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace netfmt {

class Formatter;

// A format hook: called by RunFormat with the call's state; its result is not read.
using FormatHook = int (*)(Formatter& formatter);

// Returns 0 and does nothing: the hook of a format that has nothing to do at that point.
int EmptyHook(Formatter& formatter);
// Does nothing and returns nothing; formats call it from empty hooks.
void DoNothing();

// The six hooks, called by RunFormat in this order (the net loop calls the middle three).
struct FormatHooks {
    FormatHook FormatInit = EmptyHook;
    FormatHook FormatBeforeNets = EmptyHook;
    FormatHook FormatNetBegin = EmptyHook;
    FormatHook FormatNode = EmptyHook;
    FormatHook FormatNetEnd = EmptyHook;
    FormatHook FormatEnd = EmptyHook;
};

// Defined by each format module: its six hooks.
extern const FormatHooks kFormatHooks;

// What the entry needs of a format: its switch declaration (tested for "/2") and its hooks.
struct FormatModule {
    std::string_view switchDeclaration;
    FormatHooks hooks;
};

// Receives every message of a call, one text per call.
using MessageSink = std::function<void(const char* text)>;

// The arguments of one call of the entry. `secondOutputPath` is only looked at when the
// switch declaration holds "/2".
struct FormatterCall {
    std::string_view designPath;
    std::string_view firstOutputPath;
    std::string_view secondOutputPath;
    std::string_view switches;
    MessageSink report;
};

// Result codes of a call.
enum FormatResult : int { kSuccess = 0, kWarnings = 1, kErrors = 2 };

// The whole entry: opens the files, reads designPath + ".KNL", sends the count line, runs the
// hooks, closes what it opened. Returns 0, 1 or 2; 2 when an output is the netlist or the
// other output (nothing is opened then), or when a write, flush or close failed (the outputs
// are left empty). The work file has no name: nothing of it is seen in any folder.
int RunFormatter(const FormatModule& module, const FormatterCall& call);

// An output of a call that is one file with the netlist or with the other output (links
// followed; hard links and every spelling of a path count; a file yet to be made is reached
// through the links to it), and that other file's name as given.
struct SharedFile {
    std::string_view output;
    std::string_view other;
};
// The first such output: the first output against the netlist, then the second (when not
// empty) against the netlist and the first; nullopt when each is a file of its own.
std::optional<SharedFile> FindSharedFile(std::string_view netlistPath,
                                         std::string_view firstOutputPath,
                                         std::string_view secondOutputPath);

// Output channels.
inline constexpr int kMessageChannel = 0;
inline constexpr int kFirstOutputChannel = 1;
inline constexpr int kSecondOutputChannel = 2;
inline constexpr int kTempFileChannel = 3;

// The predefined user symbols.
inline constexpr int kExitType = 100;
inline constexpr int kLocalSignal = 101;

// One user symbol: its name (compared without regard to case) and its text.
struct UserSymbolEntry {
    std::string name{};
    std::string text{};
    int capacity = 0;  // storage reserved for the text, a multiple of 8; 0 while it is empty
};

// Replaces the character at `position` of `text` by the whole `insertion`; returns 1, or 0
// when `position` is outside the text.
int InsertText(std::string& text, std::string_view insertion, int position);

// The state of one call: design tables, symbols, output channels and walks.
class Formatter {
  public:
    // An empty call state. `switchDeclaration` decides whether a second output file belongs
    // to the call; `report` receives the messages.
    Formatter(std::string_view designPath, std::string_view switches,
              std::string_view switchDeclaration, MessageSink report);
    ~Formatter();
    Formatter(const Formatter&) = delete;
    Formatter& operator=(const Formatter&) = delete;

    // ---- Entry and run -------------------------------------------------------------------
    // 1 when the first character of `text` occurs in the switch letters.
    int SwitchGiven(std::string_view text) const;
    // Runs the six hooks over the design read; 2 when ExitType begins with "E", 1 with "W",
    // else 0.
    int RunFormat(const FormatHooks& hooks);

    // ---- Reading the intermediate netlist ------------------------------------------------
    // Reads a netlist file into the tables (emptied first); 1 on success, 0 on failure after
    // the reader's own message, if any. Returns 0 when the file cannot be opened.
    int ReadIntermediateNetlist(const std::string& path);
    // The same from a netlist already in memory.
    int ReadIntermediateNetlistText(std::string_view text);
    // Releases every table, text and symbol the call built.
    void FreeDesign();

    // ---- Design tables -------------------------------------------------------------------
    int PartCount() const;
    int ComponentCount() const;
    int NetCount() const;
    int PinCount() const;  // nodes
    int PartSortKey() const;
    // Sorts the parts by reference; renumbers the nodes' part index. Returns 1.
    int SortPartsByRef();
    // Sorts the nets by name; renumbers the nodes' net index. Returns 1.
    int SortNetsByName();
    // Sorts the parts by "REFERENCE", "PARTVALUE", "LIBRARY" or "LOOKUP" (exact text);
    // returns the key number + 1 with the first part current and PartCursor 1, or 0.
    int SortPartsBy(std::string_view key);

    // ---- Symbols -------------------------------------------------------------------------
    int SystemNumber(int id) const;
    int SymbolNumber(int id) const;
    std::string_view SystemText(int id) const;
    int SymbolLength(int id) const;
    int SymbolChar(int position, int id) const;
    int FindCharInSymbol(int character, int id) const;
    int CompareSymbols(int a, int b) const;
    int HasOnlyLegalChars(int id) const;
    int DeclareSymbol(std::string_view name);
    UserSymbolEntry* FindUserSymbol(int id);
    static void ReserveSymbolText(UserSymbolEntry& entry, int size);
    int SetSymbolText(int id, std::string_view text);
    int CopySymbol(int source, int target);
    int SetLegalChars(std::string_view text);
    int MakeLocalSignal(std::string_view suffix);
    int PadSymbol(int id, int n);
    int SetSymbolChar(int position, int character, int id);
    int CutSymbol(int from, int to, int source, int target);
    int UppercaseSymbol(int id);
    int NormalizeName(std::string_view mode, int id);
    int StripDirectory(int id);

    // ---- Output channels and messages ----------------------------------------------------
    int WriteString(int channel, std::string_view text);
    int WriteNewLine(int channel);
    int WriteSymbol(int channel, int id);
    int WriteNumber(int channel, int value);
    std::string FormatNumber(int value) const;
    int SetNumberWidth(int width);
    int ReportText(std::string_view text);
    int ReportResourceText(int id);
    int SetTableText(int slot, std::string_view text);
    int WriteTableText(int channel, int slot);
    int ConcatenateFiles(int target, int source);
    // Opens a file channel (1 to 3) for writing, created or emptied; 1 on success. The entry
    // opens the channels; tests open them too.
    int OpenChannel(int channel, const std::string& path);
    // Closes every open file channel.
    void CloseChannels();

    // ---- Iterations, lookups and pipetext ------------------------------------------------
    int NextPart();
    int ResetPartCursor();
    int FindPartByRef(std::string_view reference, int count) const;
    int SelectPartByRef(int id);
    int SelectPart(int id);
    int SkipPartGroup();
    int NextPartInGroup();
    int FirstPartNode();
    int NextPartNode();
    int SelectUnconnectedNode();
    int IsLastNetNode() const;
    int IterateFirst(int id);
    int IterateNext(int id);
    std::string_view PartProperty(std::string_view name) const;
    int FirstPartProperty(int nameId, int valueId);
    int FirstNetProperty(int nameId, int valueId);
    int FirstPinProperty(int nameId, int valueId);
    int NextPartProperty(int nameId, int valueId);
    int NextNetProperty(int nameId, int valueId);
    int NextPinProperty(int nameId, int valueId);
    int LoadPartProperty(std::string_view name, int id);
    int LoadNetProperty(std::string_view name, int id);
    int LoadPinProperty(std::string_view name, int id);
    int RewindPipeText();
    int NextPipeTextLine();
    int LineHasBlockHeading() const;
    int FindPipeTextBlock(int id);

    // ---- State of the format itself ------------------------------------------------------
    // A value of type T that lives for this call (made on first use, value-initialised), for
    // the counters and flags a format keeps between its hooks.
    template <class T>
    T& FormatState() {
        void*& slot = formatStateSlot(std::type_index(typeid(T)),
                                      [](void* value) { delete static_cast<T*>(value); });
        if (slot == nullptr)
            slot = new T();
        return *static_cast<T*>(slot);
    }

    // The framework's own state; opaque to formats.
    struct CallState;
    CallState& state() { return *state_; }
    const CallState& state() const { return *state_; }

  private:
    void*& formatStateSlot(std::type_index type, void (*destroy)(void*));
    std::unique_ptr<CallState> state_;
};

}  // namespace netfmt

// The module's exports, defined by the format (the two texts) and by the framework's export
// source that netfmt_add_formatter adds (the entry).
extern "C" {
using NetfmtMessageCallback = void (*)(const char* text);
__attribute__((visibility("default"))) extern const char SwitchDeclaration[];
__attribute__((visibility("default"))) extern const char VersionText[];
__attribute__((visibility("default"))) int IformDLL72(
    const char* designPath, const char* firstOutputPath, const char* secondOutputPath,
    const char* switches, NetfmtMessageCallback messageCallback, void* moduleHandle);
}
