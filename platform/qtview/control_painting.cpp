// How each kind of control looks: the classic 3-D look of the windows the tutorial was drawn
// for, in the colours and fonts the model gives.
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cctype>

#include "view_parts.h"

namespace qtview::detail {
namespace {

// Compares without regard to letter case. Names of different length are unequal because both ends
// are given to std::equal, and the cast is needed because tolower is undefined for negative char
// values.
bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Bevels, button faces and disabled text use these fixed colours, whatever colours the control
// itself has.
const QColor kFace(192, 192, 192);
const QColor kShadow(128, 128, 128);
const QColor kHighlight(255, 255, 255);
const QColor kDarkShadow(0, 0, 0);
// The square of a check box, in pixels; its caption begins 5 pixels right of it.
constexpr int CheckBoxSide = 13;

// Gives the horizontal part only; the caller adds the vertical alignment and the wrapping flags.
int alignmentFlags(forms::Alignment alignment) {
    switch (alignment) {
        case forms::Alignment::Right:
            return Qt::AlignRight;
        case forms::Alignment::Centre:
            return Qt::AlignHCenter;
        case forms::Alignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

// Two-colour edges one pixel wide: `topLeft` along the top and left, `bottomRight` along the
// bottom and right.
void drawEdge(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight) {
    p.setPen(topLeft);
    // The first two lines stop one pixel short, so the top-right and bottom-left corners belong to
    // the second colour. QRect's right and bottom are inclusive: for a 10 x 10 rectangle at the
    // origin the second colour fills column 9 and row 9, and nothing falls outside.
    p.drawLine(r.left(), r.bottom() - 1, r.left(), r.top());
    p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
    p.setPen(bottomRight);
    p.drawLine(r.right(), r.top(), r.right(), r.bottom());
    p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
}

// Two nested edges make the border two pixels wide, dark at the top left and light at the bottom
// right, so the area looks pressed in.
void drawSunkenBorder(QPainter& p, QRect r) {
    drawEdge(p, r, kShadow, kHighlight);
    drawEdge(p, r.adjusted(1, 1, -1, -1), kDarkShadow, kFace);
}

// Text as a disabled control shows it: grey, with a white relief below and to the right.
void drawText(QPainter& p, QRect r, int flags, const QString& text, const QColor& colour,
              bool enabled) {
    // The relief has to be drawn first, so that the grey text lies over it where the two overlap.
    if (!enabled) {
        p.setPen(kHighlight);
        p.drawText(r.translated(1, 1), flags, text);
        p.setPen(kShadow);
    } else {
        p.setPen(colour);
    }
    p.drawText(r, flags, text);
}

void drawFocusRect(QPainter& p, QRect r) {
    QPen pen(kDarkShadow, 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // so it is shrunk by one to stay inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

// The narrowest the view condenses a caption to (per cent of the face's own width): the
// stand-in faces run a little wider than the bitmap faces the layouts were drawn for, and a
// caption condensed this far still reads as the same face.
constexpr int NarrowestStretch = 85;

// With word wrap in the flags the text is broken at the width of the area first, so it is usually
// the height that decides; a single word that is too long still fails on the width.
bool fitsIn(const QFont& font, const QRect& area, int flags, const QString& text) {
    const QRect needed = QFontMetrics(font).boundingRect(area, flags, text);
    return needed.width() <= area.width() && needed.height() <= area.height();
}

// `font`, condensed just enough for `text` to fit `room`; the font itself when the text fits
// as it is or does not fit even at the narrowest.
QFont condensedToFit(QFont font, const QRect& room, int flags, const QString& text) {
    if (text.isEmpty() || fitsIn(font, room, flags, text)) {
        return font;
    }
    // Goes down one per cent at a time, so the first stretch that fits is also the widest. A
    // one-line caption of 110 pixels in a room of 100 ends near 90 per cent; one of 130 pixels
    // would still need about 110 at 85 per cent and keeps its full width.
    for (int stretch = 99; stretch >= NarrowestStretch; --stretch) {
        QFont narrower = font;
        narrower.setStretch(stretch);
        if (fitsIn(narrower, room, flags, text)) {
            return narrower;
        }
    }
    return font;
}

void paintLabel(QPainter& p, const forms::Control& label, QRect r) {
    // Without the opaque back style nothing is filled, and whatever was painted before shows
    // through behind the text.
    if (label.backStyle() == forms::BackStyle::Opaque) {
        p.fillRect(r, colourOf(label.backColour()));
    }
    if (label.borderStyle() == 1) {
        p.setPen(kDarkShadow);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    const CaptionLayout caption = captionLayout(label, r);
    p.save();
    // Text that does not fit is cut off at the label's edge instead of running over its
    // neighbours. The save and restore around it keep this clip from reaching elements painted
    // later with the same painter.
    p.setClipRect(r);
    p.setFont(caption.font);
    drawText(p, caption.area, caption.flags, caption.text, colourOf(label.foreColour()),
             label.enabledOnForm());
    p.restore();
}

// What hides parts of the graphic element `element` from view, in its container's pixels: the
// child windows of its container, which lie over every graphic element, and the opaque
// elements drawn after it (filled shapes, opaque labels, screen pictures).
std::vector<QRect> coveringOf(const forms::Control& element) {
    std::vector<QRect> covering;
    // Turns true once the walk passes the element itself. From there on the siblings are painted
    // after it and can cover it; before that, only child windows count.
    bool above = false;
    for (forms::Control* other : element.form().childrenInPaintOrder(element.container())) {
        if (other == &element) {
            above = true;
            continue;
        }
        if (!other->visible()) {
            continue;
        }
        bool hides = forms::isChildWindow(other->kind());
        if (above && !hides) {
            switch (other->kind()) {
                case forms::ControlKind::Shape:
                    // A hatched fill leaves gaps between its lines, so only a solid one counts as
                    // hiding what lies below.
                    hides = other->fillStyle() == forms::FillStyle::Solid;
                    break;
                case forms::ControlKind::Label:
                    hides = other->backStyle() == forms::BackStyle::Opaque;
                    break;
                case forms::ControlKind::Image:
                    // Pictures of other kinds, such as pointers and checks, do not count as
                    // covering, even when drawn later.
                    hides = !other->picture().empty() &&
                            describeArtwork(other->picture(), pictureDescriptionOf(*other)).kind ==
                                ArtKind::Screen;
                    break;
                default:
                    break;
            }
        }
        if (hides) {
            covering.push_back(rectOf(*other));
        }
    }
    return covering;
}

// The surface of the element's container, in its own pixels.
QRect surfaceOf(const forms::Control& element) {
    // An element without a container lies directly on the form, so the form's client area bounds
    // it.
    if (const forms::Control* container = element.container()) {
        return QRect(0, 0, pixels(container->width()), pixels(container->height()));
    }
    return QRect(0, 0, pixels(element.form().clientWidth()), pixels(element.form().clientHeight()));
}

// The largest rectangle within `box` that none of `covering` overlaps.
QRect largestUncovered(const QRect& box, const std::vector<QRect>& covering) {
    // The largest free rectangle can be widened until each side meets an edge of the box or of a
    // cover, so only those coordinates need trying. With a box of 100 x 50 and a cover of 40 x 30
    // in its top right corner, xs is 0, 60, 100 and ys is 0, 30, 50; the left part of 60 x 50 wins
    // over the lower part of 100 x 20.
    std::vector<QRect> inside;
    // Edges are kept as exclusive ends, hence the + 1 here and the - 1 when a candidate is built.
    // A cover's right end is then also the left start of the free space beside it.
    std::vector<int> xs = {box.left(), box.right() + 1};
    std::vector<int> ys = {box.top(), box.bottom() + 1};
    for (const QRect& cover : covering) {
        const QRect part = cover.intersected(box);
        if (part.isEmpty()) {
            continue;
        }
        inside.push_back(part);
        xs.insert(xs.end(), {part.left(), part.right() + 1});
        ys.insert(ys.end(), {part.top(), part.bottom() + 1});
    }
    if (inside.empty()) {
        return box;
    }
    const auto sortUnique = [](std::vector<int>& edges) {
        std::sort(edges.begin(), edges.end());
        // Without repeated values each later edge is strictly greater, so no candidate has zero
        // width or height.
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    };
    sortUnique(xs);
    sortUnique(ys);
    QRect best;
    long long bestArea = 0;
    // The work grows with about the fourth power of the number of edges, and each cover inside the
    // box can add two edges in both directions. That is fine for the few covers on a form, not for
    // long lists.
    for (std::size_t left = 0; left < xs.size(); ++left) {
        for (std::size_t right = left + 1; right < xs.size(); ++right) {
            for (std::size_t top = 0; top < ys.size(); ++top) {
                for (std::size_t bottom = top + 1; bottom < ys.size(); ++bottom) {
                    const QRect candidate(QPoint(xs[left], ys[top]),
                                          QPoint(xs[right] - 1, ys[bottom] - 1));
                    const long long area =
                        static_cast<long long>(candidate.width()) * candidate.height();
                    // The cheap area test comes first and spares the overlap test for candidates
                    // that could not win. On equal areas the earlier one stays, which favours the
                    // one further left.
                    if (area <= bestArea ||
                        std::any_of(inside.begin(), inside.end(), [&](const QRect& cover) {
                            return cover.intersects(candidate);
                        })) {
                        continue;
                    }
                    best = candidate;
                    bestArea = area;
                }
            }
        }
    }
    // Still the default, empty rectangle when the covers leave nothing of the box free.
    return best;
}

void paintImage(QPainter& p, const forms::Control& image, QRect r) {
    if (image.picture().empty()) {
        return;
    }
    const Artwork art = describeArtwork(image.picture(), pictureDescriptionOf(image));
    // Only a screen has its text area moved clear of what lies over it; the search through the
    // covering elements is skipped for the other kinds.
    const QRect textArea =
        art.kind == ArtKind::Screen ? descriptionAreaOf(image, r) : screenTextBox(r);
    paintArtwork(p, r, art, textArea);
}

Qt::PenStyle penStyleOf(forms::LineStyle style) {
    switch (style) {
        case forms::LineStyle::Transparent:
            return Qt::NoPen;
        case forms::LineStyle::Dash:
            return Qt::DashLine;
        case forms::LineStyle::Dot:
            return Qt::DotLine;
        case forms::LineStyle::DashDot:
            return Qt::DashDotLine;
        case forms::LineStyle::DashDotDot:
            return Qt::DashDotDotLine;
        case forms::LineStyle::Solid:
        case forms::LineStyle::InsideSolid:
            // Both solid styles share one pen, because paintShape already keeps every outline
            // inside the rectangle.
            break;
    }
    return Qt::SolidLine;
}

Qt::BrushStyle brushStyleOf(forms::FillStyle style) {
    switch (style) {
        case forms::FillStyle::Solid:
            return Qt::SolidPattern;
        case forms::FillStyle::Transparent:
            return Qt::NoBrush;
        case forms::FillStyle::HorizontalLine:
            return Qt::HorPattern;
        case forms::FillStyle::VerticalLine:
            return Qt::VerPattern;
        case forms::FillStyle::UpwardDiagonal:
            return Qt::BDiagPattern;
        case forms::FillStyle::DownwardDiagonal:
            return Qt::FDiagPattern;
        case forms::FillStyle::Cross:
            return Qt::CrossPattern;
        case forms::FillStyle::DiagonalCross:
            return Qt::DiagCrossPattern;
    }
    return Qt::NoBrush;
}

void paintShape(QPainter& p, const forms::Control& shape, QRect r) {
    const forms::ShapeKind kind = shape.shape();
    const bool square = kind == forms::ShapeKind::Square || kind == forms::ShapeKind::Circle ||
                        kind == forms::ShapeKind::RoundedSquare;
    if (square) {
        // Takes the shorter side and centres it: a circle in 100 x 40 becomes 40 x 40 and starts
        // 30 pixels from the left.
        const int side = std::min(r.width(), r.height());
        r = QRect(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
    }
    // The outline lies inside the shape's rectangle, whatever its width.
    const int lineWidth =
        shape.lineStyle() == forms::LineStyle::Transparent ? 0 : std::max(1, shape.borderWidth());
    const QRectF outline =
        QRectF(r).adjusted(lineWidth / 2.0, lineWidth / 2.0, -lineWidth / 2.0, -lineWidth / 2.0);
    const auto draw = [&](QPainter& painter, const QRectF& area) {
        // The corner radius is a sixth of the shorter side, so 5 for an area of 60 x 30.
        const qreal radius = std::min(area.width(), area.height()) / 6.0;
        switch (kind) {
            case forms::ShapeKind::Oval:
            case forms::ShapeKind::Circle:
                painter.drawEllipse(area);
                break;
            case forms::ShapeKind::RoundedRectangle:
            case forms::ShapeKind::RoundedSquare:
                painter.drawRoundedRect(area, radius, radius);
                break;
            case forms::ShapeKind::Rectangle:
            case forms::ShapeKind::Square:
                painter.drawRect(area);
                break;
        }
    };
    p.save();
    if (kind == forms::ShapeKind::Oval || kind == forms::ShapeKind::Circle ||
        kind == forms::ShapeKind::RoundedRectangle || kind == forms::ShapeKind::RoundedSquare) {
        // Only curved outlines are smoothed; rectangles and squares keep hard edges. The hint ends
        // with the restore below.
        p.setRenderHint(QPainter::Antialiasing, true);
    }
    // A shape is transparent unless filled: the back style of its row is a label's setting.
    p.setPen(Qt::NoPen);
    if (shape.fillStyle() != forms::FillStyle::Transparent) {
        p.setBrush(QBrush(colourOf(shape.fillColour()), brushStyleOf(shape.fillStyle())));
        // Fill and outline are drawn in two passes over the same path, each with the other
        // switched off, so either can be left out.
        draw(p, outline);
    }
    if (lineWidth > 0) {
        QPen pen(colourOf(shape.borderColour()), lineWidth, penStyleOf(shape.lineStyle()),
                 Qt::SquareCap, Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        draw(p, outline);
    }
    p.restore();
}

}  // namespace

// Painting and captionFit both take their layout from here, so what is measured is what is drawn.
// The area is where the text is drawn, and the room is the space it has to fit; they differ only
// for buttons.
CaptionLayout captionLayout(const forms::Control& control, QRect r) {
    CaptionLayout caption;
    caption.text = textOf(control.caption());
    caption.font = toQFont(control.font());
    switch (control.kind()) {
        case forms::ControlKind::Label:
            // A label's text always wraps at its width; the word-wrap setting only decides how
            // a self-sizing label grows.
            caption.area = control.borderStyle() == 1 ? r.adjusted(1, 1, -1, -1) : r;
            caption.room = caption.area;
            caption.flags = alignmentFlags(control.alignment()) | Qt::AlignTop | Qt::TextWordWrap |
                            Qt::TextShowMnemonic;
            break;
        case forms::ControlKind::CommandButton:
        case forms::ControlKind::Command3D:
            // Leaves out the two-pixel bevel. A button of 80 x 24 has an area of 76 x 20 and a
            // room of 74 x 18, and fitting to the smaller room keeps the font the same with and
            // without the focus.
            caption.area = r.adjusted(2, 2, -2, -2);
            // With the focus the face loses a pixel on every side.
            caption.room = caption.area.adjusted(1, 1, -1, -1);
            caption.flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap;
            break;
        case forms::ControlKind::CheckBox:
        case forms::ControlKind::OptionButton: {
            // The box takes columns 0 to 12, so the text starts at column 17. In a control 100
            // wide the area is 82 wide and ends at column 98.
            const int textLeft = r.left() + CheckBoxSide - 1 + 5;
            caption.area = QRect(textLeft, r.top(), r.right() - textLeft, r.height());
            caption.room = caption.area;
            // There is no word-wrap flag here, so a long caption is condensed or runs on in one
            // line instead of breaking.
            caption.flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
            break;
        }
        default:
            caption.area = r.adjusted(2, 2, -2, -2);
            caption.room = caption.area;
            caption.flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap;
            break;
    }
    // Has to come last, since the fit depends on the room and the flags set above.
    caption.font = condensedToFit(caption.font, caption.room, caption.flags, caption.text);
    return caption;
}

// Within the surface the picture lies on and under nothing that lies over it.
QRect descriptionAreaOf(const forms::Control& image, const QRect& r) {
    // May be empty, when the picture lies off its surface or is wholly covered. Painting and
    // descriptionPlace both use this, so the reported place is where the text is drawn.
    return largestUncovered(screenTextBox(r).intersected(surfaceOf(image)), coveringOf(image));
}

// A picture is described where the layout names it; a picture moved to another control (as a
// slide show does) keeps the description of the row that first names it.
std::string_view pictureDescriptionOf(const forms::Control& control) {
    if (control.picture().empty()) {
        return {};
    }
    for (const forms::ControlDesign& row : control.form().design().controls) {
        // Rows without a description are passed over, so a later row naming the same picture can
        // still supply one. The first match wins.
        if (!row.pictureDescription.empty() && sameName(row.picture, control.picture())) {
            return row.pictureDescription;
        }
    }
    return {};
}

void paintGraphicElements(QPainter& painter, forms::Form& form, const forms::Control* container) {
    for (forms::Control* child : form.childrenInPaintOrder(container)) {
        // Child windows are skipped because their own widgets paint them. The others are drawn in
        // paint order, so later ones lie over earlier ones.
        if (!forms::isGraphicElement(child->kind()) || !child->visible()) {
            continue;
        }
        const QRect r = rectOf(*child);
        if (r.isEmpty()) {
            continue;
        }
        switch (child->kind()) {
            case forms::ControlKind::Label:
                paintLabel(painter, *child, r);
                break;
            case forms::ControlKind::Image:
                paintImage(painter, *child, r);
                break;
            case forms::ControlKind::Shape:
                paintShape(painter, *child, r);
                break;
            default:
                break;
        }
    }
}

void paintContainer(QPainter& p, const forms::Control& control, QRect r) {
    // The background goes first and the border last, so that a picture filling the whole box
    // cannot paint over its edge.
    p.fillRect(r, colourOf(control.backColour()));
    if (control.kind() == forms::ControlKind::PictureBox) {
        if (!control.picture().empty()) {
            paintArtwork(p, r, describeArtwork(control.picture(), pictureDescriptionOf(control)));
        }
        if (control.borderStyle() == 1) {
            drawSunkenBorder(p, r);
        }
        return;
    }
    // A 3-D panel: a raised bevel one pixel wide and its caption in the middle.
    drawEdge(p, r, kHighlight, kShadow);
    if (!control.caption().empty()) {
        const CaptionLayout caption = captionLayout(control, r);
        p.setFont(caption.font);
        drawText(p, caption.area, caption.flags, caption.text, colourOf(control.foreColour()),
                 control.enabledOnForm());
    }
}

void paintButton(QPainter& p, const forms::Control& button, QRect r, bool pressed, bool focused) {
    p.fillRect(r, kFace);
    QRect face = r;
    if (focused) {
        p.setPen(kDarkShadow);
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // The black focus frame takes the outermost pixel, and the bevel moves in by one to make
        // way for it.
        face = r.adjusted(1, 1, -1, -1);
    }
    if (pressed) {
        // A pressed button has one grey line in place of the two-pixel raised bevel.
        p.setPen(kShadow);
        p.drawRect(face.adjusted(0, 0, -1, -1));
    } else {
        drawEdge(p, face, kHighlight, kDarkShadow);
        drawEdge(p, face.adjusted(1, 1, -1, -1), kFace, kShadow);
    }
    // Laid out from the whole button, not from the shrunken face, so the caption does not change
    // its font when the focus comes or goes.
    const CaptionLayout caption = captionLayout(button, r);
    const QRect textArea =
        (focused ? caption.room : caption.area).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    p.setFont(caption.font);
    drawText(p, textArea, caption.flags, caption.text, colourOf(forms::colours::buttonText),
             button.enabledOnForm());
    if (focused) {
        drawFocusRect(p, face.adjusted(3, 3, -3, -3));
    }
}

void paintCheck(QPainter& p, const forms::Control& check, QRect r, bool focused) {
    p.fillRect(r, colourOf(check.backColour()));
    const bool enabled = check.enabledOnForm();
    const int side = CheckBoxSide;
    // The box is centred in the height: in a row of 20 pixels it starts 3 below the top, as the
    // half pixel is dropped.
    const QRect box(r.left(), r.top() + (r.height() - side) / 2, side, side);
    p.save();
    if (check.kind() == forms::ControlKind::OptionButton) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(kShadow, 1));
        p.setBrush(enabled ? kHighlight : kFace);
        // The half-pixel inset puts the one-pixel pen on pixel centres, so the smoothed ring stays
        // inside the box.
        p.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        if (check.value() != 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(enabled ? kDarkShadow : kShadow);
            // An inset of 4 on each side of the 13-pixel box leaves a dot 5 pixels across.
            p.drawEllipse(QRectF(box).adjusted(4, 4, -4, -4));
        }
    } else {
        // Value 2 is drawn as a third state: the box has the face colour and the mark below is
        // grey, even when the control is enabled.
        p.fillRect(box, enabled && check.value() != 2 ? kHighlight : kFace);
        drawSunkenBorder(p, box);
        if (check.value() != 0) {
            p.setPen(QPen(enabled && check.value() == 1 ? kDarkShadow : kShadow, 2));
            const QPoint points[] = {box.topLeft() + QPoint(3, 6), box.topLeft() + QPoint(5, 9),
                                     box.topLeft() + QPoint(10, 3)};
            p.drawPolyline(points, 3);
        }
    }
    // Ends the smoothing and the pen and brush of the mark before the caption is drawn.
    p.restore();
    const CaptionLayout caption = captionLayout(check, r);
    p.setFont(caption.font);
    drawText(p, caption.area, caption.flags, caption.text, colourOf(check.foreColour()), enabled);
    if (focused) {
        // The dotted frame hugs the caption instead of the whole control, with a little space
        // around it, and is cut at the control's edge. It is measured with the painter's font, so
        // the font must be set first.
        const QRect used = p.fontMetrics()
                               .boundingRect(caption.area, caption.flags, caption.text)
                               .adjusted(-1, 0, 2, 1);
        drawFocusRect(p, used.intersected(r));
    }
}

}  // namespace qtview::detail

namespace qtview {

// Gives a place only for a shown image whose artwork is a screen with text and which has a size;
// in the other cases there is no description to place. A description left with no free area still
// gets a place, with an empty rectangle.
std::optional<DescriptionPlace> descriptionPlace(const forms::Control& picture) {
    if (picture.kind() != forms::ControlKind::Image || !picture.shownOnForm() ||
        picture.picture().empty()) {
        return std::nullopt;
    }
    const Artwork art = describeArtwork(picture.picture(), detail::pictureDescriptionOf(picture));
    const QRect r = detail::rectOf(picture);
    if (art.kind != ArtKind::Screen || art.text.empty() || r.isEmpty()) {
        return std::nullopt;
    }
    const QRect area = detail::descriptionAreaOf(picture, r);
    // From the container's pixels to the form's.
    const int offsetLeft = detail::pixels(picture.formLeft()) - r.left();
    // The difference between the two positions of the same picture is the container's offset: at
    // 10 in its container and at 50 on the form, 40 is added.
    const int offsetTop = detail::pixels(picture.formTop()) - r.top();
    return DescriptionPlace{.left = area.left() + offsetLeft,
                            .top = area.top() + offsetTop,
                            .width = area.width(),
                            .height = area.height(),
                            .fits = detail::layoutDescription(area, art.text).fits};
}

CaptionFit captionFit(const forms::Control& control) {
    const QRect r(QPoint(0, 0), detail::rectOf(control).size());
    // The font returned is already condensed if that makes the caption fit. When it does not fit
    // even at the narrowest, the need is measured at full width, so it can be well above the room.
    const detail::CaptionLayout caption = detail::captionLayout(control, r);
    const QRect needed =
        QFontMetrics(caption.font).boundingRect(caption.room, caption.flags, caption.text);
    return {.roomWidth = caption.room.width(),
            .roomHeight = caption.room.height(),
            .neededWidth = caption.text.isEmpty() ? 0 : needed.width(),
            .neededHeight = caption.text.isEmpty() ? 0 : needed.height()};
}

}  // namespace qtview
