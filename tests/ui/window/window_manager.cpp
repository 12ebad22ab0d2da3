#include "tests/ui/window/window_manager.h"

#include "tests/support/event_wait.h"

#include <QGuiApplication>
#include <QPoint>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace lumora::testing {

namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t root(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A list of windows on the root window.
std::vector<std::uint32_t> rootWindows(const char* name) {
    xcb_connection_t* x = connection();
    if (x == nullptr) {
        return {};
    }
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            x, xcb_get_property(x, 0, root(x), atom(x, name), XCB_ATOM_WINDOW, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* windows = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {windows, windows + xcb_get_property_value_length(reply.get()) / 4};
}

bool screenHasWindowManager() {
    xcb_connection_t* x = connection();
    if (x == nullptr) {
        return false;
    }
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> owner(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, atom(x, "WM_S0")), nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE &&
           !rootWindows("_NET_SUPPORTING_WM_CHECK").empty();
}

}  // namespace

WindowManager::WindowManager() {
    // The window manager's own settings, not the ones of whoever runs the tests.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config_.path());
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), config_.path());
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!process_.waitForStarted(5000)) {
        return;
    }
    running_ = waitUntil(screenHasWindowManager, 10'000);
    // Qt reads what the window manager supports as it announces it.
    runEvents(200);
}

WindowManager::~WindowManager() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // The windows it framed are handed back to the root window.
    runEvents(200);
}

std::vector<std::uint32_t> WindowManager::stacking() const {
    return rootWindows("_NET_CLIENT_LIST_STACKING");
}

int WindowManager::stackingPosition(const QWindow& window) const {
    const std::vector<std::uint32_t> windows = stacking();
    const auto found = std::find(windows.begin(), windows.end(), std::uint32_t(window.winId()));
    return found == windows.end() ? -1 : static_cast<int>(found - windows.begin());
}

std::uint32_t WindowManager::activeWindow() const {
    const std::vector<std::uint32_t> active = rootWindows("_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active.front();
}

void WindowManager::click(QPoint point) {
    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(point.x()),
                       QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
    // The program handles the click before anything else happens, as it would between a
    // user's clicks: Qt answers a press with its own activation request.
    runEvents(200);
}

void WindowManager::key(const QString& name) {
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), name});
    runEvents(100);
}

}  // namespace lumora::testing
