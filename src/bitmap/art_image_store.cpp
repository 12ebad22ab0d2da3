#include "bitmap/art_image_store.h"

#include "platform/ai_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace lumora::ArtImageStore {

QString imagesFolder(const QString& documentPath) {
    return QFileInfo(documentPath).dir().filePath(QStringLiteral("images"));
}

QString savedDeckDestination(const QString& documentPath, const QUuid& identifier) {
    return QDir(imagesFolder(documentPath))
        .filePath(QStringLiteral("art-") + identifier.toString(QUuid::WithoutBraces).toLower() +
                  QStringLiteral(".png"));
}

QString blockPath(const QString& destination, const std::optional<QString>& documentPath) {
    const QFileInfo file(destination);
    if (documentPath &&
        QDir::cleanPath(file.absolutePath()) ==
            QDir::cleanPath(QFileInfo(imagesFolder(*documentPath)).absoluteFilePath())) {
        return QStringLiteral("images/") + file.fileName();
    }
    QString text = QString::fromUtf8(QUrl::fromLocalFile(file.absoluteFilePath()).toEncoded());
    text.replace(QLatin1Char('('), QLatin1String("%28"));
    text.replace(QLatin1Char(')'), QLatin1String("%29"));
    return text;
}

void writeNew(const QByteArray& data, const QString& destination) {
    const QFileInfo info(destination);
    if (!QDir().mkpath(info.absolutePath())) {
        throw FileSystemError(QStringLiteral("Não foi possível criar a pasta “%1”.")
                                  .arg(QDir::toNativeSeparators(info.absolutePath())));
    }
    QFile file(destination);
    // NewOnly refuses an existing file, also one created between a check and the write.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        throw FileSystemError(QStringLiteral("Não foi possível gravar “%1”: %2")
                                  .arg(info.fileName(), file.errorString()));
    }
    if (file.write(data) != data.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.close();
        throw FileSystemError(
            QStringLiteral("Não foi possível gravar “%1”: %2").arg(info.fileName(), reason));
    }
}

QString save(const QByteArray& data, const QString& destination,
             const std::optional<QString>& documentPath) {
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!data.startsWith(signature) || data.size() > maximumBytes) {
        throw AIError(QStringLiteral("A imagem recebida não é um PNG válido."));
    }
    writeNew(data, destination);
    return blockPath(destination, documentPath);
}

}  // namespace lumora::ArtImageStore
