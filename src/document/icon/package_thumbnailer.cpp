#include "document/icon/package_thumbnailer.h"
#include "platform/package_member_names.h"

#include "document/project/lumora_project.h"
#include "platform/regular_file.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

namespace lumora::PackageThumbnailer {

namespace {

QString notAPackage(const QString& path) {
    return QStringLiteral("“%1” não é um pacote do Lumora.").arg(path);
}

}  // namespace

std::optional<QString> write(const QString& packagePath, int size, const QString& outputPath) {
    if (size < 1 || size > 1024) {
        return QStringLiteral("Tamanho de miniatura inválido: %1.").arg(size);
    }
    if (RegularFile::status(packagePath).type != RegularFile::Type::directory) {
        return notAPackage(packagePath);
    }
    const QDir package(packagePath);
    if (RegularFile::status(package.filePath(PackageMemberNames::presentation)).type !=
        RegularFile::Type::regular) {
        return notAPackage(packagePath);
    }
    const QString previewPath = package.filePath(PackageMemberNames::preview);
    if (RegularFile::status(previewPath).type != RegularFile::Type::regular) {
        return QStringLiteral("O pacote não tem uma prévia.");
    }
    std::optional<QByteArray> bytes = RegularFile::read(previewPath, previewByteLimit);
    if (!bytes) {
        return QStringLiteral("A prévia do pacote não pôde ser lida.");
    }
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The header gives the size: an oversized picture is refused before it is decoded.
    const QSize natural = reader.size();
    if (natural.isEmpty() || qint64(natural.width()) * natural.height() > previewPixelLimit) {
        return QStringLiteral("A prévia do pacote não é uma imagem utilizável.");
    }
    const QSize fitted = natural.scaled(size, size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    QImage thumbnail = reader.read();
    if (thumbnail.isNull()) {
        return QStringLiteral("A prévia do pacote não é uma imagem utilizável.");
    }
    if (thumbnail.size() != fitted) {
        thumbnail = thumbnail.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly) || !thumbnail.save(&output, "png") || !output.commit()) {
        return QStringLiteral("A miniatura não pôde ser gravada em “%1”.").arg(outputPath);
    }
    return std::nullopt;
}

}  // namespace lumora::PackageThumbnailer
