// The two Markdown exports as the export service starts them: each asks for its
// destination, builds its export value, writes it and reports the outcome through the
// service, running to the end on the calling thread.
#pragma once

#include <QString>

#include <optional>

namespace lumora {

class ExportService;

namespace MarkdownEntryPoints {

// Plain Markdown: one ".md" file when the deck shows no media, else a folder holding the
// file (named after the folder) and its "imagens".
void exportMarkdown(ExportService& service, const QString& source,
                    const std::optional<QString>& directory, const QString& title);

// Dialect Markdown with its local media copied beside it.
void exportLumoraMarkdown(ExportService& service, const QString& source,
                          const std::optional<QString>& directory, const QString& title);

}  // namespace MarkdownEntryPoints

}  // namespace lumora
