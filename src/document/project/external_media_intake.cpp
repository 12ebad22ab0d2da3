#include "document/project/external_media_intake.h"

#include "platform/regular_file.h"
#include "engine/image_decoding.h"
#include "engine/native_media_source_resolver.h"

#include <QBuffer>
#include <QImageReader>
#include <QMimeDatabase>

namespace lumora::ExternalMediaIntake {

namespace {

constexpr qint64 kSniffBytes = 4096;

// The raster format Qt's readers see in the bytes ("gif", "png", …), or empty.
QByteArray rasterFormat(const QByteArray& head) {
    QByteArray copy = head;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

bool isTimedMediaContent(const QByteArray& head) {
    const QMimeType type = QMimeDatabase().mimeTypeForData(head);
    const auto timed = [](const QString& name) {
        return name.startsWith(QLatin1String("video/")) ||
               name.startsWith(QLatin1String("audio/")) || name == QLatin1String("application/ogg");
    };
    if (timed(type.name())) {
        return true;
    }
    const QStringList parents = type.allAncestors();
    return std::any_of(parents.begin(), parents.end(), timed);
}

bool isTimedMediaName(const QString& path) {
    const NativeMediaResolution resolution = NativeMediaSourceResolver::resolve(path, std::nullopt);
    const auto* source = std::get_if<NativeMediaSource>(&resolution);
    return source != nullptr && (source->kind == NativeMediaSource::Kind::video ||
                                 source->kind == NativeMediaSource::Kind::audio);
}

}  // namespace

Result take(const QString& path) {
    const RegularFile::Status status = RegularFile::status(path);
    if (status.type == RegularFile::Type::missing) {
        return {Verdict::missing, std::nullopt};
    }
    if (status.type != RegularFile::Type::regular) {
        return {};
    }
    const std::optional<QByteArray> head = RegularFile::head(path, kSniffBytes);
    if (!head) {
        return {};
    }
    qint64 limit = -1;
    if (NativeImageDecoding::looksLikeSVG(*head)) {
        limit = NativeImageDecoding::imageByteLimit;
    } else if (const QByteArray format = rasterFormat(*head); !format.isEmpty()) {
        limit = format == "gif" ? NativeImageDecoding::gifByteLimit
                                : NativeImageDecoding::imageByteLimit;
    } else if (isTimedMediaName(path) && isTimedMediaContent(*head)) {
        limit = timedMediaLimit;
    }
    if (limit < 0 || status.size > limit) {
        return {};
    }
    return {Verdict::accepted, PackageEntry::file(path, status.size)};
}

}  // namespace lumora::ExternalMediaIntake
