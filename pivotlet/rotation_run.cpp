#include "rotation_run.h"

#include "file_replacement.h"
#include "pivotlet_texts.h"

namespace pivotlet {
namespace {

// The report in text mode: every line feed is stored as carriage return and line feed.
std::string InTextMode(const std::string& text) {
    std::string stored;
    stored.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') {
            stored += '\r';
        }
        stored += c;
    }
    return stored;
}

// The old report stays whole when the new one cannot be written; a link of that name is
// not followed.
bool WriteReport(const std::string& text) {
    std::string reason;
    return ReplaceFile(kReportFileName, InTextMode(text), reason);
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
