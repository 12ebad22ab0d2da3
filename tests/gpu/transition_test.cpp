#include "gpu/transition_uniforms.h"
#include "tests/gpu/gpu_test_support.h"

#include <cmath>
#include <limits>

namespace lumora {
namespace {

using testing::makePass;
using testing::makeRenderer;
using testing::sampleSlide;

// The incoming slide of the transition pictures: light, with a large heading.
QImage secondSlide(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(225, 232, 240));
    QPainter painter(&image);
    painter.fillRect(QRectF(0, 0, size.width(), size.height() * 0.22), QColor(40, 60, 140));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size.height() / 9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(20, 30, 60));
    painter.drawText(QRectF(0, size.height() * 0.35, size.width(), size.height() * 0.3),
                     Qt::AlignCenter, QStringLiteral("Próximo slide"));
    return image;
}

TEST(TransitionSettings, FactoryGivesDurationAndStandardKnobs) {
    const DocumentTransitionConfiguration terminal =
        DocumentTransitionConfiguration::factory(SlideTransition::terminal);
    EXPECT_EQ(terminal.duration, 7.0);
    MemoryDefaults defaults;
    const std::array<float, 4> expected = {36, 0.68f, 1.0f, 13};
    EXPECT_EQ(resolvedKnobUniforms(SlideTransition::terminal, terminal, defaults), expected);
    const DocumentTransitionConfiguration none =
        DocumentTransitionConfiguration::factory(SlideTransition::none);
    EXPECT_EQ(none.duration, 0.0);
    EXPECT_TRUE(none.values.empty());
    EXPECT_EQ(DocumentTransitionConfiguration::factory(SlideTransition::fade).duration, 0.3);
    EXPECT_TRUE(DocumentTransitionConfiguration::factory(SlideTransition::fade).values.empty());
}

TEST(TransitionSettings, KnobFloatsFromADocumentConfiguration) {
    MemoryDefaults defaults;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        SlideTransition transition;
        std::map<QString, double> values;
        std::array<float, 4> expected;
    };
    const Case cases[] = {
        {SlideTransition::terminal, {{QStringLiteral("columns"), 40}}, {40, 0.68f, 1.0f, 0}},
        {SlideTransition::terminal,
         {{QStringLiteral("columns"), nan}, {QStringLiteral("rows"), inf}},
         {36, 0.68f, 1.0f, 13}},
        {SlideTransition::phosphor, {{QStringLiteral("beamWidth"), 0.05}}, {18, 0.05f, 0, 0}},
        {SlideTransition::fade, {{QStringLiteral("x"), 3}}, {0, 0, 0, 0}},
        {SlideTransition::none, {}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        DocumentTransitionConfiguration configuration;
        configuration.values = c.values;
        EXPECT_EQ(resolvedKnobUniforms(c.transition, configuration, defaults), c.expected)
            << rawValue(c.transition).toStdString();
    }
    const std::array<float, 4> standard = {0.6f, 0, 0, 0};
    EXPECT_EQ(resolvedKnobUniforms(SlideTransition::shutdown, std::nullopt, defaults), standard);
}

TEST(TransitionSettings, ColoursComeFromALitPhosphorPassThenFromTheFirstPass) {
    CRTParameters parameters;
    EXPECT_FALSE(
        transitionColors({makePass(CRTEffect::realisticPhosphor, 0.001)}, parameters).found);
    const TransitionColors lit =
        transitionColors({makePass(CRTEffect::realisticPhosphor, 0.002)}, parameters);
    EXPECT_TRUE(lit.found);
    EXPECT_EQ(lit.foreground, parameters.realisticPhosphor.phosphor);
    KnobSettings six;
    for (const char* key :
         {"transitionForegroundR", "transitionForegroundG", "transitionForegroundB",
          "transitionBackgroundR", "transitionBackgroundG", "transitionBackgroundB"}) {
        six[QString::fromLatin1(key)] = 0.25f;
    }
    const TransitionColors fromSettings =
        transitionColors({makePass(CRTEffect::crt, 1, six)}, parameters);
    EXPECT_TRUE(fromSettings.found);
    EXPECT_EQ(fromSettings.background, (Float3{0.25f, 0.25f, 0.25f}));
    six.erase(QStringLiteral("transitionBackgroundB"));
    EXPECT_FALSE(transitionColors({makePass(CRTEffect::crt, 1, six)}, parameters).found);
}

class TransitionFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer = makeRenderer();
        renderer->passObserver = [this](const PassRecord& record) { records.push_back(record); };
        frame.from = renderer->makeTexture(sampleSlide({160, 90}));
        frame.to = renderer->makeTexture(secondSlide({160, 90}));
        destination = renderer->makeTarget({160, 90});
    }
    std::vector<QString> functions() const {
        std::vector<QString> names;
        for (const PassRecord& record : records) {
            names.push_back(record.function);
        }
        return names;
    }
    void draw() {
        records.clear();
        renderer->encodeTransitionFrame(frame, *destination);
    }

    std::unique_ptr<CRTRenderer> renderer;
    FrameInput frame;
    TexturePtr destination;
    std::vector<PassRecord> records;
    // A crt pass: its halo at a quarter of the size, then the pass itself.
    const std::vector<QString> crtPass = {QStringLiteral("crtBloomFragment"),
                                          QStringLiteral("crtFragment")};
};

TEST_F(TransitionFrames, OutsideTheTransitionOnlyTheChainRuns) {
    frame.transition = SlideTransition::fade;
    frame.passes = {makePass(CRTEffect::crt)};
    frame.outgoingPasses = std::vector<ShaderPass>{makePass(CRTEffect::tft)};
    frame.progress = 0;
    draw();
    ASSERT_EQ(functions(), std::vector<QString>{QStringLiteral("tftFragment")});
    EXPECT_EQ(records[0].textures[0], frame.from.get());
    frame.progress = 1;
    draw();
    ASSERT_EQ(functions(), crtPass);
    EXPECT_EQ(records.back().textures[0], frame.to.get());
    frame.transition = SlideTransition::none;
    frame.progress = 0.5;
    draw();
    ASSERT_EQ(functions(), crtPass);
    EXPECT_EQ(records.back().textures[0], frame.to.get());
}

TEST_F(TransitionFrames, AHeldShutdownIsOneTransitionPassFromTheRawSlides) {
    frame.transition = SlideTransition::shutdown;
    frame.terminalShutdown = true;
    frame.passes = {makePass(CRTEffect::crt)};
    frame.progress = 1;
    draw();
    ASSERT_EQ(functions(), std::vector<QString>{QStringLiteral("transitionFragment")});
    EXPECT_EQ(records[0].uniforms[2], 2.0f);
    EXPECT_EQ(records[0].textures[0], frame.from.get());
    EXPECT_EQ(records[0].textures[1], frame.to.get());
    EXPECT_EQ(records[0].target, destination.get());

    frame.terminalShutdown = false;
    frame.terminalReveal = true;
    frame.progress = 0.5;
    draw();
    EXPECT_EQ(records.front().uniforms[2], 3.0f);
}

TEST_F(TransitionFrames, ATerminalShutdownOfAnotherTransitionStaysInTransition) {
    frame.transition = SlideTransition::fade;
    frame.terminalShutdown = true;
    frame.direction = -1;
    frame.progress = 1;
    draw();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().function, QStringLiteral("transitionFragment"));
    EXPECT_EQ(records.front().uniforms[2], -1.0f);
}

TEST_F(TransitionFrames, DifferentChainsRunBeforeTheMixAndTheSameChainAfterIt) {
    frame.transition = SlideTransition::snow;
    frame.progress = 0.5;
    frame.passes = {makePass(CRTEffect::crt)};
    frame.outgoingPasses = std::vector<ShaderPass>{makePass(CRTEffect::tft)};
    draw();
    const std::vector<QString> twoChains = {QStringLiteral("tftFragment"),
                                            QStringLiteral("crtBloomFragment"),
                                            QStringLiteral("crtFragment"),
                                            QStringLiteral("transitionFragment"),
                                            QStringLiteral("transitionSignalFragment"),
                                            QStringLiteral("transitionCompositeFragment")};
    EXPECT_EQ(functions(), twoChains);
    frame.outgoingPasses = frame.passes;
    draw();
    const std::vector<QString> oneChain = {
        QStringLiteral("transitionFragment"), QStringLiteral("transitionSignalFragment"),
        QStringLiteral("crtBloomFragment"), QStringLiteral("crtFragment"),
        QStringLiteral("transitionCompositeFragment")};
    EXPECT_EQ(functions(), oneChain);
}

TEST_F(TransitionFrames, TwoChainsWithoutWorkingTexturesFallBackToOneChain) {
    renderer->allocationHook = [](const QString& role) {
        return role != QStringLiteral("outgoingProcessed");
    };
    frame.transition = SlideTransition::fade;
    frame.progress = 0.5;
    frame.passes = {makePass(CRTEffect::negative)};
    frame.outgoingPasses = std::vector<ShaderPass>{makePass(CRTEffect::tft)};
    draw();
    const std::vector<QString> expected = {QStringLiteral("transitionFragment"),
                                           QStringLiteral("negativeFragment")};
    EXPECT_EQ(functions(), expected);
    EXPECT_EQ(records.back().target, destination.get());
}

TEST_F(TransitionFrames, ContactSheetOfEveryTransition) {
    renderer->passObserver = nullptr;
    frame.from = renderer->makeTexture(sampleSlide({320, 180}));
    frame.to = renderer->makeTexture(secondSlide({320, 180}));
    destination = renderer->makeTarget({320, 180});
    std::vector<std::pair<QString, QImage>> cells;
    const QImage outgoing = sampleSlide({320, 180});
    for (SlideTransition transition : RawEnum<SlideTransition>::cases) {
        if (transition == SlideTransition::none) {
            continue;
        }
        frame.transition = transition;
        for (float progress : {0.25f, 0.5f, 0.75f}) {
            frame.progress = progress;
            renderer->encodeTransitionFrame(frame, *destination);
            const QImage out = renderer->readBack(*destination);
            cells.emplace_back(rawValue(transition) + QStringLiteral(" %1").arg(progress), out);
            EXPECT_GT(testing::meanDifference(out, outgoing), 2.0)
                << rawValue(transition).toStdString() << " " << progress;
        }
    }
    frame.transition = SlideTransition::shutdown;
    frame.terminalShutdown = true;
    frame.progress = 1;
    renderer->encodeTransitionFrame(frame, *destination);
    const QImage held = renderer->readBack(*destination);
    EXPECT_EQ(held.pixelColor(160, 90).valueF() < 0.1, true) << "phase 2 holds the tube dark";
    cells.emplace_back(QStringLiteral("shutdown fase 2"), held);
    frame.terminalShutdown = false;
    frame.terminalReveal = true;
    for (float progress : {0.3f, 0.6f, 0.9f}) {
        frame.progress = progress;
        renderer->encodeTransitionFrame(frame, *destination);
        cells.emplace_back(QStringLiteral("shutdown fase 3 %1").arg(progress),
                           renderer->readBack(*destination));
    }
    testing::contactSheet(cells, 3).save(
        QString::fromStdString(testing::outputPath("transitions.png")));
}

}  // namespace
}  // namespace lumora
