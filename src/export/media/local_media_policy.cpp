#include "export/media/local_media_policy.h"

#include "base/text.h"
#include "deck/art_prompt_block.h"
#include "engine/image_decoding.h"
#include "engine/native_media_source_resolver.h"
#include "platform/package_path.h"
#include "platform/regular_file.h"
#include "platform/resolved_path.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>

#include <algorithm>

namespace lumora::LocalMediaPolicy {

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

bool isPlaceholder(const QString& path) {
    const QString placeholder = QUrl(artPlaceholderURL()).toLocalFile();
    return !placeholder.isEmpty() && resolvedPath(path) == resolvedPath(placeholder);
}

}  // namespace

bool isPackage(const QString& directory) {
    return namesPackage(directory);
}

bool namesAbsolutely(const QString& reference) {
    const QString trimmed = reference.trimmed();
    if (trimmed.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        return true;
    }
    // Only what stands before the first "?" or "#" is the path.
    qsizetype end = 0;
    while (end < trimmed.size() && trimmed[end] != u'?' && trimmed[end] != u'#') {
        ++end;
    }
    const auto decoded = base::text::percentDecode(trimmed.left(end).toStdString());
    return decoded && decoded->starts_with('/');
}

Showable showable(const QString& path) {
    const QString file = resolvedPath(path);
    const RegularFile::Status status = RegularFile::status(file);
    if (status.type == RegularFile::Type::missing) {
        return {Verdict::missing, file, 0};
    }
    if (status.type != RegularFile::Type::regular) {
        return {};
    }
    const std::optional<QByteArray> head = RegularFile::head(file, kSniffBytes);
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
    return {Verdict::permitted, file, status.size};
}

Verdict judge(const QString& file, const QString& reference,
              const std::optional<QString>& directory) {
    const bool saved = directory && !directory->isEmpty();
    if ((saved && isInsideFolder(file, *directory)) || isPlaceholder(file)) {
        return Verdict::permitted;
    }
    const bool absolute = namesAbsolutely(reference);
    if (!saved && !absolute) {
        return Verdict::unsavedDocument;
    }
    if (saved && !absolute && isPackage(*directory)) {
        return Verdict::outsidePackage;
    }
    return showable(file).verdict;
}

std::optional<QUrl> folderURL(const std::optional<QString>& directory) {
    if (!directory || directory->isEmpty()) {
        return std::nullopt;
    }
    return QUrl::fromLocalFile(*directory);
}

}  // namespace lumora::LocalMediaPolicy
