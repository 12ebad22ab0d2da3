#include "render/blocks/raw.h"

#include "deck/block.h"
#include "deck/deck_parser.h"
#include "render/blocks/code.h"
#include "render/blocks/formula.h"
#include "render/blocks/text.h"
#include "render/formula/source.h"
#include "render/slide/footnotes.h"
#include "render/text/html_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace lumora {

QString rawBlockWarning(const Block& block) {
    const QString text = block.text.get().trimmed();
    static const QRegularExpression directive(QStringLiteral("^\\[\\.([\\w-]+)(?::\\s*(.*))?\\]$"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = directive.match(text);
    if (match.hasMatch()) {
        return QStringLiteral("Diretiva desconhecida: `[.%1]`. Confira o nome.")
            .arg(match.captured(1));
    }
    if (text.startsWith(QStringLiteral("[.")) || text.startsWith(u'@')) {
        return QStringLiteral(
            "Isto parece uma diretiva, mas não está na forma `[.nome: valor]` ou `@nome "
            "valor`.");
    }
    return label(block.kind.get()) +
           QStringLiteral(" ainda não é desenhado pelo renderizador nativo.");
}

namespace NativeRawBlock {
namespace {

// Text the reader kept raw for looking like a directive or a footnote: never shown as text.
bool isDirective(const Block& block) {
    const QString text = block.text.get().trimmed();
    return text.startsWith(QStringLiteral("[.")) || text.startsWith(u'@') ||
           NativeFootnotes::isDefinition(block);
}

bool hasVisibleText(const Block& block) {
    const QStringList lines = DeckParser::visibleLines(block.text.get().split(u'\n'));
    return std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return std::any_of(line.begin(), line.end(),
                           [](QChar c) { return c != u' ' && c != u'\t'; });
    });
}

}  // namespace

std::unique_ptr<Block> preformattedCode(const Block& block) {
    const auto shown = NativeHTMLText::preformatted(block.text.get());
    if (!shown) {
        return nullptr;
    }
    auto code = std::make_unique<Block>(BlockKind::code, block.id);
    code->text.set(shown->text);
    code->language.set(shown->language);
    return code;
}

double measureInFlow(const Block& block, const BlockRoom& room,
                     const NativeSlideAppearance& appearance) {
    if (const auto latex = NativeFormulaSource::blockLatex(block.text.get())) {
        return NativeFormulaBlock::measuredHeight(*latex, room.width, room.availableHeight,
                                                  appearance.foreground);
    }
    if (const auto code = preformattedCode(block)) {
        return NativeCodeBlock::measureInFlow(*code, room, appearance);
    }
    return isDirective(block) ? 0 : NativeTextBlock::measureInFlow(block, room, appearance);
}

DrawnBlock drawInFlow(const Block& block, const BlockPlace& place, BlockDrawingContext& context) {
    if (const auto latex = NativeFormulaSource::blockLatex(block.text.get())) {
        const double height = NativeFormulaBlock::draw(context.painter, *latex, place.flow,
                                                       context.appearance.foreground,
                                                       context.appearance.accent, context.warnings);
        return {height, std::nullopt, std::nullopt};
    }
    if (const auto code = preformattedCode(block)) {
        return NativeCodeBlock::drawInFlow(*code, place, context);
    }
    if (isDirective(block)) {
        if (hasVisibleText(block)) {
            context.warnings.append(rawBlockWarning(block));
        }
        return {};
    }
    // Its words are drawn; only what its HTML shows besides words is left out.
    if (NativeHTMLText::words(block.text.get()).leavesOut) {
        context.warnings.append(rawBlockWarning(block));
    }
    return NativeTextBlock::drawInFlow(block, place, context);
}

}  // namespace NativeRawBlock

}  // namespace lumora
