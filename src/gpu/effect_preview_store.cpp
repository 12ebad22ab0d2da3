#include "gpu/effect_preview_store.h"

#include "base/numbers.h"
#include "base/printf_fixed.h"
#include "base/sha256.h"
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"
#include "platform/app_support.h"
#include "platform/defaults.h"
#include "platform/developer_setting.h"
#include "platform/logging.h"
#include "platform/resources.h"
#include "render/slide/renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QRandomGenerator>
#include <QSaveFile>

#include <charconv>
#include <cmath>
#include <filesystem>

namespace lumora {

namespace {

constexpr float kPreviewTime = 1.7f;

int id(EffectPreviewStore::Property property) {
    return static_cast<int>(property);
}

// The shortest text of a 32-bit value that reads back to it, with ".0" after whole numbers.
QString floatText(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return QString::fromStdString(text);
}

QString doubleText(double value) {
    return QString::fromStdString(base::num::formatDescription(value));
}

std::uint64_t runSeed() {
    static const std::uint64_t seed = QRandomGenerator::global()->generate64();
    return seed;
}

void restrictToOwner(const QString& path, bool folder) {
    QFile::setPermissions(
        path, folder ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

QString EffectPreviewStore::Source::id() const {
    if (!markdown) {
        return QStringLiteral("exemplo");
    }
    const auto hash = static_cast<qint64>(qHash(*markdown, static_cast<size_t>(runSeed())));
    return QStringLiteral("deck-%1-%2").arg(slide).arg(hash);
}

QString EffectPreviewStore::Bezel::text() const {
    return QStringLiteral("moldura-%1-%2-%3-%4")
        .arg(QString::fromStdString(base::num::printfFixed(depth, 4)), color,
             QString::fromStdString(base::num::printfFixed(reflectionSoftness, 4)),
             QString::fromStdString(base::num::printfFixed(glassReflection, 4)));
}

EffectPreviewStore& EffectPreviewStore::shared() {
    static EffectPreviewStore store;
    return store;
}

EffectPreviewStore::EffectPreviewStore(Options options)
    : options_(std::move(options)),
      generation_(registrar_, id(Property::generation), 0),
      source_(registrar_, id(Property::source), Source::example()) {
    if (!options_.defaults) {
        options_.defaults = std::make_shared<SettingsDefaults>();
    }
}

void EffectPreviewStore::setSource(Source source) {
    if (source == source_.peek()) {
        return;
    }
    source_.set(std::move(source));
    clear();
}

double EffectPreviewStore::thumbnailPixels() const {
    const double pixels = DeveloperSetting::thumbnailPixels(*options_.defaults);
    // Past the 64-bit range the conversion to a whole width is undefined; such a width, and
    // one that is not finite, is the standard one.
    if (!std::isfinite(pixels) || std::abs(pixels) >= 9.2e18) {
        return 400.0;
    }
    return pixels;
}

QString EffectPreviewStore::cacheName(double pixels, const Key& key, const QString& signature) {
    const QString text = QStringLiteral("v1|") + doubleText(pixels) + QLatin1Char('|') +
                         key.foreground + QLatin1Char('|') + key.background + QLatin1Char('|') +
                         key.source + QLatin1Char('|') + signature;
    return QString::fromStdString(base::sha256Hex(text.toStdString()));
}

QString EffectPreviewStore::stableKey(const ShaderPass& pass) {
    QStringList settings;
    for (const auto& [key, value] : pass.settings) {
        settings << key + QLatin1Char('=') + floatText(value);
    }
    return rawValue(pass.effect) + QLatin1Char(':') + doubleText(pass.intensity) +
           QLatin1Char(':') + settings.join(QLatin1Char(','));
}

QString EffectPreviewStore::stableKey(const std::vector<ShaderPass>& passes,
                                      const std::optional<Bezel>& bezel) {
    QStringList texts;
    for (const ShaderPass& pass : active(passes)) {
        texts << stableKey(pass);
    }
    QString text = texts.join(QLatin1Char(';'));
    if (bezel) {
        text += QLatin1Char('|') + bezel->text();
    }
    return text;
}

CRTRenderer* EffectPreviewStore::prepareRenderer() {
    if (renderer_) {
        return renderer_.get();
    }
    try {
        if (options_.makeRenderer) {
            renderer_ = options_.makeRenderer();
        } else {
            renderer_ = std::make_unique<CRTRenderer>(
                RendererOptions{options_.shaderFolder, options_.defaults});
        }
    } catch (const std::exception&) {
        renderer_.reset();
    }
    return renderer_.get();
}

QString EffectPreviewStore::themedExample(const Key& key, const Source& source) const {
    QString text;
    if (source.markdown) {
        text = *source.markdown;
    } else {
        QFile file(Resources::path(QStringLiteral("Examples/LumoraBlank.md")));
        if (file.open(QIODevice::ReadOnly)) {
            text = QString::fromUtf8(file.readAll());
        }
    }
    const std::shared_ptr<Deck> deck = DeckParser::parse(text);
    deck->setValue(QStringLiteral("accent"), key.foreground);
    deck->setValue(QStringLiteral("background"), key.background);
    return DeckWriter::lines(*deck).join(QLatin1Char('\n'));
}

TexturePtr EffectPreviewStore::sourceTexture(const Key& key, const Source& source) {
    if (auto found = sources_.find(key); found != sources_.end()) {
        return found->second;
    }
    CRTRenderer* renderer = prepareRenderer();
    if (renderer == nullptr) {
        LUMORA_LOG(Critical, "EffectPreviewStore") << "sourceTexture: sem CRTRenderer";
        return nullptr;
    }
    renderer->resetTemporalState();
    const std::shared_ptr<Deck> deck = DeckParser::parse(themedExample(key, source));
    const int last = std::max(static_cast<int>(deck->slides.peek().size()) - 1, 0);
    const int index = std::clamp(source.slide, 0, last);
    QImage image;
    try {
        image = NativeSlideRenderer()
                    .render(*deck, index, {}, {}, nullptr, nullptr,
                            static_cast<int>(std::llround(thumbnailPixels())),
                            NativeSlideRenderer::Layer::composite, {true, true, false})
                    .image;
    } catch (const std::exception& error) {
        LUMORA_LOG(Critical, "EffectPreviewStore")
            << "sourceTexture: desenho nativo falhou:" << error.what();
        return nullptr;
    }
    TexturePtr texture = renderer->makeTexture(image);
    if (!texture) {
        LUMORA_LOG(Critical, "EffectPreviewStore")
            << QStringLiteral("sourceTexture: makeTexture falhou para imagem %1x%2")
                   .arg(image.width())
                   .arg(image.height());
        return nullptr;
    }
    plain_[key] = image;
    sources_[key] = texture;
    return texture;
}

QImage EffectPreviewStore::render(const GpuTexture& source, const std::vector<ShaderPass>& chain,
                                  const CRTParameters& parameters) {
    const TexturePtr destination = renderer_->makeTarget(source.size());
    if (!destination) {
        return {};
    }
    renderer_->resetTemporalState();
    renderer_->renderOffscreen(source, *destination, chain, parameters, true, kPreviewTime);
    const QImage back = renderer_->readBack(*destination);
    return back.isNull() ? QImage() : back.convertToFormat(QImage::Format_RGB32);
}

std::map<CRTEffect, QImage> EffectPreviewStore::previews(const QString& foreground,
                                                         const QString& background) {
    const int generation = generation_.get();
    const Source source = source_.get();
    const Key key{foreground, background, source.id()};
    if (auto found = cache_.find(key); found != cache_.end()) {
        return found->second;
    }
    std::map<CRTEffect, QImage> result;
    for (CRTEffect effect : RawEnum<CRTEffect>::cases) {
        if (std::optional<QImage> image = loadFromDisk(key, rawValue(effect))) {
            result[effect] = *image;
        }
    }
    if (result.size() < RawEnum<CRTEffect>::cases.size()) {
        const TexturePtr texture = prepareRenderer() ? sourceTexture(key, source) : nullptr;
        const auto plain = plain_.find(key);
        if (!texture || plain == plain_.end()) {
            return {};
        }
        const VisualPalette palette{foreground, background};
        for (CRTEffect effect : RawEnum<CRTEffect>::cases) {
            if (result.contains(effect)) {
                continue;
            }
            QImage image =
                effect == CRTEffect::off
                    ? plain->second
                    : render(
                          *texture,
                          resolvingPalette({{QUuid::createUuid(), effect, true, 1.0, {}}}, palette),
                          CRTParameters{});
            if (image.isNull()) {
                continue;
            }
            saveToDisk(image, key, rawValue(effect));
            result[effect] = std::move(image);
        }
    }
    if (generation_.peek() == generation && !result.empty()) {
        cache_[key] = result;
    }
    return result;
}

std::optional<QImage> EffectPreviewStore::preview(const std::vector<ShaderPass>& passes,
                                                  const QString& foreground,
                                                  const QString& background,
                                                  const std::optional<Bezel>& bezel) {
    const int generation = generation_.get();
    const Source source = source_.get();
    const std::vector<ShaderPass> chain = active(passes);
    if (chain.empty() && !bezel) {
        std::map<CRTEffect, QImage> set = previews(foreground, background);
        const auto off = set.find(CRTEffect::off);
        return off == set.end() ? std::nullopt : std::optional<QImage>(off->second);
    }
    const Key key{foreground, background, source.id()};
    const QString signature = stableKey(chain, bezel);
    if (auto found = chains_.find(key); found != chains_.end()) {
        if (auto image = found->second.find(signature); image != found->second.end()) {
            return image->second;
        }
    }
    if (std::optional<QImage> image = loadFromDisk(key, signature)) {
        if (generation_.peek() == generation) {
            chains_[key][signature] = *image;
        }
        return image;
    }
    if (prepareRenderer() == nullptr) {
        return std::nullopt;
    }
    const TexturePtr texture = sourceTexture(key, source);
    if (!texture) {
        return std::nullopt;
    }
    CRTParameters parameters;
    if (bezel) {
        parameters.showBezel = true;
        parameters.bezelDepth = bezel->depth;
        parameters.bezelColor = VisualPalette::sRGB(bezel->color, kDefaultBezelHex);
        parameters.bezelReflectionSoftness = bezel->reflectionSoftness;
        parameters.glassReflection = bezel->glassReflection;
    }
    QImage image = render(*texture, chain, parameters);
    if (image.isNull()) {
        return std::nullopt;
    }
    if (generation_.peek() == generation) {
        chains_[key][signature] = image;
    }
    saveToDisk(image, key, signature);
    return image;
}

std::optional<QImage> EffectPreviewStore::galleryContactSheet(
    const std::vector<GalleryEntry>& entries) {
    std::vector<std::pair<QString, QImage>> kept;
    for (const GalleryEntry& entry : entries) {
        std::optional<QImage> image =
            preview(resolvingPalette(entry.passes, entry.palette), entry.palette.accent,
                    entry.palette.background, entry.bezel);
        if (image) {
            kept.emplace_back(entry.name, *image);
        }
    }
    if (kept.empty()) {
        return std::nullopt;
    }
    const int rows = (static_cast<int>(kept.size()) + 3) / 4;
    QImage sheet(1280, rows * 180, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(11);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    for (size_t i = 0; i < kept.size(); ++i) {
        const QRectF cell(320.0 * static_cast<double>(i % 4), 180.0 * static_cast<double>(i / 4),
                          320, 180);
        painter.drawImage(cell, kept[i].second);
        // The name sits 8 points in from the cell's lower-left corner.
        const QRectF label(cell.left() + 8, cell.bottom() - 8 - metrics.height(),
                           metrics.horizontalAdvance(kept[i].first), metrics.height());
        painter.fillRect(label, QColor(0, 0, 0, 153));
        painter.setPen(Qt::white);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, kept[i].first);
    }
    return sheet;
}

void EffectPreviewStore::clear() {
    cache_.clear();
    chains_.clear();
    sources_.clear();
    plain_.clear();
    if (const std::optional<QString>& folder = diskCacheDirectory()) {
        // remove_all deletes a link itself, never what it points to.
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::path(folder->toStdString()), error);
    }
    ignoresBundledPreviews_ = true;
    generation_.set(generation_.peek() + 1);
}

const std::optional<QString>& EffectPreviewStore::diskCacheDirectory() {
    if (!diskCacheDirectory_) {
        const QString folder = options_.cacheFolder.isEmpty()
                                   ? AppSupport::path(QStringLiteral("EffectPreviews"))
                                   : options_.cacheFolder;
        std::optional<QString> location;
        if (QDir().mkpath(folder)) {
            restrictToOwner(folder, true);
            location = folder;
        } else if (QFileInfo::exists(folder)) {
            location = folder;
        }
        diskCacheDirectory_ = location;
    }
    return *diskCacheDirectory_;
}

std::optional<QImage> EffectPreviewStore::loadFromDisk(const Key& key, const QString& signature) {
    const QString name = cacheName(thumbnailPixels(), key, signature) + QStringLiteral(".png");
    if (const std::optional<QString>& folder = diskCacheDirectory()) {
        QFile file(*folder + QLatin1Char('/') + name);
        if (file.open(QIODevice::ReadOnly)) {
            QImage image;
            if (image.loadFromData(file.readAll(), "PNG")) {
                return image;
            }
            return std::nullopt;
        }
    }
    if (ignoresBundledPreviews_) {
        return std::nullopt;
    }
    const QString packaged =
        (options_.packagedFolder.isEmpty() ? Resources::previews() : options_.packagedFolder) +
        QLatin1Char('/') + name;
    QImage image;
    if (QFile::exists(packaged) && image.load(packaged, "PNG")) {
        return image;
    }
    return std::nullopt;
}

void EffectPreviewStore::saveToDisk(const QImage& image, const Key& key, const QString& signature) {
    const std::optional<QString>& folder = diskCacheDirectory();
    if (!folder) {
        return;
    }
    const QString path = *folder + QLatin1Char('/') + cacheName(thumbnailPixels(), key, signature) +
                         QStringLiteral(".png");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        return;
    }
    restrictToOwner(path, false);
}

}  // namespace lumora
