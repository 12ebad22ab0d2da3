#include "document/file/document_image_transfer.h"

#include "base/text.h"
#include "deck/deck.h"
#include "platform/regular_file.h"
#include "platform/resolved_path.h"
#include "render/media/slide_plan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <set>

namespace lumora::DocumentImageTransfer {

namespace {

QString standardized(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

bool sameContents(const QString& a, const QString& b) {
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) ||
        !second.open(QIODevice::ReadOnly)) {
        return false;
    }
    while (!first.atEnd()) {
        if (first.read(1 << 16) != second.read(1 << 16)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<QString> portableImagePath(const QString& reference) {
    const QUrl url(reference, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty()) {
        return std::nullopt;
    }
    const qsizetype mark = reference.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    const QString cut = mark < 0 ? reference : reference.left(mark);
    const auto decoded = base::text::percentDecode(cut.toStdString());
    if (!decoded) {
        return std::nullopt;
    }
    const QString path = QString::fromStdString(*decoded);
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\'))) {
        return std::nullopt;
    }
    for (const QString& part : path.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) {
            return std::nullopt;
        }
    }
    return path;
}

bool isInside(const QString& path, const QString& root) {
    return isInsideFolder(path, root);
}

QStringList copyReferencedImages(const Deck& deck, const QString& sourceFolder,
                                 const QString& destinationFolder) {
    const QString source = standardized(sourceFolder);
    const QString destination = standardized(destinationFolder);
    if (source == destination) {
        return {};
    }
    const QStringList shown = NativeDeckMedia::references(deck);
    const std::set<QString> references(shown.begin(), shown.end());
    QStringList problems;
    for (const QString& reference : references) {
        const std::optional<QString> path = portableImagePath(reference);
        if (!path) {
            continue;
        }
        const QString from = source + QLatin1Char('/') + *path;
        const QString to = destination + QLatin1Char('/') + *path;
        if (!isInside(from, source) || !isInside(to, destination)) {
            problems.append(reference +
                            QStringLiteral(": referência fora da pasta da apresentação"));
            continue;
        }
        if (!QFileInfo::exists(from)) {
            problems.append(reference + QStringLiteral(": arquivo de origem ausente"));
            continue;
        }
        if (QFileInfo::exists(to)) {
            if (!sameContents(from, to)) {
                problems.append(reference +
                                QStringLiteral(": já existe um arquivo diferente no destino"));
            }
            continue;
        }
        if (RegularFile::status(resolvedPath(from)).type != RegularFile::Type::regular) {
            problems.append(reference + QStringLiteral(": arquivo de origem ausente"));
            continue;
        }
        if (!QDir().mkpath(QFileInfo(to).path())) {
            problems.append(reference + QStringLiteral(": não foi possível criar a pasta"));
            continue;
        }
        QFile file(resolvedPath(from));
        if (!file.copy(to)) {
            problems.append(reference + QStringLiteral(": ") + file.errorString());
        }
    }
    return problems;
}

}  // namespace lumora::DocumentImageTransfer
