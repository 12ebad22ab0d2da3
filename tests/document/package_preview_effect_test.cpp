// The package preview drawn through the deck's screen look on the GPU (a real OpenGL
// context: these run under Xvfb).
#include "deck/deck_parser.h"
#include "document/file/document_content_type.h"
#include "document/file/platform_document.h"
#include "document/icon/project_document_icon.h"
#include "engine/native_slide_timeline.h"
#include "render/slide/renderer.h"
#include "session_support.h"
#include "tests/support/test_output.h"

#include <QFile>
#include <QImage>
#include <QUuid>

#include <cmath>

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::SessionFixture;

const QString kSlide = QStringLiteral("# Lumora\n\nUma apresentação em texto\n");

QString deckWithLook(const QString& screen) {
    return QStringLiteral("---\nbackground: #203848\nlumora-visual: {\"version\":1,\"screen\":") +
           screen + QStringLiteral("}\n---\n") + kSlide;
}

// Saves `text` as a package through the window's save and reads back its preview.
QImage savedPreview(const QString& text, const QString& name) {
    SessionFixture f;
    const auto document = f.open(text);
    PlatformDocument native(document, std::nullopt, DocumentContentTypes::lumoraProjectIdentifier);
    const QString package = f.scratch.path(name + QStringLiteral(".lumora"));
    const PlatformDocument::SaveResult result = native.saveNow(package);
    EXPECT_TRUE(result.succeeded) << result.error.toStdString();
    QImage preview(package + QStringLiteral("/preview.png"));
    preview.save(QString::fromStdString(testing::outputPath(name.toStdString() + ".png")));
    return preview;
}

// The slide as the CPU draws it for a preview, with no screen look.
QImage plainSlide(const QString& text) {
    const std::shared_ptr<Deck> deck = DeckParser::parse(text);
    const NativeSlideTimeline timeline(deck, NativeSlideTimeline::Mode::export_);
    const NativeSlideVisibility visibility = timeline.visibility(SlideFrame{0, 0});
    NativeSlideRenderer::Screen screen;
    screen.themeLayers = true;
    return NativeSlideRenderer()
        .render(*deck, 0, QString(), {}, &visibility, nullptr, 640,
                NativeSlideRenderer::Layer::composite, screen)
        .image;
}

// The mean difference of the two images' channels over a band `width` pixels wide along
// their edges.
double edgeDifference(const QImage& a, const QImage& b, int width) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (x >= width && y >= width && x < a.width() - width && y < a.height() - width) {
                continue;
            }
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                   std::abs(p.blue() - q.blue());
            count += 3;
        }
    }
    return sum / count;
}

TEST(PackagePreview, TheSavedPreviewWearsTheDecksLook) {
    const QString plainText = QStringLiteral("---\nbackground: #203848\n---\n") + kSlide;
    const QImage plain = savedPreview(plainText, QStringLiteral("sem-aparencia"));
    ASSERT_EQ(plain.size(), QSize(640, 360));
    // Without a look the preview is the slide as the CPU draws it.
    EXPECT_EQ(plain.convertToFormat(QImage::Format_RGB32),
              plainSlide(plainText).convertToFormat(QImage::Format_RGB32));

    const QImage bezel = savedPreview(deckWithLook(QStringLiteral("{\"showBezel\":true}")),
                                      QStringLiteral("com-moldura"));
    ASSERT_EQ(bezel.size(), plain.size());
    EXPECT_FALSE(bezel.hasAlphaChannel());
    // The monitor's frame lies along the edges, where the plain slide shows its background.
    EXPECT_GT(edgeDifference(bezel, plain, 12), 20.0);

    // A look whose only pass is switched off and that shows no bezel leaves the slide plain.
    const QImage off = savedPreview(
        deckWithLook(QStringLiteral("{\"chain\":[{\"id\":\"0C4B1E52-7A0F-4D5C-9E59-3F1A2B6C8D10\","
                                    "\"effect\":\"crt\",\"isOn\":false,\"intensity\":1,"
                                    "\"settings\":{}}]}")),
        QStringLiteral("passe-desligado"));
    EXPECT_EQ(edgeDifference(off, plain, 12), 0.0);
}

// A preview through the effect keeps the slide's pixel size and has no alpha; with no effect
// to draw there is no result, and the caller keeps its image.
TEST(PackagePreview, EffectsGiveAnOpaqueImageOfTheSameSize) {
    QImage slide(300, 170, QImage::Format_ARGB32_Premultiplied);
    slide.fill(QColor(10, 40, 20));
    const std::vector<ShaderPass> crt{
        ShaderPass{QUuid::createUuid(), CRTEffect::crt, true, 1.0, {}}};
    CRTParameters bezel;
    bezel.showBezel = true;
    for (const auto& [passes, parameters] :
         {std::pair{crt, CRTParameters{}}, {std::vector<ShaderPass>{}, bezel}, {crt, bezel}}) {
        const auto drawn = ProjectDocumentIcon::applyEffects(slide, passes, parameters);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->size(), slide.size());
        EXPECT_FALSE(drawn->hasAlphaChannel());
        EXPECT_NE(*drawn, slide.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_FALSE(ProjectDocumentIcon::applyEffects(slide, {}, CRTParameters{}));
}

}  // namespace
}  // namespace lumora
