// The tutorial object, its texts, the end of the program and the message-box convention.
#include <cstdio>

#include "shell.h"

namespace tutorial {

Tutorial::Tutorial(forms::App& app, desktop::Desktop& desktop, desktop::FormWindows& formWindows,
                   const resources::StringTable& strings, ProgramStart start)
    : app(app),
      desktop(desktop),
      formWindows(formWindows),
      strings(strings),
      start(std::move(start)) {
    app.setTitle(Text(*this, 100));
}

void EndProgram(Tutorial& t) {
    t.app.endNow();
}

std::string Text(const Tutorial& t, int id) {
    return t.strings.str(id);
}

std::string window::Lesson(int lesson) {
    return "L" + std::to_string(lesson);
}

std::int16_t ShowMsg(Tutorial& t, bool withTitle) {
    if (t.Unattended) {
        // On the way out after a signal nobody answers: a box would hold the end up.
        std::fprintf(stderr, "lessonar: %s\n", t.MsgText.c_str());
        t.MsgAnswer = static_cast<std::int16_t>(forms::defaultAnswerOfStyle(t.MsgStyle));
        return t.MsgAnswer;
    }
    // Without a title of its own the box bears the program's title.
    const std::string title = withTitle ? t.MsgTitle : std::string();
    t.MsgAnswer = static_cast<std::int16_t>(t.app.msgBox(t.MsgText, t.MsgStyle, title));
    return t.MsgAnswer;
}

std::string ComposeMessage(const Tutorial& t, const MessageDefinition& definition,
                           std::string_view value) {
    std::string text;
    for (const MessagePart& part : definition.parts) {
        if (part.text == 0 && !part.value) {
            break;
        }
        if (part.before == Joint::CrLf) {
            text += t.CrLf;
        } else if (part.before == Joint::CrLf2) {
            text += t.CrLf2;
        }
        text += part.value ? std::string(value) : Text(t, part.text);
    }
    return text;
}

std::int16_t AskMessage(Tutorial& t, const MessageDefinition& definition, std::string_view value) {
    t.MsgText = ComposeMessage(t, definition, value);
    t.MsgStyle = definition.style;
    if (definition.title != 0) {
        t.MsgTitle = Text(t, definition.title);
    }
    return ShowMsg(t, definition.title != 0);
}

void ShowHomeMenu(Tutorial& t) {
    if (t.MenuStyle != 0) {
        t.app.show(window::ContentsMenu);
    } else {
        t.app.form(window::LessonMenu).setCaption(Text(t, 101));
        t.app.show(window::LessonMenu);
    }
}

}  // namespace tutorial
