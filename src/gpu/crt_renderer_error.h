// Why a screen-effect renderer could not be made. Owners never show it: they fall back to
// the plain slide image.
#pragma once

#include <QString>

#include <stdexcept>

namespace lumora {

class CRTRendererError : public std::runtime_error {
  public:
    enum class Case {
        noDevice,         // no OpenGL 3.3 core context
        missingShader,    // a shader source missing or unreadable
        missingFunction,  // the shader text defines no function of that name
        compileFailed,    // the driver refused the text; the message is its log
    };

    static CRTRendererError noDevice();
    static CRTRendererError missingShader();
    static CRTRendererError missingFunction(const QString& name);
    static CRTRendererError compileFailed(const QString& log);

    Case errorCase() const { return case_; }
    // The function name of missingFunction, the driver's log of compileFailed.
    const QString& detail() const { return detail_; }
    QString localizedDescription() const { return QString::fromUtf8(what()); }

  private:
    CRTRendererError(Case errorCase, const QString& description, QString detail);
    Case case_;
    QString detail_;
};

}  // namespace lumora
