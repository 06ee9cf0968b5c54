// One row of a screen table run on its lesson window, in the order the tables are written for:
// Hide, Places and Show, callouts, the definition frame, the front list, flag and action (and a
// slide-show screen's branch), the panel, then the text.
#include <stdexcept>

#include "lessons.h"
#include "screen_notation.h"

namespace tutorial::lessons {
namespace {

// Runs one table row on a form: ApplyScreen calls a helper for each cell, and the helpers look
// controls up by name and act in the order the cell lists them. The order of the steps matters,
// because a later step overrides an earlier one on the same control. A slide-show row can call
// ApplyScreen again for its play or end row, which then runs completely before the outer row's
// panel and text. Most cells are parsed only when their step runs, so a malformed one throws with
// the earlier changes already made.
void Hide(forms::Form& form, std::string_view list) {
    for (const notation::ListedControl& entry : notation::ReadControlList(list)) {
        form[entry.name].hide();
    }
}

// Entries take effect one by one, so a control placed relative to another uses the position that
// an earlier entry of the same cell gave it. Callouts move their labels only after this step.
void Place(forms::Form& form, std::string_view cell) {
    for (const notation::Placement& place : notation::ReadPlaces(cell)) {
        forms::Control& control = form[place.control];
        if (!place.relativeTo.empty()) {
            // ReadPlaces sets top for every relative entry, so it can be read here without a
            // check.
            const forms::Control& reference = form[place.relativeTo];
            // A shadow: beside its callout, of its size.
            control.move(reference.left() + place.left, reference.top() + *place.top,
                         reference.width(), reference.height());
        } else {
            control.move(place.left, place.top, place.width, place.height);
        }
    }
}

void Show(forms::Form& form, std::string_view list) {
    for (const notation::ListedControl& entry : notation::ReadControlList(list)) {
        forms::Control& control = form[entry.name];
        control.show();
        if (entry.front) {
            control.bringToFront();
        }
    }
}

void Callouts(const Tutorial& t, forms::Form& form, std::string_view cell) {
    for (const notation::Callout& callout : notation::ReadCallouts(cell)) {
        forms::Control& label = form[callout.label];
        if (callout.left) {
            label.move(*callout.left, callout.top);
        }
        label.show();
        if (callout.text != 0) {
            label.setCaption(Text(t, callout.text));
        }
        if (callout.front) {
            label.bringToFront();
        }
    }
}

// A title of 0 means that the row has no definition; the frame is then left as it is, not hidden.
// A texts cell takes precedence over the single text id.
void Definition(const Tutorial& t, forms::Form& form, const DefinitionFrame& definition) {
    if (definition.title == 0) {
        return;
    }
    form["Def_Frame_Title"].setCaption(Text(t, definition.title));
    form["Def_Box"].setCaption(definition.texts.empty() ? Text(t, definition.text)
                                                        : JoinTexts(t, definition.texts));
    forms::Control& frame = form["Def_Frame"];
    frame.setBackColour(forms::colours::lightGrey);
    frame.show();
}

void Front(forms::Form& form, std::string_view list) {
    for (const notation::ListedControl& entry : notation::ReadControlList(list)) {
        form[entry.name].bringToFront();
    }
}

// Plays the sequence when the flag says so, else puts up its end picture at once.
void SlideShow(Tutorial& t, forms::Form& form, const SlideShowScreen& screen) {
    std::int16_t& flag = t.*screen.flag;
    if (flag == screen.playWhen) {
        // Changed before the play row is applied, so that row's own flag or action sees the new
        // value and can still replace it.
        flag = screen.afterPlay;
        if (screen.play != nullptr) {
            ApplyScreen(t, form, *screen.play);
        }
        // SlideshowTick looks up the frame with this number, so it is set before the timer starts,
        // and after the play row so that the row cannot displace it.
        t.SlideNo = static_cast<std::int16_t>(screen.firstFrame);
        if (screen.interval != 0) {
            form["Slideshow"].setInterval(screen.interval);
        }
        StartSlideshow(t, form);
    } else if (screen.end != nullptr) {
        ApplyScreen(t, form, *screen.end);
    }
}

void Panel(Tutorial& t, forms::Form& form, std::string_view cell) {
    const notation::PanelCell panel = notation::ReadPanel(cell);
    if (panel.cleared) {
        form["DBox1"].clear();
    }
    switch (panel.kind) {
        case notation::PanelCell::Kind::Unchanged:
            break;
        case notation::PanelCell::Kind::Place:
            // Cells are read as int but passed on in 16 bits, so values must stay within -32768 to
            // 32767 or they would wrap.
            ShowDBox(t, static_cast<std::int16_t>(panel.left), static_cast<std::int16_t>(panel.top),
                     static_cast<std::int16_t>(panel.width),
                     static_cast<std::int16_t>(panel.height));
            break;
        case notation::PanelCell::Kind::Shown:
            form["DBox1"].show();
            form["DBox1_Shadow"].show();
            break;
        case notation::PanelCell::Kind::Hidden:
            form["DBox1"].hide();
            form["DBox1_Shadow"].hide();
            break;
    }
}

}  // namespace

// Each join goes in before its own text: "1500 // 1501" gives text 1500, CrLf2, then text 1501.
// The "empty, then" mark has no effect here; ApplyScreen acts on it.
std::string JoinTexts(const Tutorial& t, std::string_view cell) {
    std::string joined;
    for (const notation::TextPart& part : notation::ReadTexts(cell).parts) {
        switch (part.join) {
            case notation::Join::Line:
                joined += t.CrLf;
                break;
            case notation::Join::BlankLine:
                joined += t.CrLf2;
                break;
            case notation::Join::None:
            case notation::Join::Nothing:
                break;
        }
        joined += Text(t, part.id);
    }
    return joined;
}

// Drops the front marks. The names are views into the list, which must outlive them.
std::vector<std::string_view> ControlNames(std::string_view list) {
    std::vector<std::string_view> names;
    for (const notation::ListedControl& entry : notation::ReadControlList(list)) {
        names.push_back(entry.name);
    }
    return names;
}

void ApplyScreen(Tutorial& t, forms::Form& form, const LessonScreen& row) {
    Hide(form, row.hide);
    Place(form, row.places);
    Show(form, row.show);
    Callouts(t, form, row.callouts);
    Definition(t, form, row.definition);
    Front(form, row.front);
    if (row.flag.flag != nullptr) {
        t.*row.flag.flag = row.flag.value;
    }
    // Runs after the flag is set, so the action sees the row's value.
    if (row.action != nullptr) {
        row.action(t, form);
    }
    if (row.slideShow != nullptr) {
        SlideShow(t, form, *row.slideShow);
    }
    const notation::TextsCell texts = notation::ReadTexts(row.texts);
    // Emptied before the panel step, so a panel that this row brings up does not appear with the
    // previous text.
    if (texts.emptyFirst) {
        form["DBox"].setCaption("");
    }
    Panel(t, form, row.panel);
    if (!texts.parts.empty()) {
        form["DBox"].setCaption(JoinTexts(t, row.texts));
    }
    // Comes after the slide show, so the row can override the disabling of Back_1 in
    // StartSlideshow.
    if (row.back != BackButton::Keep) {
        form["Back_1"].setEnabled(row.back == BackButton::Enable);
    }
    if (row.focusContinue) {
        form["Fwd_1"].setFocus();
    }
}

}  // namespace tutorial::lessons
