#include "gpu/bezel_uniforms.h"
#include "gpu/ending_uniforms.h"
#include "tests/gpu/gpu_test_support.h"

#include <cmath>

namespace lumora {
namespace {

using testing::makePass;
using testing::makeRenderer;
using testing::sampleSlide;

int missingLayerMessages = 0;

void countMissingLayers(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QStringLiteral("FadeOut seletivo sem camadas de origem"))) {
        ++missingLayerMessages;
    }
}

// The final slide in its two layers: the backdrop, and the content on transparency.
SlideSnapshotLayers slideLayers(QSize size) {
    QImage background(size, QImage::Format_ARGB32_Premultiplied);
    QPainter backdrop(&background);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, QColor(30, 70, 120));
    gradient.setColorAt(1, QColor(10, 20, 40));
    backdrop.fillRect(background.rect(), gradient);
    backdrop.end();
    QImage foreground(size, QImage::Format_ARGB32_Premultiplied);
    foreground.fill(Qt::transparent);
    QPainter content(&foreground);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size.height() / 6);
    font.setBold(true);
    content.setFont(font);
    content.setPen(QColor(250, 240, 200));
    content.drawText(foreground.rect(), Qt::AlignCenter, QStringLiteral("Obrigado!"));
    return {background, foreground};
}

class EndingFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = makeRenderer();
        renderer->passObserver = [this](const PassRecord& record) { records.push_back(record); };
        const SlideSnapshotLayers layers = slideLayers({160, 90});
        QImage composite = layers.background;
        QPainter(&composite).drawImage(0, 0, layers.foreground);
        frame.from = renderer->makeTexture(sampleSlide({160, 90}));
        frame.to = renderer->makeTexture(composite);
        textureLayers = SlideTextureLayers::make(
            layers,
            [this](const QImage& image) -> TextureHandle { return renderer->makeTexture(image); });
        destination = renderer->makeTarget({160, 90});
        frame.transition = SlideTransition::fade;
    }
    void draw() {
        records.clear();
        renderer->renderOffscreenFrame(frame, *destination, true);
    }
    const PassRecord* find(const QString& function) const {
        for (const PassRecord& record : records) {
            if (record.function == function) {
                return &record;
            }
        }
        return nullptr;
    }
    const PassRecord& composite() const {
        const PassRecord* record = find(QStringLiteral("endingCompositeFragment"));
        EXPECT_NE(record, nullptr);
        return *record;
    }

    std::unique_ptr<CRTRenderer> renderer;
    FrameInput frame;
    std::optional<SlideTextureLayers> textureLayers;
    TexturePtr destination;
    std::vector<PassRecord> records;
};

TEST_F(EndingFrames, TheDimmingAmountIsClampedAndOnlyOneDimmedLayerIsLayered) {
    struct Case {
        double dimming;
        bool background;
        bool content;
        float whole;
        float layered;
    };
    const Case cases[] = {{1.7, true, true, 1.0f, 0.0f},           {0.4, true, true, 0.4f, 0.0f},
                          {0.4, false, false, 0.0f, 0.0f},         {-0.2, false, true, 0.0f, 0.0f},
                          {std::nan(""), true, false, 0.0f, 0.0f}, {0.5, false, true, 0.0f, 1.0f}};
    frame.endingLayers = textureLayers;
    frame.progress = 0.6f;
    for (const Case& c : cases) {
        frame.endingDimming = c.dimming;
        frame.endingDimsBackground = c.background;
        frame.endingDimsContent = c.content;
        draw();
        EXPECT_FLOAT_EQ(composite().uniforms[1], c.whole) << c.dimming;
        EXPECT_EQ(composite().uniforms[3], c.layered) << c.dimming;
        EXPECT_EQ(find(QStringLiteral("endingSourceLayersFragment")) != nullptr, c.layered > 0)
            << c.dimming;
    }
}

TEST_F(EndingFrames, ADimmedBackgroundDimsTheEffectsThatPaintABackground) {
    frame.endingLayers = textureLayers;
    frame.endingDimming = 0.25;
    frame.endingDimsBackground = true;
    frame.progress = 1;
    frame.passes = {makePass(CRTEffect::realisticPhosphor, 1,
                             {{QStringLiteral("backgroundR"), 0.8f},
                              {QStringLiteral("backgroundG"), 0.4f},
                              {QStringLiteral("backgroundB"), 0.2f}})};
    draw();
    const PassRecord* layers = find(QStringLiteral("endingSourceLayersFragment"));
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(layers->uniforms, (std::vector<float>{0.75f, 1.0f}));
    const PassRecord* excitation = find(QStringLiteral("phosphorExcitationFragment"));
    ASSERT_NE(excitation, nullptr);
    EXPECT_FLOAT_EQ(excitation->uniforms[8], 0.6f);
    EXPECT_FLOAT_EQ(excitation->uniforms[9], 0.3f);
    EXPECT_FLOAT_EQ(excitation->uniforms[15], CRTParameters{}.realisticPhosphor.noise * 0.75f)
        << "the pass had no noise setting, so the look's own noise is dimmed instead";

    std::vector<ShaderPass> passes = frame.passes;
    CRTParameters parameters;
    dimBackgroundEffects(0.75f, parameters, passes);
    EXPECT_FALSE(passes[0].settings.contains(QStringLiteral("noise")));
    EXPECT_FLOAT_EQ(passes[0].settings.at(QStringLiteral("backgroundR")), 0.6f);
}

TEST_F(EndingFrames, MissingLayersAreReportedOncePerRunOfFramesWithoutThem) {
    missingLayerMessages = 0;
    const QtMessageHandler previous = qInstallMessageHandler(countMissingLayers);
    frame.endingDimming = 0.5;
    frame.endingDimsContent = true;
    draw();
    draw();
    EXPECT_EQ(missingLayerMessages, 1);
    EXPECT_TRUE(renderer->reportedMissingEndingLayers());
    EXPECT_EQ(composite().uniforms[3], 1.0f) << "still marked layered";
    frame.endingLayers = textureLayers;
    draw();
    EXPECT_FALSE(renderer->reportedMissingEndingLayers());
    frame.endingLayers.reset();
    draw();
    EXPECT_EQ(missingLayerMessages, 2);
    qInstallMessageHandler(previous);
}

TEST_F(EndingFrames, AFinishedEndingDrawsNoTransitionAndKeepsTheLastAnimation) {
    frame.endingDimming = 0.4;
    frame.endingDimsBackground = true;
    frame.endingDimsContent = true;
    frame.progress = 0.5;
    draw();
    ASSERT_NE(find(QStringLiteral("transitionFragment")), nullptr);
    const GpuTexture* animationTexture = composite().textures[0];
    frame.progress = 1;
    draw();
    EXPECT_EQ(find(QStringLiteral("transitionFragment")), nullptr);
    EXPECT_EQ(composite().textures[0], animationTexture);
}

TEST_F(EndingFrames, WithoutEndingTexturesTheFrameIsAPlainTransition) {
    renderer->allocationHook = [](const QString& role) {
        return role != QStringLiteral("endingContent");
    };
    frame.endingDimming = 0.4;
    frame.endingDimsBackground = true;
    frame.endingDimsContent = true;
    frame.progress = 0.5;
    draw();
    EXPECT_EQ(find(QStringLiteral("endingCompositeFragment")), nullptr);
    EXPECT_EQ(records.back().target, destination.get());
}

TEST_F(EndingFrames, TheBezelFollowsTheOutgoingAspectAndOnlyWhenAllowed) {
    frame.parameters.showBezel = true;
    frame.from = renderer->makeTexture(sampleSlide({1280, 720}));
    const TexturePtr square = renderer->makeTarget({200, 200});
    bool madeBezelContent = false;
    renderer->allocationHook = [&](const QString& role) {
        madeBezelContent |= role == QStringLiteral("bezelContent");
        return true;
    };
    records.clear();
    renderer->renderOffscreenFrame(frame, *square, false);
    EXPECT_EQ(find(QStringLiteral("monitorBezelFragment")), nullptr);
    EXPECT_FALSE(madeBezelContent);
    records.clear();
    GpuFence fence = renderer->renderFrame(frame, *square);
    EXPECT_TRUE(fence.isValid());
    fence.waitForCompletion();
    const PassRecord* bezel = find(QStringLiteral("monitorBezelFragment"));
    ASSERT_NE(bezel, nullptr);
    EXPECT_FLOAT_EQ(bezel->uniforms[3], 1280.0f / 720.0f);
    EXPECT_EQ(bezel->target, square.get());
}

// A settled slide whose chain leaves it alone is framed as it is, without a copy first; the
// frame is the one drawn from that copy, and a slide of another size is still copied.
TEST_F(EndingFrames, TheBezelFramesASettledSlideWithoutCopyingIt) {
    frame.parameters.showBezel = true;
    frame.progress = 1;
    frame.passes = {makePass(CRTEffect::crt, 0.0)};
    draw();
    EXPECT_EQ(find(QStringLiteral("copyFragment")), nullptr);
    const PassRecord* bezel = find(QStringLiteral("monitorBezelFragment"));
    ASSERT_NE(bezel, nullptr);
    EXPECT_EQ(bezel->textures[0], frame.to.get());
    const QImage direct = renderer->readBack(*destination);
    const TexturePtr copied = renderer->makeTarget(destination->size());
    renderer->encode(QStringLiteral("copyFragment"), *frame.to, nullptr, nullptr, *copied, {},
                     false);
    const TexturePtr framed = renderer->makeTarget(destination->size());
    renderer->encode(
        QStringLiteral("monitorBezelFragment"), *copied, bezel->textures[1], nullptr, *framed,
        std::vector<float>(bezel->uniforms.begin(), bezel->uniforms.begin() + kBezelRegionIndex),
        false);
    EXPECT_TRUE(testing::sameBytes(direct, renderer->readBack(*framed)));

    frame.to = renderer->makeTexture(sampleSlide({320, 180}));
    draw();
    EXPECT_NE(find(QStringLiteral("copyFragment")), nullptr);
}

// Under a bezel the phosphor tube of a settled slide draws the bezel's plain glass itself.
// Everywhere else the frame is the one drawn through the whole picture, to the bit; on the
// glass it is the same tube taken at each pixel instead of resampled from the picture's.
TEST(BezelGlass, ThePhosphorDrawsThePlainGlassAsTheBezelShowsIt) {
    const QSize size(640, 360);
    CRTParameters parameters;
    parameters.showBezel = true;
    parameters.glassReflection = 0.3;
    const std::vector<ShaderPass> chain = {makePass(CRTEffect::realisticPhosphor)};
    const std::unique_ptr<CRTRenderer> framing = makeRenderer();
    const std::unique_ptr<CRTRenderer> whole = makeRenderer();
    std::vector<PassRecord> records;
    framing->passObserver = [&](const PassRecord& record) { records.push_back(record); };
    FrameInput frame;
    frame.from = frame.to = framing->makeTexture(sampleSlide(size));
    frame.passes = chain;
    frame.parameters = parameters;
    frame.motion = true;
    frame.progress = 1;
    const TexturePtr framed = framing->makeTarget(size);
    const TexturePtr slide = whole->makeTexture(sampleSlide(size));
    const TexturePtr drawn = whole->makeTarget(size);
    float time = 1;
    for (int i = 0; i < 4; ++i) {
        records.clear();
        frame.time = time += 1.0f / 60.0f;
        framing->renderOffscreenFrame(frame, *framed, true);
        whole->renderOffscreen(*slide, *drawn, chain, parameters, true, time);
    }
    const auto onGlass =
        std::find_if(records.begin(), records.end(), [&](const PassRecord& record) {
            return record.function == QStringLiteral("phosphorCompositeFragment") &&
                   record.target == framed.get();
        });
    ASSERT_NE(onGlass, records.end()) << "the tube did not draw the glass";
    for (const PassRecord& record : records) {
        EXPECT_FALSE(record.function == QStringLiteral("monitorBezelFragment") &&
                     record.uniforms.size() > kBezelRegionIndex &&
                     record.uniforms[kBezelRegionIndex] == 1.0f)
            << "the bezel drew the plain glass again";
    }
    const QImage a = framing->readBack(*framed);
    const QImage b = whole->readBack(*drawn);
    QRegion glass;
    for (const BezelPart& part : bezelParts(bezelUniforms(parameters, size, 16.0f / 9.0f), size)) {
        if (part.region == BezelRegion::glass) {
            for (const QRect& rect : part.rectangles) {
                glass += rect;
            }
        }
    }
    ASSERT_FALSE(glass.isEmpty());
    int differentOutside = 0;
    double glassDifference = 0;
    int glassPixels = 0;
    int largest = 0;
    QImage difference(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            difference.setPixel(
                x, y, qRgb(std::min(255, d * 4), std::min(255, d * 4), std::min(255, d * 4)));
            if (!glass.contains(QPoint(x, y))) {
                differentOutside += d > 0 ? 1 : 0;
                continue;
            }
            glassDifference += d;
            largest = std::max(largest, d);
            ++glassPixels;
        }
    }
    testing::contactSheet(
        {{QStringLiteral("picture resampled"), b},
         {QStringLiteral("tube on the glass"), a},
         {QStringLiteral("difference x4"), difference},
         {QStringLiteral("resampled, 3x"), b.copy(200, 120, 120, 68).scaled(360, 204)},
         {QStringLiteral("on the glass, 3x"), a.copy(200, 120, 120, 68).scaled(360, 204)}},
        3)
        .save(QString::fromStdString(testing::outputPath("phosphor_on_glass.png")));
    EXPECT_EQ(differentOutside, 0);
    EXPECT_LT(glassDifference / glassPixels, 8.0) << "largest " << largest;
}

TEST_F(EndingFrames, AFrameWhoseBezelTargetCannotBeMadeIsStillDrawn) {
    renderer->allocationHook = [](const QString& role) {
        return role != QStringLiteral("bezelContent");
    };
    frame.parameters.showBezel = true;
    frame.from = frame.to;
    draw();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().target, destination.get());
    EXPECT_EQ(find(QStringLiteral("monitorBezelFragment")), nullptr);
}

TEST_F(EndingFrames, PicturesOfTheEnding) {
    renderer->passObserver = nullptr;
    const SlideSnapshotLayers layers = slideLayers({320, 180});
    QImage composite = layers.background;
    QPainter(&composite).drawImage(0, 0, layers.foreground);
    frame.from = renderer->makeTexture(sampleSlide({320, 180}));
    frame.to = renderer->makeTexture(composite);
    frame.endingLayers = SlideTextureLayers::make(
        layers,
        [this](const QImage& image) -> TextureHandle { return renderer->makeTexture(image); });
    destination = renderer->makeTarget({320, 180});
    std::vector<std::pair<QString, QImage>> cells = {{QStringLiteral("slide final"), composite}};
    struct Shot {
        QString label;
        float progress;
        double dimming;
        bool background;
        bool content;
        SlideTransition transition;
    };
    const Shot shots[] = {
        {QStringLiteral("inteiro 0.5"), 0.5f, 0.6, true, true, SlideTransition::fade},
        {QStringLiteral("inteiro 1.0"), 1.0f, 0.6, true, true, SlideTransition::fade},
        {QStringLiteral("só fundo 1.0"), 1.0f, 0.8, true, false, SlideTransition::fade},
        {QStringLiteral("só conteúdo 1.0"), 1.0f, 0.8, false, true, SlideTransition::fade},
        {QStringLiteral("shutdown 0.4"), 0.4f, 0.6, true, true, SlideTransition::shutdown},
        {QStringLiteral("shutdown 0.8"), 0.8f, 0.6, true, true, SlideTransition::shutdown},
        {QStringLiteral("shutdown 0.999"), 0.999f, 0.6, true, true, SlideTransition::shutdown},
        {QStringLiteral("shutdown 1.0"), 1.0f, 0.6, true, true, SlideTransition::shutdown}};
    std::map<QString, QImage> byLabel;
    for (const Shot& shot : shots) {
        frame.progress = shot.progress;
        frame.endingDimming = shot.dimming;
        frame.endingDimsBackground = shot.background;
        frame.endingDimsContent = shot.content;
        frame.transition = shot.transition;
        renderer->renderOffscreenFrame(frame, *destination, true);
        byLabel[shot.label] = renderer->readBack(*destination);
        cells.emplace_back(shot.label, byLabel[shot.label]);
    }
    testing::contactSheet(cells, 4).save(QString::fromStdString(testing::outputPath("ending.png")));
    // Dimming only the background keeps the words bright and darkens the backdrop.
    const QImage backgroundOnly = byLabel[QStringLiteral("só fundo 1.0")];
    EXPECT_LT(backgroundOnly.pixelColor(10, 10).valueF(), composite.pixelColor(10, 10).valueF());
    EXPECT_LT(byLabel[QStringLiteral("shutdown 1.0")].pixelColor(160, 90).valueF(), 0.1);
}

}  // namespace
}  // namespace lumora
