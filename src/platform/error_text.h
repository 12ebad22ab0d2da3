// The sentence a failure shows: every error of this program (AIError, FileSystemError, the
// image pipeline's) carries its finished Portuguese sentence as its what() text, in UTF-8.
#pragma once

#include <QString>

#include <exception>

namespace lumora {

inline QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// "Erro desconhecido." for a failure that is no std::exception.
inline QString errorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return errorText(failure);
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

}  // namespace lumora
