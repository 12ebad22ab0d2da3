#include "gpu/effect_preview_store.h"
#include "base/sha256.h"
#include "look/appearance_preset.h"
#include "tests/gpu/gpu_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>
#include <limits>

namespace lumora {
namespace {

using Store = EffectPreviewStore;

int modeOf(const QString& path) {
    return static_cast<int>(std::filesystem::status(path.toStdString()).permissions() &
                            std::filesystem::perms::mask);
}

Store::Options optionsIn(const QTemporaryDir& dir, std::shared_ptr<MemoryDefaults> defaults = {}) {
    Store::Options options;
    options.defaults = defaults ? defaults : std::make_shared<MemoryDefaults>();
    options.cacheFolder = dir.filePath(QStringLiteral("EffectPreviews"));
    options.packagedFolder = dir.filePath(QStringLiteral("Previews"));
    options.shaderFolder = QStringLiteral(LUMORA_SOURCE_RESOURCES "/shaders");
    return options;
}

TEST(EffectPreviewNames, CacheNamesAndSignatures) {
    const Store::Key key{QStringLiteral("#2DD4A8"), QStringLiteral("#080C0B"),
                         QStringLiteral("exemplo")};
    EXPECT_EQ(Store::cacheName(400.0, key, QStringLiteral("crt")).toStdString(),
              base::sha256Hex("v1|400.0|#2DD4A8|#080C0B|exemplo|crt"));
    EXPECT_EQ(Store::cacheName(400.4, key, QStringLiteral("crt")).toStdString(),
              base::sha256Hex("v1|400.4|#2DD4A8|#080C0B|exemplo|crt"));

    const ShaderPass crt = testing::makePass(CRTEffect::crt);
    EXPECT_EQ(Store::stableKey(crt), QStringLiteral("crt:1.0:"));
    const ShaderPass knobbed = testing::makePass(
        CRTEffect::crt, 0.75,
        {{QStringLiteral("scanLinesStrength"), 0.5f}, {QStringLiteral("bloomSpread"), 0.1f}});
    EXPECT_EQ(Store::stableKey(knobbed),
              QStringLiteral("crt:0.75:bloomSpread=0.1,scanLinesStrength=0.5"));
    EXPECT_EQ(Store::Bezel{}.text(), QStringLiteral("moldura-0.5000-#161718-0.5000-0.0000"));

    ShaderPass off = testing::makePass(CRTEffect::tft);
    off.isOn = false;
    EXPECT_EQ(Store::stableKey({crt, off, knobbed}, std::nullopt),
              Store::stableKey({crt, knobbed}, std::nullopt));
    EXPECT_NE(Store::stableKey({crt, knobbed}, std::nullopt),
              Store::stableKey({knobbed, crt}, std::nullopt));
    EXPECT_FALSE(Store::stableKey({crt}, std::nullopt).contains(QLatin1Char('|')));
    EXPECT_EQ(Store::stableKey({crt}, Store::Bezel{}),
              QStringLiteral("crt:1.0:|moldura-0.5000-#161718-0.5000-0.0000"));
}

TEST(EffectPreviewNames, AWidthThatCannotBeAWholeNumberIsTheStandardOne) {
    QTemporaryDir dir;
    auto defaults = std::make_shared<MemoryDefaults>();
    Store store(optionsIn(dir, defaults));
    EXPECT_EQ(store.thumbnailPixels(), 400.0);
    const double cases[][2] = {{400.4, 400.4},
                               {std::numeric_limits<double>::quiet_NaN(), 400},
                               {std::numeric_limits<double>::infinity(), 400},
                               {1e30, 400},
                               {-1e30, 400}};
    for (const auto& c : cases) {
        defaults->setValue(QStringLiteral("thumbnailPixels"), c[0]);
        EXPECT_EQ(store.thumbnailPixels(), c[1]) << c[0];
    }
    defaults->setValue(QStringLiteral("thumbnailPixels"), QStringLiteral("grande"));
    EXPECT_EQ(store.thumbnailPixels(), 400.0);
}

TEST(EffectPreviewStoreClear, ANewSourceClearsButTheSameOneDoesNot) {
    QTemporaryDir dir;
    Store store(optionsIn(dir));
    store.setSource(Store::Source::example());
    EXPECT_EQ(store.generation(), 0);
    store.setSource(Store::Source::deck(QStringLiteral("# Um"), 0));
    EXPECT_EQ(store.generation(), 1);
    EXPECT_TRUE(store.source().id().startsWith(QStringLiteral("deck-0-")));
    store.setSource(Store::Source::deck(QStringLiteral("# Um"), 0));
    EXPECT_EQ(store.generation(), 1);
}

TEST(EffectPreviewStoreClear, ClearingNeverFollowsALinkOutOfTheCacheFolder) {
    QTemporaryDir dir;
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    QFile keep(outside + QStringLiteral("/keep.png"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    Store::Options options = optionsIn(dir);
    QDir().mkpath(options.cacheFolder);
    ASSERT_TRUE(QFile::link(outside, options.cacheFolder + QStringLiteral("/link")));
    Store store(options);
    store.clear();
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.png")));
    EXPECT_FALSE(QFileInfo::exists(options.cacheFolder));

    // The cache folder itself a link: the link goes, the folder it names stays.
    QTemporaryDir second;
    Store::Options linked = optionsIn(second);
    ASSERT_TRUE(QFile::link(outside, linked.cacheFolder));
    Store(linked).clear();
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.png")));
}

TEST(EffectPreviewStoreRender, ThumbnailsAreDrawnOnceAndThenReadFromTheirFiles) {
    QTemporaryDir dir;
    Store store(optionsIn(dir));
    const auto set = store.previews(QStringLiteral("#2DD4A8"), QStringLiteral("#080C0B"));
    ASSERT_EQ(set.size(), RawEnum<CRTEffect>::cases.size());
    EXPECT_EQ(set.at(CRTEffect::crt).width(), 400);
    const QString folder = dir.filePath(QStringLiteral("EffectPreviews"));
    EXPECT_EQ(modeOf(folder), 0700);
    const QString crtFile = folder + QLatin1Char('/') +
                            Store::cacheName(400.0,
                                             {QStringLiteral("#2DD4A8"), QStringLiteral("#080C0B"),
                                              QStringLiteral("exemplo")},
                                             QStringLiteral("crt")) +
                            QStringLiteral(".png");
    ASSERT_TRUE(QFile::exists(crtFile));
    EXPECT_EQ(modeOf(crtFile), 0600);

    Store::Options withoutGpu = optionsIn(dir);
    withoutGpu.makeRenderer = []() -> std::unique_ptr<CRTRenderer> {
        throw std::runtime_error("sem GPU");
    };
    Store fromFiles(withoutGpu);
    EXPECT_EQ(fromFiles.previews(QStringLiteral("#2DD4A8"), QStringLiteral("#080C0B")).size(),
              RawEnum<CRTEffect>::cases.size());
    EXPECT_TRUE(fromFiles.previews(QStringLiteral("#FF0000"), QStringLiteral("#000000")).empty());
    EXPECT_FALSE(fromFiles
                     .preview({testing::makePass(CRTEffect::glow)}, QStringLiteral("#FF0000"),
                              QStringLiteral("#000000"), std::nullopt)
                     .has_value());
}

TEST(EffectPreviewStoreRender, AChainWithNothingActiveIsThePlainSlideUnlessItHasABezel) {
    QTemporaryDir dir;
    Store store(optionsIn(dir));
    ShaderPass off = testing::makePass(CRTEffect::crt);
    off.isOn = false;
    const QString accent = QStringLiteral("#2DD4A8");
    const QString background = QStringLiteral("#080C0B");
    const std::optional<QImage> plain = store.preview({off}, accent, background, std::nullopt);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, store.previews(accent, background).at(CRTEffect::off));
    const std::optional<QImage> framed = store.preview({off}, accent, background, Store::Bezel{});
    ASSERT_TRUE(framed.has_value());
    EXPECT_GT(testing::meanDifference(*framed, *plain), 1.0);
}

TEST(EffectPreviewStoreRender, GallerySheetOfTheBuiltInLooks) {
    QTemporaryDir dir;
    Store store(optionsIn(dir));
    EXPECT_FALSE(store.galleryContactSheet({}).has_value());
    std::vector<Store::GalleryEntry> entries;
    for (const AppearancePreset& look : AppearancePreset::builtIn()) {
        std::optional<Store::Bezel> bezel;
        if (look.showBezel.value_or(false)) {
            bezel = Store::Bezel{
                look.bezelDepth.value_or(0.5), look.bezelColor.value_or(QStringLiteral("#161718")),
                look.bezelReflectionSoftness.value_or(0.5), look.glassReflection.value_or(0)};
        }
        entries.push_back({look.name, look.effectPasses,
                           look.palette.value_or(VisualPalette{look.accent, look.background}),
                           bezel});
    }
    const std::optional<QImage> five =
        store.galleryContactSheet({entries.begin(), entries.begin() + 5});
    ASSERT_TRUE(five.has_value());
    EXPECT_EQ(five->size(), QSize(1280, 360));
    EXPECT_EQ(qAlpha(five->pixel(400, 270)), 0) << "the second row has three empty cells";
    EXPECT_EQ(qAlpha(five->pixel(1200, 270)), 0);
    EXPECT_EQ(qAlpha(five->pixel(160, 270)), 255);
    const std::optional<QImage> all = store.galleryContactSheet(entries);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), QSize(1280, 1080));
    all->save(QString::fromStdString(testing::outputPath("looks.png")));
}

}  // namespace
}  // namespace lumora
