// The Qt services: message boxes of every style, timers that tick while a box is open,
// doEvents, and printing to a PDF file.
#include <QAbstractButton>
#include <QFile>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>

#include "qtview_test_forms.h"

namespace qtview::testing {
namespace {

// Runs `look` on the message box once it is open.
void whenBoxOpens(std::function<void(QMessageBox&)> look) {
    // A zero timer fires at the next turn of the event loop, and msgBox runs that loop while its
    // box is open, so this function must be called before msgBox. The look function has to answer
    // the box, or msgBox does not return.
    QTimer::singleShot(0, [look = std::move(look)] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr) << "no message box is open";
        look(*box);
    });
}

struct StyleCase {
    // The sum of a button set, an icon and a default button. In the table 52 is 4 + 48, the Yes/No
    // set with the Warning icon, and 4 + 256 is the same set with its second button as the
    // default.
    int style;
    std::set<QMessageBox::StandardButton> buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton;
    int defaultAnswer;
};

const StyleCase kStyles[] = {
    {0, {QMessageBox::Ok}, QMessageBox::NoIcon, QMessageBox::Ok, forms::answer::ok},
    {1,
     {QMessageBox::Ok, QMessageBox::Cancel},
     QMessageBox::NoIcon,
     QMessageBox::Ok,
     forms::answer::ok},
    {2,
     {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
     QMessageBox::NoIcon,
     QMessageBox::Abort,
     forms::answer::abort},
    {3,
     {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
     QMessageBox::NoIcon,
     QMessageBox::Yes,
     forms::answer::yes},
    {4,
     {QMessageBox::Yes, QMessageBox::No},
     QMessageBox::NoIcon,
     QMessageBox::Yes,
     forms::answer::yes},
    {5,
     {QMessageBox::Retry, QMessageBox::Cancel},
     QMessageBox::NoIcon,
     QMessageBox::Retry,
     forms::answer::retry},
    {16, {QMessageBox::Ok}, QMessageBox::Critical, QMessageBox::Ok, forms::answer::ok},
    {36,
     {QMessageBox::Yes, QMessageBox::No},
     QMessageBox::Question,
     QMessageBox::Yes,
     forms::answer::yes},
    {52,
     {QMessageBox::Yes, QMessageBox::No},
     QMessageBox::Warning,
     QMessageBox::Yes,
     forms::answer::yes},
    {64 + 1,
     {QMessageBox::Ok, QMessageBox::Cancel},
     QMessageBox::Information,
     QMessageBox::Ok,
     forms::answer::ok},
    {4 + 256,
     {QMessageBox::Yes, QMessageBox::No},
     QMessageBox::NoIcon,
     QMessageBox::No,
     forms::answer::no},
    {3 + 512,
     {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
     QMessageBox::NoIcon,
     QMessageBox::Cancel,
     forms::answer::cancel},
};

TEST_F(ViewTest, AMessageBoxOfEachStyleOffersTheButtonsItsStyleNames) {
    for (const StyleCase& c : kStyles) {
        std::set<QMessageBox::StandardButton> buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QString text;
        whenBoxOpens([&](QMessageBox& box) {
            for (QAbstractButton* button : box.buttons()) {
                buttons.insert(box.standardButton(button));
            }
            icon = box.icon();
            title = box.windowTitle();
            text = box.text();
            ASSERT_NE(box.defaultButton(), nullptr);
            EXPECT_EQ(box.standardButton(box.defaultButton()), c.defaultButton) << c.style;
            // Return presses the default button, which closes the box and ties the answer to the
            // style's default. The values gathered above are compared after msgBox has returned.
            QTest::keyClick(&box, Qt::Key_Return);
        });
        int answer = 0;
        app.run(
            [&] { answer = app.msgBox("First line\r\nsecond line", c.style, "Learning Skemra"); });
        EXPECT_EQ(buttons, c.buttons) << c.style;
        EXPECT_EQ(icon, c.icon) << c.style;
        EXPECT_EQ(title, "Learning Skemra");
        EXPECT_EQ(text, "First line\nsecond line");
        EXPECT_EQ(answer, c.defaultAnswer) << c.style;
    }
}

TEST_F(ViewTest, EscapeAnswersOnlyWhereTheStyleAllowsClosingTheBox) {
    int answer = 0;
    whenBoxOpens([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    app.run([&] { answer = app.msgBox("Save?", forms::style::yesNoCancel); });
    EXPECT_EQ(answer, forms::answer::cancel);

    bool stillOpen = false;
    // Both ways out are tried, Escape and closing the window. The box is then answered with No, so
    // the answer alone could not tell an ignored Escape from one taken as No; stillOpen, read
    // before the click, can.
    whenBoxOpens([&](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        box.close();
        stillOpen = box.isVisible();
        box.button(QMessageBox::No)->click();
    });
    app.run([&] { answer = app.msgBox("Quit?", forms::style::yesNo + forms::style::question); });
    EXPECT_TRUE(stillOpen) << "a Yes/No box must be answered";
    EXPECT_EQ(answer, forms::answer::no);
}

// A key sent to the program answers the box before the next key comes: a second key typed at
// once belongs to whatever follows, not to the closing box.
TEST_F(ViewTest, AButtonsLetterAnswersTheBoxAtOnce) {
    int answer = 0;
    // Starts as true so that the test also fails when no box opens and the function below is never
    // run.
    bool stillOpen = true;
    whenBoxOpens([&](QMessageBox& box) {
        EXPECT_TRUE(app.dialogs().takeKey({.keyCode = 'Y', .character = 'Y'}));
        // Read before control goes back to the event loop: the key must have closed the box within
        // takeKey, not through an event queued for later.
        stillOpen = box.isVisible();
        // Without this click a box that ignored the key would stay open and msgBox would not
        // return. Answering No also makes the check for yes fail.
        if (stillOpen) {
            box.button(QMessageBox::No)->click();
        }
    });
    app.run([&] { answer = app.msgBox("Quit?", forms::style::yesNo + forms::style::question); });
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(answer, forms::answer::yes);
}

TEST_F(ViewTest, AMessageBoxWithoutATitleShowsTheProgramsTitle) {
    app.setTitle("Learning Skemra");
    QString title;
    whenBoxOpens([&](QMessageBox& box) {
        title = box.windowTitle();
        box.defaultButton()->click();
    });
    app.run([&] { app.msgBox("There was a problem printing to your printer."); });
    EXPECT_EQ(title, "Learning Skemra");
}

TEST_F(ViewTest, TimersTickWhileAMessageBoxIsOpen) {
    static constexpr ControlDesign controls[] = {
        {.kind = ControlKind::Label,
         .name = "Slide",
         .width = 300,
         .height = 300,
         .backColour = colours::yellow},
        {.kind = ControlKind::Timer, .name = "Slideshow", .enabled = true, .interval = 20},
    };
    static constexpr forms::FormDesign design = {
        .name = "Ticking", .clientWidth = 1500, .clientHeight = 1500, .controls = controls};
    app.define(design);
    forms::Form& form = showForm("Ticking");
    int ticks = 0;
    form.control("Slideshow").events.timer = [&] {
        ++ticks;
        form.control("Slide").move(600);  // the next slide, shown while the box is open
    };
    int ticksSeen = 0;
    QRgb slideSeen = 0;
    whenBoxOpens([&](QMessageBox& box) {
        // The box is the timer's context, so the call is dropped if the box is gone first. In 200
        // ms a timer of 20 ms can tick about ten times; asking for two leaves room for a slow
        // machine.
        QTimer::singleShot(200, &box, [&] {
            ticksSeen = ticks;
            // The label is 20 pixels square at the form's corner and moves to x = 40, where it
            // covers columns 40 to 59. The probe at (45, 5) is yellow only if a tick moved the
            // label and the form shows it there while the box is open.
            slideSeen = imageOf("Ticking").pixel(45, 5);
            box.defaultButton()->click();
        });
    });
    app.run([&] { app.msgBox("Wait"); });
    EXPECT_GE(ticksSeen, 2);
    EXPECT_EQ(slideSeen, qRgb(255, 255, 0));
}

TEST_F(ViewTest, DoEventsRunsPendingEvents) {
    showForm("Sample");
    bool ran = false;
    // A zero timer waits until events are handled, so ran stays false until the queue gets its
    // turn.
    QTimer::singleShot(0, [&] { ran = true; });
    app.run([&] { app.doEvents(); });
    EXPECT_TRUE(ran);
}

// On failure the error text is returned in place of the page's text, so a search for expected
// words fails and can show the cause. A check that a word is absent would pass on such a text, so
// it needs a second check for a word that must be there.
std::string pdfText(const QString& file) {
    QProcess process;
    process.start("pdftotext", {"-layout", file, "-"});
    if (!process.waitForFinished(20000) || process.exitCode() != 0) {
        return "pdftotext failed: " + process.readAllStandardError().toStdString();
    }
    return process.readAllStandardOutput().toStdString();
}

TEST_F(ViewTest, PrintingToAPdfFileWritesTheTextLineByLine) {
    const QString file = folder.filePath("summary.pdf");
    QtPrinter printer(file.toStdString());
    ASSERT_TRUE(printer.setFontName("Courier New"));
    EXPECT_EQ(printer.fontName(), "Courier New");
    ASSERT_TRUE(
        printer.print("Lesson summary (About Skemra):\r\n\r\n * Skemra draws schematic"
                      "\r\n   pages of a design."));
    ASSERT_TRUE(printer.endDoc());
    ASSERT_TRUE(QFile::exists(file));
    const std::string text = pdfText(file);
    EXPECT_NE(text.find("Lesson summary (About Skemra):"), std::string::npos) << text;
    // The line feed in the search proves that the printed line ends there, as the CR LF in the
    // text asks.
    EXPECT_NE(text.find("* Skemra draws schematic\n"), std::string::npos) << text;
    EXPECT_NE(text.find("pages of a design."), std::string::npos) << text;

    QProcess fonts;
    fonts.start("pdffonts", {file});
    ASSERT_TRUE(fonts.waitForFinished(20000));
    // The printer keeps answering with the name it was given, as checked above, although the PDF
    // holds another font.
    EXPECT_NE(fonts.readAllStandardOutput().indexOf("LiberationMono"), -1)
        << "Courier New prints in its stand-in";
}

TEST_F(ViewTest, TheViewPrintsWhereTheSettingSays) {
    const QString file = folder.filePath("through-the-app.pdf");
    // A second program with a view of its own, since the place to print to is given when a View is
    // made and the fixture's view already exists.
    forms::App other;
    View printing(other, {.printTo = file.toStdString()});
    bool printed = false;
    other.run([&] {
        printed = other.printer().setFontName("Courier New") &&
                  other.printer().print("Printed through the app") && other.printer().endDoc();
    });
    EXPECT_TRUE(printed);
    EXPECT_NE(pdfText(file).find("Printed through the app"), std::string::npos);
}

TEST_F(ViewTest, APrintingFailureReachesTheProgram) {
    // A path through a file: the PDF cannot be created, whoever runs the test.
    QFile blocker(folder.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QtPrinter printer(folder.filePath("blocker/summary.pdf").toStdString());
    printer.setFontName("Courier New");
    // Printing succeeds even for a path that cannot be written, and the failure comes out of
    // endDoc. A caller has to check that result too.
    EXPECT_TRUE(printer.print("text"));
    EXPECT_FALSE(printer.endDoc());
    // The failed document is gone: the next one starts empty.
    EXPECT_TRUE(printer.endDoc());

    // With a default printer installed the lines below could send a real page, so they run only
    // where there is none.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        QtPrinter none;
        none.print("text");
        EXPECT_FALSE(none.endDoc()) << "no printer installed";
    }
}

TEST_F(ViewTest, PrintingTwiceMakesTwoDocuments) {
    const QString first = folder.filePath("first.pdf");
    QtPrinter printer(first.toStdString());
    ASSERT_TRUE(printer.print("One"));
    ASSERT_TRUE(printer.endDoc());
    ASSERT_TRUE(printer.print("Two"));
    ASSERT_TRUE(printer.endDoc());
    const std::string text = pdfText(first);
    EXPECT_EQ(text.find("One"), std::string::npos) << "the second document replaced the first";
    EXPECT_NE(text.find("Two"), std::string::npos);
}

}  // namespace
}  // namespace qtview::testing
