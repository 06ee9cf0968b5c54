// The help file format of the help engine (see desktop.h).
#include <cctype>
#include <charconv>

#include "help_engine.h"

namespace desktop {
namespace {

// The views point into the given text, which must outlive them. A line feed at the very end adds
// no empty line: "a\r\nb\n" gives "a" and "b", while "\n" alone gives one empty line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

// "#1003 Lesson windows": the context number and the heading, or nullopt for a text line.
std::optional<HelpTopic> topicHeader(std::string_view line) {
    // The digit is checked here because from_chars would also accept a minus sign; "#-5" therefore
    // stays a text line.
    if (line.size() < 2 || line[0] != '#' || !std::isdigit(static_cast<unsigned char>(line[1]))) {
        return std::nullopt;
    }
    HelpTopic topic;
    auto [end, error] = std::from_chars(line.data() + 1, line.data() + line.size(), topic.context);
    // A number too large for an int ends here, and the line counts as text.
    if (error != std::errc()) {
        return std::nullopt;
    }
    std::string_view heading(end, line.data() + line.size() - end);
    // The number must be followed by a blank or the end of the line: "#12x" is text, "#12" is a
    // topic with an empty heading.
    if (!heading.empty() && heading.front() != ' ' && heading.front() != '\t') {
        return std::nullopt;
    }
    while (!heading.empty() && (heading.front() == ' ' || heading.front() == '\t')) {
        heading.remove_prefix(1);
    }
    topic.heading = heading;
    return topic;
}

// Closes the topic being collected, if there is one. It runs before each new header and once after
// the last line, without which the last topic would be lost.
void finish(HelpFile& file, std::optional<HelpTopic>& topic) {
    if (!topic) {
        return;
    }
    while (!topic->text.empty() && topic->text.back() == '\n') {
        topic->text.pop_back();
    }
    // A repeated context number drops the later topic together with its text.
    if (file.topic(topic->context) == nullptr) {
        file.topics.push_back(std::move(*topic));
    }
    // Moving from the topic leaves the optional filled, so it has to be emptied explicitly.
    topic.reset();
}

}  // namespace

const HelpTopic* HelpFile::topic(int context) const {
    for (const HelpTopic& candidate : topics) {
        if (candidate.context == context) {
            return &candidate;
        }
    }
    return nullptr;
}

std::optional<HelpFile> parseHelpFile(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);  // a byte-order mark some editors write
    }
    std::vector<std::string_view> lines = splitLines(text);
    // An empty first line counts as a missing title, even when topics follow it.
    if (lines.empty() || lines.front().empty()) {
        return std::nullopt;
    }
    HelpFile file;
    file.title = lines.front();
    std::optional<HelpTopic> topic;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (auto header = topicHeader(lines[i])) {
            finish(file, topic);
            topic = std::move(header);
        } else if (topic) {
            topic->text.append(lines[i]);
            // Every line gets a line feed, including empty ones, so blank lines inside a topic
            // survive and only those at its end are trimmed by finish.
            topic->text += '\n';
        }
    }
    finish(file, topic);
    return file;
}

}  // namespace desktop
