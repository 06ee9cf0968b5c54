// WinHelpA in place of the help engine: the help window is a form of the program's forms.
#include "help_engine.h"
#include "forms.h"

namespace desktop {
namespace {

// The measures fit the form's client area of 6000 by 4500 with a margin of 120: 120 + 5760 + 120 =
// 6000 across, and 600 + 3780 + 120 = 4500 down. The heading ends at 120 + 360 = 480, which leaves
// the same 120 above the text. A change to one size needs the others changed too.
constexpr forms::ControlDesign helpControls[] = {
    {.kind = forms::ControlKind::Label,
     .name = "Topic_Heading",
     .left = 120,
     .top = 120,
     .width = 5760,
     .height = 360,
     .backColour = forms::colours::white,
     .font = {.face = "MS Sans Serif", .size = 12, .bold = true}},
    {.kind = forms::ControlKind::TextBox,
     .name = "Topic_Text",
     .left = 120,
     .top = 600,
     .width = 5760,
     .height = 3780,
     .backColour = forms::colours::white,
     .font = {.face = "MS Sans Serif", .size = 9.75, .bold = false},
     .borderStyle = 0,
     .multiLine = true,
     .locked = true,
     .scrollBars = forms::ScrollBars::Vertical},
};

constexpr forms::FormDesign helpDesign{
    .name = helpFormName,
    .left = 600,
    .top = 600,
    .clientWidth = 6000,
    .clientHeight = 4500,
    .borderStyle = forms::BorderStyle::Sizable,
    .backColour = forms::colours::white,
    .controls = helpControls,
};

// The text box shows Windows line breaks.
std::string withCarriageReturns(std::string_view text) {
    std::string result;
    // Expects bare line feeds, which is what parseHelpFile leaves: "a\nb" becomes "a\r\nb", but a
    // text that already had "\r\n" would get a second carriage return.
    for (char c : text) {
        if (c == '\n') {
            result += '\r';
        }
        result += c;
    }
    return result;
}

}  // namespace

// The path, the parsed file and the context describe one shown topic and are set together by a
// successful show.
struct HelpEngine::State {
    forms::App& app;
    FileSystem& files;
    std::string path;  // the file shown; empty when closed
    HelpFile file;
    int context = 0;

    State(forms::App& a, FileSystem& f) : app(a), files(f) {}

    // Both tests are needed: the help form can be unloaded without close() being called, and the
    // path is then still set.
    bool open() const { return !path.empty() && app.isLoaded(helpFormName); }

    bool show(std::string_view helpFile, int wanted) {
        std::string absolute = files.absolutePath(helpFile);
        std::string text;
        // Reading and parsing go into locals, so a file that cannot be opened leaves the help
        // already on display as it was.
        std::optional<HelpFile> parsed;
        if (!absolute.empty() && files.readFile(absolute, text) == FileError::None) {
            parsed = parseHelpFile(text);
        }
        if (!parsed) {
            // When no absolute path could be formed, the message names the file as the caller gave
            // it.
            app.msgBox("Cannot open the help file " +
                           (absolute.empty() ? std::string(helpFile) : absolute) +
                           ".\r\n\r\nThe file is missing or is not a help file.",
                       forms::style::okOnly + forms::style::exclamation, "Help");
            return false;
        }
        path = absolute;
        file = std::move(*parsed);
        const HelpTopic* topic = file.topic(wanted);
        // An unknown context falls back to the file's first topic, and the context kept is that of
        // the topic shown: asking for 9999 in a file that starts with topic 1001 records 1001. A
        // file without topics keeps the wanted number and shows an empty heading and text.
        if (topic == nullptr && !file.topics.empty()) {
            topic = &file.topics.front();
        }
        context = topic != nullptr ? topic->context : wanted;
        forms::Form& form = app.form(helpFormName);
        form.setCaption(file.title);
        form.control("Topic_Heading").setCaption(topic != nullptr ? topic->heading : "");
        form.control("Topic_Text")
            .setText(withCarriageReturns(topic != nullptr ? topic->text : ""));
        form.show();
        return true;
    }

    bool close() {
        // Must be read before the path is cleared, because open() depends on it.
        bool wasOpen = open();
        path.clear();
        context = 0;
        if (app.isLoaded(helpFormName)) {
            app.unload(helpFormName);
        }
        return wasOpen;
    }
};

HelpEngine::HelpEngine(forms::App& app, FileSystem& files)
    : state_(std::make_unique<State>(app, files)) {
    // A second engine on the same application finds the form already defined and uses that
    // definition.
    if (!app.isDefined(helpFormName)) {
        app.define(helpDesign);
    }
}

HelpEngine::~HelpEngine() = default;

bool HelpEngine::winHelp(Handle, std::string_view helpFile, HelpCommand command,
                         std::uint32_t data) {
    switch (command) {
        case HelpCommand::Context:
            return state_->show(helpFile, static_cast<int>(data));
        case HelpCommand::Quit:
            return state_->close();
    }
    // Reached only by a value that is neither of the two commands.
    return false;
}

bool HelpEngine::isOpen() const {
    return state_->open();
}
std::string HelpEngine::openFile() const {
    return isOpen() ? state_->path : std::string();
}

std::string HelpEngine::title() const {
    // The form pointer can be used unchecked because isOpen() has just established that the form
    // is loaded.
    return isOpen() ? state_->app.loadedForm(helpFormName)->caption() : std::string();
}

int HelpEngine::context() const {
    return isOpen() ? state_->context : 0;
}

const HelpTopic* HelpEngine::shownTopic() const {
    // The pointer leads into the file held by the state, so it lasts only until another file is
    // shown. It is null for a file without topics.
    return isOpen() ? state_->file.topic(state_->context) : nullptr;
}

}  // namespace desktop
