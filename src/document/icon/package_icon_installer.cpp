#include "document/icon/package_icon_installer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <sys/stat.h>

namespace lumora {

namespace {

QString uriOf(const QString& path) {
    return QUrl::fromLocalFile(QDir::cleanPath(QFileInfo(path).absoluteFilePath()))
        .toString(QUrl::FullyEncoded);
}

bool writeThumbnail(const QImage& icon, int pixels, const QString& uri, qint64 mtime,
                    const QString& path) {
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder)) {
        return false;
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    QImage image = icon.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    image.setText(QStringLiteral("Thumb::URI"), uri);
    image.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QImageWriter writer(&file, "png");
    writer.setText(QStringLiteral("Thumb::URI"), uri);
    writer.setText(QStringLiteral("Thumb::MTime"), QString::number(mtime));
    return writer.write(image) && file.commit();
}

}  // namespace

ThumbnailCacheIconInstaller::ThumbnailCacheIconInstaller(std::optional<QString> cacheHome)
    : cacheHome_(cacheHome
                     ? *cacheHome
                     : QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)) {}

QString ThumbnailCacheIconInstaller::thumbnailPath(const QString& packagePath,
                                                   const QString& size) const {
    const QByteArray digest =
        QCryptographicHash::hash(uriOf(packagePath).toUtf8(), QCryptographicHash::Md5).toHex();
    return cacheHome_ + QStringLiteral("/thumbnails/") + size + QLatin1Char('/') +
           QString::fromLatin1(digest) + QStringLiteral(".png");
}

bool ThumbnailCacheIconInstaller::setIcon(const QImage& icon, const QString& packagePath) {
    struct stat info {};
    if (::stat(QFile::encodeName(packagePath).constData(), &info) != 0) {
        return false;
    }
    const QString uri = uriOf(packagePath);
    return writeThumbnail(icon, 128, uri, info.st_mtim.tv_sec,
                          thumbnailPath(packagePath, QStringLiteral("normal"))) &&
           writeThumbnail(icon, 256, uri, info.st_mtim.tv_sec,
                          thumbnailPath(packagePath, QStringLiteral("large")));
}

}  // namespace lumora
