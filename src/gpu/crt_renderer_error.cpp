#include "gpu/crt_renderer_error.h"

namespace lumora {

CRTRendererError::CRTRendererError(Case errorCase, const QString& description, QString detail)
    : std::runtime_error(description.toStdString()), case_(errorCase), detail_(std::move(detail)) {}

CRTRendererError CRTRendererError::noDevice() {
    return {
        Case::noDevice,
        QStringLiteral("Este computador não expôs um dispositivo OpenGL para os efeitos de tela."),
        {}};
}

CRTRendererError CRTRendererError::missingShader() {
    return {Case::missingShader,
            QStringLiteral("O shader dos efeitos de tela não foi encontrado no aplicativo."),
            {}};
}

CRTRendererError CRTRendererError::missingFunction(const QString& name) {
    return {Case::missingFunction,
            QStringLiteral("O shader não define a função ") + name + QLatin1Char('.'), name};
}

CRTRendererError CRTRendererError::compileFailed(const QString& log) {
    return {Case::compileFailed, log, log};
}

}  // namespace lumora
