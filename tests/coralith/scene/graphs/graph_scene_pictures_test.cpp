// Realistic diagrams of every graph kind, parsed, laid out and drawn through the one
// dispatcher; the SVG and a PNG of each stay in the test output for review.
#include <gtest/gtest.h>

#include "coralith/parse/mermaid_parser.h"
#include "coralith/scene/scene_dispatch.h"
#include "coralith/scene/svg_renderer.h"
#include "tests/coralith/scene/graphs/scene_test_support.h"
#include "tests/coralith/scene/svg_files.h"

namespace coralith {
namespace {

using namespace coralith::testing;

struct Picture {
    const char* name;
    const char* source;
};

const Picture kPictures[] = {
    {"class",
     "classDiagram\nclass Animal {\n  +String name\n  +int age\n  +speak()\n}\n"
     "class Dog {\n  +fetch()\n}\nclass Cat {\n  +purr()\n}\nclass Owner {\n  +String name\n}\n"
     "class Walker\n<<interface>> Walker\nAnimal <|-- Dog\nAnimal <|-- Cat\n"
     "Owner --> Dog : walks\nOwner o-- Cat : feeds\nOwner *-- Animal\nDog ..|> Walker\n"
     "Cat ..> Owner : ignores\n"},
    {"er",
     "erDiagram\nCUSTOMER ||--o{ ORDER : places\nORDER ||--|{ LINE : contains\n"
     "PRODUCT ||--o{ LINE : \"ordered in\"\nCUSTOMER |o..o| ADDRESS : \"lives at\"\n"
     "CUSTOMER {\n  string name PK\n  string email UK\n}\n"
     "ORDER {\n  int id PK\n  int customer FK\n  date placed\n}\n"},
    {"state",
     "stateDiagram-v2\n[*] --> Idle\nIdle --> Working : start\nstate Working {\n"
     "  [*] --> Loading\n  Loading --> Ready\n  state Ready {\n    [*] --> Shown\n  }\n}\n"
     "Working --> Check : done\nstate Check <<choice>>\nCheck --> Idle : again\n"
     "state Split <<fork>>\nCheck --> Split\nSplit --> A\nSplit --> B\nA --> [*]\nB --> [*]\n"},
    {"architecture",
     "architecture-beta\ngroup web(cloud)[Web]\ngroup data(database)[Data]\n"
     "service lb(internet)[Balancer] in web\nservice app1(server)[App one] in web\n"
     "service app2(server)[App two] in web\nservice db(database)[Primary] in data\n"
     "service replica(database)[Replica] in data\nservice cache(disk)[Cache] in data\n"
     "junction hub\nservice cdn(internet)[CDN]\n"
     "lb:B --> T:app1\nlb:R -- L:app2\napp1:R -- L:db\napp2 -- db\ndb:B --> T:replica\n"
     "app1 -- cache\ncdn -- lb\nhub -- cdn\n"},
    {"block",
     "block-beta\ncolumns 3\nin[\"Input\"] space proc(\"Process\")\nstore[(\"Store\")] "
     "check((\"Check\")) out[\"Output\"]\nlog[\"Log\"]\nin --> proc\nproc --> out\n"
     "in --> check\ncheck -->|ok| log\nlog --> proc\n"},
    {"c4",
     "C4Container\ntitle Web shop\nPerson(customer, \"Customer\", \"Buys things online\")\n"
     "Container(web, \"Web app\", \"TypeScript\", \"Shows the catalogue and the basket\")\n"
     "Container(api, \"API\", \"Go\", \"Takes orders\")\n"
     "ContainerDb(db, \"Orders\", \"Postgres\", \"Keeps orders\")\n"
     "System_Ext(mail, \"Mail\", \"Sends receipts\")\n"
     "Rel(customer, web, \"Uses\", \"HTTPS\")\nRel(web, api, \"Calls\", \"JSON\")\n"
     "Rel(api, db, \"Reads and writes\")\nRel(api, mail, \"Sends\")\n"},
    {"requirement",
     "requirementDiagram\nrequirement login {\n  id: 1\n  text: users sign in with a "
     "password or a key\n  risk: high\n  verifymethod: test\n}\n"
     "performanceRequirement fast {\n  id: 1.1\n  text: sign in takes under a second\n}\n"
     "element portal {\n  type: web app\n  docref: docs/portal.md\n}\n"
     "element tests {\n  type: suite\n}\n"
     "portal - satisfies -> login\nfast - derives -> login\ntests - verifies -> fast\n"},
    {"zenuml",
     "zenuml\ntitle Order Service\n@Actor Client\n@Database Store\n"
     "Client->OrderController.create(payload): new order\n"
     "OrderController->OrderService: validate the order\n"
     "OrderService->OrderService: check stock\nOrderService->Store: save\n"
     "Store->OrderController: saved\n"},
    {"swimlane",
     "swimlane\nsubgraph Sales [\"Sales team\"]\nLead[New lead] --> Call\nCall --> Offer\n"
     "end\nsubgraph Ops [\"Operations\"]\nOffer --> Check{In stock?}\nCheck -->|yes| Ship\n"
     "Check -.->|no| Call\nend\nsubgraph Finance\nShip --> Invoice([Invoice])\n"
     "Invoice --> Paid((Paid))\nend\n"},
    // Hostile texts: markup, control characters and quotes must stay well-formed.
    {"hostile_class",
     "classDiagram\nclass A {\n  +String <b>x</b> & \"y\"\n}\nclass B\nA --> B : \"<&>\"\n"},
};

TEST(GraphScenePictures, EveryKindDrawsThroughTheDispatcher) {
    for (const auto& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const auto diagram = MermaidParser::parse(picture.source);
        ASSERT_TRUE(diagram);
        const auto scene =
            renderScene(*diagram, kSceneTheme, proportional, DiagramSpacing::regular);
        ASSERT_TRUE(scene);
        EXPECT_GT(scene->elements.size(), 4u);
        EXPECT_TRUE(
            saveAndCheckSvg(std::string("scene_") + picture.name, SVGRenderer::svg(*scene)));
    }
}

TEST(GraphScenePictures, SpacingReachesOnlyTheLayoutsThatTakeIt) {
    const DiagramSpacing wide{2.0, std::nullopt, std::nullopt, std::nullopt};
    for (const auto& picture : kPictures) {
        const std::string name = picture.name;
        const auto diagram = MermaidParser::parse(picture.source);
        ASSERT_TRUE(diagram);
        const auto regular =
            renderScene(*diagram, kSceneTheme, proportional, DiagramSpacing::regular);
        const auto spaced = renderScene(*diagram, kSceneTheme, proportional, wide);
        // The class and ER layouts route with the shared box gaps, which read the spacing.
        if (name == "class" || name == "er" || name == "hostile_class")
            continue;
        const bool takesSpacing = name == "state" || name == "architecture";
        EXPECT_EQ(SVGRenderer::svg(*regular) == SVGRenderer::svg(*spaced), !takesSpacing) << name;
    }
}

}  // namespace
}  // namespace coralith
