// How a media reference of a deck is found: what kind of media it is and where its bytes
// are. The record only; references are resolved where media are loaded.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace lumora {

struct NativeMediaSource {
    enum class Kind { image, video, audio, youTube };

    struct YouTube {
        QString id;        // 11 characters of A–Z, a–z, 0–9, "_" and "-"
        qint64 start = 0;  // seconds, never negative
        bool operator==(const YouTube&) const = default;
    };

    struct Local {
        QUrl file;
        std::optional<QUrl> documentDirectory;
        bool operator==(const Local&) const = default;
    };
    struct Remote {
        QUrl url;
        bool operator==(const Remote&) const = default;
    };
    struct Data {
        QString mimeType;  // lower case
        QByteArray bytes;
        bool operator==(const Data&) const = default;
    };
    using Location = std::variant<Local, Remote, Data, YouTube>;

    Kind kind = Kind::image;
    Location location;

    bool operator==(const NativeMediaSource&) const = default;
};

}  // namespace lumora
