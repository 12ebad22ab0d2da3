// Realistic diagrams of every kind, written for the drawing tests and also read by the
// scene and lint tests and benchmarks.
#include "kind_sample_texts.h"

namespace coralith::testing {

const char* const kReleasePipeline = R"(---
title: Release pipeline
---
flowchart LR
    subgraph ci [Continuous integration]
        direction TB
        push([Push to main]) --> build[Build and unit tests]
        build --> lint{Lint clean?}
        subgraph checks [Checks]
            lint -->|yes| sast[[Static analysis]]
            sast --> sbom[(SBOM store)]
        end
    end
    subgraph cd [Delivery]
        stage{{Deploy to staging}} --> smoke((Smoke))
        smoke -.->|flaky| stage
        smoke --> prod[Promote to production]
    end
    lint -->|no| fix[Fix<br>and retry]
    fix --> build
    sbom --> stage
    prod --> done((Done))
)";

const char* const kLoginSequence = R"(sequenceDiagram
    autonumber
    actor U as User
    participant W as Web app
    participant A as Auth service
    database D as Users DB
    U->>W: Open login page
    W-->>U: Form
    U->>+W: Submit e-mail and password
    W->>+A: POST /session
    A->>D: Find user by e-mail
    D-->>A: Record with password hash
    Note over A,D: Hashes compared<br>in constant time
    alt password matches
        A-->>W: Session token
        W-->>U: Redirect to dashboard
    else wrong password
        A--xW: 401 Unauthorized
        W-->>U: Show error
        Note right of U: Three failures<br>lock the account
    end
    A->>A: Write audit entry
    deactivate A
    deactivate W
)";

const char* const kBudgetPie = R"(pie title Engineering budget 2027
    "Salaries" : 62
    "Cloud" : 18.5
    "Licences" : 7
    "Training" : 4.5
    "Hardware" : 8
)";

const char* const kOrderStates = R"(stateDiagram-v2
    [*] --> Pending
    Pending --> Paid : payment captured
    Pending --> Cancelled : timeout
    state Paid {
        [*] --> Picking
        Picking --> Packed : all items found
        Packed --> [*]
    }
    Paid --> check
    state check <<choice>>
    check --> Shipped : in stock
    check --> Backordered : missing items
    Backordered --> Shipped : restocked
    state split <<fork>>
    Shipped --> split
    split --> Invoiced
    split --> Notified
    state merge <<join>>
    Invoiced --> merge
    Notified --> merge
    merge --> Delivered
    Delivered --> [*]
    Cancelled --> [*]
)";

const char* const kShopModel = R"(erDiagram
    CUSTOMER ||--o{ ORDER : places
    ORDER ||--|{ ORDER_LINE : contains
    PRODUCT ||--o{ ORDER_LINE : "appears in"
    CUSTOMER |o--o| LOYALTY_CARD : holds
    ORDER }o..|| COUPON : uses
    CUSTOMER {
        int id PK
        string email UK
        string name
    }
    ORDER {
        int id PK
        int customer_id FK
        date placed_on
    }
    ORDER_LINE {
        int order_id PK, FK
        int product_id PK, FK
        int quantity
    }
    PRODUCT {
        string sku PK
        decimal price
    }
)";

const char* const kCatalogClasses = R"(classDiagram
    class Product {
        +String sku
        +Money price
        +rename(name)
    }
    class Catalog {
        +List~Product~ items
        +find(sku) Product
    }
    class DigitalProduct
    class Downloadable {
        +url() String
    }
    class Review
    class PriceList
    class Warehouse
    Product <|-- DigitalProduct
    Downloadable <|.. DigitalProduct
    Catalog *-- Product : holds
    Product o-- Review
    Catalog --> PriceList : prices from
    Catalog ..> Warehouse : stock
    Review -- Warehouse
)";

const char* const kRoadmapQuadrant = R"(quadrantChart
    title Roadmap bets for 2027
    x-axis Low effort --> High effort
    y-axis Low impact --> High impact
    quadrant-1 Plan carefully
    quadrant-2 Do first
    quadrant-3 Fill-ins
    quadrant-4 Avoid
    Offline mode: [0.8, 0.85]
    Dark theme: [0.2, 0.7]
    CSV export: [0.25, 0.3]
    Plugin API: [0.75, 0.35]
    Faster start: [0.45, 0.6]
)";

const char* const kSkillsRadar = R"(radar-beta
    title Team skills
    axis design["Design"], backend["Back end"], frontend["Front end"], ops["Operations"], qa["Testing"]
    curve alpha["Team Alpha"]{4, 3, 5, 2, 4}
    curve beta["Team Beta"]{2, 5, 3, 4, 3}
    max 5
    min 0
)";

const char* const kReleaseGantt = R"(gantt
    title Release 4.2
    dateFormat YYYY-MM-DD
    section Planning
    Scope freeze          :done, scope, 2026-03-02, 5d
    Design review         :done, crit, review, after scope, 3d
    section Build
    Editor rework         :active, editor, after review, 12d
    Export pipeline       :crit, export, after review, 9d
    Translations          :i18n, after editor, 4d
    section Ship
    Release candidate     :milestone, crit, rc, after i18n, 0d
    Beta feedback         :beta, after rc, 6d
    General availability  :milestone, ga, after beta, 0d
)";

const char* const kProductTimeline = R"(timeline
    title Lumen notes, product history
    section Beta
    2021 : Private beta : Sync over the air
    2022 : Public beta
    section General availability
    2023 : Version 1.0 : Plug-in store : Team spaces
    2024 : Offline mode
    2025 : Version 2.0 : Live collaboration
)";

const char* const kSignupsChart = R"(xychart-beta
    title "Sign-ups per month"
    x-axis [jan, feb, mar, apr, may, jun, jul, aug, sep, oct, nov, dec]
    y-axis "New accounts" 0 --> 1200
    bar [320, 410, 520, 610, 580, 700, 760, 690, 820, 940, 1010, 1130]
    line [300, 380, 450, 560, 600, 650, 720, 740, 800, 880, 960, 1050]
)";

const char* const kLaunchMindmap = R"(mindmap
  root((Product launch))
    Marketing
      Landing page
      Press kit
    Engineering
      Load tests
      Feature flags
        Gradual rollout
    Support
      FAQ
      On-call rota
    Sales
      Pricing
)";

const char* const kCheckoutJourney = R"(journey
    title Buying a gift online
    section Discover
      Search the shop: 4: Shopper
      Compare reviews: 3: Shopper, Friend
    section Checkout
      Fill in the address: 2: Shopper
      Pay by card: 1: Shopper, Bank
    section Delivery
      Track the parcel: 3: Shopper
      Unwrap the gift: 5: Friend
)";

const char* const kTeamKanban = R"(kanban
  todo[To do]
    t1[Write the onboarding guide]
    t2[Rotate the staging certificates]@{ ticket: OPS-114 }
  doing[In progress]
    t3[Move the image cache to the new storage bucket and measure the hit rate]@{ ticket: WEB-902 }
  review[Review]
    t4[Dark theme for the settings page]
  done[Done]
    t5[Release notes 4.1]
    t6[Fix the flaky login test]@{ ticket: QA-37 }
)";

const char* const kCloudTreemap = R"(treemap-beta
"Compute"
    "Web servers": 420
    "Batch jobs": 180
    "Build agents": 75.5
"Storage"
    "Databases"
        "Orders": 260
        "Analytics": 140
    "Object store": 210
"Network"
    "CDN": 95
    "Load balancers": 40
)";

const char* const kRepositoryGraph = R"(gitGraph
    commit id: "init"
    commit
    branch feature
    checkout feature
    commit id: "editor"
    commit
    checkout main
    branch hotfix
    checkout hotfix
    commit id: "fix-crash"
    checkout main
    merge hotfix tag: "v1.0.1"
    checkout feature
    commit id: "tests"
    checkout main
    merge feature tag: "v1.1"
    commit
)";

const char* const kUdpPacket = R"(packet-beta
    title UDP datagram
    0-15: "Source port"
    16-31: "Destination port"
    32-47: "Length"
    48-63: "Checksum"
    64-95: "Payload, variable length"
)";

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

const std::array<KindSample, 30> kKindSamples = {{
    {"flowchart", kReleasePipeline},      {"sequence", kLoginSequence},
    {"pie", kBudgetPie},                  {"class", kCatalogClasses},
    {"er", kShopModel},                   {"state", kOrderStates},
    {"gantt", kReleaseGantt},             {"timeline", kProductTimeline},
    {"mindmap", kLaunchMindmap},          {"journey", kCheckoutJourney},
    {"quadrant", kRoadmapQuadrant},       {"packet", kUdpPacket},
    {"xychart", kSignupsChart},           {"kanban", kTeamKanban},
    {"radar", kSkillsRadar},              {"treemap", kCloudTreemap},
    {"treeView", kRepositoryTree},        {"venn", kSkillsVenn},
    {"cynefin", kIncidentCynefin},        {"wardley", kTeaShopWardley},
    {"ishikawa", kOutageFishbone},        {"eventmodeling", kCartEvents},
    {"swimlane", kHiringSwimlane},        {"gitgraph", kRepositoryGraph},
    {"sankey", kEnergySankey},            {"requirement", kLoginRequirements},
    {"zenuml", kCheckoutZenUML},          {"c4", kShopContainers},
    {"architecture", kServiceArchitecture}, {"block", kPipelineBlocks},
}};

}  // namespace coralith::testing
