// Keeps the icon of one open package current: watches the package folder and the folder
// holding it (inotify), and after each burst of changes reads "preview.png" on a worker,
// compares it with the preview whose icon was installed last, and installs a new icon when
// something changed. A burst of events closer than 0.18 s gives one read 0.18 s after the
// last event. Lives on the main thread.
#pragma once

#include "document/session/package_icon_monitoring.h"

#include <QByteArray>
#include <QObject>

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace lumora {

class PackageIconInstaller;

namespace ProjectDocumentIcon {

class Monitor final : public PackageIconMonitoring {
  public:
    struct Stamp {
        std::uint64_t packageDevice = 0;
        std::uint64_t packageInode = 0;
        std::int64_t previewSeconds = 0;
        std::int64_t previewNanoseconds = 0;
        qint64 previewSize = 0;
        std::uint64_t previewDigest = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct SavedPreview {
        std::optional<QString> packageIdentity;
        std::optional<Stamp> stamp;
        std::optional<QByteArray> data;
    };

    explicit Monitor(std::shared_ptr<PackageIconInstaller> installer);
    ~Monitor() override;
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    // Watches the package a path names (extension "lumora" in any case), or only stops.
    void attach(const std::optional<QString>& url) override;
    void stop();

    const std::optional<QString>& url() const { return url_; }
    bool isWatchingParent() const { return parentWatch_ >= 0; }
    bool isWatchingRoot() const { return rootWatch_ >= 0; }
    int packageReads() const { return reads_; }
    const std::optional<Stamp>& lastInstalledStamp() const { return lastInstalledStamp_; }

    // What one read of a package finds; a pure function of the file system.
    static SavedPreview readSavedPreview(const QString& url);

  private:
    void scheduleRefresh(int delayMilliseconds);
    void refresh(std::uint64_t generation, const QString& url);
    void finishRefresh(std::uint64_t generation, const QString& url, const SavedPreview& saved);
    void rearmRootWatcherIfNeeded(const std::optional<QString>& identity);
    void readEvents();

    std::shared_ptr<PackageIconInstaller> installer_;
    std::optional<QString> url_;
    int inotify_ = -1;
    int parentWatch_ = -1;
    int rootWatch_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::optional<QString> watchedPackageIdentity_;
    std::uint64_t generation_ = 0;
    std::optional<Stamp> lastInstalledStamp_;
    int reads_ = 0;
    std::unique_ptr<QObject> context_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ProjectDocumentIcon

}  // namespace lumora
