/*
 * Checks how a picture's name and description become an Artwork, what paintArtwork draws from it,
 * and how differingPixelShare compares two images. The description test runs a table of inputs
 * through describeArtwork. The painting tests draw on an image filled with white, then read single
 * pixels or ask paintedNear whether a spot was touched, so a mark has to differ from white to be
 * noticed. The tests share helpers but no changing state, and can run in any order.
 */
#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include "qtview.h"

namespace qtview {
namespace {

TEST(DescribeArtwork, ReadsKindDirectionAndTextsFromTagOrName) {
    struct Case {
        const char* name;
        const char* description;
        ArtKind kind;
        Pointing pointing;
        const char* title;
        const char* text;
    };
    // The rows cover the order in which sources win. A known tag in brackets beats the name, so
    // Pointer2 tagged as an arrow is an Arrow, in any letter case and after leading blanks. An
    // unknown tag is dropped and the name decides, while a tag without its closing bracket stays
    // in the text. Of a two-line description the first line is the title and the second the text.
    const Case cases[] = {
        {"Skm01", "Skemra - Design Manager\nThe design manager with one design open",
         ArtKind::Screen, Pointing::UpLeft, "Skemra - Design Manager",
         "The design manager with one design open"},
        {"Skm02", "The page editor", ArtKind::Screen, Pointing::UpLeft, "Skm02", "The page editor"},
        {"Pointer1", "", ArtKind::Pointer, Pointing::UpLeft, "Pointer1", ""},
        {"Left_ptr", "", ArtKind::Pointer, Pointing::Left, "Left_ptr", ""},
        {"Top_ptr", "", ArtKind::Pointer, Pointing::Up, "Top_ptr", ""},
        {"Arrow_Down", "", ArtKind::Arrow, Pointing::Down, "Arrow_Down", ""},
        {"Arrow1", "", ArtKind::Arrow, Pointing::Right, "Arrow1", ""},
        {"Chk_1_Lsn", "", ArtKind::Check, Pointing::UpLeft, "Chk_1_Lsn", ""},
        {"Btn07", "Save", ArtKind::Icon, Pointing::UpLeft, "Save", "Save"},
        {"Def_Frame_Icon", "Page", ArtKind::Icon, Pointing::UpLeft, "Page", "Page"},
        {"Sample_Marker_Left", "", ArtKind::Check, Pointing::Left, "Sample_Marker_Left", ""},
        {"Norvane_Logo", "Norvane", ArtKind::Banner, Pointing::UpLeft, "Norvane", "Norvane"},
        {"Skm05", "[pointer down-left] at the Place Part button", ArtKind::Pointer,
         Pointing::DownLeft, "at the Place Part button", "at the Place Part button"},
        {"Pointer2", "  [ARROW up-right]", ArtKind::Arrow, Pointing::UpRight, "Pointer2", ""},
        {"Product_Name", "[banner] Learning Skemra", ArtKind::Banner, Pointing::UpLeft,
         "Learning Skemra", "Learning Skemra"},
        {"Arrow_Left", "[nonsense] left over", ArtKind::Arrow, Pointing::Left, "left over",
         "left over"},
        {"Skm03", "[screen", ArtKind::Screen, Pointing::UpLeft, "Skm03", "[screen"},
    };
    // Expectations do not stop the test, so one run reports every failing row, and the streamed
    // name tells which row it was.
    for (const Case& c : cases) {
        const Artwork art = describeArtwork(c.name, c.description);
        EXPECT_EQ(art.kind, c.kind) << c.name;
        EXPECT_EQ(art.pointing, c.pointing) << c.name;
        EXPECT_EQ(art.title, c.title) << c.name;
        EXPECT_EQ(art.text, c.text) << c.name;
    }
}

// RGB32 has no transparency, so pixels read back can be compared directly with qRgb values. The
// painter is ended before the image is returned, so that none is still active on it when the
// caller reads pixels.
QImage paintedOnWhite(const Artwork& art, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintArtwork(painter, QRect(QPoint(0, 0), size), art);
    painter.end();
    return image;
}

// True when a pixel within `radius` of `point` is not white.
bool paintedNear(const QImage& image, QPoint point, int radius) {
    // Searches a square of 2 * radius + 1 pixels a side. Points outside the image are skipped:
    // around (0, 24) with radius 3, only columns 0 to 3 are looked at.
    for (int y = point.y() - radius; y <= point.y() + radius; ++y) {
        for (int x = point.x() - radius; x <= point.x() + radius; ++x) {
            if (image.rect().contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255)) {
                return true;
            }
        }
    }
    return false;
}

struct Aim {
    Pointing pointing;
    QPoint tip;       // where the tip must touch on a 48 x 48 picture
    QPoint opposite;  // where nothing is drawn
};
// For the four straight directions the empty spot is a corner on the far side, not the middle of
// that side; for the diagonals it is the corner across from the tip.
constexpr Aim kAims[] = {
    {Pointing::Left, {0, 24}, {47, 0}},     {Pointing::Right, {47, 24}, {0, 0}},
    {Pointing::Up, {24, 0}, {0, 47}},       {Pointing::Down, {24, 47}, {47, 0}},
    {Pointing::UpLeft, {0, 0}, {47, 47}},   {Pointing::UpRight, {47, 0}, {0, 47}},
    {Pointing::DownLeft, {0, 47}, {47, 0}}, {Pointing::DownRight, {47, 47}, {0, 0}},
};

TEST(PaintArtwork, PointersAndArrowsTouchTheSideTheyPointTo) {
    for (ArtKind kind : {ArtKind::Pointer, ArtKind::Arrow}) {
        for (const Aim& aim : kAims) {
            const QImage image =
                paintedOnWhite({.kind = kind, .pointing = aim.pointing}, QSize(48, 48));
            EXPECT_TRUE(paintedNear(image, aim.tip, 3))
                << static_cast<int>(kind) << " " << static_cast<int>(aim.pointing);
            EXPECT_FALSE(paintedNear(image, aim.opposite, 3))
                << static_cast<int>(kind) << " " << static_cast<int>(aim.pointing);
        }
    }
}

TEST(PaintArtwork, AScreenIsAMockWindowWithTitleBarAndDescription) {
    const Artwork art{.kind = ArtKind::Screen, .title = "Skemra", .text = "The page editor"};
    const QImage image = paintedOnWhite(art, QSize(200, 120));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0)) << "outer frame";
    EXPECT_EQ(image.pixel(100, 1), qRgb(192, 192, 192)) << "window border";
    EXPECT_EQ(image.pixel(100, 4), qRgb(0, 0, 128)) << "title bar";
    EXPECT_EQ(image.pixel(100, 110), qRgb(255, 255, 255)) << "client area";
    bool textDrawn = false;
    // Glyph shapes depend on the font, so any dark pixel in either of two rows will do instead of
    // one at a fixed place.
    for (int x = 10; x < 190 && !textDrawn; ++x) {
        textDrawn = qGray(image.pixel(x, 67)) < 128 || qGray(image.pixel(x, 70)) < 128;
    }
    EXPECT_TRUE(textDrawn) << "the description is written in the client area";
}

TEST(PaintArtwork, ChecksAreRedAndEmptyAreasDrawNothing) {
    const QImage check = paintedOnWhite({.kind = ArtKind::Check}, QSize(32, 32));
    int red = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Only pure red counts, so pixels blended with the white ground at a smoothed edge are
            // left out of the total.
            red += check.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(red, 20);

    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The rectangle has no width, so even a Screen must leave the image alone. Radius 4 around (4,
    // 4) takes in the whole 8 x 8 image.
    paintArtwork(painter, QRect(2, 2, 0, 5), {.kind = ArtKind::Screen, .title = "x"});
    painter.end();
    EXPECT_FALSE(paintedNear(image, {4, 4}, 4));
}

TEST(DifferingPixelShare, CountsPixelsBeyondTheTolerance) {
    QImage a(10, 10, QImage::Format_RGB32);
    a.fill(qRgb(100, 100, 100));
    QImage b = a;
    // Of 100 pixels, one differs by 4 and one by 20. Tolerance 5 lets the first pass and counts
    // the second, giving 0.01; tolerance 30 lets both pass.
    b.setPixel(0, 0, qRgb(104, 100, 100));
    b.setPixel(1, 0, qRgb(100, 120, 100));
    EXPECT_DOUBLE_EQ(differingPixelShare(a, b, 5), 0.01);
    EXPECT_DOUBLE_EQ(differingPixelShare(a, b, 30), 0.0);
    // Both images have the same colour, so the full share comes from their different sizes alone.
    EXPECT_DOUBLE_EQ(differingPixelShare(a, a.scaled(5, 5), 0), 1.0);
}

}  // namespace
}  // namespace qtview
