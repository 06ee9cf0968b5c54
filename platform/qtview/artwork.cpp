// Placeholder artwork: the lesson pictures are screen shots and icons of the editor that we
// do not ship, so each picture is drawn from its name and a short description of it.
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include "view_parts.h"

namespace qtview {
namespace {

// Reading each char as unsigned keeps bytes above 127, as in UTF-8 text, within the range
// std::tolower accepts.
std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The result is a view into the caller's text, so that text must outlive it. Text of blanks alone
// gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

struct KindWord {
    std::string_view word;
    ArtKind kind;
};
// Words that may open a bracketed tag in a description. They are compared as prefixes in this
// order, so a new word that begins with an existing one must stand before it.
constexpr KindWord kKindWords[] = {
    {.word = "screen", .kind = ArtKind::Screen}, {.word = "pointer", .kind = ArtKind::Pointer},
    {.word = "arrow", .kind = ArtKind::Arrow},   {.word = "icon", .kind = ArtKind::Icon},
    {.word = "check", .kind = ArtKind::Check},   {.word = "banner", .kind = ArtKind::Banner},
};

struct PointingWord {
    std::string_view word;
    Pointing pointing;
};
// Longer words first, so that "down-left" is not read as "left".
constexpr PointingWord kPointingWords[] = {
    {.word = "up-left", .pointing = Pointing::UpLeft},
    {.word = "up-right", .pointing = Pointing::UpRight},
    {.word = "down-left", .pointing = Pointing::DownLeft},
    {.word = "down-right", .pointing = Pointing::DownRight},
    {.word = "left", .pointing = Pointing::Left},
    {.word = "right", .pointing = Pointing::Right},
    {.word = "up", .pointing = Pointing::Up},
    {.word = "top", .pointing = Pointing::Up},
    {.word = "down", .pointing = Pointing::Down},
    {.word = "bottom", .pointing = Pointing::Down},
};

// The table order decides, not the place in the text: "right-up" gives Right, because "right" is
// listed before "up". A word counts wherever it occurs, even inside a longer one. The text must
// already be in lower case.
std::optional<Pointing> pointingIn(std::string_view lowerText) {
    for (const PointingWord& entry : kPointingWords) {
        if (lowerText.find(entry.word) != std::string_view::npos) {
            return entry.pointing;
        }
    }
    return std::nullopt;
}

// The order of the tests settles names that match several: "btn_logo" is an Icon, since "btn" is
// tested before "logo". A name that matches nothing becomes a Screen.
ArtKind kindOfName(std::string_view lowerName) {
    const auto startsWith = [&](std::string_view prefix) { return lowerName.starts_with(prefix); };
    if (startsWith("pointer") || startsWith("ptr") || startsWith("ctr_ptr") ||
        lowerName.ends_with("_ptr")) {
        return ArtKind::Pointer;
    }
    if (startsWith("arrow")) {
        return ArtKind::Arrow;
    }
    const auto holds = [&](std::string_view part) {
        return lowerName.find(part) != std::string_view::npos;
    };
    if (startsWith("chk") || startsWith("check") || holds("marker")) {
        return ArtKind::Check;
    }
    if (startsWith("btn") || holds("icon")) {
        return ArtKind::Icon;
    }
    if (holds("logo") || holds("banner") || lowerName == "product_name") {
        return ArtKind::Banner;
    }
    return ArtKind::Screen;
}

// The length is passed along because a string_view need not end in a null character.
QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The largest font from `largest` pixels down to 6 in which `text` fits `box` with `flags`.
QFont fittingFont(QFont font, const QRectF& box, const QString& text, int flags, int largest) {
    // Sizes are measured down to 7. With `largest` at 6 or less the loop does not run at all.
    for (int size = largest; size > 6; --size) {
        font.setPixelSize(size);
        // With word wrap in `flags` the text breaks at the box width, so mostly the height
        // decides; a single long word can still come out too wide.
        const QRectF needed = QFontMetricsF(font).boundingRect(box, flags, text);
        if (needed.width() <= box.width() && needed.height() <= box.height()) {
            return font;
        }
    }
    // Size 6 is returned unmeasured, so the text may still overflow the box. Callers that care
    // must measure again, as layoutDescription does.
    font.setPixelSize(6);
    return font;
}

// The parts of a mock window filling `r`: its frame, title bar and client area.
struct ScreenParts {
    QRectF inner;  // within the frame
    QRectF titleBar;
    QRectF client;
};

ScreenParts screenParts(const QRectF& r) {
    // Outer frame of a sizable window: grey border between a dark outline and the client.
    const qreal border = r.width() > 60 && r.height() > 40 ? 3 : 1;
    ScreenParts parts;
    parts.inner = r.adjusted(border, border, -border, -border);
    // The title bar takes an eighth of the inner height, held between 8 and 18. A 200 by 120
    // window has a border of 3 and an inner height of 114, so the bar is 14.25 high and 98.75 is
    // left for the client. An inner height of 8 goes wholly to the bar and leaves the client a
    // height of -1, so users of the client must check its size.
    const qreal titleHeight = std::clamp(parts.inner.height() / 8.0, 8.0, 18.0);
    parts.titleBar =
        QRectF(parts.inner.left(), parts.inner.top(), parts.inner.width(), titleHeight);
    parts.client = QRectF(parts.inner.left(), parts.titleBar.bottom() + 1, parts.inner.width(),
                          parts.inner.bottom() - parts.titleBar.bottom() - 1);
    return parts;
}

// Shared by the measuring in layoutDescription and the drawing in paintScreen; if the two used
// different flags, the chosen font would not match the wrapping on screen.
constexpr int DescriptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
constexpr int LargestDescriptionPixels = 15;

void paintScreen(QPainter& p, const QRectF& r, const Artwork& art, const QRect& textArea) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(192, 192, 192));
    // The half pixel puts the one-pixel outline on pixel centres, so it stays inside `r`.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    const ScreenParts parts = screenParts(r);
    const QRectF& titleBar = parts.titleBar;
    const qreal titleHeight = titleBar.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(titleBar);

    // Minimise, maximise and close boxes, when the bar is wide enough to hold them.
    const qreal box = titleHeight - 4;
    // Right limit of the title text; it moves left as the boxes are drawn.
    qreal textRight = titleBar.right() - 2;
    // With a bar 14.25 high each box is 10.25 wide, so the bar must be wider than 61.5. The loop
    // runs from the right edge inwards, and the last box drawn, the leftmost, sets where the title
    // must stop.
    if (titleBar.width() > 6 * box && box >= 4) {
        for (int i = 1; i <= 3; ++i) {
            const QRectF button(titleBar.right() - i * (box + 2), titleBar.top() + 2, box, box);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(192, 192, 192));
            p.drawRect(button.adjusted(0.5, 0.5, -0.5, -0.5));
            textRight = button.left() - 2;
        }
    }
    QFont titleFont("Liberation Sans");
    titleFont.setBold(true);
    titleFont.setPixelSize(std::max(6, static_cast<int>(titleHeight) - 5));
    p.setFont(titleFont);
    p.setPen(Qt::white);
    const QRectF titleText(titleBar.left() + 3, titleBar.top(), textRight - titleBar.left() - 3,
                           titleHeight);
    // Shortened with an ellipsis, so that a long title does not run under the boxes.
    const QString title = QFontMetrics(titleFont).elidedText(toQString(art.title), Qt::ElideRight,
                                                             static_cast<int>(titleText.width()));
    p.drawText(titleText, Qt::AlignLeft | Qt::AlignVCenter, title);

    const QRectF& client = parts.client;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(client);
    // The frame and the white client are already drawn here, so a window too small for text, or
    // one without any, still shows as an empty window.
    if (client.height() < 8 || art.text.empty() || textArea.isEmpty()) {
        return;
    }
    const detail::DescriptionLayout layout = detail::layoutDescription(textArea, art.text);
    p.setFont(layout.font);
    p.setPen(QColor(32, 32, 32));
    p.save();
    // Text that overflows even at the smallest font is cut off at the client and the text area.
    // The save and restore around it keep the clip from outlasting this drawing.
    p.setClipRect(client.intersected(QRectF(textArea)));
    p.drawText(QRectF(textArea), DescriptionFlags, toQString(art.text));
    p.restore();
}

// The screen angle (degrees, y down) that a pointing direction points to.
double angleOf(Pointing pointing) {
    switch (pointing) {
        case Pointing::Right:
            return 0;
        case Pointing::DownRight:
            return 45;
        case Pointing::Down:
            return 90;
        case Pointing::DownLeft:
            return 135;
        case Pointing::Left:
            return 180;
        case Pointing::UpLeft:
            return 225;
        case Pointing::Up:
            return 270;
        case Pointing::UpRight:
            return 315;
    }
    // Reached just for a value outside the enumeration. Without a default case the compiler can
    // warn when a new direction is not handled.
    return 0;
}

// Scales and moves `shape` into `area` keeping its proportions, pushed towards the side it
// points to, so that the tip touches the edge or corner named.
QPolygonF fitTowards(const QPolygonF& shape, const QRectF& area, Pointing pointing) {
    const QRectF bounds = shape.boundingRect();
    // The smaller ratio keeps the whole shape inside, with two per cent to spare. An arrow of 10
    // by 6 in a 40 by 40 area gets min(4, 6.67) * 0.98 = 3.92 and becomes 39.2 by 23.52. The shape
    // must have a width and height above zero.
    const qreal scale =
        std::min(area.width() / bounds.width(), area.height() / bounds.height()) * 0.98;
    const qreal width = bounds.width() * scale;
    const qreal height = bounds.height() * scale;
    const double radians = angleOf(pointing) * std::numbers::pi / 180.0;
    const double dx = std::cos(radians);
    const double dy = std::sin(radians);
    // The 0.1 margin absorbs rounding: the cosine of 270 degrees comes out as a tiny number, not
    // exactly zero, and must count as centred. Diagonals give about 0.71 either way and go to a
    // side.
    const qreal left = dx < -0.1  ? area.left()
                       : dx > 0.1 ? area.right() - width
                                  : area.center().x() - width / 2;
    const qreal top = dy < -0.1  ? area.top()
                      : dy > 0.1 ? area.bottom() - height
                                 : area.center().y() - height / 2;
    // Qt applies these to a point in reverse order: the shape's corner moves to the origin, then
    // it is scaled, then moved into place. Another order would scale the offsets too.
    QTransform place;
    place.translate(left, top);
    place.scale(scale, scale);
    place.translate(-bounds.left(), -bounds.top());
    return place.map(shape);
}

void paintPointer(QPainter& p, const QRectF& r, Pointing pointing) {
    // The usual arrow pointer, its tip at the origin, pointing up and to the left.
    QPolygonF cursor({{0, 0}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12}, {12, 12}});
    QTransform turn;
    // Diagonals are mirrored rather than rotated, which keeps the pointer's straight edge upright.
    // The negative coordinates this yields do no harm, as fitTowards works from the bounding box.
    switch (pointing) {
        case Pointing::UpLeft:
            break;
        case Pointing::UpRight:
            turn.scale(-1, 1);
            break;
        case Pointing::DownLeft:
            turn.scale(1, -1);
            break;
        case Pointing::DownRight:
            turn.scale(-1, -1);
            break;
        default: {
            // Straight directions: turn the pointer's axis (centroid to tip) onto them.
            const QPointF centroid = cursor.boundingRect().center();
            // The box centre is (6, 10), so the axis to the tip lies at about -121 degrees. For Up
            // the turn is 270 + 121 = 391, the same as 31 degrees clockwise.
            const double axis = std::atan2(-centroid.y(), -centroid.x()) * 180.0 / std::numbers::pi;
            turn.rotate(angleOf(pointing) - axis);
        }
    }
    // Turning comes before fitting, because it changes the bounding box that the scale is taken
    // from.
    const QPolygonF shape = fitTowards(turn.map(cursor), r, pointing);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The mitred joins keep the tip sharp, and the outline grows with the area: 48 pixels wide
    // gives a pen of 2.
    p.setPen(QPen(Qt::black, std::max(1.0, r.width() / 24.0), Qt::SolidLine, Qt::SquareCap,
                  Qt::MiterJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(shape);
}

void paintArrow(QPainter& p, const QRectF& r, Pointing pointing) {
    // A block arrow pointing right, 10 long and 6 thick, turned to its direction.
    const QPolygonF right({{0, 2}, {6, 2}, {6, 0}, {10, 3}, {6, 6}, {6, 4}, {0, 4}});
    QTransform turn;
    // The shape points along angle 0, so its direction can be used as it is. It is symmetric about
    // its long axis, so turning it to the left does not make it look upside down.
    turn.rotate(angleOf(pointing));
    const QPolygonF shape = fitTowards(turn.map(right), r, pointing);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(96, 0, 0), std::max(1.0, std::min(r.width(), r.height()) / 24.0)));
    p.setBrush(QColor(255, 0, 0));
    p.drawPolygon(shape);
}

void paintIcon(QPainter& p, const QRectF& r, const Artwork& art) {
    // A raised button face: light top-left edges, dark bottom-right edges.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(r);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(QPointF(r.left() + 0.5, r.bottom() - 1), QPointF(r.left() + 0.5, r.top() + 0.5));
    p.drawLine(QPointF(r.left() + 0.5, r.top() + 0.5), QPointF(r.right() - 1, r.top() + 0.5));
    p.setPen(QPen(QColor(64, 64, 64), 1));
    // The dark edges come after the light ones and so cover them where they meet in the corners.
    p.drawLine(QPointF(r.right() - 0.5, r.top()), QPointF(r.right() - 0.5, r.bottom() - 0.5));
    p.drawLine(QPointF(r.left(), r.bottom() - 0.5), QPointF(r.right() - 0.5, r.bottom() - 0.5));
    const QString label = toQString(art.title);
    // Keeps the label clear of the drawn edges.
    const QRectF box = r.adjusted(2, 2, -2, -2);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    p.setFont(fittingFont(QFont("Liberation Sans"), box, label, flags, 11));
    p.setPen(Qt::black);
    p.drawText(box, flags, label);
}

void paintCheckMark(QPainter& p, const QRectF& r) {
    const qreal side = std::min(r.width(), r.height());
    // The mark is laid out in fractions of a centred square, so it keeps its shape in any area. In
    // 48 by 32 the side is 32, the square starts 8 pixels in, and the pen is 4 wide.
    const QRectF square(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    const auto at = [&](qreal x, qreal y) {
        return QPointF(square.left() + x * side, square.top() + y * side);
    };
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(255, 0, 0), side / 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // A short stroke down, then a long one up. The round caps reach a sixteenth of the side past
    // these points, which still lies within the square.
    const std::array<QPointF, 3> stroke = {at(0.18, 0.55), at(0.42, 0.8), at(0.85, 0.2)};
    p.drawPolyline(stroke.data(), static_cast<int>(stroke.size()));
}

void paintBanner(QPainter& p, const QRectF& area, const Artwork& art) {
    // White letters with a dark outline read on any background the banner lies on. A banner
    // wider than the surface it lies on fits its letters to the part that shows.
    const QRectF visible = area.intersected(QRectF(p.window()));
    // A banner wholly outside the surface has no visible part, so its full area is used instead.
    const QRectF r = visible.isEmpty() ? area : visible;
    // The text is empty when the description gave none; the title then holds the picture's name.
    const QString text = toQString(art.text.empty() ? art.title : art.text);
    QFont font("Liberation Sans");
    font.setBold(true);
    // No word wrap here, so the letters stay on one line unless the text itself has breaks. The
    // search starts at 60 per cent of the height: 50 pixels give 30.
    font = fittingFont(font, r.adjusted(4, 4, -4, -4), text, Qt::AlignCenter,
                       std::max(7, static_cast<int>(r.height() * 0.6)));
    QPainterPath path;
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    // addText wants the left end of the baseline, not a corner. With an ascent of 20 and a descent
    // of 6 the baseline goes 7 below the centre, leaving 13 above and below.
    path.addText(r.center().x() - width / 2,
                 r.center().y() + (metrics.ascent() - metrics.descent()) / 2, font, text);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 64), std::max(1.0, font.pixelSize() / 14.0)));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

}  // namespace

// The name gives a first guess at kind and direction, a bracketed tag overrides it, and what
// follows the tag supplies title and text. "[arrow down-left] Click here" gives an Arrow pointing
// DownLeft with "Click here" as both.
Artwork describeArtwork(std::string_view pictureName, std::string_view description) {
    Artwork art;
    const std::string lowerName = lowerCase(pictureName);
    art.kind = kindOfName(lowerName);
    std::optional<Pointing> pointing = pointingIn(lowerName);

    std::string_view rest = trimmed(description);
    if (rest.starts_with('[')) {
        // Without a closing bracket the whole description is kept as plain text.
        const size_t close = rest.find(']');
        if (close != std::string_view::npos) {
            const std::string tag = lowerCase(rest.substr(1, close - 1));
            for (const KindWord& entry : kKindWords) {
                if (tag.starts_with(entry.word)) {
                    art.kind = entry.kind;
                    // A known tag replaces the direction from the name even when it states none:
                    // "arrow_left" with the tag "[arrow]" falls back to the default, Right.
                    pointing = pointingIn(std::string_view(tag).substr(entry.word.size()));
                    break;
                }
            }
            // The tag is dropped from the text even when its word is unknown; kind and direction
            // then stay as the name gave them.
            rest = trimmed(rest.substr(close + 1));
        }
    }
    if (pointing) {
        art.pointing = *pointing;
    } else {
        // These defaults are the directions in which the two shapes are defined before any
        // turning.
        art.pointing = art.kind == ArtKind::Arrow ? Pointing::Right : Pointing::UpLeft;
    }

    const size_t lineEnd = rest.find('\n');
    // Only a Screen splits its description: the first line becomes the title bar and the rest the
    // body. Trimming also removes the "\r" of a Windows line end.
    if (art.kind == ArtKind::Screen && lineEnd != std::string_view::npos) {
        art.title = std::string(trimmed(rest.substr(0, lineEnd)));
        art.text = std::string(trimmed(rest.substr(lineEnd + 1)));
    } else {
        // A one-line Screen description is body text, so the title falls back to the picture's
        // name in its original case. Other kinds take the whole description as title.
        art.title = rest.empty() || art.kind == ArtKind::Screen ? std::string(pictureName)
                                                                : std::string(rest);
        art.text = std::string(rest);
    }
    return art;
}

void paintArtwork(QPainter& painter, const QRect& area, const Artwork& art) {
    detail::paintArtwork(painter, area, art, detail::screenTextBox(area));
}

namespace detail {

QRect screenTextBox(const QRect& area) {
    // Works from the same screenParts as the painting, so the box follows the drawn client. A 200
    // by 120 area gives a box 182 wide; a very small one can give an empty box, which
    // layoutDescription and paintScreen both check for.
    return screenParts(QRectF(area)).client.adjusted(6, 4, -6, -4).toRect();
}

DescriptionLayout layoutDescription(const QRect& textArea, std::string_view text) {
    const QString body = toQString(text);
    DescriptionLayout layout;
    layout.font = fittingFont(QFont("Liberation Sans"), QRectF(textArea), body, DescriptionFlags,
                              LargestDescriptionPixels);
    // Measured again because fittingFont may have fallen back to its smallest size without
    // checking it. `fits` then tells the caller whether the text would be cut off.
    const QRectF needed =
        QFontMetricsF(layout.font).boundingRect(QRectF(textArea), DescriptionFlags, body);
    layout.fits = !textArea.isEmpty() && needed.width() <= textArea.width() &&
                  needed.height() <= textArea.height();
    return layout;
}

void paintArtwork(QPainter& painter, const QRect& area, const Artwork& art, const QRect& textArea) {
    // An empty area would give the shapes a scale of zero or below.
    if (area.width() <= 0 || area.height() <= 0) {
        return;
    }
    // The paint functions change pen, brush, font and render hints freely; this pair gives the
    // caller its painter back unchanged, so no case may return past the restore.
    painter.save();
    const QRectF r(area);
    switch (art.kind) {
        case ArtKind::Screen:
            paintScreen(painter, r, art, textArea);
            break;
        case ArtKind::Pointer:
            paintPointer(painter, r, art.pointing);
            break;
        case ArtKind::Arrow:
            paintArrow(painter, r, art.pointing);
            break;
        case ArtKind::Icon:
            paintIcon(painter, r, art);
            break;
        case ArtKind::Check:
            paintCheckMark(painter, r);
            break;
        case ArtKind::Banner:
            paintBanner(painter, r, art);
            break;
    }
    painter.restore();
}

}  // namespace detail

}  // namespace qtview
