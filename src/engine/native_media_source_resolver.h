// Turns a media reference written in a deck (a path, a file or web address, a "data:" URL
// or a video-service link) into a media source: what kind of media it is and where its
// bytes are, or a worded error. Works on the text alone: it reads no file, makes no request
// and does not check that anything exists. Safe on any thread.
#pragma once

#include "render/media/source.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace lumora {

struct NativeMediaSourceError {
    enum class Case {
        unsupportedScheme,         // payload: the scheme in lower case
        invalidURL,                // payload: the trimmed reference
        missingDocumentDirectory,  // payload: the trimmed reference
        empty,
        invalidDataURL,
        dataTooLarge,
    };
    Case errorCase = Case::empty;
    QString payload;

    // The Portuguese message shown to the author.
    QString errorDescription() const;

    bool operator==(const NativeMediaSourceError&) const = default;
};

// Either the source or why there is none.
using NativeMediaResolution = std::variant<NativeMediaSource, NativeMediaSourceError>;

namespace NativeMediaSourceResolver {

// Resolves a reference against the folder of the saved document (absent while unsaved).
NativeMediaResolution resolve(const QString& reference, const std::optional<QUrl>& directory);

// Embedded data is limited to 20,000,000 bytes, GIFs to 64,000,000.
inline constexpr qsizetype dataLimit = 20'000'000;
inline constexpr qsizetype gifDataLimit = 64'000'000;

}  // namespace NativeMediaSourceResolver

}  // namespace lumora
