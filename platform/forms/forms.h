#pragma once
// The forms-and-controls run time: a model of the program's windows, their controls and events,
// independent of any toolkit. A view (platform/qtview) draws what this model holds and feeds the
// user's input back in; tests drive the same entry points directly.
//
// How it fits together
// - forms::App is the registry of the program's forms. Each form kind is defined once with its
//   layout (a FormDesign, see layout.h) and a binder that attaches the form's own handlers. A form
//   is reached by name (case ignored); touching it (App::form) loads it if it is not loaded,
//   hidden, and runs its Load handler. Each form exists at most once; unloading discards it with
//   every change the program made, and the next touch builds it afresh from its design.
// - Units are twips (15 to the pixel), colours &H00BBGGRR& values (layout.h).
// - Events run handlers, which are std::function members of Form::events and Control::events.
//   Handlers may re-enter the run time (show message boxes, call App::doEvents, unload forms).
// - Input (mouse, keys, close requests) enters through Form's input entry points; the run time
//   routes it as the platform does: to the control under the mouse that takes pointer input, to
//   the form first when it has key preview, then to the focused control, Tab through the tab
//   order, Alt with an access key to the button whose caption marks it with "&".
// - Services sit behind interfaces (services.h): message boxes, the clock with its timers, the
//   printer, and the font catalog (platform/fonts). The app starts with the test services; a view
//   replaces them with real ones.
// - App::endNow ends the program at once: it throws ProgramEnded, which unwinds every running
//   handler; the run time's entry points catch it, so the caller sees App::ended().
// - Observing: every change bumps a revision counter of its form and of the app, and listeners
//   (AppListener) hear of loads, unloads, changes, activation and the end of each event.
//
// Order of events
// - Touch of a form not loaded: the binder runs, then Load. First show: Resize, then (the form
//   becoming active) Deactivate of the form that was active, Activate, GotFocus of the first
//   control of the Tab order (or of the one given the focus in Activate), then Paint.
// - Focus moves: LostFocus of the old control, then GotFocus of the new one.
// - Mouse: MouseDown (the pressed control captures the mouse), MouseMove, MouseUp to the control
//   that took the press, then Click when the release is over it. A double-click: MouseDown,
//   MouseUp, Click, DblClick, MouseUp (buttons take it as two clicks). Clicking a check box or an
//   option button sets its value before Click runs.
// - Keys: KeyDown to the form when it has key preview (or when no control has the focus), then to
//   the focused control, then the run time's own use of the key (Tab, Alt with an access key,
//   Space or Enter on a button); KeyPress likewise, a text box that is not locked taking the
//   character; KeyUp likewise. A handler that sets the key to 0 stops it there.
// - Unload from the program: QueryUnload (reason FromCode), Unload, gone. A close request from
//   outside: QueryUnload with its reason, Unload, gone; either may cancel.
//
// Example
//   constexpr forms::ControlDesign controls[] = {
//       {.kind = forms::ControlKind::CommandButton, .name = "Quit_Sel", .left = 120,
//        .top = 120, .width = 1890, .height = 345, .caption = "&Quit"},
//   };
//   constexpr forms::FormDesign menu = {.name = "Sel_menu", .clientWidth = 9600,
//                                       .clientHeight = 6915, .controls = controls};
//   forms::App app;
//   app.define(menu, [&](forms::Form& form) {
//       form["Quit_Sel"].events.click = [&] {
//           if (app.msgBox("Do you want to quit?", 36) == forms::answer::yes) app.endNow();
//       };
//   });
//   app.show("sel_menu");
//   app.testDialogs().expectAnswer("quit", forms::answer::yes);
//   app.form("Sel_menu").pressKeys("%q");  // Alt+Q presses Quit; the program ends

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts.h"
#include "keys.h"
#include "layout.h"
#include "number_text.h"
#include "services.h"

namespace forms {

class App;
class Form;
class Control;

// ---- Events ------------------------------------------------------------------------------

// Mouse buttons in the Button argument of mouse events.
enum MouseButton : int { ButtonNone = 0, ButtonLeft = 1, ButtonRight = 2, ButtonMiddle = 4 };

struct MouseEvent {
    int button = ButtonNone;  // MouseButton bits: the button pressed or released, held on moves
    int shift = ShiftNone;    // ShiftMask bits
    double x = 0;             // twips from the left of the control (or the form's client area)
    double y = 0;
};

// Key down and key up. Setting keyCode to 0 in a handler consumes the key: nothing after the
// handler sees it.
struct KeyEvent {
    int keyCode = KeyNone;
    int shift = ShiftNone;
};

// A typed character. Setting keyAscii to 0 consumes it.
struct KeyPressEvent {
    int keyAscii = 0;
};

// Why a form is asked to close.
enum class UnloadReason {
    FromControlMenu = 0,  // the close box or the window menu
    FromCode = 1,         // the program unloads the form
    WindowsShutdown = 2,  // the desktop session ends
    TaskManager = 3,      // the task list closes the program
};

struct QueryUnloadEvent {
    bool cancel = false;  // set to keep the form loaded
    UnloadReason reason = UnloadReason::FromCode;
};

struct UnloadEvent {
    bool cancel = false;  // set to keep the form loaded
};

// A window message seen by a message-hook control.
struct HookMessage {
    int message = 0;  // the message number, e.g. 0xA1
    std::intptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

using Handler = std::function<void()>;
using MouseHandler = std::function<void(const MouseEvent&)>;
using KeyHandler = std::function<void(KeyEvent&)>;
using KeyPressHandler = std::function<void(KeyPressEvent&)>;
using QueryUnloadHandler = std::function<void(QueryUnloadEvent&)>;
using UnloadHandler = std::function<void(UnloadEvent&)>;
using HookHandler = std::function<void(const HookMessage&)>;

// The events of a control; which ones fire depends on its kind.
struct ControlEvents {
    Handler click;  // mouse click, access key, Space on a button, Value set true
    Handler dblClick;
    MouseHandler mouseDown;
    MouseHandler mouseMove;
    MouseHandler mouseUp;
    KeyHandler keyDown;
    KeyPressHandler keyPress;
    KeyHandler keyUp;
    Handler gotFocus;
    Handler lostFocus;
    Handler change;       // text boxes: the text changed
    Handler paint;        // picture boxes
    Handler timer;        // timers: one tick
    HookHandler message;  // message hooks: a watched message reached the target
};

// The events of a form.
struct FormEvents {
    Handler load;
    Handler activate;
    Handler deactivate;
    QueryUnloadHandler queryUnload;
    UnloadHandler unload;
    Handler resize;
    Handler paint;
    Handler click;
    Handler dblClick;
    MouseHandler mouseDown;
    MouseHandler mouseMove;
    MouseHandler mouseUp;
    KeyHandler keyDown;
    KeyPressHandler keyPress;
    KeyHandler keyUp;
};

// Thrown by App::endNow to unwind the program's handlers; caught by the run time's entry points.
// It is no std::exception, so that code which traps its own failures with
// `catch (const std::exception&)` cannot stop the end by accident.
class ProgramEnded {
  public:
    const char* what() const noexcept { return "the program has ended"; }
};

// A form or control name that the program does not have.
class NoSuchName : public std::out_of_range {
  public:
    using std::out_of_range::out_of_range;
};

// ---- Controls ----------------------------------------------------------------------------

class Control {
  public:
    Control(Form& form, const ControlDesign& design, Control* container);
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Identity.
    Form& form() const { return *form_; }
    // The design row the control was built from.
    const ControlDesign& design() const { return *design_; }
    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }  // notAnArrayElement unless an array element
    // "Scrn_Count(1)" or "Fwd_1".
    std::string displayName() const;
    // A number unique among all controls of all loads of the app (a window handle stand-in).
    std::uint32_t id() const { return id_; }
    Control* container() const { return container_; }  // nullptr: the form itself

    // Place and size, twips, relative to the container.
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int value);
    void setTop(int value);
    void setWidth(int value);
    void setHeight(int value);
    // Moves and, when given, sizes the control in one step.
    void move(int left, std::optional<int> top = {}, std::optional<int> width = {},
              std::optional<int> height = {});
    // Left and top within the form's client area.
    int formLeft() const;
    int formTop() const;

    // Visible and enabled as set on the control itself...
    bool visible() const { return visible_; }
    bool enabled() const { return enabled_; }
    void setVisible(bool value);
    void setEnabled(bool value);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    // ...and as the user meets it: itself and every container visible (enabled).
    bool shownOnForm() const;
    bool enabledOnForm() const;

    // Caption of labels, buttons, panels, check boxes; text of text boxes. Both names reach the
    // same value. Setting a text box's text runs its Change event.
    const std::string& caption() const { return caption_; }
    const std::string& text() const { return caption_; }
    void setCaption(std::string_view value);
    void setText(std::string_view value) { setCaption(value); }
    // The access key marked with "&" in the caption ("Co&ntinue": 'N'); 0 when none ("&&" is a
    // literal ampersand).
    char accessKey() const;

    // Colours (&H00BBGGRR&; top bit: system colour).
    Colour backColour() const { return backColour_; }
    Colour foreColour() const { return foreColour_; }
    void setBackColour(Colour value);
    void setForeColour(Colour value);

    // Font. Setting a face that the font catalog does not have is refused (false), as the run
    // time refuses an invalid property value; the font stays as it was.
    const fonts::FontSpec& font() const { return font_; }
    bool setFontFace(std::string_view face);
    void setFontSize(double points);
    void setFontBold(bool value);
    void setFontItalic(bool value);
    void setFontUnderline(bool value);

    // Look.
    int borderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
    void setBorderStyle(int value);
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment value);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool value);
    BackStyle backStyle() const { return backStyle_; }
    void setBackStyle(BackStyle value);
    const std::string& picture() const { return picture_; }  // name of the picture shown
    void setPicture(std::string_view name);
    bool stretch() const { return stretch_; }
    void setStretch(bool value);
    bool autoRedraw() const { return autoRedraw_; }
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string_view value);
    MousePointer mousePointer() const { return mousePointer_; }
    void setMousePointer(MousePointer value);
    Align align() const { return align_; }

    // Shapes.
    ShapeKind shape() const { return shape_; }
    void setShape(ShapeKind value);
    int borderWidth() const { return borderWidth_; }  // pixels
    void setBorderWidth(int value);
    Colour borderColour() const { return borderColour_; }
    void setBorderColour(Colour value);
    LineStyle lineStyle() const { return lineStyle_; }
    void setLineStyle(LineStyle value);
    FillStyle fillStyle() const { return fillStyle_; }
    void setFillStyle(FillStyle value);
    Colour fillColour() const { return fillColour_; }
    void setFillColour(Colour value);

    // Text boxes.
    bool multiLine() const { return multiLine_; }
    bool locked() const { return locked_; }  // read-only: typing changes nothing
    void setLocked(bool value);
    ScrollBars scrollBars() const { return scrollBars_; }

    // Picture boxes: what the program drew on the surface. clear() erases it.
    void clear();
    // How often the surface was cleared (for views and tests).
    int clearCount() const { return clearCount_; }

    // Value: check boxes 0 clear, 1 checked, 2 grey; option buttons 0 or 1; command buttons
    // always read 0. Setting a check box to a new value runs its Click; setting an option button
    // true selects it, clears the other options of its container and runs its Click (also when
    // it was selected already); setting a command button true runs its Click.
    int value() const { return value_; }
    void setValue(int value);
    void setValue(bool value) { setValue(value ? 1 : 0); }

    // Timers.
    int interval() const { return interval_; }  // milliseconds
    void setInterval(int milliseconds);

    // Message hooks: the control whose window messages are watched, and the messages.
    Control* hookTarget() const;
    void setHookTarget(Control* target);
    const std::vector<int>& watchedMessages() const { return watchedMessages_; }
    void setWatchedMessages(std::vector<int> messages);

    // Stacking order within the container and layer (graphic elements, child windows).
    void bringToFront();
    void sendToBack();

    // Keyboard focus.
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool value);
    int tabIndex() const;
    // Moves the control to `position` in the form's Tab order (clamped).
    void setTabIndex(int position);
    // Kinds that can hold the focus at all.
    bool canHoldFocus() const;
    // Gives the control the focus (lost focus runs on the old one first). False, and nothing
    // changes, when the control cannot take it now (hidden, disabled, form not visible).
    bool setFocus();
    bool hasFocus() const;

    // Redraws now; a picture box runs its Paint.
    void refresh();

    ControlEvents events;

  private:
    friend class Form;
    friend class App;
    void changed();

    Form* form_;
    const ControlDesign* design_;
    ControlKind kind_;
    std::string name_;
    int index_;
    std::uint32_t id_;
    Control* container_;
    int left_, top_, width_, height_;
    bool visible_, enabled_;
    std::string caption_;
    Colour backColour_, foreColour_;
    fonts::FontSpec font_;
    int borderStyle_;
    Alignment alignment_;
    bool wordWrap_;
    BackStyle backStyle_;
    std::string picture_;
    bool stretch_, autoRedraw_;
    std::string toolTip_;
    MousePointer mousePointer_;
    Align align_;
    ShapeKind shape_;
    int borderWidth_;
    Colour borderColour_;
    LineStyle lineStyle_;
    FillStyle fillStyle_;
    Colour fillColour_;
    bool multiLine_, locked_;
    ScrollBars scrollBars_;
    int clearCount_ = 0;
    int value_;
    int interval_;
    std::uint32_t hookTargetId_ = 0;
    std::vector<int> watchedMessages_;
    bool tabStop_;
    std::int64_t stackOrder_ = 0;
    std::int64_t nextTick_ = 0;
    bool ticking_ = false;
};

// ---- Forms -------------------------------------------------------------------------------

// Non-client width and height (borders and title bar) of a window with `border`, in twips.
struct NonClientSize {
    int width = 0;
    int height = 0;
};
NonClientSize nonClientSize(BorderStyle border);

class Form {
  public:
    Form(App& app, const FormDesign& design, std::uint32_t id);
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    App& app() const { return *app_; }
    const std::string& name() const { return name_; }
    const FormDesign& design() const { return *design_; }
    // A number unique among all loads of all forms of the app (a window handle stand-in).
    std::uint32_t id() const { return id_; }
    // False once unloaded (a handler may still hold it while its event finishes).
    bool isLoaded() const { return loaded_; }

    // Controls by name and array index, case ignored; throws NoSuchName when there is none.
    Control& control(std::string_view name);
    Control& control(std::string_view name, int index);
    Control& operator[](std::string_view name) { return control(name); }
    // nullptr when there is none.
    Control* findControl(std::string_view name, int index = notAnArrayElement);
    // The elements of a control array, by ascending index.
    std::vector<Control*> controlArray(std::string_view name);
    // Every control in table order.
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* controlById(std::uint32_t id);
    // The controls directly inside `container` (nullptr: the form) in drawing order: graphic
    // elements back to front, then child windows back to front. Timers and hooks are left out.
    std::vector<Control*> childrenInPaintOrder(const Control* container) const;

    // Caption (window title).
    const std::string& caption() const { return caption_; }
    void setCaption(std::string_view value);

    // Place on the screen and outer size, twips. Window edges lie on whole pixels: a place is
    // rounded to the nearest pixel when set.
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(double value);
    void setTop(double value);
    void setWidth(int value);
    void setHeight(int value);
    void move(double left, std::optional<double> top = {}, std::optional<int> width = {},
              std::optional<int> height = {});
    // Client area (outer size less the non-client size of the border style).
    int clientWidth() const;
    int clientHeight() const;
    void setClientSize(int width, int height);

    BorderStyle borderStyle() const { return borderStyle_; }
    bool controlBox() const { return design_->controlBox; }
    bool minButton() const { return design_->minButton; }
    bool maxButton() const { return design_->maxButton; }
    const std::string& icon() const { return icon_; }

    WindowState windowState() const { return windowState_; }
    // Leaving the minimised state runs Resize.
    void setWindowState(WindowState state);
    // Minimised and shown.
    void showMinimised();

    Colour backColour() const { return backColour_; }
    Colour foreColour() const { return foreColour_; }
    void setBackColour(Colour value);
    void setForeColour(Colour value);
    const fonts::FontSpec& font() const { return font_; }
    bool setFontFace(std::string_view face);
    void setFontSize(double points);
    void setFontBold(bool value);
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool value);
    MousePointer mousePointer() const { return mousePointer_; }
    void setMousePointer(MousePointer value);
    bool topmost() const { return topmost_; }
    void setTopmost(bool value);

    // Shows the form modelessly and makes it the active form. The first show after a load runs
    // Resize, then Activate, then gives the focus to the first control of the Tab order, then
    // Paint.
    void show();
    // Hides the form; the program's next visible form becomes active when this one was.
    void hide();
    bool visible() const { return visible_; }
    // Unloads from the program: QueryUnload (reason FromCode), then Unload, then the form is gone.
    // False when a handler cancelled.
    bool unload();

    // The control with the focus, or nullptr.
    Control* activeControl() const { return activeControl_; }
    // Text extent of one line in the form's font, twips (asks the font catalog).
    int textWidth(std::string_view text) const;
    int textHeight(std::string_view text) const;

    // Redraws; runs Paint.
    void refresh();

    // Counts every change of the form and its controls: a view syncs when it moved.
    std::uint64_t revision() const { return revision_; }

    FormEvents events;

    // ---- Input, as the user gives it (view and tests) --------------------------------------
    // Coordinates are twips within the form's client area. Each of these is one event of the
    // run time: it catches ProgramEnded and tells listeners when it is done.

    // A press captures the mouse for the control under it; the release goes to that control
    // and, with the left button over the same control, clicks it.
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    // The second press of a double-click (in place of its mouseDown): DblClick, and the release
    // that follows clicks nothing; on a button or check box it is one more press.
    void mouseDoubleClick(int button, int shift, double x, double y);
    // Down and up at one point.
    void click(double x, double y, int button = ButtonLeft, int shift = ShiftNone);
    // Down, up, the double-click press, up.
    void doubleClick(double x, double y, int button = ButtonLeft, int shift = ShiftNone);
    // The same at the middle of a control (whatever lies above it there); moveOver moves the
    // mouse onto that point without a button.
    void clickOn(Control& control);
    void moveOver(Control& control);
    // The control that takes pointer input at a point, or nullptr for the form's own surface.
    Control* controlAt(double x, double y);

    void keyDown(int keyCode, int shift = ShiftNone);
    void keyPress(int keyAscii);
    void keyUp(int keyCode, int shift = ShiftNone);
    // Key down, press (when it types a character) and up of each stroke, modifiers included.
    void pressKeys(std::string_view braceNotation);
    void pressKey(const KeyStroke& stroke);
    // Moves the focus along the Tab order, skipping controls that are hidden or disabled.
    void tab(bool backwards = false);

    // A close request from outside the program (close box, session end, task list): QueryUnload
    // with the reason, then Unload unless a handler cancelled. True when the form closed.
    bool requestClose(UnloadReason reason = UnloadReason::FromControlMenu);
    // The user sizes the window (outer size, twips).
    void userResize(int width, int height);
    // The user moves the window.
    void userMove(int left, int top);
    // A window message reaches `target` (e.g. a click on a text box's scroll bar): every
    // message hook aimed at it that watches the message runs its Message event.
    void windowMessage(Control& target, int message, std::intptr_t wParam = 0,
                       std::intptr_t lParam = 0);
    // The window needs repainting.
    void paintRequested();

  private:
    friend class App;
    friend class Control;

    void build();
    void changed();
    void fireResize();
    void layoutAligned();
    bool closeWith(UnloadReason reason);
    void focusMayHaveGone();
    void selectOption(Control& option);
    void pressButton(Control& button);
    void moveFocus(Control* to);
    bool accessKeyDown(int keyCode);
    // Runs the key handler of the form (with key preview, or when nothing has the focus), then
    // the focused control's; false when one consumed the key, moved the focus or unloaded.
    template <class Event, class Handler>
    bool routeKey(Event& event, Handler FormEvents::*onForm, Handler ControlEvents::*onControl);
    void keyDownBody(int keyCode, int shift);
    void keyPressBody(int keyAscii);
    void keyUpBody(int keyCode, int shift);
    Control* hitTest(const Control* container, double x, double y);
    std::vector<Control*> tabOrderFocusable() const;

    App* app_;
    const FormDesign* design_;
    std::string name_;
    std::uint32_t id_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<Control>> controls_;
    std::multimap<std::string, Control*> byName_;  // lower-case name
    std::vector<Control*> tabOrder_;
    std::string caption_;
    int left_, top_, width_, height_;
    BorderStyle borderStyle_;
    std::string icon_;
    WindowState windowState_;
    Colour backColour_, foreColour_;
    fonts::FontSpec font_;
    bool keyPreview_;
    MousePointer mousePointer_;
    bool topmost_ = false;
    bool visible_ = false;
    bool activating_ = false;  // Activate runs: focus moves are told once it is over
    bool shownOnce_ = false;
    Control* activeControl_ = nullptr;
    Control* mouseCapture_ = nullptr;
    bool captureOnForm_ = false;
    bool suppressClick_ = false;
    std::int64_t nextStackOrder_ = 0;
    std::int64_t lowestStackOrder_ = 0;
    std::uint64_t revision_ = 0;
};

// ---- The application ----------------------------------------------------------------------

// Hears what happens in the app; every member has an empty default.
class AppListener {
  public:
    virtual ~AppListener() = default;
    virtual void formLoaded(Form&) {}
    // Before the form is discarded; it is no longer reachable by name.
    virtual void formUnloaded(Form&) {}
    // A property of the form or one of its controls changed.
    virtual void formChanged(Form&) {}
    virtual void activeFormChanged(Form* /*active*/) {}
    // The outermost event finished: a view syncs here.
    virtual void eventsSettled() {}
    // A handler is about to wait for the user in a loop of its own (a message box).
    virtual void waitingForInput() {}
    // App::endNow ran.
    virtual void programEnded() {}
};

// Binds the form's own handlers when the form loads (it may capture the program's state).
using FormBinder = std::function<void(Form&)>;

class App {
  public:
    // Starts with the test services and a FixedFontCatalog with every face installed.
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Defines a form kind. The design must outlive the app (constexpr tables do).
    void define(const FormDesign& design, FormBinder binder = {});
    bool isDefined(std::string_view name) const;

    // The form named `name`, loaded (hidden) first when it is not loaded: touching a form loads
    // it. Throws NoSuchName for a name that no form kind has, and ProgramEnded once the program
    // has ended (also when the form's Load ends it). A Form& stays valid until the event in
    // which the form is unloaded is over; code that may outlive an unload reaches forms by name.
    Form& form(std::string_view name);
    // Touching a control touches its form.
    Control& control(std::string_view formName, std::string_view controlName,
                     int index = notAnArrayElement);
    // Asks without loading.
    bool isLoaded(std::string_view name) const;
    // The loaded form, or nullptr; never loads.
    Form* loadedForm(std::string_view name) const;
    // Every loaded form in load order.
    std::vector<Form*> loadedForms() const;
    Form* formById(std::uint32_t id) const;
    // Loads without showing (the same as touching).
    Form& load(std::string_view name) { return form(name); }
    // Shows (loading first).
    Form& show(std::string_view name);
    // Hides a loaded form; nothing when it is not loaded.
    void hide(std::string_view name);
    // Unloads from the program (QueryUnload with reason FromCode, then Unload); true when the
    // form is gone or was not loaded.
    bool unload(std::string_view name);

    // The active form among the program's own forms, or nullptr. Activation events run only
    // when this changes; other programs' windows play no part.
    Form* activeForm() const { return activeForm_; }
    // The user activates one of the program's windows (click on it, task switch back to it).
    void activate(Form& form);

    // The screen, in twips (15 twips to the pixel).
    int screenWidth() const { return screenWidthPixels_ * twipsPerPixel; }
    int screenHeight() const { return screenHeightPixels_ * twipsPerPixel; }
    void setScreenSizePixels(int width, int height);
    // The pointer over every window of the program; Default leaves it to each form and control.
    MousePointer screenMousePointer() const { return screenMousePointer_; }
    void setScreenMousePointer(MousePointer value);
    // The pointer shown over `control` of `form` (nullptr: the form's surface): the screen's
    // when set, else the control's, else the form's; Default means the arrow.
    MousePointer effectiveMousePointer(const Form& form, const Control* control) const;

    // The program: its title (shown on message boxes without a title of their own), whether
    // another copy was already running when it started.
    const std::string& title() const { return title_; }
    void setTitle(std::string_view value) { title_ = value; }
    bool previousInstance() const { return previousInstance_; }
    void setPreviousInstance(bool value) { previousInstance_ = value; }

    // A modal message box: answer of the Dialogs service. An empty title shows the program's.
    // When the program ended while the box was open, a handler's call throws ProgramEnded.
    int msgBox(std::string_view text, int style = style::okOnly, std::string_view title = {});

    // Lets pending events and due timer ticks run, then returns. Handlers may call it again.
    // When the program ended meanwhile, a handler's call throws ProgramEnded.
    void doEvents();
    // Queues work to run as a pending event (doEvents or the view's loop runs it).
    void post(std::function<void()> work);
    // Runs `work` as one event of the run time: ProgramEnded stops it quietly, listeners hear
    // eventsSettled at the end. For tests and for callers outside any handler.
    void run(const std::function<void()>& work);

    // Runs `work` as one event that comes from outside the program's handlers (a signal, the
    // desktop session's end), also while a handler waits in a message box or in doEvents.
    // ProgramEnded stops it here; the waiting handler unwinds as soon as the box or doEvents
    // returns to it, which then throws ProgramEnded.
    void interject(const std::function<void()>& work);

    // Ends the program at once: every form is discarded without QueryUnload or Unload handlers,
    // timers stop, and ProgramEnded is thrown to unwind the running handlers.
    [[noreturn]] void endNow();
    bool ended() const { return ended_; }
    // The desktop session ends: QueryUnload (reason WindowsShutdown) for each form, then, unless
    // one cancels, each is unloaded. True when every form closed.
    bool endSession();

    // Services. The app owns the test ones it starts with; replacements are owned by the caller
    // and must outlive the app (or be replaced by the app's own again before they go).
    Dialogs& dialogs() const { return *dialogs_; }
    Clock& clock() const { return *clock_; }
    Printer& printer() const { return *printer_; }
    const fonts::FontCatalog& fontCatalog() const { return *fontCatalog_; }
    void setDialogs(Dialogs& dialogs) { dialogs_ = &dialogs; }
    void setClock(Clock& clock);
    void setPrinter(Printer& printer) { printer_ = &printer; }
    void setFontCatalog(const fonts::FontCatalog& catalog) { fontCatalog_ = &catalog; }
    // The test services the app started with (still there after a replacement).
    TestDialogs& testDialogs() { return ownDialogs_; }
    TestClock& testClock() { return ownClock_; }
    TestPrinter& testPrinter() { return ownPrinter_; }
    fonts::FixedFontCatalog& testFontCatalog() { return ownFontCatalog_; }
    // What doEvents runs besides the app's own queue (a toolkit's event processing).
    void setEventPump(std::function<void()> pump) { eventPump_ = std::move(pump); }

    void addListener(AppListener& listener);
    void removeListener(AppListener& listener);
    // Counts every change in the app (loads, unloads, activation and every form's revision).
    std::uint64_t revision() const { return revision_; }

  private:
    friend class Form;
    friend class Control;

    // Marks the time a handler of the program runs: forms unloaded meanwhile are kept until the
    // outermost scope ends, and listeners hear eventsSettled then.
    class EventScope {
      public:
        explicit EventScope(App& app);
        ~EventScope();
        EventScope(const EventScope&) = delete;
        EventScope& operator=(const EventScope&) = delete;
        bool outermost() const { return app_.eventDepth_ == 1; }

      private:
        App& app_;
    };

    // Runs a handler (a copy, so that it may replace itself) when it is set.
    template <class Function, class... Args>
    void fire(const Function& handler, Args&&... args) {
        if (!handler || ended_) {
            return;
        }
        EventScope scope(*this);
        Function copy = handler;
        copy(std::forward<Args>(args)...);
    }

    struct Kind {
        const FormDesign* design;
        FormBinder binder;
    };

    std::uint32_t nextId() { return ++lastId_; }
    void changed(Form& form);
    void discard(Form& form);
    void formShown(Form& form);
    void formHidden(Form& form);
    void setActive(Form* form);
    void armClock();
    void runDueTimers();
    void settleIfOutermost();

    std::map<std::string, Kind> kinds_;                   // by lower-case name
    std::map<std::string, std::unique_ptr<Form>> forms_;  // loaded, by lower-case name
    std::vector<std::unique_ptr<Form>> discarded_;        // unloaded while handlers ran
    std::vector<std::string> loadOrder_;
    std::vector<Form*> zOrder_;  // shown forms, last active first
    Form* activeForm_ = nullptr;
    int screenWidthPixels_ = 1024;
    int screenHeightPixels_ = 768;
    MousePointer screenMousePointer_ = MousePointer::Default;
    std::string title_;
    bool previousInstance_ = false;
    bool ended_ = false;
    int eventDepth_ = 0;
    std::uint32_t lastId_ = 0;
    std::uint64_t revision_ = 0;
    std::vector<std::function<void()>> posted_;
    std::function<void()> eventPump_;
    std::vector<AppListener*> listeners_;

    TestDialogs ownDialogs_;
    TestClock ownClock_;
    TestPrinter ownPrinter_;
    fonts::FixedFontCatalog ownFontCatalog_;
    Dialogs* dialogs_ = &ownDialogs_;
    Clock* clock_ = &ownClock_;
    Printer* printer_ = &ownPrinter_;
    const fonts::FontCatalog* fontCatalog_ = &ownFontCatalog_;
};

}  // namespace forms
