// Message boxes as QMessageBox, with the buttons, icon and default button of each style.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <map>

#include "qtview.h"
#include "view_parts.h"

namespace qtview {
namespace {

// Shows message boxes and waits in each until it is answered. messageBox turns a style into
// buttons, icon and default button, runs the box in a nested event loop and maps the clicked
// button back to an answer. While that loop runs, the box is listed in open_, where takeKey finds
// the box that gets a key stroke and closeAll finds the boxes to end.
QMessageBox::StandardButton standardButtonOf(int answer) {
    switch (answer) {
        case forms::answer::ok:
            return QMessageBox::Ok;
        case forms::answer::cancel:
            return QMessageBox::Cancel;
        case forms::answer::abort:
            return QMessageBox::Abort;
        case forms::answer::retry:
            return QMessageBox::Retry;
        case forms::answer::ignore:
            return QMessageBox::Ignore;
        case forms::answer::yes:
            return QMessageBox::Yes;
        case forms::answer::no:
            return QMessageBox::No;
        default:
            return QMessageBox::NoButton;
    }
}

QMessageBox::Icon qtIconOf(forms::MessageIcon icon) {
    switch (icon) {
        case forms::MessageIcon::Critical:
            return QMessageBox::Critical;
        case forms::MessageIcon::Question:
            return QMessageBox::Question;
        case forms::MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case forms::MessageIcon::Information:
            return QMessageBox::Information;
        case forms::MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A box that only closes without a button (Escape, close box) when its style allows it: a box
// with Yes and No only must be answered with one of them.
class StyledMessageBox : public QMessageBox {
  public:
    explicit StyledMessageBox(bool closable) : closable_(closable) {}

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && !closable_) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (!closable_) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

  private:
    bool closable_;
};

}  // namespace

QtDialogs::QtDialogs(std::function<void()> beforeShow) : beforeShow_(std::move(beforeShow)) {}

int QtDialogs::messageBox(const forms::MessageBoxRequest& request) {
    if (beforeShow_) {
        beforeShow_();
    }
    // Empty when the style has no answer for closing; Escape and the close box are then refused,
    // and no escape button is set below.
    const std::optional<int> closeAnswer = forms::closeAnswerOfStyle(request.style);
    StyledMessageBox box(closeAnswer.has_value());
    box.setWindowTitle(QString::fromStdString(request.title));
    QString text = QString::fromStdString(request.text);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(text);
    // Shows a text such as "<b>" as it stands; with Qt's automatic format it could be read as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(qtIconOf(forms::iconOfStyle(request.style)));
    if (!closeAnswer) {
        box.setWindowFlag(Qt::WindowCloseButtonHint, false);
    }

    std::map<QAbstractButton*, int> answers;
    for (int answer : forms::buttonsOfStyle(request.style)) {
        QPushButton* button = box.addButton(standardButtonOf(answer));
        answers[button] = answer;
        if (answer == forms::defaultAnswerOfStyle(request.style)) {
            box.setDefaultButton(button);
        }
        if (closeAnswer && answer == *closeAnswer) {
            // Makes Escape and the close box count as this button, so that the search after exec()
            // finds an answer for them.
            box.setEscapeButton(button);
        }
    }
    // Boxes can nest, since exec() runs an event loop from which another may open; the newest is
    // last. The entries point to local objects, so each is taken off before its box goes out of
    // scope.
    open_.push_back(&box);
    box.exec();
    open_.pop_back();
    // A box ended by closeAll without a click has no entry here and returns the close answer, or
    // the default answer if the style has none.
    const auto chosen = answers.find(box.clickedButton());
    if (chosen != answers.end()) {
        return chosen->second;
    }
    return closeAnswer.value_or(forms::defaultAnswerOfStyle(request.style));
}

// Returns false when no box is open, which leaves the key to the caller; otherwise the newest box
// gets a press and a release.
bool QtDialogs::takeKey(const forms::KeyStroke& key) {
    if (open_.empty()) {
        return false;
    }
    // To the box's focused button, from which keys it leaves go on to the box itself (the
    // buttons' letters, Enter for the default button, Escape).
    QWidget* box = open_.back();
    QWidget* target = box->focusWidget() != nullptr ? box->focusWidget() : box;
    const int qtKey = detail::qtKeyOf(key.keyCode);
    const Qt::KeyboardModifiers modifiers = detail::modifiersOf(key.shift);
    const QString text = key.character != 0 ? QString(QChar(key.character)) : QString();
    QKeyEvent press(QEvent::KeyPress, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    // The press may already have ended the box, but its exec() returns only after this call has
    // unwound, so the target still exists for the release.
    QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
    return true;
}

// done() does not pass through the box's keyPressEvent or closeEvent, so boxes that refuse Escape
// end too. The list does not shrink during the loop: each messageBox removes its own entry once
// its exec() returns.
void QtDialogs::closeAll() {
    for (QWidget* box : open_) {
        static_cast<QMessageBox*>(box)->done(QMessageBox::NoButton);
    }
}

}  // namespace qtview
