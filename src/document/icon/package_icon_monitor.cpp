#include "document/icon/package_icon_monitor.h"

#include "document/icon/package_icon_installer.h"
#include "document/icon/project_document_icon.h"
#include "platform/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora::ProjectDocumentIcon {

namespace {

constexpr int kSettleMilliseconds = 180;
constexpr uint32_t kEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                             IN_DELETE_SELF | IN_MOVE_SELF | IN_MOVED_FROM | IN_MOVED_TO;

bool isPackagePath(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("lumora"), Qt::CaseInsensitive) == 0;
}

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    bool isDirectory = false;
};

std::optional<FileStamp> fileStamp(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    return FileStamp{std::uint64_t(info.st_dev), std::uint64_t(info.st_ino),
                     std::int64_t(info.st_mtim.tv_sec), std::int64_t(info.st_mtim.tv_nsec),
                     S_ISDIR(info.st_mode)};
}

std::optional<QString> packageIdentity(const QString& path) {
    const auto stamp = fileStamp(path);
    if (!stamp || !stamp->isDirectory) {
        return std::nullopt;
    }
    return QString::number(stamp->device) + QLatin1Char(':') + QString::number(stamp->inode);
}

}  // namespace

Monitor::Monitor(std::shared_ptr<PackageIconInstaller> installer)
    : installer_(std::move(installer)), context_(std::make_unique<QObject>()) {}

Monitor::~Monitor() {
    stop();
}

void Monitor::attach(const std::optional<QString>& url) {
    stop();
    if (!url || url->isEmpty() || !isPackagePath(*url) ||
        (url->contains(QLatin1String("://")) && !url->startsWith(QLatin1String("file://")))) {
        return;
    }
    const QString path = url->startsWith(QLatin1String("file://"))
                             ? QUrl(*url).toLocalFile()
                             : QDir::cleanPath(QFileInfo(*url).absoluteFilePath());
    url_ = path;
    inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(inotify_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, context_.get(),
                         [this] { readEvents(); });
        parentWatch_ = ::inotify_add_watch(
            inotify_, QFile::encodeName(QFileInfo(path).path()).constData(), kEvents | IN_ONLYDIR);
    }
    rearmRootWatcherIfNeeded(std::nullopt);
    scheduleRefresh(0);
}

void Monitor::stop() {
    ++generation_;
    notifier_.reset();
    if (inotify_ >= 0) {
        ::close(inotify_);  // drops every watch of the descriptor
    }
    inotify_ = -1;
    parentWatch_ = -1;
    rootWatch_ = -1;
    watchedPackageIdentity_.reset();
    lastInstalledStamp_.reset();
    url_.reset();
}

void Monitor::readEvents() {
    alignas(struct inotify_event) char buffer[4096];
    bool any = false;
    for (;;) {
        const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        any = true;
    }
    if (any) {
        scheduleRefresh(kSettleMilliseconds);
    }
}

void Monitor::rearmRootWatcherIfNeeded(const std::optional<QString>& given) {
    if (!url_) {
        return;
    }
    const std::optional<QString> identity = given ? given : packageIdentity(*url_);
    if (identity == watchedPackageIdentity_ && rootWatch_ >= 0) {
        return;
    }
    if (rootWatch_ >= 0 && inotify_ >= 0) {
        ::inotify_rm_watch(inotify_, rootWatch_);
    }
    rootWatch_ = -1;
    watchedPackageIdentity_ = identity;
    if (identity && inotify_ >= 0) {
        rootWatch_ = ::inotify_add_watch(inotify_, QFile::encodeName(*url_).constData(),
                                         kEvents | IN_ONLYDIR | IN_DONT_FOLLOW);
    }
}

void Monitor::scheduleRefresh(int delayMilliseconds) {
    if (!url_) {
        return;
    }
    const std::uint64_t generation = ++generation_;
    const QString url = *url_;
    QTimer::singleShot(delayMilliseconds, Qt::PreciseTimer, context_.get(),
                       [this, generation, url] { refresh(generation, url); });
}

void Monitor::refresh(std::uint64_t generation, const QString& url) {
    if (generation != generation_ || url_ != url) {
        return;
    }
    ++reads_;
    const std::weak_ptr<bool> alive = alive_;
    QObject* context = context_.get();
    // The main thread never reads the preview: stats, reading and hashing run on a worker.
    QThreadPool::globalInstance()->start([this, alive, context, generation, url] {
        const SavedPreview saved = readSavedPreview(url);
        QMetaObject::invokeMethod(
            context,
            [this, alive, generation, url, saved] {
                if (alive.lock()) {
                    finishRefresh(generation, url, saved);
                }
            },
            Qt::QueuedConnection);
    });
}

void Monitor::finishRefresh(std::uint64_t generation, const QString& url,
                            const SavedPreview& saved) {
    if (generation != generation_ || url_ != url) {
        return;
    }
    rearmRootWatcherIfNeeded(saved.packageIdentity);
    if (!saved.stamp || !saved.data || saved.stamp == lastInstalledStamp_) {
        return;
    }
    if (!QFileInfo(url).isDir() || !installer_) {
        return;
    }
    const std::optional<QImage> icon = finderIcon(*saved.data);
    if (icon && installer_->setIcon(*icon, url)) {
        lastInstalledStamp_ = saved.stamp;
    }
}

Monitor::SavedPreview Monitor::readSavedPreview(const QString& url) {
    SavedPreview saved;
    const auto package = fileStamp(url);
    if (!isPackagePath(url) || !package || !package->isDirectory) {
        return saved;
    }
    saved.packageIdentity =
        QString::number(package->device) + QLatin1Char(':') + QString::number(package->inode);
    const QString previewPath = url + QStringLiteral("/preview.png");
    const auto preview = fileStamp(previewPath);
    if (!preview || preview->isDirectory) {
        return saved;
    }
    const std::optional<QByteArray> bytes = RegularFile::read(previewPath);
    if (!bytes) {
        return saved;
    }
    saved.stamp = Stamp{package->device,      package->inode, preview->seconds,
                        preview->nanoseconds, bytes->size(),  fnv1a(*bytes)};
    saved.data = bytes;
    return saved;
}

}  // namespace lumora::ProjectDocumentIcon
