#include "export/media/referenced_media_paths.h"
#include "platform/package_member_names.h"

#include "base/text.h"
#include "deck/deck_parser.h"
#include "platform/qstring_text.h"
#include "render/media/image_row.h"
#include "render/slide/options.h"

#include <QRegularExpression>
#include <QUrl>

namespace lumora::LumoraProject {

namespace {

std::optional<QString> backgroundPath(const QString& value) {
    const QStringList words = whitespaceWords(value);
    if (words.isEmpty()) {
        return std::nullopt;
    }
    return words.front();
}

}  // namespace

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

QStringList referencedCandidates(const QString& markdown) {
    const std::shared_ptr<Deck> deck = DeckParser::parse(markdown);
    QStringList candidates;
    for (const auto& slide : deck->slides.peek()) {
        for (const auto& block : slide->blocks.peek()) {
            if (block->kind.peek() == BlockKind::image && !block->imagePath.peek().isEmpty()) {
                candidates.append(block->imagePath.peek());
            } else if (block->kind.peek() == BlockKind::paragraph) {
                if (const auto rows = NativeImageRow::rows(block->text.peek())) {
                    for (const auto& row : *rows) {
                        for (const auto& item : row) {
                            candidates.append(item.path);
                        }
                    }
                }
            }
        }
    }
    for (const auto& entry : deck->meta.peek()) {
        if (entry->key.peek() == QLatin1String("background-image")) {
            if (const auto path = backgroundPath(entry->value.peek())) {
                candidates.append(*path);
            }
            break;
        }
    }
    for (const auto& slide : deck->slides.peek()) {
        const auto resolved = NativeSlideOptions::resolve(*deck, *slide);
        if (const auto path = backgroundPath(resolved.backgroundImage.value)) {
            candidates.append(*path);
        }
    }
    return candidates;
}

QStringList referencedLocalAssetPaths(const QString& markdown) {
    QStringList paths;
    for (const QString& candidate : referencedCandidates(markdown)) {
        if (const auto path = portableAssetPath(candidate); path && !paths.contains(*path)) {
            paths.append(*path);
        }
    }
    return paths;
}

}  // namespace lumora::LumoraProject
