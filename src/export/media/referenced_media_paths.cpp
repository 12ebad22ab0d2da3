#include "export/media/referenced_media_paths.h"
#include "platform/package_member_names.h"

#include "base/text.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/media/slide_plan.h"

#include <QRegularExpression>
#include <QUrl>

namespace lumora::LumoraProject {

std::optional<QString> portableAssetPath(const QString& raw) {
    const auto unsafe = [&] { return ProjectError::unsafeAssetPath(raw); };
    QString cut = raw;
    const qsizetype mark = raw.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (mark >= 0) {
        cut = raw.left(mark);
    }
    const std::optional<std::string> decodedBytes = base::text::percentDecode(cut.toStdString());
    if (!decodedBytes) {
        throw unsafe();
    }
    const QString decoded = QString::fromStdString(*decodedBytes);
    if (decoded.startsWith(QLatin1Char('/')) || decoded.contains(QLatin1Char('\\'))) {
        throw unsafe();
    }
    const QUrl url(decoded, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty()) {
        if (url.isLocalFile() ||
            url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
            throw unsafe();
        }
        return std::nullopt;
    }
    if (decoded.isEmpty()) {
        throw unsafe();
    }
    const QStringList parts = decoded.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) {
            throw unsafe();
        }
    }
    static const QStringList reserved = {PackageMemberNames::presentation,
                                         PackageMemberNames::configuration,
                                         PackageMemberNames::preview};
    if (reserved.contains(parts.front(), Qt::CaseInsensitive)) {
        throw unsafe();
    }
    return decoded;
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
