#include "engine/native_asset_error.h"

#include <QFileInfo>

namespace lumora {

QString NativeAssetError::errorDescription() const {
    const QString name = QFileInfo(url.path()).fileName();
    switch (errorCase) {
        case Case::unsupportedMedia:
            return QStringLiteral("Este recurso não é uma imagem.");
        case Case::missingLocalAsset:
            return QStringLiteral("Imagem não encontrada: ") + name + QStringLiteral(".");
        case Case::unreadableLocalAsset:
            return QStringLiteral("Não foi possível ler a imagem: ") + name + QStringLiteral(".");
        case Case::remoteDownloadFailed:
            return QStringLiteral(
                "Não foi possível baixar a imagem. Verifique o endereço e a conexão.");
        case Case::remoteAssetTooLarge:
            return QStringLiteral("A imagem remota excede o limite de 20 MB (64 MB para GIF).");
        case Case::unsupportedRemoteResponse:
            return QStringLiteral("O endereço não retornou uma imagem.");
        case Case::invalidImage:
            return QStringLiteral("O arquivo não contém uma imagem válida ou suportada.");
        case Case::imageTooLarge:
            return QStringLiteral("A imagem excede o limite de dimensões suportado.");
        case Case::invalidAnimatedGIF:
            return QStringLiteral(
                "O GIF animado não pôde ser reproduzido. Use um arquivo completo com até 600 "
                "frames, 16 milhões de pixels e 10 minutos por ciclo.");
    }
    return {};
}

}  // namespace lumora
