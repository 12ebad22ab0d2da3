// Putting a package's icon where file managers look for it. On this desktop that is the
// freedesktop thumbnail cache: a PNG under "<cache>/thumbnails/normal" (128) and "large"
// (256), named by the MD5 of the package's URI, carrying "Thumb::URI" and "Thumb::MTime".
#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace lumora {

class PackageIconInstaller {
  public:
    virtual ~PackageIconInstaller() = default;
    // Returns whether the icon is in place.
    virtual bool setIcon(const QImage& icon, const QString& packagePath) = 0;
};

class ThumbnailCacheIconInstaller final : public PackageIconInstaller {
  public:
    // Without a folder: $XDG_CACHE_HOME (or ~/.cache).
    explicit ThumbnailCacheIconInstaller(std::optional<QString> cacheHome = std::nullopt);
    bool setIcon(const QImage& icon, const QString& packagePath) override;

    // "<cache>/thumbnails/<size>/<md5 of the URI>.png".
    QString thumbnailPath(const QString& packagePath, const QString& size) const;

  private:
    QString cacheHome_;
};

}  // namespace lumora
