#include "app/window_placement.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(WindowPlacement, NewWindowsFitTheScreenAndNeverSitExactlyOverTheNewest) {
    const QSize preferred(1440, 900);
    const QSize minimum(1240, 660);
    const QRect wide(0, 0, 1920, 1080);
    const QRect narrow(0, 0, 1280, 1024);
    const int step = WindowPlacement::step;
    struct Case {
        const char* name;
        QRect available;
        std::optional<QRect> newest;
        QSize size;
        std::optional<QPoint> topLeft;
    };
    const Case cases[] = {
        {"first window: the manager places it", wide, std::nullopt, preferred, std::nullopt},
        {"first on a narrow screen: fitted", narrow, std::nullopt, QSize(1280, 900), std::nullopt},
        {"too small a screen: the minimum holds", QRect(0, 0, 1024, 600), std::nullopt, minimum,
         std::nullopt},
        {"second: one step down and right", wide, QRect(0, 0, 1440, 900), preferred,
         QPoint(step, step)},
        {"the step would leave the screen: back to the corner", wide, QRect(470, 170, 1440, 900),
         preferred, QPoint(0, 0)},
        {"the corner is taken: a step from it", narrow, QRect(0, 0, 1280, 900), QSize(1280, 900),
         QPoint(step, step)},
        {"a screen that does not start at the origin", QRect(1920, 24, 1920, 1056),
         QRect(3000, 500, 1440, 900), preferred, QPoint(1920, 24)},
    };
    for (const Case& c : cases) {
        const WindowPlacement placement =
            placeDocumentWindow(c.available, preferred, minimum, c.newest);
        EXPECT_EQ(placement.size, c.size) << c.name;
        EXPECT_EQ(placement.topLeft, c.topLeft) << c.name;
        if (c.newest && placement.topLeft) {
            EXPECT_NE(*placement.topLeft, c.newest->topLeft()) << c.name;
        }
    }
}

}  // namespace
}  // namespace lumora
