#include "render/slide/appearance.h"

#include "deck/deck.h"
#include "deck/slide.h"
#include "look/document_visual_configuration.h"
#include "platform/qstring_text.h"
#include "render/slide/colors.h"

#include <QRegularExpression>

#include <variant>

namespace lumora {
namespace {

const QRegularExpression& authorPattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\s*(?:--|–|—)\\s+(.+)$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

}  // namespace

NativeSlideAppearance NativeSlideAppearance::make(const Deck& deck, const Slide& slide,
                                                  const NativeSlideOptions::Resolved& options) {
    NativeSlideAppearance appearance;
    const auto header = [&deck](const QString& key) {
        return deck.firstValue(key).value_or(QString());
    };

    if (const auto visual = deck.firstValue(QStringLiteral("lumora-visual"))) {
        const auto decoded = DocumentVisualConfiguration::decodeMetadata(*visual);
        if (const auto* configuration = std::get_if<DocumentVisualConfiguration>(&decoded)) {
            appearance.customTextColors = configuration->customTextColors;
        }
    }

    const QString backgroundText =
        slide.background.get().isEmpty() ? header("background") : slide.background.get();
    const std::optional<QColor> background = colorFromHex(backgroundText);
    if (background) {
        appearance.background = *background;
    }

    QString accentText = slide.accent.get();
    if (accentText.isEmpty()) {
        static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
        accentText = header("accent");
        // "$" would also match before a final line feed; the whole text must be the colour.
        if (!pattern.match(accentText).hasMatch() || accentText.endsWith(u'\n')) {
            accentText = QStringLiteral("#2DD4A8");
        }
    }
    if (const auto accent = colorFromHex(accentText)) {
        appearance.accent = *accent;
    }

    if (background) {
        appearance.foreground = mixedColor(appearance.accent, QColor(Qt::white), 0.22);
        appearance.muted = mixedColor(appearance.accent, appearance.background, 0.58);
    }
    appearance.dimmed = mixedColor(appearance.accent, appearance.background, 0.52);
    appearance.codeColors = NativeCodeContrast::palette(appearance.foreground, appearance.accent,
                                                        appearance.muted, appearance.background);
    appearance.codeLanguage = options.codeLanguage.value.trimmed();
    appearance.styleSheet = NativeStyleSheet(deck, slide);
    appearance.fitHeaders = options.fitHeader.value;

    const BlockList& blocks = slide.blocks.get();
    std::set<QUuid> authorParagraphs;
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
        if (blocks[i]->kind.get() != BlockKind::quote ||
            blocks[i + 1]->kind.get() != BlockKind::paragraph) {
            continue;
        }
        const QString text = blocks[i + 1]->text.get();
        if (text.contains(u'\n') || text.contains(u'\r')) {
            continue;
        }
        const QRegularExpressionMatch match = authorPattern().match(text);
        if (match.hasMatch()) {
            appearance.quoteAuthors[blocks[i]->id] = trimmedSpacesAndTabs(match.captured(1));
            authorParagraphs.insert(blocks[i + 1]->id);
        }
    }

    appearance.footnotes = NativeFootnotes(deck, slide);
    appearance.consumedRaw = options.consumedRawBlockIDs;
    appearance.consumedRaw.insert(appearance.footnotes.definitionBlockIDs.begin(),
                                  appearance.footnotes.definitionBlockIDs.end());
    appearance.consumedRaw.insert(authorParagraphs.begin(), authorParagraphs.end());
    return appearance;
}

}  // namespace lumora
