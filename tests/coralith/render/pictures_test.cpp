// Pictures of every drawn kind under the light, dark and slide themes, and contact sheets
// of all of them (ten kinds a page), for review. Also draws the parser's fuzz corpus: a
// picture or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QPainter>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/render/mermaid_renderer.h"
#include "render_fixtures.h"

namespace coralith {
namespace {

struct Sample {
    const char* name;
    const char* source;
};

const Sample kSamples[] = {
    {"release_pipeline", testing::kReleasePipeline},
    {"login_sequence", testing::kLoginSequence},
    {"budget_pie", testing::kBudgetPie},
    {"order_states", testing::kOrderStates},
    {"shop_model", testing::kShopModel},
    {"catalog_classes", testing::kCatalogClasses},
    {"roadmap_quadrant", testing::kRoadmapQuadrant},
    {"skills_radar", testing::kSkillsRadar},
    {"release_gantt", testing::kReleaseGantt},
    {"product_timeline", testing::kProductTimeline},
    {"signups_chart", testing::kSignupsChart},
    {"launch_mindmap", testing::kLaunchMindmap},
    {"checkout_journey", testing::kCheckoutJourney},
    {"team_kanban", testing::kTeamKanban},
    {"cloud_treemap", testing::kCloudTreemap},
    {"repository_graph", testing::kRepositoryGraph},
    {"udp_packet", testing::kUdpPacket},
    {"shop_containers", testing::kShopContainers},
    {"service_architecture", testing::kServiceArchitecture},
    {"pipeline_blocks", testing::kPipelineBlocks},
    {"login_requirements", testing::kLoginRequirements},
    {"outage_fishbone", testing::kOutageFishbone},
    {"cart_events", testing::kCartEvents},
    {"hiring_swimlane", testing::kHiringSwimlane},
    {"repository_tree", testing::kRepositoryTree},
    {"skills_venn", testing::kSkillsVenn},
    {"incident_cynefin", testing::kIncidentCynefin},
    {"tea_shop_wardley", testing::kTeaShopWardley},
    {"checkout_zenuml", testing::kCheckoutZenUML},
    {"energy_sankey", testing::kEnergySankey},
};

TEST(PicturesTest, EveryDrawnKindUnderEveryThemeAndAContactSheet) {
    const std::pair<const char*, DiagramTheme> themes[] = {{"light", DiagramTheme(false)},
                                                           {"dark", DiagramTheme(true)},
                                                           {"slide", testing::slideTheme()}};
    std::vector<std::pair<QImage, QColor>> tiles;
    for (const Sample& sample : kSamples) {
        for (const auto& [themeName, theme] : themes) {
            const auto image =
                MermaidRenderer::image(sample.source, theme, DiagramSpacing::regular);
            ASSERT_TRUE(image) << sample.name;
            QImage bitmap = image->rasterize(2);
            ASSERT_FALSE(bitmap.isNull());
            QImage backed(bitmap.size(), QImage::Format_ARGB32_Premultiplied);
            backed.fill(theme.canvas().qcolor());
            QPainter(&backed).drawImage(0, 0, bitmap);
            testing::savePicture(backed, std::string(sample.name) + "_" + themeName + ".png");
            tiles.emplace_back(backed, theme.canvas().qcolor());
        }
    }
    // Ten kinds a page, one row per kind: light, dark, slide.
    const int cell = 560;
    const std::size_t kindsPerPage = 10;
    const std::size_t kinds = std::size(kSamples);
    for (std::size_t first = 0; first < kinds; first += kindsPerPage) {
        const std::size_t rows = std::min(kindsPerPage, kinds - first);
        QImage sheet(cell * 3, cell * static_cast<int>(rows), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(QColor(128, 128, 128));
        QPainter painter(&sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (std::size_t i = 0; i < rows * 3; ++i) {
            const auto& [tile, canvas] = tiles[first * 3 + i];
            const QRectF slot((i % 3) * cell + 4.0, (i / 3) * cell + 4.0, cell - 8.0, cell - 8.0);
            const double scale =
                std::min(slot.width() / tile.width(), slot.height() / tile.height());
            const QSizeF size(tile.width() * scale, tile.height() * scale);
            painter.fillRect(slot, canvas);
            painter.drawImage(
                QRectF(slot.center() - QPointF(size.width() / 2, size.height() / 2), size), tile);
        }
        painter.end();
        testing::savePicture(sheet,
                             "contact_sheet_" + std::to_string(first / kindsPerPage + 1) + ".png");
    }
}

// Key marks are not read from the source, so the shop model gets its keys here.
// Flowcharts written as other projects write them: actors outside a subgraph joined to the
// use cases inside it, nested boxes crossed by edges, and a hub of labelled edges.
TEST(PicturesTest, FlowchartsFromOtherProjects) {
    const Sample charts[] = {
        {"use_cases",
         "flowchart LR\ncliente[Cliente]\ngerente[Gerente]\n"
         "subgraph sistema[Sistema de pedidos]\nuc1([Fazer pedido])\n"
         "uc2([Cancelar pedido])\nuc3([Consultar status])\nuc4([Aprovar pedido])\n"
         "end\ncliente --> uc1 & uc2 & uc3\ngerente --> uc3 & uc4 & uc2\n"
         "uc4 --> estoque[(Estoque)]\nuc1 --> estoque\n"},
        {"nested_layers",
         "flowchart TD\nusuario --> web\nsubgraph nuvem[Nuvem]\n"
         "subgraph borda[Borda]\nweb-app --> api\nend\nsubgraph dados[Dados]\n"
         "db[(Banco)]\ncache{{Cache}}\nend\napi -->|\"SQL|ORM\"| db\nend\n"
         "api --texto--> cache\nworker --> db\nweb --> worker\n"
         "cache -.expira.-> usuario\nweb --> web-app\n"},
        {"event_hub",
         "flowchart LR\napp -->|Subscribe| bus\nsvc -->|Subscribe| bus\n"
         "mail -->|Subscribe| bus\nbus -->|Notification| app\n"
         "bus -->|Notification| svc\nbus -->|Notification| mail\n"
         "app -->|Publish event| bus\nsvc -->|Publish event| bus\n"},
    };
    for (const Sample& chart : charts) {
        const auto image = MermaidRenderer::image(std::string_view(chart.source),
                                                  testing::slideTheme(), DiagramSpacing::regular);
        ASSERT_TRUE(image) << chart.name;
        EXPECT_EQ(testing::pictureFault(*image), "") << chart.name;
        testing::savePicture(image->rasterize(2),
                             std::string("other_projects_") + chart.name + ".png");
    }
}

TEST(PicturesTest, EntityKeysShowAsBadges) {
    auto parsed = MermaidParser::parse(testing::kShopModel);
    ASSERT_TRUE(parsed);
    auto model = std::get<ERDiagram>(parsed->value());
    using Key = ERDiagram::Attribute::Key;
    for (auto& entity : model.entities) {
        for (auto& attribute : entity.attributes) {
            if (attribute.name == "id" || attribute.name == "sku") {
                attribute.keys = {Key::primary};
            } else if (attribute.name.ends_with("_id")) {
                attribute.keys = entity.name == "ORDER_LINE"
                                     ? std::vector<Key>{Key::primary, Key::foreign}
                                     : std::vector<Key>{Key::foreign};
            } else if (attribute.name == "email") {
                attribute.keys = {Key::unique};
            }
        }
    }
    const auto image =
        MermaidRenderer::image(MermaidDiagram(model), DiagramTheme(false), DiagramSpacing::regular);
    ASSERT_TRUE(image);
    testing::savePicture(image->rasterize(2), "shop_model_keys.png");
}

TEST(PicturesTest, TheFuzzCorpusDrawsAPictureOrNone) {
    const std::filesystem::path corpus =
        std::filesystem::path(LUMORA_TEST_FIXTURES).parent_path() / "fuzz" / "corpus";
    ASSERT_TRUE(std::filesystem::is_directory(corpus));
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        const auto image =
            MermaidRenderer::image(text.str(), DiagramTheme(false), DiagramSpacing::regular);
        if (image) {
            EXPECT_FALSE(image->rasterize(0.5).isNull()) << entry.path();
        }
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
}  // namespace coralith
