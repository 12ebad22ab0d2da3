#include "platform/project_error.h"

namespace lumora {

namespace {

QString description(ProjectError::Kind kind, const QString& payload) {
    using Kind = ProjectError::Kind;
    switch (kind) {
        case Kind::malformedPackage:
            return QStringLiteral("O projeto Lumora está incompleto: %1.").arg(payload);
        case Kind::invalidConfiguration:
            return QStringLiteral("O configuration.json do projeto Lumora não é válido.");
        case Kind::unsupportedConfigurationVersion:
            return QStringLiteral("Esta versão do Lumora não abre configuration.json versão %1.")
                .arg(payload);
        case Kind::unsafeAssetPath:
            return QStringLiteral("A mídia usa um caminho inseguro: %1.").arg(payload);
        case Kind::missingAsset:
            return QStringLiteral("A mídia referenciada não foi encontrada: %1.").arg(payload);
        case Kind::unreadableAsset:
            return QStringLiteral("A mídia referenciada não pôde ser lida: %1.").arg(payload);
    }
    return {};
}

}  // namespace

ProjectError::ProjectError(Kind kind, QString payload)
    : std::runtime_error(description(kind, payload).toStdString()),
      kind_(kind),
      payload_(std::move(payload)) {}

ProjectError ProjectError::malformedPackage(const QString& detail) {
    return {Kind::malformedPackage, detail};
}
ProjectError ProjectError::invalidConfiguration() {
    return {Kind::invalidConfiguration, {}};
}
ProjectError ProjectError::unsupportedConfigurationVersion(long long version) {
    return {Kind::unsupportedConfigurationVersion, QString::number(version)};
}
ProjectError ProjectError::unsafeAssetPath(const QString& path) {
    return {Kind::unsafeAssetPath, path};
}
ProjectError ProjectError::missingAsset(const QString& path) {
    return {Kind::missingAsset, path};
}
ProjectError ProjectError::unreadableAsset(const QString& path) {
    return {Kind::unreadableAsset, path};
}

}  // namespace lumora
