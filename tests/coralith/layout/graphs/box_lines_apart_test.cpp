// Lines apart in the box kinds, as in flowcharts: in generated ER, class, block, C4,
// requirement and architecture diagrams no two relations that join different boxes share a stretch
// of line or an end on a box, and every relation label sits by its own line, clear of the other
// labels and the boxes, with at most one other line under it.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "coralith/geometry/diagram_scene.h"
#include "coralith/layout/graphs/architecture_layout.h"
#include "coralith/parse/mermaid_parser.h"
#include "coralith/scene/scene_dispatch.h"
#include "coralith/scene/svg_renderer.h"
#include "tests/coralith/geometry/lines_apart.h"
#include "tests/coralith/layout/fixed_metrics.h"
#include "tests/coralith/scene/graphs/scene_test_support.h"
#include "tests/coralith/scene/svg_files.h"

namespace coralith {
namespace {

using testing::numbered;

class Dice {
  public:
    explicit Dice(unsigned seed) : random_(seed) {}
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    // Two different numbers below n (n ≥ 2).
    std::pair<int, int> pair(int n) {
        const int a = below(n);
        const int b = (a + 1 + below(n - 1)) % n;
        return {a, b};
    }

  private:
    std::mt19937 random_;
};

std::string erText(unsigned seed) {
    Dice dice(seed);
    const int entities = 3 + dice.below(6);
    std::string text = "erDiagram\n";
    for (int e = 0; e < entities; ++e) {
        text += numbered("E", e) + " {\n";
        for (int a = dice.below(4); a > 0; --a)
            text += "  int " + numbered("campo", a) + "\n";
        text += "}\n";
    }
    const char* const kinds[] = {"||--o{", "}o--||", "|o--|{", "||--||", "}|..|{"};
    for (int r = 2 + dice.below(9); r > 0; --r) {
        const auto [a, b] = dice.pair(entities);
        text += numbered("E", a) + " " + kinds[dice.below(5)] + " " + numbered("E", b) + " : " +
                (dice.below(3) == 0 ? "\"" + numbered("liga ", r) + "\"" : numbered("r", r)) + "\n";
    }
    return text;
}

std::string classText(unsigned seed) {
    Dice dice(seed);
    const int classes = 3 + dice.below(6);
    std::string text = "classDiagram\n";
    for (int c = 0; c < classes; ++c) {
        text += "class " + numbered("C", c) + " {\n";
        for (int m = dice.below(3); m > 0; --m)
            text += "  +" + numbered("metodo", m) + "()\n";
        text += "}\n";
    }
    const char* const arrows[] = {"-->", "<|--", "*--", "o--", "..>"};
    for (int r = 2 + dice.below(9); r > 0; --r) {
        const auto [a, b] = dice.pair(classes);
        text += numbered("C", a) + " " + arrows[dice.below(5)] + " " + numbered("C", b);
        if (dice.below(2) == 0)
            text += " : " + numbered("usa", r);
        text += "\n";
    }
    return text;
}

std::string blockText(unsigned seed) {
    Dice dice(seed);
    const int blocks = 3 + dice.below(7);
    std::string text = "block-beta\ncolumns " + std::to_string(2 + dice.below(3)) + "\n";
    for (int b = 0; b < blocks; ++b)
        text += numbered("b", b) + "[\"" + numbered("Bloco ", b) + "\"]\n";
    for (int r = 2 + dice.below(8); r > 0; --r) {
        const auto [a, b] = dice.pair(blocks);
        text += numbered("b", a) +
                (dice.below(3) == 0 ? " -- \"" + numbered("liga", r) + "\" --> " : " --> ") +
                numbered("b", b) + "\n";
    }
    return text;
}

std::string c4Text(unsigned seed) {
    Dice dice(seed);
    const int elements = 3 + dice.below(6);
    std::string text = "C4Container\n";
    const char* const kinds[] = {"Person", "System", "Container", "ContainerDb"};
    for (int e = 0; e < elements; ++e) {
        const bool container = dice.below(2) == 0;
        text += std::string(kinds[container ? 2 + dice.below(2) : dice.below(2)]) + "(" +
                numbered("e", e) + ", \"" + numbered("Elemento ", e) + "\"";
        if (container)
            text += ", \"Go\"";
        // Descriptions of one to three lines make cards of different heights in one row.
        if (dice.below(2) == 0)
            text += ", \"" +
                    std::string(dice.below(2) == 0 ? "Guarda os pedidos"
                                                   : "Guarda os pedidos, os clientes e as "
                                                     "faturas de cada loja da rede") +
                    "\"";
        text += ")\n";
    }
    const char* const labels[] = {"usa", "Lê e grava em", "Envia avisos por e-mail para"};
    for (int r = 2 + dice.below(8); r > 0; --r) {
        const auto [a, b] = dice.pair(elements);
        text += "Rel(" + numbered("e", a) + ", " + numbered("e", b) + ", \"" +
                numbered(std::string(labels[dice.below(3)]) + " ", r) + "\"" +
                (dice.below(3) == 0 ? ", \"sync, JSON/HTTPS\"" : "") + ")\n";
    }
    return text;
}

// Requirements and elements, some with texts of several lines, and relations of every kind
// between them, a few from a box to itself.
std::string requirementText(unsigned seed) {
    Dice dice(seed);
    const int requirements = 2 + dice.below(6);
    const int elements = 1 + dice.below(3);
    std::string text = "requirementDiagram\n";
    const char* const kinds[] = {"requirement", "functionalRequirement", "performanceRequirement",
                                 "interfaceRequirement"};
    for (int r = 0; r < requirements; ++r) {
        text += std::string(kinds[dice.below(4)]) + " " + numbered("req", r) +
                " {\nid: " + std::to_string(r) + "\n";
        if (dice.below(2) == 0)
            text += dice.below(2) == 0 ? "text: O sistema grava cada pedido.\n"
                                       : "text: O sistema grava cada pedido, confirma o "
                                         "pagamento e avisa o cliente por e-mail em até um "
                                         "minuto.\n";
        text += "risk: low\nverifymethod: test\n}\n";
    }
    for (int e = 0; e < elements; ++e)
        text += "element " + numbered("el", e) + " {\ntype: sistema\n}\n";
    const auto name = [&](int box) {
        return box < requirements ? numbered("req", box) : numbered("el", box - requirements);
    };
    const char* const relations[] = {"contains", "copies",  "derives", "satisfies",
                                     "verifies", "refines", "traces"};
    for (int r = 2 + dice.below(9); r > 0; --r) {
        const auto [a, b] = dice.pair(requirements + elements);
        const int from = dice.below(8) == 0 ? b : a;
        text += name(from) + " - " + relations[dice.below(7)] + " -> " + name(b) + "\n";
    }
    return text;
}

// Services, some in a group, joined to a hub by edges that name the sides they leave and
// enter, so that several enter one side of the hub (a:R -- L:hub, c:R -- L:hub), and a few
// joined to each other.
std::string architectureText(unsigned seed) {
    Dice dice(seed);
    const int services = 3 + dice.below(6);
    std::string text = "architecture-beta\ngroup g(cloud)[Grupo]\nservice hub(server)[Central]\n";
    for (int s = 0; s < services; ++s)
        text += "service " + numbered("s", s) + "(server)[" + numbered("Servico ", s) + "]" +
                (dice.below(3) == 0 ? " in g" : "") + "\n";
    const char* const sides[] = {"L", "R", "T", "B"};
    const char* const facing[] = {"R", "L", "B", "T"};
    for (int s = 0; s < services; ++s) {
        const int side = dice.below(4);
        text += numbered("s", s) + ":" + facing[side] + (dice.below(2) == 0 ? " -- " : " --> ") +
                sides[side] + ":hub\n";
    }
    for (int e = dice.below(3); e > 0; --e) {
        const auto [a, b] = dice.pair(services);
        text += numbered("s", a) + " -- " + numbered("s", b) + "\n";
    }
    return text;
}

// Every rule holds in the generated ER, class, block, C4, requirement and architecture
// diagrams, the lines (no shared stretch, no shared exit) and the labels (clear of boxes and
// other labels, by their own line): a class with many relations is as wide as their ends need,
// block lines that would share a lane take tracks of their own, and architecture routes that
// several edges into one side of a service would lay on one line are searched again off the others'
// lines.
TEST(BoxLinesApart, InGeneratedDiagramsOfEveryBoxKind) {
    struct Kind {
        const char* name;
        std::string (*generate)(unsigned);
    };
    const Kind kinds[] = {{"er", erText},
                          {"class", classText},
                          {"block", blockText},
                          {"c4", c4Text},
                          {"requirement", requirementText},
                          {"architecture", architectureText}};
    const auto measure = testing::fixedMetrics();
    for (const Kind& kind : kinds) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const std::string text = kind.generate(seed);
            const auto diagram = MermaidParser::parse(text);
            ASSERT_TRUE(diagram) << text;
            // Where a label has no free place beside its line, one other line may pass
            // under its plate; never more.
            const auto found =
                testing::linesApartFindings(DiagramScene::lower(*diagram, measure), 6, 10, 1);
            EXPECT_EQ(found, std::vector<std::string>{}) << kind.name << " " << seed << "\n"
                                                         << text;
            // The first of each kind, and any that fails a rule, left in the output.
            if (seed == 1 || !found.empty()) {
                const auto scene =
                    renderScene(*diagram, testing::kSceneTheme, measure, DiagramSpacing::regular);
                ASSERT_TRUE(scene);
                testing::saveAndCheckSvg(
                    std::string("apart_") + kind.name + "_" + std::to_string(seed),
                    SVGRenderer::svg(*scene));
            }
        }
    }
}

// In the generated architecture diagrams, measured with the tests' whole widths and with
// widths that are not whole numbers, as the slide fonts give them (boxes, ports and the lines
// between them then stand at fractions of a point): every route runs in level and upright
// pieces only, and no line passes through a group's title.
TEST(BoxLinesApart, ArchitectureRoutesSquareAndClearOfGroupTitles) {
    const TextMeasurer fractional = [](std::string_view text, double size) -> Size {
        return {0.583 * size * static_cast<double>(std::max<std::size_t>(text.size(), 1)),
                1.21 * size};
    };
    const std::pair<const char*, TextMeasurer> measures[] = {{"whole", testing::fixedMetrics()},
                                                             {"fractional", fractional}};
    const auto at = [](Point p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    };
    for (const auto& [name, measure] : measures) {
        for (unsigned seed = 1; seed <= 160; ++seed) {
            const std::string text = architectureText(seed);
            const auto diagram = MermaidParser::parse(text);
            ASSERT_TRUE(diagram) << text;
            const auto* record = std::get_if<ArchitectureDiagram>(&diagram->value());
            ASSERT_TRUE(record);
            const ArchitectureLayout laid =
                DiagramLayoutEngine::layout(*record, measure, DiagramSpacing::regular);
            std::vector<std::string> found;
            for (std::size_t e = 0; e < laid.edges.size(); ++e) {
                const Route& route = laid.edges[e].points;
                for (std::size_t k = 0; k + 1 < route.size(); ++k) {
                    if (route[k].x != route[k + 1].x && route[k].y != route[k + 1].y)
                        found.push_back("line " + std::to_string(e) + " slants from " +
                                        at(route[k]) + " to " + at(route[k + 1]));
                    for (const auto& group : laid.groups)
                        if (!group.label.empty() &&
                            testing::segmentMeets(
                                DiagramLayoutEngine::architecture::titleFrame(group, measure),
                                route[k], route[k + 1], 0))
                            found.push_back("line " + std::to_string(e) + " crosses the title " +
                                            group.label);
                }
            }
            EXPECT_EQ(found, std::vector<std::string>{}) << name << " seed " << seed << "\n"
                                                         << text;
            if (!found.empty()) {
                const auto scene =
                    renderScene(*diagram, testing::kSceneTheme, measure, DiagramSpacing::regular);
                ASSERT_TRUE(scene);
                testing::saveAndCheckSvg(
                    std::string("square_architecture_") + name + "_" + std::to_string(seed),
                    SVGRenderer::svg(*scene));
            }
        }
    }
}

}  // namespace
}  // namespace coralith
