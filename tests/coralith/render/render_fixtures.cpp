#include "render_fixtures.h"

#include <cmath>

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

std::string savePicture(const QImage& image, const std::string& name) {
    const std::string path = lumora::testing::outputPath(name);
    image.save(QString::fromStdString(path));
    return path;
}

}  // namespace coralith::testing
