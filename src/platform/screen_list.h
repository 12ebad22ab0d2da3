// The system's displays, primary first, as the presentation moves between them. Tests
// replace the list with screens of their own.
#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace lumora {

struct DisplayScreen {
    QString name;
    QRect geometry;
    double scale = 1;
    bool operator==(const DisplayScreen&) const = default;

    // A number that stays the same for a display of the same name; none when unnamed.
    std::optional<std::uint32_t> number() const;
};

namespace ScreenList {

std::vector<DisplayScreen> screens();
// Pins the list (tests); std::nullopt goes back to the system's.
void setForTesting(std::optional<std::vector<DisplayScreen>> screens);
// The screen whose area holds the point, else none.
std::optional<size_t> indexAt(const std::vector<DisplayScreen>& screens, QPoint point);

}  // namespace ScreenList

}  // namespace lumora
