// The one error of every package operation: what went wrong with a ".lumora" project, in
// Portuguese, with the error domain and code that callers and logs identify it by.
#pragma once

#include <QString>

#include <stdexcept>

namespace lumora {

class ProjectError : public std::runtime_error {
  public:
    enum class Kind {
        malformedPackage = 1,                 // payload: the detail
        invalidConfiguration = 2,             // no payload
        unsupportedConfigurationVersion = 3,  // payload: the version in decimal
        unsafeAssetPath = 4,                  // payload: the reference as written
        missingAsset = 5,                     // payload: the reference as written
        unreadableAsset = 6,                  // payload: the reference as written
    };

    static constexpr const char* domain = "studio.vellmark.lumora.project";

    static ProjectError malformedPackage(const QString& detail);
    static ProjectError invalidConfiguration();
    static ProjectError unsupportedConfigurationVersion(long long version);
    static ProjectError unsafeAssetPath(const QString& path);
    static ProjectError missingAsset(const QString& path);
    static ProjectError unreadableAsset(const QString& path);

    Kind kind() const { return kind_; }
    const QString& payload() const { return payload_; }
    int code() const { return static_cast<int>(kind_); }
    // Also the failure reason: both say the same.
    QString localizedDescription() const { return QString::fromUtf8(what()); }

    bool operator==(const ProjectError& other) const {
        return kind_ == other.kind_ && payload_ == other.payload_;
    }

  private:
    ProjectError(Kind kind, QString payload);

    Kind kind_;
    QString payload_;
};

}  // namespace lumora
