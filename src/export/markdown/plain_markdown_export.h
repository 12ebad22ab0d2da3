// A deck as ordinary Markdown that any Markdown tool reads: the dialect (directives, style
// lines, fit and dim markers, image modifiers, ART comments, slide details, presenter notes)
// is left out, and every picture, video or sound file the deck shows is gathered under a
// new, safe name into the folder "imagens" beside the written ".md" file. Only media inside
// the document folder (or the program's ART placeholder) are gathered; any other local
// path stays as written, and is listed as left out.
#pragma once

#include "export/media/left_out_media.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace lumora {

class Deck;

struct PlainMarkdownExport {
    struct Asset {
        // A local file to copy (its clean absolute path), or bytes decoded from a data URL.
        using Source = std::variant<QString, QByteArray>;
        QString name;  // unique within one export, compared without regard to case
        Source source;
        bool operator==(const Asset&) const = default;
    };

    QString markdown;
    std::vector<Asset> assets;  // in first-reference order
    // Local media that stay behind: outside the document folder, in an unsaved deck, or
    // missing; in first-reference order.
    LeftOutMedia leftOut;

    // Builds the text; reads the file system only to see whether media files exist.
    // `directory` is the document folder (absent for an unsaved document).
    PlainMarkdownExport(const Deck& deck, const std::optional<QString>& directory);

    // Creates "imagens" beside `markdownPath` when there are assets, puts each in place
    // (atomically; a file already there that is the very same file is left alone), then
    // writes the text atomically. Throws MarkdownExportError at the first failure; the text
    // is written only after every asset.
    void write(const QString& markdownPath) const;

    // Any text as a safe file name: accents and wide forms folded, characters outside
    // letters, digits, ".", "_" and "-" as "-", runs of "-" as one, "-" and "." trimmed;
    // "imagem" when nothing is left.
    static QString sanitized(const QString& text);
    // Alternative text without the image modifier words, sizes and modifier calls.
    static QString cleanAlt(const QString& alt);

    static constexpr const char* folderName = "imagens";
};

}  // namespace lumora
