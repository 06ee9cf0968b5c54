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
#include <initializer_list>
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
//
// Each operation below is described in one line: what it takes, then "->" what it returns, then
// "moves" what it changes beyond its result (nothing when no "moves" is given). "Current" names
// the CurrentPart, CurrentNet and CurrentNode, the copies of records that the system symbols
// read; "a UserSymbol" is a declared id from 100 on (any other id makes the operation return
// its failure value and change nothing).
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
    // A text -> 1 when its first character is among the switch letters (exact case), else 0.
    int SwitchGiven(std::string_view text) const;
    // The six hooks -> 2 when ExitType begins with "E", 1 with "W", else 0; moves: resets the
    // run's state (symbols from 102 on, NetCounter, PartCursor, NumberWidth 1, TableTexts),
    // then walks every net and node, making each current, around the hooks.
    int RunFormat(const FormatHooks& hooks);

    // ---- Reading the intermediate netlist ------------------------------------------------
    // A netlist file's path -> 1 read, 0 when it cannot be opened or is refused (after the
    // reader's own message, if any); moves: empties the tables, then fills them.
    int ReadIntermediateNetlist(const std::string& path);
    // A netlist in memory -> as ReadIntermediateNetlist.
    int ReadIntermediateNetlistText(std::string_view text);
    // Nothing -> nothing; moves: releases every table, text and symbol the call built.
    void FreeDesign();

    // ---- Design tables -------------------------------------------------------------------
    // Nothing -> the number of parts read.
    int PartCount() const;
    // Nothing -> the number of library components that the placement names.
    int ComponentCount() const;
    // Nothing -> the number of nets read.
    int NetCount() const;
    // Nothing -> the number of nodes (connected pins) read: the "Pins" of the count line.
    int PinCount() const;
    // Nothing -> the key of the last SortPartsBy: 0 reference, 1 value, 2 library, 3 component.
    int PartSortKey() const;
    // Nothing -> 1; moves: sorts the parts by reference (byte order) and renumbers the nodes.
    int SortPartsByRef();
    // Nothing -> 1; moves: sorts the nets by name (byte order, stable) and renumbers the nodes.
    int SortNetsByName();
    // "REFERENCE", "PARTVALUE", "LIBRARY" or "LOOKUP" (exact) -> the key number + 1, or 0 for
    // any other text; moves: sorts the parts by that key, makes the first part current and
    // PartCursor 1, and sets PartSortKey.
    int SortPartsBy(std::string_view key);

    // ---- Symbols: reading ----------------------------------------------------------------
    // A system symbol id -> the value of a number or letter symbol (a letter as its character
    // code), 0 for any other id.
    int SystemNumber(int id) const;
    // Any id -> SystemNumber for a number or letter system symbol, 0 for any other id.
    int SymbolNumber(int id) const;
    // Any id -> the whole text of a text or description system symbol, empty for any other id.
    std::string_view SystemText(int id) const;
    // Any id -> 4 for a number system symbol, 1 for a letter, a text's whole length, 0 when
    // invalid.
    int SymbolLength(int id) const;
    // A 0-based position and a UserSymbol -> that character as a signed byte, 0 past the end.
    int SymbolChar(int position, int id) const;
    // A character and a UserSymbol -> the 0-based position of its first occurrence, or -1.
    int FindCharInSymbol(int character, int id) const;
    // Two symbols (UserSymbols or text system symbols) -> -1, 0 or 1 by byte order of their
    // texts; 1 when either is of another kind or invalid.
    int CompareSymbols(int a, int b) const;
    // A UserSymbol -> 1 when every character of its text is in LegalChars (an empty text
    // passes), 0 when one is not, when LegalChars is empty or the id is no UserSymbol.
    int HasOnlyLegalChars(int id) const;

    // ---- Symbols: declaring and setting --------------------------------------------------
    // A name (any case) -> the id of the UserSymbol of that name, declared empty when new; 0
    // after message 8 when 40 exist already.
    int DeclareSymbol(std::string_view name);
    // A UserSymbol -> its entry, nullptr for any other id.
    UserSymbolEntry* FindUserSymbol(int id);
    // An entry and a size -> nothing; moves: grows its reserved storage to at least `size`
    // bytes in steps of 8, keeping its text (storage never shrinks).
    static void ReserveSymbolText(UserSymbolEntry& entry, int size);
    // A UserSymbol and a text -> 1, 0 for no UserSymbol; moves: the symbol holds a copy.
    int SetSymbolText(int id, std::string_view text);
    // Any symbol and a UserSymbol -> 1, 0 when the source is invalid or the target no
    // UserSymbol; moves: the target holds the source's text as WriteSymbol writes it (a number
    // formatted, id 11 cut to 8, id 21 whole; a letter copies nothing).
    int CopySymbol(int source, int target);
    // A text -> 0; moves: LegalChars becomes a copy of it.
    int SetLegalChars(std::string_view text);
    // A suffix -> 0; moves: LocalSignal becomes the current net's name, the suffix and the
    // net's number as FormatNumber gives it.
    int MakeLocalSignal(std::string_view suffix);

    // ---- Symbols: editing a UserSymbol ---------------------------------------------------
    // A UserSymbol and a length -> 1; moves: its text is padded with blanks or cut to `n`.
    int PadSymbol(int id, int n);
    // A 0-based position, a character and a UserSymbol -> 1; moves: replaces the character
    // there, appends it at the end, changes nothing past the end (a NUL ends the text there).
    int SetSymbolChar(int position, int character, int id);
    // Positions `from` to `to` (0-based, both included, held inside the text) and two
    // UserSymbols -> 1; moves: those characters out of `source`, which closes up, into
    // `target`, which holds exactly them.
    int CutSymbol(int from, int to, int source, int target);
    // A UserSymbol -> 0; moves: its letters a to z become upper case.
    int UppercaseSymbol(int id);
    // "EDIF", "ADF" or "MOD" and a UserSymbol -> 0; moves: EDIF spells + - / \ out as PLUS,
    // MINUS, BAR and turns other non-alphanumerics into "_"; ADF and MOD cut the text after
    // the first gate name it begins with; any other mode leaves it.
    int NormalizeName(std::string_view mode, int id);
    // A UserSymbol holding a path -> 0; moves: keeps only the file name (after the last slash
    // or backslash, or after a leading drive letter and colon).
    int StripDirectory(int id);

    // ---- Output channels and messages ----------------------------------------------------
    // A channel (0 the message line, 1 and 2 the output files, 3 the work file) and a text
    // -> 1, 0 after message 1 for a channel that is not open; moves: appends the text to the
    // message line (a full line is sent first) or writes it to the file, line feeds as CR LF
    // (nothing more once a write of the call failed: the call then returns 2).
    int WriteString(int channel, std::string_view text);
    // A channel -> 1 on channel 0, else WriteString's result; moves: sends the message line
    // (empty or not) as one message and empties it, or writes a line end to the file.
    int WriteNewLine(int channel);
    // A channel and any symbol -> 1 for a valid id, 0 for an invalid one; moves: writes the
    // symbol's text (a number formatted, a letter as its character, id 11 cut to 8, id 21
    // from its second character).
    int WriteSymbol(int channel, int id);
    // A channel and a number -> 1; moves: writes FormatNumber of it.
    int WriteNumber(int channel, int value);
    // A number -> its decimal text, zeros put in front (before any minus) up to NumberWidth.
    std::string FormatNumber(int value) const;
    // A width -> 1; moves: NumberWidth, the least length of FormatNumber's texts.
    int SetNumberWidth(int width);
    // A text -> 1; moves: sends it to the host as one message.
    int ReportText(std::string_view text);
    // A message number -> 1, 0 when there is no such message; moves: sends it to the host.
    int ReportResourceText(int id);
    // A slot 0 to 15 and a text -> 1, 0 for another slot; moves: the slot holds a copy.
    int SetTableText(int slot, std::string_view text);
    // A channel and a slot 0 to 15 -> 1, 0 for another slot; moves: writes the slot's text.
    int WriteTableText(int channel, int slot);
    // Two file channels -> 1, 0 for a number outside 1 to 3, 0 after message 9 when either
    // is not open; moves: appends everything written to `source` to `target`, after which
    // `source` takes no more writes.
    int ConcatenateFiles(int target, int source);
    // A file channel (1 to 3) and a path -> 1 opened, else 0; moves: the channel writes to
    // the file, created or emptied. The entry opens the channels; tests open them too.
    int OpenChannel(int channel, const std::string& path);
    // Nothing -> nothing; moves: closes every open file channel.
    void CloseChannels();

    // ---- Iterations, lookups and pipetext ------------------------------------------------
    // Nothing -> 1, or 0 past the last part; moves: the part at PartCursor becomes current
    // and PartCursor grows by one (also past the end).
    int NextPart();
    // Nothing -> 0; moves: PartCursor back to 0.
    int ResetPartCursor();
    // A reference and a count -> the position of that part among the first `count` (binary
    // search: the parts must be sorted by reference), or -1.
    int FindPartByRef(std::string_view reference, int count) const;
    // A UserSymbol holding a reference -> 1, or 0 when no part has it; moves: that part
    // becomes current, PartCursor just past it.
    int SelectPartByRef(int id);
    // The same as SelectPartByRef.
    int SelectPart(int id);
    // Nothing -> 1 when a part of another group (PartSortKey) is left, 0 at the end or when
    // none is; moves: that part becomes current (under key 0 the part at PartCursor).
    int SkipPartGroup();
    // Nothing -> 1 when the part at PartCursor shares the current part's group, else 0 (always
    // 0 under key 0); moves: on 1 that part becomes current and PartCursor grows by one.
    int NextPartInGroup();
    // Nothing -> 1, or 0 when the current part's pins and nodes are out of step; moves: the
    // first pin of the current part's component becomes current (connected or not).
    int FirstPartNode();
    // Nothing -> 1, or 0 after the last pin or out of step; moves: the next pin becomes
    // current.
    int NextPartNode();
    // Nothing -> 1; moves: the current node becomes the current pin unconnected (net -1).
    int SelectUnconnectedNode();
    // Nothing -> 1 when the current node is its net's last one or unconnected, else 0.
    int IsLastNetNode() const;
    // A UserSymbol holding "ALL", "SIGNALS" or "NODES" (exact) -> 1, 0 for any other text;
    // moves: ALL the first part, its first pin and that pin's net (PartCursor 1); SIGNALS the
    // first net with its first node and part (NetCounter 1); NODES the current part's first
    // pin and its net.
    int IterateFirst(int id);
    // The same UserSymbol -> 1, or 0 at the end of the walk; moves: the next part, net or pin
    // with the records that IterateFirst makes current.
    int IterateNext(int id);
    // A property name (exact) -> the current part's value of it, empty when it has none.
    std::string_view PartProperty(std::string_view name) const;
    // Two UserSymbols -> as NextPartProperty, from the current part's first property.
    int FirstPartProperty(int nameId, int valueId);
    // Two UserSymbols -> as NextNetProperty, from the current net's first property.
    int FirstNetProperty(int nameId, int valueId);
    // Two UserSymbols -> as NextPinProperty, from the current node's first property.
    int FirstPinProperty(int nameId, int valueId);
    // Two UserSymbols -> 1, or 0 at the end of the list; moves: they take the next property's
    // name and value, and the part's property cursor steps on.
    int NextPartProperty(int nameId, int valueId);
    // As NextPartProperty, over the current net's properties.
    int NextNetProperty(int nameId, int valueId);
    // As NextPartProperty, over the current node's properties.
    int NextPinProperty(int nameId, int valueId);
    // A property name and a UserSymbol -> 1 (also for no UserSymbol); moves: the symbol holds
    // the current part's value of it, empty when it has none.
    int LoadPartProperty(std::string_view name, int id);
    // As LoadPartProperty, from the current net's properties.
    int LoadNetProperty(std::string_view name, int id);
    // As LoadPartProperty, from the current node's properties.
    int LoadPinProperty(std::string_view name, int id);
    // Nothing -> as NextPipeTextLine, from the first pipetext line.
    int RewindPipeText();
    // Nothing -> 1, or 0 when no line is left; moves: the next line becomes current (a
    // separator line "`|" is passed, and the line after it sets the BlockHeading).
    int NextPipeTextLine();
    // Nothing -> 1 when the current line's first 127 characters, upper-cased, hold the
    // BlockHeading (an empty one is in every line), else 0.
    int LineHasBlockHeading() const;
    // A UserSymbol -> 1, or 0 when no line from the current one on holds its text upper-cased;
    // moves: on 1 the BlockHeading becomes that text and the line that holds it current.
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

// ---- Writing lines from pieces -------------------------------------------------------------
// The formats build their output lines and messages from fixed texts and symbols.

// Names a symbol among the pieces of a line.
struct Sym {
    int id;
};

// A symbol as a piece, up to its first NUL, filled or cut to `width` as PadSymbol leaves a copy.
struct Padded {
    int id;
    int width;
};

// A fixed text, or a symbol written as WriteSymbol writes it (padded, for a Padded one).
struct Piece {
    constexpr Piece(std::string_view fixed) : text(fixed) {}
    constexpr Piece(const char* fixed) : text(fixed) {}
    constexpr Piece(Sym named) : symbol(named.id) {}
    constexpr Piece(Padded named) : symbol(named.id), width(named.width < 0 ? 0 : named.width) {}

    std::string_view text;
    int symbol = -1;
    int width = -1;  // -1: as written
};

// A channel and pieces -> nothing; moves: writes the pieces to the channel in order, no line end.
void WritePieces(Formatter& formatter, int channel, std::initializer_list<Piece> pieces);
// Pieces -> nothing; moves: writes them to the first output file and ends the line.
void WriteLine(Formatter& formatter, std::initializer_list<Piece> pieces);
// Pieces -> nothing; moves: writes them to the message line and sends it as one message.
void SendMessage(Formatter& formatter, std::initializer_list<Piece> pieces);
// A UserSymbol -> its text, empty for any other id.
std::string_view UserText(Formatter& formatter, int id);
// "W" or "E" -> nothing; moves: ExitType, which decides the call's result.
void SetExitType(Formatter& formatter, std::string_view type);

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
