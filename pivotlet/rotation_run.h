#pragma once
// One run of a command past its confirmation: the report text, the two counts and the
// measuring device context. Its end (release the device context, log the counts, write
// Pivotlet.log) also happens when an exception leaves the run.

#include <string>

#include "command_context.h"

namespace pivotlet {

class RotationRun {
  public:
    explicit RotationRun(const CommandContext& context);
    ~RotationRun();
    RotationRun(const RotationRun&) = delete;
    RotationRun& operator=(const RotationRun&) = delete;

    void AppendReportLine(const std::string& line) { report_ += line; }
    void CountAlias() { ++aliases_; }
    void CountName() { ++names_; }
    const fonts::FontCatalog* MeasuringContext() const { return dc_; }
    const CommandContext& Context() const { return context_; }

    void End();

  private:
    const CommandContext& context_;
    std::string report_;
    int aliases_ = 0;
    int names_ = 0;
    WindowHandle window_ = 0;
    const fonts::FontCatalog* dc_ = nullptr;
    bool ended_ = false;
};

}  // namespace pivotlet
