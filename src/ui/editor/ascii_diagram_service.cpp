#include "ui/editor/ascii_diagram_service.h"

#include "deck/slide.h"
#include "platform/ai_error.h"

#include <QStringList>

namespace lumora::ui::ASCIIDiagramService {

QString slideContext(const Slide& slide) {
    QStringList parts;
    for (const auto& block : slide.blocks.peek()) {
        const BlockKind kind = block->kind.peek();
        if (kind == BlockKind::image || kind == BlockKind::raw) {
            continue;
        }
        parts << block->plainText();
    }
    QString text = parts.join(QLatin1Char('\n'));
    if (text.size() > contextLimit) {
        qsizetype cut = contextLimit;
        if (text.at(cut - 1).isHighSurrogate()) {
            --cut;
        }
        text.truncate(cut);
    }
    return text;
}

QString convert(const QString& mermaid, const EditorSheetHooks& hooks) {
    if (!hooks.layOutFlowchart || !hooks.drawFlowchart) {
        throw AIError(QStringLiteral("A conversão para ASCII não está disponível."));
    }
    const ASCIIFlowchartDrawing layout = hooks.layOutFlowchart(mermaid);
    if (layout.laidOutSize.width() / 7.0 >= cellLimit ||
        layout.laidOutSize.height() / 14.0 >= cellLimit) {
        throw AIError(
            QStringLiteral("O fluxograma é grande demais para ASCII. Divida o fluxo "
                           "em mais slides."));
    }
    const QString drawing = hooks.drawFlowchart(mermaid);
    if (drawing.trimmed().isEmpty()) {
        throw AIError(QStringLiteral("Não foi possível desenhar este fluxograma em ASCII."));
    }
    for (const QString& label : layout.labels) {
        for (const QString& line : label.split(QLatin1Char('\n'))) {
            const QString wanted = line.trimmed();
            if (!wanted.isEmpty() && !drawing.contains(wanted)) {
                throw AIError(
                    QStringLiteral("Um rótulo do fluxograma não coube no desenho "
                                   "ASCII. Encurte os textos e tente de novo."));
            }
        }
    }
    return drawing;
}

}  // namespace lumora::ui::ASCIIDiagramService
