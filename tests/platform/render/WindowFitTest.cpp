#include "platform/render/WindowFit.h"

#include <gtest/gtest.h>

using engine::FitWindowToBounds;
using engine::WindowSize;

namespace {

// A window asked larger than the display opens as the largest of its shape that fits; one that fits,
// or a display that does not say its size, opens as asked.
TEST(WindowFitTest, KeepsTheShapeAndStaysInsideTheBounds) {
    struct Case {
        const char* what;
        WindowSize asked, bounds, expected;
    };
    const Case cases[] = {
        {"fits", {540, 960}, {1920, 1040}, {540, 960}},
        {"exactly the bounds", {1080, 1040}, {1080, 1040}, {1080, 1040}},
        {"too tall", {1080, 1920}, {1920, 1040}, {585, 1040}},
        {"too tall for a small screen", {1080, 1920}, {800, 600}, {337, 600}},
        {"too wide", {3000, 1000}, {1500, 2000}, {1500, 500}},
        {"too wide and too tall, width limits", {4000, 2000}, {1000, 800}, {1000, 500}},
        {"too wide and too tall, height limits", {2000, 4000}, {1000, 800}, {400, 800}},
        {"one side over by a pixel", {1081, 1920}, {1080, 1920}, {1080, 1918}},
        {"thin sliver keeps a pixel", {1, 8000}, {100, 100}, {1, 100}},
        {"unknown bounds", {1080, 1920}, {0, 0}, {1080, 1920}},
        {"negative bounds", {1080, 1920}, {-5, 600}, {1080, 1920}},
        {"empty request", {0, 0}, {800, 600}, {1, 1}},
    };
    for (const auto& c : cases) {
        const WindowSize got = FitWindowToBounds(c.asked, c.bounds);
        EXPECT_EQ(got, c.expected) << c.what << ": got " << got.width << "x" << got.height;
        if (c.bounds.width > 0 && c.bounds.height > 0) {
            EXPECT_LE(got.width, c.bounds.width) << c.what;
            EXPECT_LE(got.height, c.bounds.height) << c.what;
        }
    }
}

}  // namespace
