// Small pictures of what a screen effect, or a whole chain with an optional bezel, does to a
// sample slide: drawn on the GPU on first need, kept in memory and as PNG files in
// "Lumora/EffectPreviews" under the data folder, and read from the packaged previews of the
// resource folder under the same names. Everything runs on the main thread; a request
// renders in one stretch and returns its result.
#pragma once

#include <QImage>
#include <QString>

#include "gpu/crt_renderer.h"
#include "look/effect_chain.h"
#include "look/visual_palette.h"
#include "platform/observation.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace lumora {

class Defaults;

class EffectPreviewStore {
  public:
    enum class Property : int { generation, source };

    // The slide thumbnails are drawn from.
    struct Source {
        std::optional<QString> markdown;  // absent: the packaged blank example
        int slide = 0;
        bool operator==(const Source&) const = default;

        static Source example() { return {}; }
        static Source deck(QString markdown, int slide) { return {std::move(markdown), slide}; }
        // "exemplo", or "deck-<index>-<hash of the text>" (the hash is seeded per run).
        QString id() const;
    };

    struct Key {
        QString foreground;
        QString background;
        QString source;
        bool operator==(const Key&) const = default;
        bool operator<(const Key& other) const {
            return std::tie(foreground, background, source) <
                   std::tie(other.foreground, other.background, other.source);
        }
    };

    struct Bezel {
        double depth = 0.5;
        QString color = QStringLiteral("#161718");
        double reflectionSoftness = 0.5;
        double glassReflection = 0;
        bool operator==(const Bezel&) const = default;
        // "moldura-0.5000-#161718-0.5000-0.0000".
        QString text() const;
    };

    struct GalleryEntry {
        QString name;
        std::vector<ShaderPass> passes;
        VisualPalette palette;
        std::optional<Bezel> bezel;
    };

    struct Options {
        std::shared_ptr<const Defaults> defaults;  // the thumbnail width; none: user's store
        QString cacheFolder;                       // empty: "EffectPreviews" in the data folder
        QString packagedFolder;                    // empty: the resource folder's previews
        QString shaderFolder;                      // handed to the renderer
        // Makes the renderer (tests make one that fails); none: a standard renderer.
        std::function<std::unique_ptr<CRTRenderer>()> makeRenderer;
    };

    // The one store of the program, made on first use.
    static EffectPreviewStore& shared();

    explicit EffectPreviewStore(Options options = {});
    EffectPreviewStore(const EffectPreviewStore&) = delete;
    EffectPreviewStore& operator=(const EffectPreviewStore&) = delete;

    ObservationRegistrar& registrar() { return registrar_; }
    int generation() const { return generation_.get(); }
    const Source& source() const { return source_.get(); }
    // A different source clears everything; the same one changes nothing.
    void setSource(Source source);

    // One thumbnail per effect (in effect order) as far as they could be made; empty when no
    // sample slide could be drawn and the files did not hold them all.
    std::map<CRTEffect, QImage> previews(const QString& foreground, const QString& background);
    // The thumbnail of a chain's active passes with the optional bezel.
    std::optional<QImage> preview(const std::vector<ShaderPass>& passes, const QString& foreground,
                                  const QString& background, const std::optional<Bezel>& bezel);
    // Every entry's chain thumbnail with its name, four to a row, 320 × 180 each; none when
    // no entry gave an image.
    std::optional<QImage> galleryContactSheet(const std::vector<GalleryEntry>& entries);
    // Forgets every result, deletes the cache folder (never following a link out of it) and
    // stops reading packaged previews for the rest of the run.
    void clear();

    // The thumbnail width: the setting when it is finite and within the 64-bit range, else
    // 400.
    double thumbnailPixels() const;
    // Lower-case SHA-256 hex of "v1|<width>|<foreground>|<background>|<source>|<signature>".
    static QString cacheName(double pixels, const Key& key, const QString& signature);
    // "crt:1.0:" for a crt pass at full intensity without knob values.
    static QString stableKey(const ShaderPass& pass);
    // The active passes' texts joined by ";", then "|" and the bezel text when there is one.
    static QString stableKey(const std::vector<ShaderPass>& passes,
                             const std::optional<Bezel>& bezel);

  private:
    CRTRenderer* prepareRenderer();
    TexturePtr sourceTexture(const Key& key, const Source& source);
    QString themedExample(const Key& key, const Source& source) const;
    QImage render(const GpuTexture& source, const std::vector<ShaderPass>& chain,
                  const CRTParameters& parameters);
    const std::optional<QString>& diskCacheDirectory();
    std::optional<QImage> loadFromDisk(const Key& key, const QString& signature);
    void saveToDisk(const QImage& image, const Key& key, const QString& signature);

    Options options_;
    ObservationRegistrar registrar_;
    Tracked<int> generation_;
    Tracked<Source> source_;
    bool ignoresBundledPreviews_ = false;
    std::optional<std::optional<QString>> diskCacheDirectory_;
    std::map<Key, std::map<CRTEffect, QImage>> cache_;
    std::map<Key, std::map<QString, QImage>> chains_;
    std::map<Key, TexturePtr> sources_;
    std::map<Key, QImage> plain_;
    std::unique_ptr<CRTRenderer> renderer_;
};

}  // namespace lumora
