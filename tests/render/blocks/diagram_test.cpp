// Mermaid blocks: the Gantt warnings, the unread flowchart statements, what drawings leave
// out, the fit of the picture in its block, the error box, and whole slides drawn through
// the diagram engine.
#include "render/blocks/diagram.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"
#include "tests/support/test_output.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace lumora {
namespace {

const QString invalidWarning =
    QStringLiteral("Diagrama Mermaid inválido: O Mermaid nativo não reconheceu este diagrama.");

std::shared_ptr<Block> mermaidBlock(const QString& text) {
    auto block = std::make_shared<Block>(BlockKind::mermaid, QUuid::createUuid());
    block->text.set(text);
    return block;
}

// A stand-in engine: every source is a picture of `size` that remembers where it was painted.
struct FakeEngine {
    QSizeF size;
    std::vector<QRectF> painted;
    NativeDiagramTheme theme;

    void install() {
        NativeDiagramRenderer::installEntry([this](const QString&, const NativeDiagramTheme& t) {
            theme = t;
            auto paint =
                std::make_shared<const std::function<void(QPainter&)>>([this](QPainter& painter) {
                    painted.push_back(painter.transform().mapRect(QRectF(QPointF(), size)));
                });
            return std::optional(NativeDiagramRenderer::Picture{size, std::move(paint)});
        });
    }
};

class DiagramBlockTest : public ::testing::Test {
  protected:
    void TearDown() override { NativeDiagramRenderer::useEngine(); }
};

TEST_F(DiagramBlockTest, WarnsAboutGanttOptionsTheEngineDoesNotApply) {
    const QString gantt = QStringLiteral(
        "  GANTT  \n"
        "dateFormat YYYY-MM-DD\n"
        "dateFormat  YYYY-MM-DD\n"
        "dateFormat DD/MM/YYYY HH:mm\n"
        "dateFormat DDD\n"
        "axisFormat %d/%m\n"
        "excludes weekends\n"  // applied: no warning
        "click a call cb()\n"
        "click b href \"x\"\n"
        "displayMode compact\n"
        "section A\n");
    EXPECT_EQ(NativeDiagramRenderer::unsupportedGanttOptions(gantt),
              (QStringList{
                  "Gantt nativo ainda usa datas ISO (YYYY-MM-DD); dateFormat foi ignorado.",
                  "Gantt nativo só aplica axisFormat a tarefas com datas.",
                  "Gantt nativo não suporta interações click.",
                  "Gantt nativo não suporta interações click.",
                  "Gantt nativo ainda não aplica displayMode.",
              }));
    // Dated tasks: the axis is written in the format, nothing to warn about.
    EXPECT_TRUE(NativeDiagramRenderer::unsupportedGanttOptions(
                    QStringLiteral("gantt\naxisFormat %b\nA :a, 2024-01-01, 3d\n"))
                    .isEmpty());
    // Without a line that is exactly "gantt" the options are someone else's.
    EXPECT_TRUE(NativeDiagramRenderer::unsupportedGanttOptions(
                    QStringLiteral("gantt chart\naxisFormat %d/%m\n"))
                    .isEmpty());
}

TEST_F(DiagramBlockTest, NamesFlowchartStatementsTheEngineCouldNotRead) {
    const NativeSlideAppearance appearance;
    const auto block =
        mermaidBlock(QStringLiteral("flowchart LR\n"
                                    "  A --> B\n"
                                    "  C(bandeira]\n"
                                    "  B --> D\n"));
    QImage canvas(800, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    QStringList warnings;
    EXPECT_GT(
        NativeDiagramBlock::draw(painter, *block, QRectF(0, 0, 800, 400), appearance, warnings),
        72);  // drawn, not the error box
    EXPECT_EQ(warnings, QStringList{"Linha 3 do diagrama Mermaid não foi lida e ficou fora do "
                                    "desenho: C(bandeira]"});
    EXPECT_TRUE(
        NativeDiagramRenderer::unreadStatements(QStringLiteral("graph TD\nA --> B")).isEmpty());
}

TEST_F(DiagramBlockTest, SaysOncePerDiagramWhatTheDrawingLeavesOut) {
    struct Case {
        const char* source;
        QStringList warnings;
    };
    const Case cases[] = {
        {"classDiagram\nclass Pedido\nnote for Pedido \"nota\"\nnote \"outra\"\n",
         {"Linha 3 do diagrama Mermaid: as notas de classe ficam fora do desenho."}},
        {"C4Container\nEnterprise_Boundary(b0, \"Loja\") {\n  Container(api, \"API\")\n"
         "  Deployment_Node(n1, \"Servidor\") {\n  }\n}\n",
         {"Linha 2 do diagrama Mermaid: as fronteiras (Boundary) e os nós de implantação não são "
          "desenhados; seus elementos aparecem soltos."}},
        {"C4Context\nPerson(a)\nSystem(b)\nRel(a, b, \"usa\")\n"
         "UpdateRelStyle(a, b, $offsetY=\"-40\")\n"
         "UpdateLayoutConfig($c4ShapeInRow=\"3\", $c4BoundaryInRow=\"1\")\n",
         {"Linha 5 do diagrama Mermaid: os estilos e etiquetas de elementos e relações "
          "(UpdateElementStyle, UpdateRelStyle, Add…Tag) não são aplicados; tudo segue as cores "
          "do tema.",
          "Linha 6 do diagrama Mermaid: o número de fronteiras por linha (c4BoundaryInRow) não se "
          "aplica, pois as fronteiras não são desenhadas."}},
        {"gantt\ndateFormat YYYY-MM-DD\nsection Projeto\nA :a1, 2024-01-01, 3d\n"
         "section Entrega\nB :after a1, 2d\n",
         {"Linha 3 do diagrama Mermaid: os nomes das seções não são escritos; cada seção aparece "
          "só como uma faixa de cor."}},
        {"gantt\nA :a, 2024-01-01, 2d\nB :b, after a, until c\nC :c, 2024-01-10, 1d\n",
         {"Linha 3 do diagrama Mermaid: o fim \"until\" de uma tarefa não é lido; a tarefa fica "
          "com a duração escrita, ou um dia."}},
        {"gantt\nA :a, 2024-01-01, 2d\nB :b, after c, 1d\nC :c, 2024-01-10, 1d\n",
         {"Linha 3 do diagrama Mermaid: um \"after\" que não nomeia uma tarefa escrita acima não "
          "é lido; a tarefa começa onde termina a de cima."}},
        {"journey\nsection Fase\nAbrir: 5: Ana\nResolver: 9: Ana, Bia\n",
         {"Linha 4 do diagrama Mermaid: uma nota fora de 1 a 5 é desenhada como a ponta mais "
          "próxima da escala, e uma nota que não é número inteiro, como 3."}},
        {"erDiagram\nCLIENTE {\n  string email UK \"o e-mail\"\n}\n",
         {"Linha 3 do diagrama Mermaid: os comentários e os NOT NULL dos atributos ficam fora do "
          "desenho."}},
        {"xychart-beta horizontal\nbar [1, 2]\n",
         {"Linha 1 do diagrama Mermaid: a orientação horizontal não é aplicada; o gráfico é "
          "desenhado na vertical."}},
        {"xychart-beta\nx-axis [a, b]\nbar \"Receita\" [1, 2]\n",
         {"Linha 3 do diagrama Mermaid: os nomes das séries (bar \"…\", line \"…\") não são "
          "escritos; o gráfico não tem legenda."}},
        {"flowchart LR\nA --> B\nB[fa:fa-car Carro] --> C(fab:fa-github)\nC --> D[fa:fa-x]\n",
         {"Linha 3 do diagrama Mermaid: os ícones (fa:fa-…) não são desenhados; os rótulos "
          "aparecem sem eles."}},
        {"flowchart TD\nA@{ shape: docs, label: \"Docs\" } --> B\n",
         {"Linha 2 do diagrama Mermaid: formas sem desenho próprio (@{ shape: … }) são "
          "desenhadas como caixas."}},
        {"venn-beta\nset A\n  text a1[\"x\"]\nset B\nunion A,B[\"AB\"]:3\nstyle A fill:red\n",
         {"Linha 3 do diagrama Mermaid: os textos dentro dos conjuntos e das interseções (text) "
          "não são escritos.",
          "Linha 5 do diagrama Mermaid: os tamanhos das interseções não são aplicados; os "
          "círculos seguem os tamanhos dos conjuntos.",
          "Linha 6 do diagrama Mermaid: os estilos (style) não são aplicados; os conjuntos têm "
          "as cores do tema."}},
        {"wardley-beta\ncomponent A [0.5, 0.5]\npipeline A {\n  component A1 [0.2]\n}\n"
         "annotation 1,[0.5, 0.5] \"nota\"\n",
         {"Linha 3 do diagrama Mermaid: a moldura de cada pipeline não é desenhada; seus "
          "componentes aparecem na linha do componente pai.",
          "Linha 6 do diagrama Mermaid: as anotações numeradas (annotation) não são desenhadas."}},
        {"flowchart LR\nA --> B\nB ==> C\n",
         {"Linha 3 do diagrama Mermaid: as ligações grossas (==>, ===) são desenhadas como "
          "ligações comuns."}},
        {"ishikawa-beta\nProblema\n  Causa\n    Sub\n      Mais funda\n",
         {"Linha 5 do diagrama Mermaid: causas abaixo de uma subcausa são desenhadas como "
          "subcausas da mesma causa, na ordem escrita."}},
        // What is drawn, and a text that does not parse, say nothing.
        {"zenuml\ngroup \"Loja\" {\n  Caixa\n}\nCaixa->Banco: paga\n", {}},
        {"classDiagram\nCliente \"1\" --> \"*\" Pedido : faz\n", {}},
        {"classDiagram\nclass Pedido {\n  note\n}\n", {}},
        {"zenuml\nAlice->Bob: oi\n// pergunta\nwhile(true) {\n  x = Bob.ok()\n}\n", {}},
        {"C4Context\nPerson(a)\n", {}},
        {"classDiagram\nnote \"só uma nota\"\n", {}},
    };
    const NativeSlideAppearance appearance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const QString source = QString::fromUtf8(c.source);
        EXPECT_EQ(NativeDiagramRenderer::leftOutOfDrawing(source), c.warnings);
        if (c.warnings.isEmpty())
            continue;
        // The block on the slide carries them.
        const auto block = mermaidBlock(source);
        QImage canvas(800, 400, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        QStringList warnings;
        NativeDiagramBlock::draw(painter, *block, QRectF(0, 0, 800, 400), appearance, warnings);
        for (const QString& warning : c.warnings)
            EXPECT_TRUE(warnings.contains(warning)) << warnings.join(u'\n').toStdString();
    }
}

// What a drawing leaves out on purpose is said once per diagram, however often it is written.
TEST_F(DiagramBlockTest, SaysOnceWhatTheDrawingLeavesOut) {
    const NativeSlideAppearance appearance;
    const auto block =
        mermaidBlock(QStringLiteral("stateDiagram-v2\n"
                                    "  [*] --> A\n"
                                    "  note right of A : primeira\n"
                                    "  A --> B\n"
                                    "  note left of B\n"
                                    "    segunda\n"
                                    "  end note\n"));
    QImage canvas(800, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    QStringList warnings;
    EXPECT_GT(
        NativeDiagramBlock::draw(painter, *block, QRectF(0, 0, 800, 400), appearance, warnings),
        72);
    EXPECT_EQ(
        warnings,
        QStringList{"Linha 3 do diagrama Mermaid: as notas de estado ficam fora do desenho."});
    EXPECT_EQ(
        NativeDiagramRenderer::leftOutOfDrawing(
            QStringLiteral("classDiagram\nclass Pedido\nnote for Pedido \"um\"\n"
                           "note for Pedido \"dois\"\n")),
        QStringList{"Linha 3 do diagrama Mermaid: as notas de classe ficam fora do desenho."});
    EXPECT_TRUE(NativeDiagramRenderer::leftOutOfDrawing(QStringLiteral("graph TD\nA --> B\n"
                                                                       "note right of A\n"))
                    .isEmpty());
}

TEST_F(DiagramBlockTest, FitsThePictureIntoTheBlockAndMeasuresWhatItDraws) {
    FakeEngine engine{QSizeF(1000, 500), {}, {}};
    engine.install();
    const NativeSlideAppearance appearance;
    const auto block = mermaidBlock(QStringLiteral("flowchart LR\nA --> B"));
    QImage canvas(1280, 720, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    QStringList warnings;

    EXPECT_DOUBLE_EQ(NativeDiagramBlock::measureInFlow(*block, {600, 300}, appearance), 300);
    EXPECT_DOUBLE_EQ(
        NativeDiagramBlock::draw(painter, *block, QRectF(0, 0, 600, 300), appearance, warnings),
        300);
    ASSERT_EQ(engine.painted.size(), 1u);
    EXPECT_EQ(engine.painted.back(), QRectF(36, 12, 528, 264));
    EXPECT_TRUE(warnings.isEmpty());  // shrunk, but its frame ends above the block's bottom

    // A small diagram is scaled up to fill its block.
    engine.size = QSizeF(100, 50);
    NativeDiagramBlock::draw(painter, *block, QRectF(0, 0, 720, 360), appearance, warnings);
    EXPECT_EQ(engine.painted.back(), QRectF(36, 12, 648, 324));

    // Cut down to the last point of a tiny block: the shrink is reported.
    NativeDiagramBlock::draw(painter, *block, QRectF(0, 0, 720, 10), appearance, warnings);
    EXPECT_EQ(warnings, QStringList{"Diagrama Mermaid foi reduzido para caber na área visível."});

    // The slide's colours, with the signal colours after the accent.
    EXPECT_EQ(engine.theme.ink, appearance.foreground);
    EXPECT_EQ(engine.theme.canvas, appearance.background);
    EXPECT_NEAR(engine.theme.hairline.alphaF(), 0.18, 1e-4);
    ASSERT_EQ(engine.theme.palette.size(), 4u);
    EXPECT_EQ(engine.theme.palette[0], appearance.accent);
    EXPECT_EQ(engine.theme.palette[1], QColor(0, 122, 255));
    EXPECT_EQ(engine.theme.palette[3], QColor(255, 59, 48));
}

TEST_F(DiagramBlockTest, TextTheEngineRejectsDrawsTheErrorBox) {
    const NativeSlideAppearance appearance;
    const auto block = mermaidBlock(QStringLiteral("isto não é um diagrama"));
    QImage canvas(800, 200, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(appearance.background);
    QPainter painter(&canvas);
    QStringList warnings;

    EXPECT_EQ(NativeDiagramBlock::measureInFlow(*block, {800, 200}, appearance), 72);
    // A block with less room than the box still counts 72; the box is cut to the room.
    EXPECT_EQ(
        NativeDiagramBlock::draw(painter, *block, QRectF(0, 0, 800, 40), appearance, warnings), 72);
    EXPECT_EQ(warnings, QStringList{invalidWarning});
    painter.end();
    EXPECT_EQ(canvas.pixelColor(400, 20), QColor(35, 29, 18));
    EXPECT_EQ(canvas.pixelColor(400, 60), appearance.background);

    // Without the engine every diagram is unrecognised, never a crash.
    NativeDiagramRenderer::installEntry({});
    EXPECT_THROW(NativeDiagramRenderer().render(QStringLiteral("flowchart LR\nA --> B"),
                                                NativeDiagramTheme::pixel()),
                 NativeDiagramError);
}

TEST_F(DiagramBlockTest, DrawsDiagramsOnWholeSlides) {
    const auto deck =
        DeckParser::parse(QStringLiteral("# Pipeline\n\n"
                                         "```mermaid\n"
                                         "flowchart LR\n"
                                         "  commit[Commit] --> build[Compilação]\n"
                                         "  build --> tests{Testes passam?}\n"
                                         "  tests -->|sim| deploy[Publicação]\n"
                                         "  tests -->|não| fix[Correção]\n"
                                         "  fix --> commit\n"
                                         "```\n\n"
                                         "---\n\n"
                                         "# Diagrama quebrado\n\n"
                                         "```mermaid\n"
                                         "flowchart LR\n"
                                         "  A -->\n"
                                         "```\n"));
    NativeSlideRenderer renderer;
    const auto first = renderer.render(*deck, 0, QString(), {}, nullptr, nullptr, 1280,
                                       NativeSlideRenderer::Layer::composite, {});
    ASSERT_TRUE(first.image.save(QString::fromStdString(testing::outputPath("diagram_slide.png"))));
    EXPECT_TRUE(first.warnings.isEmpty()) << first.warnings.join(u'\n').toStdString();
    const auto diagram = std::find_if(first.elements.begin(), first.elements.end(),
                                      [](const auto& e) { return e.kind == BlockKind::mermaid; });
    ASSERT_NE(diagram, first.elements.end());
    EXPECT_GT(diagram->frame.height(), 200);

    const auto second = renderer.render(*deck, 1, QString(), {}, nullptr, nullptr, 1280,
                                        NativeSlideRenderer::Layer::composite, {});
    ASSERT_TRUE(
        second.image.save(QString::fromStdString(testing::outputPath("diagram_error_slide.png"))));
    EXPECT_EQ(second.warnings.count(invalidWarning), 1);
}

}  // namespace
}  // namespace lumora
