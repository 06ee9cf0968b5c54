// Print Summary: the lesson summary to the printer, in the fixed-pitch face it is laid out for.
#include "lesson_window_parts.h"

namespace tutorial::viewer {
namespace {

constexpr std::string_view PrintingFailed = "There was a problem printing to your printer.";

void PrintSummary(Tutorial& t) {
    forms::Printer& printer = t.app.printer();
    // Each step runs only while the ones before it worked; any failure gives the one message.
    const bool printed =
        printer.setFontName("Courier New") && printer.print(t.SummaryText) && printer.endDoc();
    if (!printed) {
        t.app.msgBox(PrintingFailed, forms::style::okOnly);
    }
}

}  // namespace

void BindSummaryPrinting(Tutorial& t, forms::Form& form) {
    form["PrintSum"].events.click = [&t] { PrintSummary(t); };
}

}  // namespace tutorial::viewer
