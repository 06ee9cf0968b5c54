// The text form of the progress record, read as far as it goes and written whole.
#include <charconv>
#include <limits>

#include "shell.h"

namespace tutorial {
namespace {

bool IsBlankOrLineEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One field of the record: skips what separates it from the previous one and reads up to the
// next comma, blank or line end. An empty field between two commas reads as 0.
class FieldReader {
  public:
    explicit FieldReader(std::string_view text) : text_(text) {}

    bool AtEnd() {
        SkipBlanks();
        return position_ >= text_.size();
    }

    std::optional<std::int16_t> Next() {
        SkipBlanks();
        const std::size_t start = position_;
        while (position_ < text_.size() && text_[position_] != ',' &&
               !IsBlankOrLineEnd(text_[position_])) {
            ++position_;
        }
        std::string_view field = text_.substr(start, position_ - start);
        SkipBlanks();
        if (position_ < text_.size() && text_[position_] == ',') {
            ++position_;
        }
        return ToValue(field);
    }

  private:
    void SkipBlanks() {
        while (position_ < text_.size() && IsBlankOrLineEnd(text_[position_])) {
            ++position_;
        }
    }

    static std::optional<std::int16_t> ToValue(std::string_view field) {
        if (field.empty()) {
            return 0;
        }
        if (field.front() == '+') {
            field.remove_prefix(1);
        }
        long value = 0;
        const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
        if (error != std::errc{} || end != field.data() + field.size() ||
            value < std::numeric_limits<std::int16_t>::min() ||
            value > std::numeric_limits<std::int16_t>::max()) {
            return std::nullopt;
        }
        return static_cast<std::int16_t>(value);
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

ProgressReading ParseProgressRecord(std::string_view text) {
    ProgressReading reading;
    FieldReader fields(text);
    while (reading.count < ProgressValueCount && !fields.AtEnd()) {
        const std::optional<std::int16_t> value = fields.Next();
        if (!value) {
            break;
        }
        reading.values[static_cast<std::size_t>(reading.count++)] = *value;
    }
    reading.more = reading.complete() && !fields.AtEnd();
    return reading;
}

std::string FormatProgressRecord(const ProgressValues& values) {
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            line += ',';
        }
        line += std::to_string(values[i]);
    }
    line += "\r\n";
    return line;
}

}  // namespace tutorial
