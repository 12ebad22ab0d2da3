// Realistic diagrams of the structure, tree and method kinds for the drawing tests.
#include "render_fixtures.h"

namespace coralith::testing {

const char* const kShopContainers = R"(C4Container
title Web shop - containers
Person(buyer, "Buyer", "Browses the catalogue and places orders")
System_Ext(pay, "Payment provider", "Cards and wallets")
Container(web, "Storefront", "TypeScript", "Pages and the basket")
Container(api, "Shop API", "Go", "Orders, stock and prices")
ContainerDb(db, "Orders database", "PostgreSQL", "Orders, customers, stock")
Container_Ext(mail, "Mail relay", "SMTP")
Rel(buyer, web, "Shops in", "HTTPS")
Rel(web, api, "Calls", "JSON")
Rel(api, db, "Reads and writes", "SQL")
Rel(api, pay, "Charges", "REST")
Rel(api, mail, "Sends receipts")
)";

const char* const kServiceArchitecture = R"(architecture-beta
    group edge(cloud)[Edge]
    group core(server)[Core services]
    group data(database)[Data]

    service cdn(internet)[CDN] in edge
    service gateway(server)[API gateway] in edge
    service orders(server)[Orders] in core
    service billing(server)[Billing] in core
    junction hub in core
    service pg(database)[Postgres] in data
    service cache(disk)[Redis] in data
    service audit[Audit log]

    cdn:R --> L:gateway
    gateway:B --> T:orders
    orders:R -- L:hub
    hub:R --> L:billing
    orders:B --> T:pg
    billing:B --> T:cache
    billing:R --> L:audit
)";

const char* const kPipelineBlocks = R"(block-beta
columns 4
src["Sources"] parse("Parser") check{{"Checker"}} out(("Output"))
space cache[("Cache")] space log["Log"]
src --> parse
parse -->|"tokens"| check
check --> out
parse --> cache
check -->|"warnings"| log
)";

const char* const kLoginRequirements = R"(requirementDiagram

    requirement login {
    id: REQ-1
    text: Users sign in with e-mail and password.
    risk: medium
    verifymethod: test
    }

    performanceRequirement fast_login {
    id: REQ-1.1
    text: Sign-in answers within one second.
    risk: low
    verifymethod: analysis
    }

    designConstraint tls {
    id: REQ-2
    text: Every request travels over TLS.
    risk: high
    verifymethod: inspection
    }

    element auth_service {
    type: service
    docRef: docs/auth.md
    }

    element load_test {
    type: test suite
    }

    login - contains -> fast_login
    auth_service - satisfies -> login
    auth_service - satisfies -> tls
    load_test - verifies -> fast_login
)";

const char* const kOutageFishbone = R"(ishikawa
  "Checkout outage"
    People
      On-call unaware
      No runbook owner
    Process
      Manual deploys
      No canary
    Technology
      Expired certificate
      Pool exhaustion
    Environment
      Traffic spike
)";

const char* const kCartEvents = R"(eventmodeling
tf 01 ui Product Page
tf 02 cmd AddToCart
tf 03 evt ItemAdded
tf 04 rmo Cart Summary
tf 05 ui Checkout Page
tf 06 cmd PlaceOrder
tf 07 evt OrderPlaced
tf 08 pcr Payment Processor
tf 09 evt PaymentCaptured
)";

const char* const kHiringSwimlane = R"(swimlane LR
subgraph Manager [Hiring manager]
  Need([Open role]) --> Brief[Write brief]
end
subgraph HR ["People team"]
  Brief --> Post[Post the job]
  Post --> Screen{Screen CVs}
  Screen -->|fit| Interview[Interviews]
  Screen -.->|no fit| Reject((Decline))
end
subgraph Team [Team]
  Interview --> Decide{Hire?}
  Decide -->|yes| Offer[Make offer]
end
)";

const char* const kRepositoryTree = R"(treeView-beta
lumora/
├── src/ ## application sources
│   ├── main.cpp
│   ├── render/
│   │   ├── slide_renderer.cpp
│   │   └── slide_renderer.h
│   └── deck/ ## the deck model
├── tests/
│   └── deck_test.cpp
├── CMakeLists.txt ## build script
└── README.md
)";

const char* const kSkillsVenn = R"(venn-beta
set Design["Design"]:4
set Code["Engineering"]:5
set Data["Data"]:3
union Design, Code ["Prototyping"]
intersection Code, Data ["Pipelines"]
intersection Design, Code, Data [Product]
)";

const char* const kIncidentCynefin = R"(cynefin-beta
title Incident landscape
complex
  "Run safe-to-fail probes"
  "Amplify what works"
complicated
  "Ask the database team"
  "Analyse the slow queries"
clear
  "Follow the runbook"
chaotic
  "Stabilise first"
confusion
chaotic --> complex : "stabilise"
complex --> complicated : pattern found
complicated --> clear
)";

const char* const kTeaShopWardley = R"(wardley-beta
title Tea shop
anchor Business [0.95, 0.63]
anchor Public [0.95, 0.78]
component Cup of Tea [0.79, 0.61]
component Cup [0.73, 0.78]
component Tea [0.63, 0.81]
component Hot Water [0.52, 0.80]
component Water [0.38, 0.82]
component Kettle [0.43, 0.35] (build) (inertia)
component Power [0.1, 0.7] (outsource)
Business -> Cup of Tea
Public +> Cup of Tea
Cup of Tea -> Cup
Cup of Tea -> Tea
Cup of Tea -> Hot Water
Hot Water -> Water
Hot Water -> Kettle
Kettle -> Power
evolve Kettle 0.62
evolve Power 0.89
note "Standard power lets kettles evolve" [0.30, 0.49]
)";

const char* const kCheckoutZenUML = R"(zenuml
    title Checkout
    @Actor Buyer
    @Boundary Storefront
    @Database Orders
    Buyer->Storefront: checkout
    Storefront->Storefront: validate
    Storefront->Orders: insert order
    Orders->Storefront: order id
    Storefront->Buyer: confirmation
)";

const char* const kEnergySankey = R"(sankey-beta
Solar,Grid,42
Wind,Grid,58
Gas,Grid,30
Grid,Homes,55
Grid,Industry,48
Grid,Losses,12
Industry,Exports,15
Homes,Heating,22
)";

}  // namespace coralith::testing
