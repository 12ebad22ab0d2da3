#include "render_fixtures.h"

#include <cmath>

#include <gtest/gtest.h>

#include <QPainter>

#include "tests/support/test_output.h"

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

DiagramTheme slideTheme() {
    return DiagramTheme(ThemeColor::rgb8(120, 255, 140), ThemeColor::rgb8(120, 255, 140, 0.7),
                        ThemeColor::rgb8(120, 255, 140, 0.45), ThemeColor::rgb8(8, 20, 10),
                        ThemeColor::rgb8(255, 176, 0), ThemeColor::rgb8(120, 255, 140, 0.2), true,
                        {ThemeColor::rgb8(120, 255, 140), ThemeColor::rgb8(255, 176, 0),
                         ThemeColor::rgb8(80, 200, 255)});
}

QImage drawn(double width, double height, double scale,
             const std::function<void(QPainter&)>& paint) {
    QImage image(static_cast<int>(std::ceil(width * scale)),
                 static_cast<int>(std::ceil(height * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    paint(painter);
    return image;
}

int alphaAt(const QImage& image, double scale, double x, double y) {
    return qAlpha(image.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale)));
}

QColor colorAt(const QImage& image, double scale, double x, double y) {
    return image.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale)).toRgb();
}

void expectNear(const QColor& actual, const QColor& expected, int tolerance) {
    EXPECT_NEAR(actual.red(), expected.red(), tolerance);
    EXPECT_NEAR(actual.green(), expected.green(), tolerance);
    EXPECT_NEAR(actual.blue(), expected.blue(), tolerance);
    EXPECT_NEAR(actual.alpha(), expected.alpha(), 3);
}

std::string savePicture(const QImage& image, const std::string& name) {
    const std::string path = lumora::testing::outputPath(name);
    image.save(QString::fromStdString(path));
    return path;
}

}  // namespace coralith::testing
