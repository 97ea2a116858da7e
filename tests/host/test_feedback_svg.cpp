// The SVG of what a feedback drew: arrows along the line of sight, texts that need escaping, a closed
// contour, and the view box fitted around all of it with Y up.
#include "zxFeedbackSvg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Primitive = zxTmpGraphics::Primitive;

Primitive arrow(vqCGePoint from, vqCGeVector direction, double length) {
    return Primitive{zxTmpGraphics::eVector, {from}, direction, length, {}, 0x0000FF, 1, false};
}

bool has(const std::string& svg, const std::string& part) {
    return svg.find(part) != std::string::npos;
}

TEST(FeedbackSvg, ArrowsAlongTheLineOfSightShowWhichWayTheyPoint) {
    // Seen from +Z: one arrow going away (a circle with a cross), one coming toward the viewer (a dot).
    const std::string svg =
        zxFeedbackSvg({arrow({0, 0, 10}, {0, 0, -1}, 10), arrow({20, 0, 0}, {0, 0, 1}, 10)}, vqCGeMatrix());
    EXPECT_TRUE(has(svg, "d=\"M-1.5 0a1.5 1.5 0 1 0 3 0a1.5 1.5 0 1 0 -3 0M-1.05 -1.05L1.05 1.05"));
    EXPECT_TRUE(has(svg, "d=\"M18.5 0a1.5 1.5 0 1 0 3 0a1.5 1.5 0 1 0 -3 0M19.775 0a0.225"));
    // Seen from a frame whose Z is the world's X, the first arrow lies across the picture.
    vqCGeMatrix side;
    side.setCoordSystem(vqCGePoint(), vqCGeVector(0, 1, 0), vqCGeVector(0, 0, 1), vqCGeVector(1, 0, 0));
    EXPECT_TRUE(has(zxFeedbackSvg({arrow({0, 0, 10}, {0, 0, -1}, 10)}, side), "d=\"M0 -10L0 0M"));
}

TEST(FeedbackSvg, TheViewBoxHoldsEverythingDrawnWithYUpAndTextsAreEscaped) {
    const std::vector<Primitive> drawn = {
        Primitive{
            zxTmpGraphics::ePolyline, {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}, {}, 0, {}, 0xFF00FF, 1, true},
        Primitive{zxTmpGraphics::eText, {{0, 50, 0}}, {}, 5, "a<b & \"c\"", 0xFFFFFF, 0, false}};
    const std::string svg = zxFeedbackSvg(drawn, vqCGeMatrix());
    EXPECT_TRUE(has(svg, "<polygon class=\"contour\" stroke=\"#ff00ff\"")) << svg;
    EXPECT_TRUE(has(svg, "points=\"0,0 100,0 100,-50\""));
    EXPECT_TRUE(has(svg, ">a&lt;b &amp; &quot;c&quot;</text>"));
    // 100 wide, 55 high (the text's height above its base point at Y 50), with 8 in the margin.
    EXPECT_TRUE(has(svg, "viewBox=\"-8 -63 116 71\" width=\"800\" height=\"490\"")) << svg;

    EXPECT_TRUE(has(zxFeedbackSvg({}, vqCGeMatrix()), "viewBox=\"-2 -2 4 4\""));
}

} // namespace
