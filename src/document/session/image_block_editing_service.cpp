#include "document/session/image_block_editing_service.h"

#include "base/text.h"
#include "bitmap/animated_gif_editing.h"
#include "bitmap/art_image_store.h"
#include "bitmap/bitmap_editing_processor.h"
#include "document/session/document_session.h"
#include "engine/remote_image_download.h"
#include "platform/ai_error.h"
#include "platform/file_dialog_folder.h"
#include "platform/file_system_error.h"
#include "platform/qstring_text.h"
#include "platform/regular_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QUuid>

#include <algorithm>
#include <variant>

namespace lumora::ImageBlockEditingService {
namespace {

const QString kBlockChanged =
    QStringLiteral("O bloco mudou. Reabra a edição para conferir a versão atual.");
const QString kSlideRemoved = QStringLiteral("O slide foi removido.");
const QString kSlideChanged = QStringLiteral("O slide mudou. Reabra a edição.");
const QString kTooLarge = QStringLiteral("A imagem excede 64 MB.");
const QString kNotEditable = QStringLiteral("Este conteúdo não é uma imagem editável.");

bool sameText(const QString& a, const QString& b) {
    return a == b || base::text::canonicallyEqual(a.toStdString(), b.toStdString());
}

bool holds(DocumentSession& session, const Slide& slide) {
    const SlideList& slides = session.deck().slides.get();
    return std::any_of(slides.begin(), slides.end(),
                       [&slide](const std::shared_ptr<Slide>& s) { return s.get() == &slide; });
}

void requireSlide(DocumentSession& session, const Slide& slide, const QString& message) {
    if (!holds(session, slide)) {
        throw AIError(message);
    }
}

QString newUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

// The file a save goes to: beside a saved deck in "images/", else the user's choice.
QString destination(DocumentSession& session, const QString& savedName, const QString& title,
                    const QString& fileType, const QString& proposedName) {
    if (const std::optional<QString>& document = session.fileURL()) {
        return QDir(ArtImageStore::imagesFolder(*document)).filePath(savedName);
    }
    FileChooser* chooser = session.fileChooser();
    const std::optional<QString> chosen =
        chooser ? chooser->chooseSaveFile(title, fileType, proposedName, fileDialogFolder({}))
                : std::nullopt;
    if (!chosen || chosen->isEmpty()) {
        throw CancellationError();
    }
    return *chosen;
}

std::shared_ptr<Block> apply(const QString& path, Slide& slide,
                             const std::optional<Snapshot>& snapshot, bool insertAsNew,
                             const QString& alt) {
    if (snapshot) {
        snapshot->validate(slide);
    }
    if (!insertAsNew && snapshot) {
        Block& block = *snapshot->block;
        block.kind.set(BlockKind::image);
        block.imagePath.set(path);
        block.imageAlt.set(snapshot->kind == BlockKind::image ? snapshot->alt : alt);
        block.text.set(QString());
        block.language.set(QString());
        block.raw.reset();
        block.canonical.reset();
        return snapshot->block;
    }
    auto image = std::make_shared<Block>(BlockKind::image, QUuid::createUuid());
    image->imagePath.set(path);
    image->imageAlt.set(alt);
    BlockList blocks = slide.blocks.get();
    const auto edited =
        snapshot ? std::find(blocks.begin(), blocks.end(), snapshot->block) : blocks.end();
    blocks.insert(edited == blocks.end() ? blocks.end() : edited + 1, image);
    slide.blocks.set(std::move(blocks));
    return image;
}

QByteArray localData(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        throw FileSystemError(QStringLiteral("O arquivo “%1” não existe.").arg(path));
    }
    const RegularFile::Descriptor fd(
        RegularFile::openForReading(path, RegularFile::FinalLink::follow));
    if (fd.get() < 0) {
        // A FIFO, socket or device passes no size test worth trusting and would block.
        if (!info.isFile()) {
            throw AIError(kNotEditable);
        }
        throw FileSystemError(QStringLiteral("Não foi possível ler o arquivo “%1”.").arg(path));
    }
    const qint64 size = RegularFile::size(fd.get());
    if (size < 0) {
        throw FileSystemError(QStringLiteral("Não foi possível ler o arquivo “%1”.").arg(path));
    }
    if (size > maximumBytes) {
        throw AIError(kTooLarge);
    }
    QByteArray bytes(size, Qt::Uninitialized);
    if (!RegularFile::readExactly(fd.get(), bytes.data(), size)) {
        throw FileSystemError(QStringLiteral("Não foi possível ler o arquivo “%1”.").arg(path));
    }
    return bytes;
}

QByteArray remoteData(const QUrl& url, const CancellationToken& cancellation) {
    auto result =
        RemoteImageDownload::fetchBytes(url, maximumBytes, remoteTimeoutMilliseconds,
                                        [&cancellation] { return cancellation.isCancelled(); });
    cancellation.check();
    if (auto* error = std::get_if<NativeAssetError>(&result)) {
        throw AIError(
            error->errorCase == NativeAssetError::Case::remoteAssetTooLarge
                ? kTooLarge
                : QStringLiteral("Não foi possível carregar a imagem ou ela excede 64 MB."));
    }
    return std::get<QByteArray>(std::move(result));
}

}  // namespace

Snapshot::Snapshot(std::shared_ptr<Block> edited)
    : block(std::move(edited)),
      kind(block->kind.get()),
      text(block->text.get()),
      language(block->language.get()),
      path(block->imagePath.get()),
      alt(block->imageAlt.get()) {}

void Snapshot::validate(const Slide& slide) const {
    const BlockList& blocks = slide.blocks.get();
    const auto found = std::find(blocks.begin(), blocks.end(), block);
    if (found == blocks.end()) {
        throw AIError(kBlockChanged);
    }
    const Block& current = **found;
    if (current.kind.get() != kind || !sameText(current.text.get(), text) ||
        !sameText(current.language.get(), language) || !sameText(current.imagePath.get(), path) ||
        !sameText(current.imageAlt.get(), alt)) {
        throw AIError(kBlockChanged);
    }
}

QByteArray originalData(const NativeMediaSource& source, const CancellationToken& cancellation) {
    return std::visit(
        [&cancellation](const auto& location) -> QByteArray {
            using Location = std::decay_t<decltype(location)>;
            if constexpr (std::is_same_v<Location, NativeMediaSource::Data>) {
                if (location.bytes.size() > maximumBytes) {
                    throw AIError(kTooLarge);
                }
                return location.bytes;
            } else if constexpr (std::is_same_v<Location, NativeMediaSource::Local>) {
                return localData(location.file.toLocalFile());
            } else if constexpr (std::is_same_v<Location, NativeMediaSource::Remote>) {
                return remoteData(location.url, cancellation);
            } else {
                throw AIError(kNotEditable);
            }
        },
        source.location);
}

void save(const QImage& image, DocumentSession& session, Slide& slide,
          const std::optional<Snapshot>& snapshot, bool insertAsNew, const QString& alt) {
    requireSlide(session, slide, kSlideRemoved);
    if (snapshot) {
        snapshot->validate(slide);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !QImageWriter(&buffer, "png").write(image)) {
        throw AIError(QStringLiteral("Não foi possível salvar a imagem editada."));
    }
    const QString uuid = newUuid();
    const QString file =
        destination(session, QStringLiteral("art-") + uuid + QStringLiteral(".png"),
                    QStringLiteral("Salvar imagem editada"), QStringLiteral("png"),
                    QStringLiteral("image-") + uuid + QStringLiteral(".png"));
    requireSlide(session, slide, kSlideChanged);
    if (snapshot) {
        snapshot->validate(slide);
    }
    const QString path = ArtImageStore::save(png, file, session.fileURL());
    apply(path, slide, snapshot, insertAsNew, alt);
    session.commit(insertAsNew ? QStringLiteral("Inserir imagem editada")
                               : QStringLiteral("Substituir por imagem editada"));
}

void saveAnimatedGIF(const QByteArray& gif, DocumentSession& session, Slide& slide,
                     const std::optional<Snapshot>& snapshot, bool insertAsNew,
                     const QString& alt) {
    requireSlide(session, slide, kSlideRemoved);
    if (snapshot) {
        snapshot->validate(slide);
    }
    AnimatedGIFEditing::metadata(*AnimatedGIFEditing::source(gif));
    const QString name = QStringLiteral("image-") + newUuid() + QStringLiteral(".gif");
    const QString file = destination(session, name, QStringLiteral("Salvar GIF editado"),
                                     QStringLiteral("gif"), name);
    requireSlide(session, slide, kSlideChanged);
    if (snapshot) {
        snapshot->validate(slide);
    }
    ArtImageStore::writeNew(gif, file);
    apply(ArtImageStore::blockPath(file, session.fileURL()), slide, snapshot, insertAsNew, alt);
    session.commit(insertAsNew ? QStringLiteral("Inserir GIF editado")
                               : QStringLiteral("Substituir por GIF editado"));
}

void saveArt(const QImage& image, const QString& prompt, DocumentSession& session, Slide& slide,
             const Snapshot& snapshot, const ArtPromptBlock& art) {
    const auto validate = [&] {
        requireSlide(session, slide, kSlideRemoved);
        snapshot.validate(slide);
        const std::vector<ArtPromptBlock> prompts = slide.artPrompts();
        const auto current =
            std::find_if(prompts.begin(), prompts.end(),
                         [&art](const ArtPromptBlock& p) { return p.id == art.id; });
        if (current == prompts.end() || !(*current == art) ||
            trimmedWhitespaceAndNewlines(prompt).isEmpty() || characterCount(prompt) > 4000 ||
            prompt.contains(QLatin1String("-->"))) {
            throw AIError(
                QStringLiteral("O comentário ART mudou ou o pedido é inválido. Reabra a edição."));
        }
    };
    validate();
    if (image.isNull()) {
        throw AIError(QStringLiteral("Não foi possível abrir esta imagem."));
    }
    const QByteArray png = BitmapEditingProcessor::png(image);
    const QString uuid = newUuid();
    const QString name = QStringLiteral("art-") + uuid + QStringLiteral(".png");
    const QString file = destination(session, name, QStringLiteral("Salvar imagem gerada"),
                                     QStringLiteral("png"), name);
    validate();
    const QString path = ArtImageStore::save(png, file, session.fileURL());
    slide.insertArt(path, prompt, art.id, art.prompt);
    session.commit(QStringLiteral("Inserir imagem ART"));
}

}  // namespace lumora::ImageBlockEditingService
