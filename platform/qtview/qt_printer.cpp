// The printer on QPrinter: the lines of one document are kept until its end, then printed to
// the default printer or written to a PDF file, page after page as they fill.
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include "qtview.h"

namespace qtview {
namespace {

// Binding the font to the device makes its metrics come out in the printer's pixels rather than
// the screen's. A size of zero or less falls back to 10 points.
QFont printerFont(std::string_view face, double points, QPaintDevice* device) {
    const fonts::FaceMapping* mapping = fonts::findFace(face);
    const std::string_view family = mapping != nullptr ? mapping->family : face;
    QFont font(QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())));
    font.setPointSizeF(points > 0 ? points : 10);
    return QFont(font, device);
}

// The lines of `text` divided at CR LF (a lone CR or LF also ends a line).
std::vector<QString> linesOf(std::string_view text) {
    std::vector<QString> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(QString::fromStdString(line));
            line.clear();
            // CR LF counts as one line end: without this skip "a\r\nb" would give an empty line
            // between "a" and "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            line.push_back(c);
        }
    }
    // What follows the last line end is kept even when empty, so "a\r\n" gives "a" and "", and an
    // empty text gives one blank line.
    lines.push_back(QString::fromStdString(line));
    return lines;
}

}  // namespace

QtPrinter::QtPrinter(std::optional<std::filesystem::path> pdfFile) : pdfFile_(std::move(pdfFile)) {}

bool QtPrinter::setFontName(std::string_view face) {
    fontName_ = face;
    return true;
}

bool QtPrinter::setFontSize(double points) {
    // A refused size leaves the earlier one in force.
    if (points <= 0) {
        return false;
    }
    fontSize_ = points;
    return true;
}

// Each line takes a copy of the current font name and size, so a later font change affects only
// lines printed after it.
bool QtPrinter::print(std::string_view text) {
    for (QString& line : linesOf(text)) {
        lines_.push_back(
            {.text = line.toStdString(), .fontName = fontName_, .fontSize = fontSize_});
    }
    return true;
}

bool QtPrinter::endDoc() {
    // The lines are taken out before anything can fail, so a document that could not be printed is
    // dropped and does not run into the next one.
    std::vector<Line> lines = std::move(lines_);
    lines_.clear();
    // A document without lines succeeds without touching the printer or creating a file.
    if (lines.empty()) {
        return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (pdfFile_) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdfFile_->string()));
    } else {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) {
            return false;
        }
        printer.setPrinterName(defaultPrinter.printerName());
    }
    printer.setDocName(QStringLiteral("Learning Skemra"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // The height is in device pixels at the printer's resolution, the same unit as the font
    // metrics and y.
    const qreal pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    qreal y = 0;
    for (const Line& line : lines) {
        const QFont font = printerFont(line.fontName, line.fontSize, &printer);
        const QFontMetricsF metrics(font);
        if (y > 0 && y + metrics.height() > pageHeight) {
            if (!printer.newPage()) {
                painter.end();
                return false;
            }
            y = 0;
        }
        painter.setFont(font);
        // drawText places the baseline, so the ascent is added to keep the top of the line at y.
        painter.drawText(QPointF(0, y + metrics.ascent()), QString::fromStdString(line.text));
        y += metrics.lineSpacing();
    }
    return painter.end();
}

}  // namespace qtview
