#include "rotation_run.h"

#include <ostream>
#include <string_view>

#include "file_replacement.h"
#include "pivotlet_texts.h"

namespace pivotlet {
namespace {

// The report in text mode: every line feed is stored as carriage return and line feed.
void WriteInTextMode(std::string_view text, std::ostream& out) {
    for (std::size_t lineFeed = text.find('\n'); lineFeed != std::string_view::npos;
         lineFeed = text.find('\n')) {
        out.write(text.data(), static_cast<std::streamsize>(lineFeed));
        out.write("\r\n", 2);
        text.remove_prefix(lineFeed + 1);
    }
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The old report stays whole when the new one cannot be written; a link of that name is
// not followed.
bool WriteReport(const std::string& text) {
    std::string reason;
    return ReplaceFile(
        kReportFileName, [&text](std::ostream& out) { WriteInTextMode(text, out); }, reason);
}

}  // namespace

RotationRun::RotationRun(const CommandContext& context) : context_(context) {
    window_ = context_.application->GetActiveWindow();
    dc_ = context_.application->GetDC(window_);
}

RotationRun::~RotationRun() {
    if (!ended_) {
        try {
            End();
        } catch (...) {
            // Already unwinding from a failed run: the first exception is the one to report.
        }
    }
}

void RotationRun::End() {
    ended_ = true;
    context_.application->ReleaseDC(window_, dc_);
    dc_ = nullptr;
    context_.Log(Format(texts::kAliasCount, aliases_));
    context_.Log(Format(texts::kNameCount, names_));
    if (!WriteReport(report_)) {
        context_.Log(texts::kReportNotWritten);
    }
}

}  // namespace pivotlet
