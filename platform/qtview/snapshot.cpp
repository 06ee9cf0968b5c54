// PNG pictures of windows as the view shows them, and a tolerant comparison for tests.
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdlib>

#include "qtview.h"

namespace qtview {

QImage snapshot(QWidget& widget) {
    // Format_RGB32 drops transparency and gives every snapshot the same pixel layout.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool savePng(const QImage& image, const std::filesystem::path& file) {
    return !image.isNull() && image.save(QString::fromStdString(file.string()), "PNG");
}

double differingPixelShare(const QImage& a, const QImage& b, int channelTolerance) {
    // Once the sizes are equal, a null `a` means `b` is empty too, so one check covers both and
    // also keeps the final division from having a zero divisor.
    if (a.size() != b.size() || a.isNull()) {
        return 1.0;
    }
    // One 32-bit format for both images is what allows their rows to be read as QRgb below.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* rowA = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = rowA[x];
            const QRgb q = rowB[x];
            // A difference equal to the tolerance still passes: with 8, channel values 100 and 108
            // match, 100 and 109 do not.
            if (std::abs(qRed(p) - qRed(q)) > channelTolerance ||
                std::abs(qGreen(p) - qGreen(q)) > channelTolerance ||
                std::abs(qBlue(p) - qBlue(q)) > channelTolerance) {
                ++differing;
            }
        }
    }
    return static_cast<double>(differing) / (static_cast<double>(left.width()) * left.height());
}

}  // namespace qtview
