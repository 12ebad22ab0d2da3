// The one builder of AI sources, and the reader of local files (text, Markdown, PDF, PPTX,
// ODP). Everything here is synchronous and meant to run off the main thread; long work
// checks the cancellation token once per section, page or slide and then throws
// CancellationError.
#pragma once

#include "ai/records/ai_source.h"
#include "platform/cancellation.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace lumora {

// One unit of imported text with a label for people of where it sits ("Texto",
// "Página 3", "Slide 2 — notas").
struct SourceSection {
    QString location;
    QString text;

    bool operator==(const SourceSection&) const = default;
};

namespace LocalSourceImporter {

inline constexpr qsizetype kMaxSourceCharacters = 80'000;
inline constexpr qsizetype kMaxPartCharacters = 6'000;
inline constexpr qsizetype kMaxParts = 200;
inline constexpr qint64 kMaxFileBytes = 20'000'000;

// The section's text as the builder counts it: CR LF made LF, NUL removed, trimmed of
// white space and line breaks. Importers that gather many sections use it to stop early.
QString normalizedSectionText(const QString& text);

// Builds a source with a new lower-case UUID: each section normalised and trimmed, cut
// into parts of at most 6,000 characters (trimmed again, empty ones dropped), numbered
// "<id>-1", "<id>-2"… over all sections. Throws AIError when the trimmed sections pass
// 80,000 characters (at the section that passes), when no part results, or when more than
// 200 parts result; CancellationError when cancelled between sections.
AISource makeSource(const QString& title, AISource::Kind kind,
                    const std::vector<SourceSection>& sections, const QStringList& warnings,
                    const std::optional<QString>& origin, const CancellationToken& cancel = {});

// Reads a local file by its path, dispatching on its extension in lower case: "txt", "md",
// "markdown", "pdf", "pptx", "odp". The title is the file name cut to 240 characters; no
// origin. Throws AIError with the sentence for the user (never quoting the content), or
// CancellationError.
AISource read(const QString& path, const CancellationToken& cancel = {});

}  // namespace LocalSourceImporter

// The readers read(_) dispatches to, one file each.
namespace TextFileReader {
// A text file as UTF-8, or UTF-16 when it begins with a byte-order mark.
AISource read(const QString& path, const QString& title, AISource::Kind kind,
              const CancellationToken& cancel);
// The decoding rule alone: UTF-16 by its byte-order mark, else UTF-8; no result for bytes
// that do not decode or that hold a NUL character.
std::optional<QString> decode(const QByteArray& bytes);
}  // namespace TextFileReader

namespace PdfReader {
inline constexpr int kMaxPages = 150;
// Page text layers; pages without text are rendered to fit 1600 × 2200 and recognised
// ("por+eng"), with a warning for each.
AISource read(const QString& path, const QString& title, const CancellationToken& cancel);
}  // namespace PdfReader

}  // namespace lumora
