// The model side of the image editor: reads a block's picture with a 64,000,000-byte cap,
// remembers a block as it was when editing began, and saves an edited picture, GIF or AI
// art beside the deck, then replaces the edited block or inserts a new image block and
// commits the deck as one named undo step. Checks come first; the model changes only after
// the file is written, and a written file stays whatever happens next. Everything but
// originalData() runs on the main thread.
#pragma once

#include "deck/art_prompt_block.h"
#include "deck/block.h"
#include "deck/slide.h"
#include "platform/cancellation.h"
#include "render/media/source.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace lumora {

class DocumentSession;

namespace ImageBlockEditingService {

inline constexpr qsizetype maximumBytes = 64'000'000;
inline constexpr int remoteTimeoutMilliseconds = 30'000;

// A block as it was when an editor opened it.
struct Snapshot {
    std::shared_ptr<Block> block;
    BlockKind kind = BlockKind::image;
    QString text;
    QString language;
    QString path;
    QString alt;

    explicit Snapshot(std::shared_ptr<Block> block);

    // Throws AIError "O bloco mudou. Reabra a edição para conferir a versão atual." unless
    // the slide holds this very block object and its kind, text, language, path and alt
    // text are still canonically equal to what was captured (no trimming, no folding).
    void validate(const Slide& slide) const;
};

// The picture's bytes, at most 64,000,000. A data location over that, a local regular file
// over it (size read first, never more than the cap read), or a remote body that grows past
// it: AIError "A imagem excede 64 MB.". A remote answer outside 2xx, announcing more than
// the cap or not arriving (30 s of silence, at most 10 http/https redirects, no cookies or
// cache): "Não foi possível carregar a imagem ou ela excede 64 MB.". A video link or a local
// path that is no regular file (a FIFO or device would hang the read): "Este conteúdo não
// é uma imagem editável.". A missing or unreadable file: FileSystemError. Blocks the
// calling worker thread; `cancellation` is checked per read and ends the load with
// CancellationError.
QByteArray originalData(const NativeMediaSource& source,
                        const CancellationToken& cancellation = {});

// Saves an edited still picture as PNG ("art-<uuid>.png" in "images/" beside a saved deck,
// else a file chosen in the panel "Salvar imagem editada" proposing "image-<uuid>.png"),
// replaces the snapshot's block or inserts after it, and commits "Inserir imagem editada"
// or "Substituir por imagem editada". Throws AIError ("O slide foi removido.", "O slide
// mudou. Reabra a edição.", "Não foi possível salvar a imagem editada.", the snapshot's),
// FileSystemError, or CancellationError when the panel is cancelled (nothing written).
void save(const QImage& image, DocumentSession& session, Slide& slide,
          const std::optional<Snapshot>& snapshot, bool insertAsNew, const QString& alt);

// The same for an animated GIF, written unchanged as "image-<uuid>.gif" (panel "Salvar GIF
// editado") after the GIF checks; commits "Inserir GIF editado" or "Substituir por GIF
// editado".
void saveAnimatedGIF(const QByteArray& gif, DocumentSession& session, Slide& slide,
                     const std::optional<Snapshot>& snapshot, bool insertAsNew, const QString& alt);

// Saves AI art for the ART prompt `art` (as it was when editing began) and rewrites its
// comment, result marker and picture with `prompt`; commits "Inserir imagem ART". Throws
// "O comentário ART mudou ou o pedido é inválido. Reabra a edição." when the prompt changed
// in the slide, or `prompt` is blank, longer than 4,000 characters or holds "-->"; "Não foi
// possível abrir esta imagem." for a null image. The panel is "Salvar imagem gerada",
// proposing "art-<uuid>.png".
void saveArt(const QImage& image, const QString& prompt, DocumentSession& session, Slide& slide,
             const Snapshot& snapshot, const ArtPromptBlock& art);

}  // namespace ImageBlockEditingService
}  // namespace lumora
