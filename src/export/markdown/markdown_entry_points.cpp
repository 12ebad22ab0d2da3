#include "export/markdown/markdown_entry_points.h"

#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "export/export_service.h"
#include "export/markdown/file_placement.h"
#include "export/markdown/lumora_markdown_export.h"
#include "export/markdown/plain_markdown_export.h"
#include "export/media/referenced_media_paths.h"

#include <QDir>
#include <QFileInfo>

namespace lumora::MarkdownEntryPoints {

void exportMarkdown(ExportService& service, const QString& source,
                    const std::optional<QString>& directory, const QString& title) {
    const PlainMarkdownExport value(*DeckParser::parse(source), directory);
    SavePanel panel;
    if (value.assets.empty()) {
        panel.suggestedName = title + QStringLiteral(".md");
        panel.fileType = QStringLiteral("md");
    } else {
        panel.suggestedName = title;
        panel.message = QStringLiteral("O Markdown e as imagens serão salvos juntos nesta pasta.");
    }
    const auto choice = service.chooseDestination(panel);
    if (!choice) {
        return;
    }
    const QString chosen = choice->path;
    service.runInline(
        [&value, chosen] {
            if (value.assets.empty()) {
                value.write(chosen);
                return chosen;
            }
            FilePlacement::makeFolder(chosen);
            const QString name = QFileInfo(QDir::cleanPath(chosen)).fileName();
            value.write(QDir(chosen).filePath(name + QStringLiteral(".md")));
            return chosen;
        },
        value.leftOut);
}

void exportLumoraMarkdown(ExportService& service, const QString& source,
                          const std::optional<QString>& directory, const QString& title) {
    SavePanel panel;
    panel.suggestedName = title + QStringLiteral(".md");
    panel.fileType = QStringLiteral("md");
    panel.message = QStringLiteral("O Markdown Lumora e suas mídias locais serão salvos juntos.");
    const auto choice = service.chooseDestination(panel);
    if (!choice) {
        return;
    }
    const QString chosen = choice->path;
    service.runInline([&source, &directory, chosen] {
        LumoraMarkdownExport::of(source, directory).write(chosen);
        return chosen;
    });
}

}  // namespace lumora::MarkdownEntryPoints
