// Structural edits: slides and blocks added, duplicated, removed and moved, an image chosen.
// Each becomes one undo step at once through commit(action:).
#include "deck/block_kind.h"
#include "deck/slide_template.h"
#include "document/session/document_session.h"
#include "platform/file_dialog_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace lumora {

namespace {

const QString kReorderSlides = QStringLiteral("Reordenar slides");

int clampIndex(long long value, int count) {
    return int(std::max<long long>(0, std::min<long long>(value, count - 1)));
}

int indexOf(const BlockList& blocks, const Block& block) {
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i].get() == &block) {
            return int(i);
        }
    }
    return -1;
}

}  // namespace

int DocumentSession::index() const {
    const int count = int(deck_.get()->slides.get().size());
    return count == 0 ? 0 : clampIndex(renderer_->frame().index, count);
}

void DocumentSession::changeSlides(const std::function<void(SlideList&)>& change,
                                   const std::function<int()>& target, const QString& action) {
    const std::shared_ptr<Slide> thumbnail = explicitThumbnailSlide();
    Deck& deck = *deck_.peek();
    SlideList slides = deck.slides.peek();
    change(slides);
    deck.slides.set(std::move(slides));
    restoreThumbnailSelection(thumbnail);
    deck.normalizeSeparators();
    if (const int at = target(); at >= 0) {
        moveStage(SlideFrame{at, 0});
    }
    commit(action);
}

void DocumentSession::addSlide(SlideTemplate slideTemplate, std::optional<int> after) {
    const int count = int(deck_.peek()->slides.peek().size());
    const int at = std::min(after.value_or(index()) + 1, count);
    changeSlides(
        [&](SlideList& slides) { slides.insert(slides.begin() + at, makeSlide(slideTemplate)); },
        [at] { return at; }, QStringLiteral("Adicionar slide"));
}

void DocumentSession::duplicateSlide(int at) {
    const SlideList& slides = deck_.peek()->slides.peek();
    if (at < 0 || at >= int(slides.size())) {
        return;
    }
    const std::shared_ptr<Slide> copy = slides[size_t(at)]->duplicated();
    changeSlides([&](SlideList& list) { list.insert(list.begin() + at + 1, copy); },
                 [at] { return at + 1; }, QStringLiteral("Duplicar slide"));
}

void DocumentSession::deleteSlide(int at) {
    const int count = int(deck_.peek()->slides.peek().size());
    if (count < 2) {
        notice_.set(QStringLiteral("Uma apresentação precisa de pelo menos um slide."));
        return;
    }
    if (at < 0 || at >= count) {
        notice_.set(std::nullopt);
        return;
    }
    changeSlides([&](SlideList& list) { list.erase(list.begin() + at); },
                 [at, count] { return std::max(std::min(count - 2, at), 0); },
                 QStringLiteral("Remover slide"));
}

void DocumentSession::moveSlide(int at, int by) {
    const int count = int(deck_.peek()->slides.peek().size());
    const int target = at + by;
    if (at < 0 || at >= count || target < 0 || target >= count) {
        return;
    }
    changeSlides([&](SlideList& list) { std::swap(list[size_t(at)], list[size_t(target)]); },
                 [target] { return target; }, kReorderSlides);
}

void DocumentSession::moveSlides(const std::set<int>& offsets, int destination) {
    const SlideList before = deck_.peek()->slides.peek();
    std::vector<std::shared_ptr<Slide>> moved;
    for (const int offset : offsets) {
        if (offset >= 0 && offset < int(before.size())) {
            moved.push_back(before[size_t(offset)]);
        }
    }
    changeSlides(
        [&](SlideList& list) {
            // Move-from-offsets-to-offset: the destination counts positions before the move.
            SlideList kept;
            int insertAt = 0;
            for (int i = 0; i < int(list.size()); ++i) {
                if (i == destination) {
                    insertAt = int(kept.size());
                }
                if (!offsets.contains(i)) {
                    kept.push_back(list[size_t(i)]);
                }
            }
            if (destination >= int(list.size())) {
                insertAt = int(kept.size());
            }
            kept.insert(kept.begin() + insertAt, moved.begin(), moved.end());
            list = std::move(kept);
        },
        [&]() -> int {
            if (moved.empty()) {
                return -1;
            }
            const SlideList& now = deck_.peek()->slides.peek();
            const auto found = std::find(now.begin(), now.end(), moved.front());
            return found == now.end() ? -1 : int(found - now.begin());
        },
        kReorderSlides);
}

void DocumentSession::select(int target) {
    const int count = int(deck_.peek()->slides.peek().size());
    moveStage(SlideFrame{count == 0 ? 0 : clampIndex(target, count), 0});
    if (services_.presentation && services_.presentation->isPresenting()) {
        services_.presentation->select(target);
    }
}

bool DocumentSession::isPresenting() const {
    return services_.presentation && services_.presentation->isPresenting();
}

void DocumentSession::navigate(int delta) {
    if (services_.presentation && services_.presentation->isPresenting()) {
        services_.presentation->navigate(delta);
        return;
    }
    select(int(renderer_->frame().index) + delta);
}

void DocumentSession::addBlock(BlockKind kind, Slide& slide, const Block* after) {
    BlockList blocks = slide.blocks.peek();
    const int at = after == nullptr ? -1 : indexOf(blocks, *after);
    const auto block = starterBlock(kind);
    blocks.insert(at < 0 ? blocks.end() : blocks.begin() + at + 1, block);
    slide.blocks.set(std::move(blocks));
    commit(QStringLiteral("Adicionar ") + label(kind).toLower());
}

void DocumentSession::removeBlock(const Block& block, Slide& slide) {
    const QString action = QStringLiteral("Remover ") + label(block.kind.peek()).toLower();
    BlockList blocks = slide.blocks.peek();
    std::erase_if(blocks, [&](const auto& b) { return b.get() == &block; });
    slide.blocks.set(std::move(blocks));
    commit(action);
}

void DocumentSession::moveBlock(const Block& block, Slide& slide, int by) {
    BlockList blocks = slide.blocks.peek();
    const int at = indexOf(blocks, block);
    const int target = at + by;
    if (at < 0 || target < 0 || target >= int(blocks.size())) {
        return;
    }
    std::swap(blocks[size_t(at)], blocks[size_t(target)]);
    slide.blocks.set(std::move(blocks));
    commit(QStringLiteral("Reordenar conteúdo"));
}

void DocumentSession::duplicateBlock(const Block& block, Slide& slide) {
    BlockList blocks = slide.blocks.peek();
    const int at = indexOf(blocks, block);
    if (at < 0) {
        return;
    }
    Slide holder;
    holder.blocks.set(BlockList{blocks[size_t(at)]});
    const auto copy = holder.duplicated();
    if (copy->blocks.peek().empty()) {
        return;
    }
    blocks.insert(blocks.begin() + at + 1, copy->blocks.peek().front());
    slide.blocks.set(std::move(blocks));
    commit(QStringLiteral("Duplicar conteúdo"));
}

void DocumentSession::chooseImage(Block& block) {
    const std::optional<QString> folder = directory();
    if (!fileURL_ || !folder) {
        notice_.set(
            QStringLiteral("Salve a apresentação uma vez antes de adicionar imagens. "
                           "Assim o Lumora sabe onde guardá-las."));
        return;
    }
    const std::optional<QString> chosen =
        services_.chooser ? services_.chooser->chooseMedia(QStringLiteral("Escolher uma imagem"),
                                                           fileDialogFolder(fileURL_))
                          : std::nullopt;
    if (!chosen) {
        return;
    }
    QString path;
    try {
        path = importImage(*chosen, *folder);
    } catch (const std::runtime_error& error) {
        notice_.set(QStringLiteral("Não foi possível copiar a imagem: ") +
                    QString::fromUtf8(error.what()));
        return;
    }
    block.imagePath.set(path);
    if (block.imageAlt.peek().isEmpty()) {
        block.imageAlt.set(QStringLiteral("inline ") + QFileInfo(*chosen).completeBaseName());
    }
    commit(QStringLiteral("Adicionar imagem"));
}

QString DocumentSession::importImage(const QString& source, const QString& directory) const {
    const QString sourcePath = QDir::cleanPath(QFileInfo(source).absoluteFilePath());
    const QString folder = QDir::cleanPath(QFileInfo(directory).absoluteFilePath());
    if (sourcePath.startsWith(folder + QLatin1Char('/'))) {
        return sourcePath.mid(folder.size() + 1);
    }
    const QString images = folder + QStringLiteral("/imagens");
    if (!QDir().mkpath(images)) {
        throw std::runtime_error("a pasta imagens não pôde ser criada.");
    }
    const QFileInfo info(sourcePath);
    const QString base = info.completeBaseName();
    const QString extension = info.suffix();
    QString name = info.fileName();
    for (int counter = 2; QFileInfo::exists(images + QLatin1Char('/') + name); ++counter) {
        name = base + QLatin1Char('-') + QString::number(counter) + QLatin1Char('.') + extension;
    }
    QFile file(sourcePath);
    if (!file.copy(images + QLatin1Char('/') + name)) {
        throw std::runtime_error(file.errorString().toStdString());
    }
    return QStringLiteral("imagens/") + name;
}

std::optional<QString> DocumentSession::imageURL(const QString& path) const {
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const QUrl url(path, QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == QLatin1String("https") ||
                          url.scheme() == QLatin1String("http") || url.isLocalFile())) {
        return path;
    }
    const std::optional<QString> folder = directory();
    if (!folder) {
        return std::nullopt;
    }
    return *folder + QLatin1Char('/') + path;
}

}  // namespace lumora
