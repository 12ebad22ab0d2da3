// One member of a ".lumora" package in memory: a file or a folder of named members. A file
// read from an existing package stays a reference to its path until its bytes are needed,
// so opening a package with a large video reads nothing of the video, and saving copies it
// kernel-side.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

namespace lumora {

class PackageEntry {
  public:
    using Members = std::map<QString, PackageEntry>;

    PackageEntry() : PackageEntry(Kind::directory) {}
    // A file whose bytes are held.
    static PackageEntry regular(QByteArray bytes);
    // A file on disk: a regular file at `path`, read only when asked, never through a link.
    static PackageEntry file(QString path, qint64 size);
    static PackageEntry directory(Members members = {});

    bool isRegular() const { return kind_ != Kind::directory; }
    bool isDirectory() const { return kind_ == Kind::directory; }

    // The file's bytes, read now for a file on disk. No result when that file is gone, is no
    // longer a regular file or cannot be read.
    std::optional<QByteArray> bytes() const;
    // The path of a file on disk; none for held bytes and folders.
    std::optional<QString> filePath() const;
    // Bytes held or the size recorded for a file on disk.
    qint64 size() const;

    const Members& members() const { return members_; }
    Members& members() { return members_; }

    // Same kind and same content (files on disk are read to compare).
    bool operator==(const PackageEntry& other) const;

  private:
    enum class Kind { bytes, file, directory };
    explicit PackageEntry(Kind kind) : kind_(kind) {}

    Kind kind_;
    QByteArray bytes_;
    QString path_;
    qint64 size_ = 0;
    Members members_;
};

using PackageMembers = PackageEntry::Members;

}  // namespace lumora
