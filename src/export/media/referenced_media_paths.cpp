#include "export/media/referenced_media_paths.h"
#include "platform/package_member_names.h"

#include "base/text.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/media/slide_plan.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace lumora::LumoraProject {

namespace {

// A path as it reads once its "." and empty parts are dropped and each ".." takes away the
// part before it; `leaves` when a ".." has no part left to take away.
struct Normalised {
    QStringList parts;
    bool leaves = false;
};

Normalised normalised(const QString& path) {
    Normalised result;
    for (const QString& part : path.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".")) {
            continue;
        }
        if (part == QLatin1String("..")) {
            if (result.parts.isEmpty()) {
                result.leaves = true;
                return result;
            }
            result.parts.removeLast();
            continue;
        }
        result.parts.append(part);
    }
    return result;
}

// The reference cut at its first "?" or "#" and percent-decoded; none when it cannot be.
std::optional<QString> decodedPath(const QString& raw) {
    QString cut = raw;
    const qsizetype mark = raw.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (mark >= 0) {
        cut = raw.left(mark);
    }
    const std::optional<std::string> bytes = base::text::percentDecode(cut.toStdString());
    if (!bytes) {
        return std::nullopt;
    }
    return QString::fromStdString(*bytes);
}

bool hasScheme(const QString& decoded) {
    const QUrl url(decoded, QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty();
}

}  // namespace

std::optional<QString> portableAssetPath(const QString& raw) {
    const auto unsafe = [&] { return ProjectError::unsafeAssetPath(raw); };
    const std::optional<QString> decoded = decodedPath(raw);
    if (!decoded) {
        throw unsafe();
    }
    if (decoded->startsWith(QLatin1Char('/')) || decoded->contains(QLatin1Char('\\'))) {
        throw unsafe();
    }
    if (hasScheme(*decoded)) {
        const QUrl url(*decoded, QUrl::StrictMode);
        if (url.isLocalFile() ||
            url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
            throw unsafe();
        }
        return std::nullopt;
    }
    const Normalised path = normalised(*decoded);
    if (path.leaves || path.parts.isEmpty()) {
        throw unsafe();
    }
    static const QStringList reserved = {PackageMemberNames::presentation,
                                         PackageMemberNames::configuration,
                                         PackageMemberNames::preview};
    if (reserved.contains(path.parts.front(), Qt::CaseInsensitive)) {
        throw unsafe();
    }
    return path.parts.join(QLatin1Char('/'));
}

std::optional<QString> pathOutsideFolder(const QString& raw, const QString& folder) {
    const std::optional<QString> decoded = decodedPath(raw.trimmed());
    if (!decoded || decoded->isEmpty() || decoded->startsWith(QLatin1Char('/')) ||
        decoded->contains(QLatin1Char('\\')) || hasScheme(*decoded) ||
        !normalised(*decoded).leaves) {
        return std::nullopt;
    }
    return QDir::cleanPath(QDir(folder).absolutePath() + QLatin1Char('/') + *decoded);
}

QStringList referencedLocalAssetPaths(const QString& markdown) {
    QStringList paths;
    for (const QString& candidate : NativeDeckMedia::references(*DeckParser::parse(markdown))) {
        if (const auto path = portableAssetPath(candidate); path && !paths.contains(*path)) {
            paths.append(*path);
        }
    }
    return paths;
}

}  // namespace lumora::LumoraProject
