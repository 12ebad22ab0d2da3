#include "app/resource_check.h"
#include "render/diagram/renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(ResourceCheck, NamesEachMissingResource) {
    QTemporaryDir root;
    EXPECT_EQ(ResourceCheck::missingResources(root.path()), ResourceCheck::requiredResources());
    for (const QString& relative : ResourceCheck::requiredResources()) {
        const QString path = root.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_TRUE(ResourceCheck::missingResources(root.path()).isEmpty());
    EXPECT_EQ(ResourceCheck::run(root.path()), 0);
    QFile::remove(root.filePath("art-placeholder.png"));
    EXPECT_EQ(ResourceCheck::missingResources(root.path()), QStringList{"art-placeholder.png"});
    EXPECT_NE(ResourceCheck::run(root.path()), 0);
}

TEST(ResourceCheck, FailsWhenTheDiagramEngineDoesNotDraw) {
    EXPECT_EQ(ResourceCheck::diagramEngineError(), std::nullopt);
    NativeDiagramRenderer::installEntry({});
    EXPECT_EQ(ResourceCheck::diagramEngineError(),
              QStringLiteral("O Mermaid nativo não reconheceu este diagrama."));
    EXPECT_NE(ResourceCheck::run(LUMORA_SOURCE_RESOURCES), 0);
    NativeDiagramRenderer::useEngine();
    EXPECT_EQ(ResourceCheck::run(LUMORA_SOURCE_RESOURCES), 0);
}

TEST(ResourceCheck, TheSourceTreeResourcesAreComplete) {
    EXPECT_TRUE(ResourceCheck::missingResources(LUMORA_SOURCE_RESOURCES).isEmpty());
}

TEST(ResourceCheck, ListsTheFacesThatDrawTextAsTyped) {
    const QStringList files = ResourceCheck::requiredResources();
    for (const char* face :
         {"InterLiteral-Regular.otf", "InterLiteral-Medium.otf", "InterLiteral-SemiBold.otf",
          "InterLiteral-Bold.otf", "InterLiteral-Italic.otf", "InterLiteral-MediumItalic.otf",
          "InterLiteral-SemiBoldItalic.otf", "InterLiteral-BoldItalic.otf",
          "JetBrainsMonoLiteral-Regular.ttf", "JetBrainsMonoLiteral-Bold.ttf"}) {
        EXPECT_TRUE(files.contains("Web/fonts/" + QString(face))) << face;
    }
}

}  // namespace
}  // namespace lumora
