#include "gpu/crt_renderer_error.h"
#include "gpu/gpu_context.h"
#include "tests/gpu/gpu_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lumora {
namespace {

using testing::makePass;
using testing::makeRenderer;
using testing::sampleSlide;

// A copy of the shader folder with one text replaced, for renderers that must fail.
QString shaderCopy(const QTemporaryDir& dir, const QString& from, const QString& to) {
    const QDir source(QStringLiteral(LUMORA_SOURCE_RESOURCES "/shaders"));
    for (const QString& name : source.entryList(QDir::Files)) {
        QFile in(source.filePath(name));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        if (!from.isEmpty()) {
            text.replace(from, to);
        }
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }
    return dir.path();
}

TEST(RendererCore, AFunctionTheShaderTextLacksIsReportedByName) {
    QTemporaryDir dir;
    const QString folder =
        shaderCopy(dir, QStringLiteral("vec4 tftFragment()"), QStringLiteral("vec4 tftRenamed()"));
    try {
        makeRenderer({folder, nullptr});
        FAIL() << "a renderer without tftFragment was made";
    } catch (const CRTRendererError& error) {
        EXPECT_EQ(error.errorCase(), CRTRendererError::Case::missingFunction);
        EXPECT_EQ(error.detail(), QStringLiteral("tftFragment"));
        EXPECT_EQ(error.localizedDescription(),
                  QStringLiteral("O shader não define a função tftFragment."));
    }
}

TEST(RendererCore, AMissingSourceFailsCreation) {
    QTemporaryDir dir;
    shaderCopy(dir, {}, {});
    QFile::remove(dir.filePath(QStringLiteral("monitor_bezel.glsl")));
    try {
        makeRenderer({dir.path(), nullptr});
        FAIL() << "a renderer without its bezel source was made";
    } catch (const CRTRendererError& error) {
        EXPECT_EQ(error.errorCase(), CRTRendererError::Case::missingShader);
        EXPECT_EQ(error.localizedDescription(),
                  QStringLiteral("O shader dos efeitos de tela não foi encontrado no aplicativo."));
    }
}

TEST(RendererCore, ACompileErrorCarriesTheDriversLog) {
    QTemporaryDir dir;
    const QString folder = shaderCopy(dir, QStringLiteral("vec4 negativeFragment() {"),
                                      QStringLiteral("vec4 negativeFragment() { oops;"));
    try {
        makeRenderer({folder, nullptr});
        FAIL() << "a renderer with a broken shader was made";
    } catch (const CRTRendererError& error) {
        EXPECT_EQ(error.errorCase(), CRTRendererError::Case::compileFailed);
        EXPECT_FALSE(error.detail().isEmpty());
    }
}

TEST(RendererCore, TexturesFromImagesKeepTheirSizeAndRefuseEmptyOrOversizedOnes) {
    auto renderer = makeRenderer();
    EXPECT_EQ(renderer->makeTexture(QImage(0, 5, QImage::Format_ARGB32)), nullptr);
    QImage one(1, 1, QImage::Format_ARGB32);
    one.fill(Qt::red);
    const TexturePtr texture = renderer->makeTexture(one);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->size(), QSize(1, 1));
    QImage tooWide(renderer->context()->maxTextureSize() + 1, 1, QImage::Format_ARGB32);
    tooWide.fill(Qt::white);
    EXPECT_EQ(renderer->makeTexture(tooWide), nullptr);
}

TEST(RendererCore, RowZeroIsTheTopRowFromUploadToReadBack) {
    auto renderer = makeRenderer();
    QImage image(4, 3, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    for (int x = 0; x < 4; ++x) {
        image.setPixelColor(x, 0, Qt::red);
        image.setPixelColor(x, 2, Qt::blue);
    }
    const TexturePtr source = renderer->makeTexture(image);
    const TexturePtr target = renderer->makeTarget(image.size());
    renderer->renderOffscreen(*source, *target, {}, CRTParameters{}, false, 0);
    const QImage back = renderer->readBack(*target);
    EXPECT_EQ(back.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(back.pixelColor(3, 2), QColor(Qt::blue));
    EXPECT_TRUE(testing::sameBytes(back, image));
}

TEST(RendererCore, AChainReusesItsTwoScratchTexturesUntilTheSizeChanges) {
    auto renderer = makeRenderer();
    const std::vector<ShaderPass> three = {
        makePass(CRTEffect::negative), makePass(CRTEffect::dither), makePass(CRTEffect::negative)};
    const TexturePtr small = renderer->makeTexture(sampleSlide({1280, 720}));
    const TexturePtr target = renderer->makeTarget({1280, 720});

    renderer->renderOffscreen(*small, *target, {makePass(CRTEffect::crt)}, {}, false, 0);
    EXPECT_EQ(renderer->scratchSlot(0, *target)->size(), QSize(1280, 720))
        << "asking makes one; a one-pass chain itself makes none";

    auto fresh = makeRenderer();
    int made = 0;
    fresh->allocationHook = [&](const QString& role) {
        made += role.startsWith(QStringLiteral("pingPong")) ? 1 : 0;
        return true;
    };
    const TexturePtr source = fresh->makeTexture(sampleSlide({1280, 720}));
    const TexturePtr destination = fresh->makeTarget({1280, 720});
    fresh->renderOffscreen(*source, *destination, {makePass(CRTEffect::crt)}, {}, false, 0);
    EXPECT_EQ(made, 0);
    fresh->renderOffscreen(*source, *destination, three, {}, false, 0);
    const GpuTexture* first = fresh->scratchSlot(0, *destination);
    const GpuTexture* second = fresh->scratchSlot(1, *destination);
    fresh->renderOffscreen(*source, *destination, three, {}, false, 0);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(fresh->scratchSlot(0, *destination), first);
    EXPECT_EQ(fresh->scratchSlot(1, *destination), second);

    const TexturePtr large = fresh->makeTexture(sampleSlide({2560, 1440}));
    const TexturePtr largeTarget = fresh->makeTarget({2560, 1440});
    fresh->renderOffscreen(*large, *largeTarget, three, {}, false, 0);
    EXPECT_EQ(made, 4);
    EXPECT_EQ(fresh->scratchSlot(0, *largeTarget)->size(), QSize(2560, 1440));
    EXPECT_EQ(fresh->scratchSlot(1, *largeTarget)->size(), QSize(2560, 1440));
}

TEST(RendererCore, FourPassesAlternateBetweenTheTwoSlots) {
    auto renderer = makeRenderer();
    const TexturePtr source = renderer->makeTexture(sampleSlide({64, 36}));
    const TexturePtr destination = renderer->makeTarget({64, 36});
    std::vector<std::pair<const GpuTexture*, const GpuTexture*>> steps;
    renderer->passObserver = [&](const PassRecord& record) {
        steps.emplace_back(record.textures[0], record.target);
    };
    std::vector<ShaderPass> chain;
    for (int i = 0; i < 4; ++i) {
        chain.push_back(makePass(CRTEffect::negative));
    }
    renderer->renderOffscreen(*source, *destination, chain, {}, false, 0);
    const GpuTexture* slot0 = renderer->scratchSlot(0, *destination);
    const GpuTexture* slot1 = renderer->scratchSlot(1, *destination);
    const std::vector<std::pair<const GpuTexture*, const GpuTexture*>> expected = {
        {source.get(), slot0}, {slot0, slot1}, {slot1, slot0}, {slot0, destination.get()}};
    EXPECT_EQ(steps, expected);
}

TEST(RendererCore, AChainWhoseScratchCannotBeMadeLeavesOpaqueBlackNotGarbage) {
    auto renderer = makeRenderer();
    const QImage slide = sampleSlide({64, 36});
    const TexturePtr source = renderer->makeTexture(slide);
    const TexturePtr destination = renderer->makeTexture(slide);
    renderer->allocationHook = [](const QString& role) {
        return !role.startsWith(QStringLiteral("pingPong"));
    };
    const bool drawn = renderer->encodeChain(
        *source, *destination, {makePass(CRTEffect::negative), makePass(CRTEffect::negative)}, {},
        false, 0, false);
    EXPECT_FALSE(drawn);
    const QImage back = renderer->readBack(*destination);
    EXPECT_EQ(back.pixel(10, 10), qRgba(0, 0, 0, 255));
    EXPECT_EQ(back.pixel(63, 35), qRgba(0, 0, 0, 255));
}

TEST(RendererCore, ChangingOnlyTheBezelLookKeepsTheAfterglow) {
    auto renderer = makeRenderer();
    int histories = 0;
    renderer->allocationHook = [&](const QString& role) {
        histories += role == QStringLiteral("emission") ? 1 : 0;
        return true;
    };
    const TexturePtr source = renderer->makeTexture(sampleSlide({64, 36}));
    const TexturePtr destination = renderer->makeTarget({64, 36});
    const std::vector<ShaderPass> chain = {makePass(CRTEffect::realisticPhosphor)};
    CRTParameters parameters;
    renderer->renderOffscreen(*source, *destination, chain, parameters, true, 1);
    EXPECT_EQ(histories, 2) << "one history: two emission textures";
    parameters.bezelDepth = 0.9;
    parameters.glassReflection = 0.4;
    renderer->renderOffscreen(*source, *destination, chain, parameters, true, 1.1f);
    EXPECT_EQ(histories, 2);
    std::vector<ShaderPass> withOffPass = chain;
    withOffPass.push_back(makePass(CRTEffect::crt));
    withOffPass.back().isOn = false;
    renderer->renderOffscreen(*source, *destination, withOffPass, parameters, true, 1.2f);
    EXPECT_EQ(histories, 2) << "a pass switched off is not part of the active chain";
    withOffPass.back().isOn = true;
    renderer->renderOffscreen(*source, *destination, withOffPass, parameters, true, 1.3f);
    EXPECT_EQ(histories, 4) << "switching a pass on starts a fresh afterglow";
    parameters.scanLinesStrength = 0.9f;
    renderer->renderOffscreen(*source, *destination, withOffPass, parameters, true, 1.4f);
    EXPECT_EQ(histories, 6);
    renderer->resetTemporalState();
    EXPECT_TRUE(renderer->phosphorHistory().empty());
    EXPECT_TRUE(renderer->temporalChain().empty());
    EXPECT_FALSE(renderer->temporalParameters().has_value());
}

}  // namespace
}  // namespace lumora
