#include "platform/window_owner.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace lumora {

namespace {

xcb_connection_t* x11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

std::optional<std::uint32_t> transientFor(xcb_connection_t* connection, xcb_window_t window) {
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR,
                                                XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4) {
        return std::nullopt;
    }
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

void setTransientFor(xcb_connection_t* connection, xcb_window_t window,
                     std::optional<std::uint32_t> owner) {
    if (owner) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_TRANSIENT_FOR,
                            XCB_ATOM_WINDOW, 32, 1, &*owner);
    } else {
        xcb_delete_property(connection, window, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    xcb_flush(connection);
}

}  // namespace

WindowOwner::WindowOwner(QWindow& panel, QWindow& owner) : panel_(&panel), owner_(&owner) {
    if (xcb_connection_t* connection = x11Connection()) {
        previous_ = transientFor(connection, xcb_window_t(panel.winId()));
        renew();
    }
}

WindowOwner::~WindowOwner() {
    xcb_connection_t* connection = x11Connection();
    if (connection != nullptr && panel_ && panel_->handle() != nullptr) {
        setTransientFor(connection, xcb_window_t(panel_->winId()), previous_);
    }
}

void WindowOwner::renew() {
    xcb_connection_t* connection = x11Connection();
    if (connection != nullptr && panel_ && panel_->handle() != nullptr && owner_ &&
        owner_->handle() != nullptr) {
        setTransientFor(connection, xcb_window_t(panel_->winId()), std::uint32_t(owner_->winId()));
    }
}

}  // namespace lumora
