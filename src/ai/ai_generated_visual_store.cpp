#include "ai/ai_generated_visual_store.h"

#include "ai/records/ai_art.h"
#include "base/sha256.h"
#include "bitmap/art_image_store.h"
#include "platform/ai_error.h"
#include "platform/file_system_error.h"
#include "platform/regular_file.h"

#include <QDir>

namespace lumora::AIGeneratedVisualStore {
namespace {

[[noreturn]] void differentImage() {
    throw AIError(QStringLiteral("Já existe uma imagem diferente no destino."));
}

}  // namespace

QString imagePath(const AIGeneratedVisual& visual, const QString& directory) {
    const QByteArray png = AIArtReply{QStringLiteral("art"), visual.imageBase64.value_or(QString()),
                                      visual.mimeType.value_or(QString())}
                               .imageData();
    const std::string digest = base::sha256Hex(std::string_view(png.constData(), png.size()));
    const QString relative =
        QStringLiteral("images/visual-") + QString::fromStdString(digest) + QStringLiteral(".png");
    const QString file = QDir(directory).filePath(relative);
    const RegularFile::Status status = RegularFile::status(file);
    if (status.type == RegularFile::Type::missing) {
        ArtImageStore::save(png, file, std::nullopt);
        return relative;
    }
    // Only a regular file of the same size is read and compared; anything else is another
    // image (a FIFO is never opened).
    if (status.type != RegularFile::Type::regular || status.size != png.size()) {
        differentImage();
    }
    const std::optional<QByteArray> existing = RegularFile::read(file, png.size());
    if (!existing) {
        throw FileSystemError(QStringLiteral("Não foi possível ler o arquivo “%1”.").arg(file));
    }
    if (*existing != png) {
        differentImage();
    }
    return relative;
}

std::shared_ptr<Block> block(const AIGeneratedVisual& visual,
                             const std::optional<QString>& directory) {
    visual.validate();
    switch (visual.format) {
        case AIGeneratedVisual::Format::ascii: {
            auto code = std::make_shared<Block>(BlockKind::code, QUuid::createUuid());
            code->text.set(visual.source.value_or(QString()));
            code->language.set(QStringLiteral("ascii"));
            return code;
        }
        case AIGeneratedVisual::Format::mermaid: {
            auto mermaid = std::make_shared<Block>(BlockKind::mermaid, QUuid::createUuid());
            mermaid->text.set(visual.source.value_or(QString()));
            return mermaid;
        }
        case AIGeneratedVisual::Format::image:
            break;
    }
    if (!directory) {
        throw AIError(QStringLiteral("Salve a apresentação antes de inserir a imagem gerada."));
    }
    const QString path = imagePath(visual, *directory);
    auto image = std::make_shared<Block>(BlockKind::image, QUuid::createUuid());
    image->imagePath.set(path);
    image->imageAlt.set(QStringLiteral("inline fit"));
    return image;
}

}  // namespace lumora::AIGeneratedVisualStore
