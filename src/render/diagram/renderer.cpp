#include "render/diagram/renderer.h"

#include "render/diagram/engine_entry.h"

#include "coralith/parse/gantt_parser.h"
#include "coralith/parse/left_out.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/parse/parse_diagnostic.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string_view>
#include <utility>
#include <variant>

namespace lumora {

namespace {

// Starts with the diagram engine installed: a caller needs no start-up step to draw.
struct EntrySlot {
    std::mutex mutex;
    std::shared_ptr<const NativeDiagramRenderer::Entry> entry =
        std::make_shared<const NativeDiagramRenderer::Entry>(NativeDiagramEngine::entry());
};

EntrySlot& entrySlot() {
    static EntrySlot slot;
    return slot;
}

std::shared_ptr<const NativeDiagramRenderer::Entry> currentEntry() {
    EntrySlot& slot = entrySlot();
    const std::lock_guard lock(slot.mutex);
    return slot.entry;
}

QColor rgb(double red, double green, double blue, double alpha = 1) {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                            static_cast<float>(blue), static_cast<float>(alpha));
}

struct GanttOption {
    const char* prefix;
    const char* warning;
};

// In the order they are tested; a line earns at most one warning.
constexpr std::array ganttOptions{
    GanttOption{"axisformat ", "Gantt nativo só aplica axisFormat a tarefas com datas."},
    GanttOption{"includes ", "Gantt nativo ainda não aplica includes."},
    GanttOption{"weekday ", "Gantt nativo ainda não aplica weekday."},
    GanttOption{"click ", "Gantt nativo não suporta interações click."},
    GanttOption{"displaymode ", "Gantt nativo ainda não aplica displayMode."},
};

// The largest bitmap side a diagram is rasterised to.
constexpr double kLargestSide = 16384;

}  // namespace

const NativeDiagramTheme& NativeDiagramTheme::pixel() {
    static const NativeDiagramTheme theme{
        rgb(0.94, 0.96, 0.98),
        rgb(0.94, 0.96, 0.98, 0.68),
        rgb(0.94, 0.96, 0.98, 0.46),
        QColor::fromRgb(8, 12, 11),
        rgb(0.18, 0.83, 0.66),
        rgb(0.94, 0.96, 0.98, 0.18),
        true,
        {rgb(0.18, 0.83, 0.66), rgb(0.32, 0.63, 0.96), rgb(0.96, 0.7, 0.28), rgb(0.9, 0.4, 0.39)},
    };
    return theme;
}

void NativeDiagramRenderer::installEntry(Entry entry) {
    EntrySlot& slot = entrySlot();
    const std::lock_guard lock(slot.mutex);
    slot.entry = entry ? std::make_shared<const Entry>(std::move(entry)) : nullptr;
}

void NativeDiagramRenderer::useEngine() {
    installEntry(NativeDiagramEngine::entry());
}

void NativeDiagramRenderer::RenderResult::draw(QPainter& painter, const QRectF& frame) const {
    if (!picture.paint || size.width() <= 0 || size.height() <= 0 || frame.isEmpty()) {
        return;
    }
    painter.save();
    painter.translate(frame.topLeft());
    painter.scale(frame.width() / size.width(), frame.height() / size.height());
    (*picture.paint)(painter);
    painter.restore();
}

QImage NativeDiagramRenderer::RenderResult::image(double scale) const {
    if (!picture.paint || !(scale > 0) || !std::isfinite(scale)) {
        return {};
    }
    const double width = std::ceil(size.width() * scale);
    const double height = std::ceil(size.height() * scale);
    if (!(width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide)) {
        return {};
    }
    QImage bitmap(static_cast<int>(width), static_cast<int>(height),
                  QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    (*picture.paint)(painter);
    painter.end();
    return bitmap;
}

NativeDiagramRenderer::RenderResult NativeDiagramRenderer::render(
    const QString& source, const NativeDiagramTheme& theme) const {
    QStringList warnings = unsupportedGanttOptions(source);
    const std::shared_ptr<const Entry> entry = currentEntry();
    std::optional<Picture> picture = entry ? (*entry)(source, theme) : std::nullopt;
    if (!picture) {
        throw NativeDiagramError(1,
                                 QStringLiteral("O Mermaid nativo não reconheceu este diagrama."));
    }
    if (!picture->paint || !(picture->size.width() > 0) || !(picture->size.height() > 0) ||
        !std::isfinite(picture->size.width()) || !std::isfinite(picture->size.height())) {
        throw NativeDiagramError(2, QStringLiteral("O diagrama nativo não produziu uma imagem."));
    }
    warnings.append(unreadStatements(source));
    warnings.append(leftOutOfDrawing(source));
    const QSizeF size = picture->size;
    return {std::move(*picture), size, std::move(warnings)};
}

QStringList NativeDiagramRenderer::unreadStatements(const QString& source) {
    const std::vector<coralith::ParseDiagnostic> notes =
        coralith::MermaidParser::unreadStatements(source.toStdString());
    QStringList warnings;
    if (notes.empty()) {
        return warnings;
    }
    const QStringList lines = source.split(u'\n');
    for (const coralith::ParseDiagnostic& note : notes) {
        const qsizetype index = static_cast<qsizetype>(note.line.value_or(0)) - 1;
        const QString statement =
            index >= 0 && index < lines.size() ? lines[index].trimmed() : QString();
        warnings.append(
            QStringLiteral("Linha %1 do diagrama Mermaid não foi lida e ficou fora do desenho: %2")
                .arg(index + 1)
                .arg(statement));
    }
    return warnings;
}

QStringList NativeDiagramRenderer::leftOutOfDrawing(const QString& source) {
    using What = coralith::LeftOutPart::What;
    const auto said = [](What what) {
        switch (what) {
            case What::classNotes:
                return QStringLiteral("as notas de classe ficam fora do desenho.");
            case What::classNamespaces:
                return QStringLiteral(
                    "os namespaces não são desenhados; suas classes aparecem soltas.");
            case What::erAttributeComments:
                return QStringLiteral(
                    "os comentários e os NOT NULL dos atributos ficam fora do desenho.");
            case What::c4Boundaries:
                return QStringLiteral(
                    "as fronteiras (Boundary) e os nós de implantação não são "
                    "desenhados; seus elementos aparecem soltos.");
            case What::ganttSectionNames:
                return QStringLiteral(
                    "os nomes das seções não são escritos; cada seção aparece "
                    "só como uma faixa de cor.");
            case What::xyHorizontal:
                return QStringLiteral(
                    "a orientação horizontal não é aplicada; o gráfico é desenhado na vertical.");
            case What::stateNotes:
                return QStringLiteral("as notas de estado ficam fora do desenho.");
            case What::stateConcurrency:
                return QStringLiteral("as regiões concorrentes (--) não são separadas no desenho.");
            case What::stateClasses:
                return QStringLiteral(
                    "as classes (classDef, class, :::) não são aplicadas; os estados são "
                    "desenhados no estilo comum.");
            case What::gitCommitTypes:
                return QStringLiteral(
                    "os tipos de commit (type:) não são desenhados; todo commit tem o mesmo "
                    "ponto.");
            case What::gitBranchOrder:
                return QStringLiteral(
                    "a ordem dos ramos (order:) não é aplicada; os ramos seguem a ordem em que "
                    "foram criados.");
            case What::mindmapDecorations:
                return QStringLiteral("ícones e classes (::icon, :::) não são desenhados.");
            case What::mindmapNodeShapes:
                return QStringLiteral("só a raiz tem a forma escrita; os outros nós são caixas.");
            case What::flowchartIcons:
                return QStringLiteral(
                    "os ícones (fa:fa-…) não são desenhados; os rótulos aparecem sem eles.");
            case What::radarGraticule:
                return QStringLiteral(
                    "a grade circular (graticule circle) não é aplicada; os anéis são polígonos.");
            case What::radarLegendHidden:
                return QStringLiteral(
                    "a legenda não pode ser escondida (showLegend false); ela é desenhada.");
            case What::radarTickLabels:
                return QStringLiteral("os rótulos dos anéis (tickLabels) não são escritos.");
            case What::requirementClasses:
                return QStringLiteral(
                    "as classes (classDef, class, :::) não são aplicadas; os requisitos e "
                    "elementos são desenhados no estilo comum.");
            case What::flowchartReversedDirection:
                return QStringLiteral(
                    "a direção BT ou RL não é espelhada; o fluxograma é desenhado de cima para "
                    "baixo ou da esquerda para a direita.");
            case What::classDirection:
                return QStringLiteral(
                    "a direção (direction LR, RL, BT) não é aplicada; as classes são desenhadas "
                    "de cima para baixo.");
            case What::kanbanPriorities:
                return QStringLiteral(
                    "as prioridades dos cartões (priority) não são desenhadas; todo cartão tem o "
                    "mesmo estilo.");
            case What::blockShapes:
                return QStringLiteral(
                    "losangos, hexágonos, trapézios e outras formas de bloco são desenhados "
                    "como caixas.");
            case What::treemapClasses:
                return QStringLiteral(
                    "as classes (classDef, class, :::) não são aplicadas; cada bloco tem a cor "
                    "da sua seção.");
            case What::c4Styles:
                return QStringLiteral(
                    "os estilos e etiquetas de elementos e relações (UpdateElementStyle, "
                    "UpdateRelStyle, Add…Tag) não são aplicados; tudo segue as cores do tema.");
            case What::c4BoundariesInRow:
                return QStringLiteral(
                    "o número de fronteiras por linha (c4BoundaryInRow) não se aplica, pois as "
                    "fronteiras não são desenhadas.");
            case What::ishikawaDeepCauses:
                return QStringLiteral(
                    "causas abaixo de uma subcausa são desenhadas como subcausas da mesma causa, "
                    "na ordem escrita.");
            case What::eventModelingData:
                return QStringLiteral(
                    "os dados de exemplo (data, [[…]]) não são desenhados; os quadros mostram só "
                    "os nomes.");
            case What::vennTexts:
                return QStringLiteral(
                    "os textos dentro dos conjuntos e das interseções (text) não são escritos.");
            case What::vennOverlapSizes:
                return QStringLiteral(
                    "os tamanhos das interseções não são aplicados; os círculos seguem os "
                    "tamanhos dos conjuntos.");
            case What::vennStyles:
                return QStringLiteral(
                    "os estilos (style) não são aplicados; os conjuntos têm as cores do tema.");
            case What::treeViewDecorations:
                return QStringLiteral(
                    "classes e ícones das entradas (:::, icon(…)) não são desenhados.");
            case What::wardleyAnnotations:
                return QStringLiteral("as anotações numeradas (annotation) não são desenhadas.");
            case What::wardleyAccelerators:
                return QStringLiteral(
                    "as setas de aceleração e desaceleração (accelerator, deaccelerator) não são "
                    "desenhadas.");
            case What::wardleyPipelines:
                return QStringLiteral(
                    "a moldura de cada pipeline não é desenhada; seus componentes aparecem na "
                    "linha do componente pai.");
            case What::flowchartShapes:
                return QStringLiteral(
                    "formas sem desenho próprio (@{ shape: … }) são desenhadas como caixas.");
            case What::flowchartThickLinks:
                return QStringLiteral(
                    "as ligações grossas (==>, ===) são desenhadas como ligações comuns.");
            case What::stateDirection:
                return QStringLiteral(
                    "a direção (direction LR, RL, BT) não é aplicada; os estados são desenhados "
                    "de cima para baixo.");
            case What::xySeriesNames:
                return QStringLiteral(
                    "os nomes das séries (bar \"…\", line \"…\") não são escritos; o gráfico "
                    "não tem legenda.");
            case What::blockStyles:
                return QStringLiteral(
                    "os estilos e classes (style, classDef, class) não são aplicados; os blocos "
                    "têm as cores do tema.");
            case What::ganttUntilEnds:
                return QStringLiteral(
                    "o fim \"until\" de uma tarefa não é lido; a tarefa fica com a duração "
                    "escrita, ou um dia.");
            case What::ganttAfterNotAbove:
                return QStringLiteral(
                    "um \"after\" que não nomeia uma tarefa escrita acima não é lido; a tarefa "
                    "começa onde termina a de cima.");
            case What::journeyScoresOutOfScale:
                return QStringLiteral(
                    "uma nota fora de 1 a 5 é desenhada como a ponta mais próxima da escala, e "
                    "uma nota que não é número inteiro, como 3.");
        }
        return QString();
    };
    QStringList warnings;
    for (const coralith::LeftOutPart& part :
         coralith::MermaidParser::leftOutOfDrawing(source.toStdString())) {
        warnings.append(
            QStringLiteral("Linha %1 do diagrama Mermaid: %2").arg(part.line).arg(said(part.what)));
    }
    return warnings;
}

QStringList NativeDiagramRenderer::unsupportedGanttOptions(const QString& source) {
    const QStringList lines = source.split(u'\n');
    const bool isGantt = std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.trimmed().toLower() == QStringLiteral("gantt");
    });
    QStringList warnings;
    if (!isGantt) {
        return warnings;
    }
    // The engine writes the axis in the chart's axisFormat once its tasks are dated.
    const auto diagram = coralith::MermaidParser::parse(source.toStdString());
    const auto* chart = diagram ? std::get_if<coralith::GanttChart>(&*diagram) : nullptr;
    const bool axisWritten = chart && chart->firstDay;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed().toLower();
        // The engine's own reading decides: a format whose dates it reads is no warning.
        if (const std::string utf8 = raw.trimmed().toStdString();
            const auto pattern = coralith::MermaidParser::datePatternOf(utf8)) {
            if (!coralith::MermaidParser::readsDatePattern(*pattern)) {
                warnings.append(QStringLiteral(
                    "Gantt nativo ainda usa datas ISO (YYYY-MM-DD); dateFormat foi ignorado."));
            }
            continue;
        }
        for (const GanttOption& option : ganttOptions) {
            if (line.startsWith(QLatin1StringView(option.prefix))) {
                if (!axisWritten || std::string_view(option.prefix) != "axisformat ")
                    warnings.append(QString::fromUtf8(option.warning));
                break;
            }
        }
    }
    return warnings;
}

}  // namespace lumora
