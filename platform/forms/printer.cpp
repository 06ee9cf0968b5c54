/*
 * Records print calls in memory: print gathers lines in the current document, and endDoc stamps it
 * with the font then in force and files it. A step told to fail returns false before it changes
 * anything.
 */
#include "services.h"

namespace forms {

bool TestPrinter::setFontName(std::string_view face) {
    if (fails(Step::SetFont)) {
        return false;
    }
    fontName_ = face;
    return true;
}

bool TestPrinter::setFontSize(double points) {
    if (fails(Step::SetFont)) {
        return false;
    }
    fontSize_ = points;
    return true;
}

bool TestPrinter::print(std::string_view text) {
    if (fails(Step::Print)) {
        return false;
    }
    current_.text.append(text);
    current_.text.append("\r\n");
    return true;
}

bool TestPrinter::endDoc() {
    if (fails(Step::EndDoc)) {
        return false;
    }
    current_.fontName = fontName_;
    current_.fontSize = fontSize_;
    documents_.push_back(std::move(current_));
    current_ = {};
    return true;
}

}  // namespace forms
