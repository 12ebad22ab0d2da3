#include "document/project/package_entry.h"

#include "platform/regular_file.h"

namespace lumora {

PackageEntry PackageEntry::regular(QByteArray bytes) {
    PackageEntry entry(Kind::bytes);
    entry.size_ = bytes.size();
    entry.bytes_ = std::move(bytes);
    return entry;
}

PackageEntry PackageEntry::file(QString path, qint64 size) {
    PackageEntry entry(Kind::file);
    entry.path_ = std::move(path);
    entry.size_ = size;
    return entry;
}

PackageEntry PackageEntry::directory(Members members) {
    PackageEntry entry(Kind::directory);
    entry.members_ = std::move(members);
    return entry;
}

std::optional<QByteArray> PackageEntry::bytes() const {
    switch (kind_) {
        case Kind::bytes:
            return bytes_;
        case Kind::file:
            return RegularFile::read(path_);
        case Kind::directory:
            break;
    }
    return std::nullopt;
}

std::optional<QString> PackageEntry::filePath() const {
    if (kind_ == Kind::file) {
        return path_;
    }
    return std::nullopt;
}

qint64 PackageEntry::size() const {
    return size_;
}

bool PackageEntry::operator==(const PackageEntry& other) const {
    if (isDirectory() || other.isDirectory()) {
        return isDirectory() && other.isDirectory() && members_ == other.members_;
    }
    if (kind_ == Kind::file && other.kind_ == Kind::file && path_ == other.path_) {
        return true;
    }
    return bytes() == other.bytes();
}

}  // namespace lumora
