// The sentence a failure shows in the workspace's notice: every error of the AI features and
// the file system carries its finished Portuguese sentence as its what() text (UTF-8).
#pragma once

#include <QString>

#include <exception>

namespace lumora {

inline QString errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return {};
    }
}

}  // namespace lumora
