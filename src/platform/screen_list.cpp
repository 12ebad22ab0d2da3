#include "platform/screen_list.h"

#include <QGuiApplication>
#include <QScreen>

namespace lumora {

namespace {

std::optional<std::vector<DisplayScreen>>& pinned() {
    static std::optional<std::vector<DisplayScreen>> screens;
    return screens;
}

}  // namespace

std::optional<std::uint32_t> DisplayScreen::number() const {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    // FNV-1a over the UTF-8 name: the same name gives the same number in every run.
    std::uint32_t hash = 2166136261u;
    for (const char byte : name.toUtf8()) {
        hash ^= static_cast<std::uint8_t>(byte);
        hash *= 16777619u;
    }
    return hash;
}

namespace ScreenList {

std::vector<DisplayScreen> screens() {
    if (pinned()) {
        return *pinned();
    }
    std::vector<DisplayScreen> list;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary != nullptr) {
        list.push_back({primary->name(), primary->geometry(), primary->devicePixelRatio()});
    }
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) {
            list.push_back({screen->name(), screen->geometry(), screen->devicePixelRatio()});
        }
    }
    return list;
}

void setForTesting(std::optional<std::vector<DisplayScreen>> screens) {
    pinned() = std::move(screens);
}

std::optional<size_t> indexAt(const std::vector<DisplayScreen>& screens, QPoint point) {
    for (size_t i = 0; i < screens.size(); ++i) {
        if (screens[i].geometry.contains(point)) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace ScreenList

}  // namespace lumora
