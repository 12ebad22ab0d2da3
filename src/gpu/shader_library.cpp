#include "gpu/shader_library.h"

#include "base/sha256.h"
#include "gpu/crt_renderer_error.h"
#include "gpu/gpu_context.h"

#include <QCoreApplication>
#include <QFile>
#include <QOpenGLFunctions_3_3_Core>
#include <QRegularExpression>
#include <QThread>

#include <mutex>
#include <tuple>
#include <vector>

namespace lumora {

namespace {

constexpr const char* kSourceFiles[] = {"crt_effects.glsl", "realistic_phosphor.glsl",
                                        "monitor_bezel.glsl"};

// Programs compiled in the application's share group outlive the context that made them,
// so libraries of the same text reuse them instead of compiling again.
struct SharedPrograms {
    std::mutex mutex;
    std::map<std::pair<QByteArray, QString>, unsigned> vertexShaders;
    std::map<std::tuple<QByteArray, QString, QByteArray, QString>, ShaderProgram> programs;
};

SharedPrograms& sharedPrograms() {
    static SharedPrograms programs;
    return programs;
}

// A program's uniform values belong to the program, not to the context drawing with it: a
// renderer on another thread setting the target's size between this one's setting it and
// drawing would have this one draw at the other's size (a video frame shrunk into a corner
// while the stage animates). Renderers on the application's thread draw one after the
// other, each setting every uniform right before its draw, so they may share; a renderer
// on any other thread keeps programs of its own.
bool onApplicationThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application != nullptr && QThread::currentThread() == application->thread();
}

QByteArray stagePrefix(const char* stage, const QByteArray& variant = {}) {
    return QByteArray("#version 330 core\n#define ") + stage + " 1\n" + variant + "#line 1\n";
}

QString infoLog(QOpenGLFunctions_3_3_Core& gl, unsigned object, bool program) {
    GLint length = 0;
    if (program) {
        gl.glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        gl.glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)), '\0');
    if (program) {
        gl.glGetProgramInfoLog(object, length, nullptr, log.data());
    } else {
        gl.glGetShaderInfoLog(object, length, nullptr, log.data());
    }
    return QString::fromUtf8(log.data()).trimmed();
}

unsigned compileStage(QOpenGLFunctions_3_3_Core& gl, GLenum stage, const QByteArray& source) {
    const unsigned shader = gl.glCreateShader(stage);
    const char* text = source.constData();
    const auto length = static_cast<GLint>(source.size());
    gl.glShaderSource(shader, 1, &text, &length);
    gl.glCompileShader(shader);
    GLint ok = 0;
    gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        const QString log = infoLog(gl, shader, false);
        gl.glDeleteShader(shader);
        throw CRTRendererError::compileFailed(log);
    }
    return shader;
}

}  // namespace

QString ShaderLibrary::readSources(const QString& folder) {
    QStringList parts;
    for (const char* name : kSourceFiles) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        if (!file.open(QIODevice::ReadOnly)) {
            throw CRTRendererError::missingShader();
        }
        parts << QString::fromUtf8(file.readAll());
        if (file.error() != QFileDevice::NoError) {
            throw CRTRendererError::missingShader();
        }
    }
    return parts.join(QLatin1Char('\n'));
}

ShaderLibrary::ShaderLibrary(std::shared_ptr<GpuContext> context, QString text)
    : context_(std::move(context)),
      text_(std::move(text)),
      textKey_(QByteArray::fromStdString(base::sha256Hex(text_.toStdString()))),
      sharedObjects_(QOpenGLContext::globalShareContext() != nullptr &&
                     context_->context().shareContext() == QOpenGLContext::globalShareContext() &&
                     onApplicationThread()) {}

ShaderLibrary::~ShaderLibrary() {
    if (sharedObjects_) {
        return;
    }
    ContextScope scope(*context_);
    if (!scope.isCurrent()) {
        return;
    }
    for (const auto& [name, program] : programs_) {
        context_->gl().glDeleteProgram(program.id);
    }
    for (const auto& [name, shader] : vertexShaders_) {
        context_->gl().glDeleteShader(shader);
    }
}

bool ShaderLibrary::defines(const QString& function) const {
    const QRegularExpression pattern(QStringLiteral("\\b(?:vec4|void)\\s+") +
                                     QRegularExpression::escape(function) +
                                     QStringLiteral("\\s*\\("));
    return pattern.match(text_).hasMatch();
}

unsigned ShaderLibrary::vertexShader(const QString& function) {
    if (auto found = vertexShaders_.find(function); found != vertexShaders_.end()) {
        return found->second;
    }
    if (!defines(function)) {
        throw CRTRendererError::missingFunction(function);
    }
    auto compile = [&] {
        return compileStage(context_->gl(), GL_VERTEX_SHADER,
                            stagePrefix("LUMORA_VERTEX_STAGE") + text_.toUtf8() +
                                "\nvoid main() { " + function.toUtf8() + "(); }\n");
    };
    unsigned shader = 0;
    if (sharedObjects_) {
        SharedPrograms& shared = sharedPrograms();
        std::lock_guard lock(shared.mutex);
        auto found = shared.vertexShaders.find({textKey_, function});
        if (found == shared.vertexShaders.end()) {
            found = shared.vertexShaders.emplace(std::pair{textKey_, function}, compile()).first;
        }
        shader = found->second;
    } else {
        shader = compile();
    }
    return vertexShaders_.emplace(function, shader).first->second;
}

const ShaderProgram& ShaderLibrary::program(const QString& fragmentFunction,
                                            const QByteArray& variant,
                                            const QString& vertexFunction) {
    const std::tuple key{fragmentFunction, variant, vertexFunction};
    if (auto found = programs_.find(key); found != programs_.end()) {
        return found->second;
    }
    const unsigned vertex = vertexShader(vertexFunction);
    if (!defines(fragmentFunction)) {
        throw CRTRendererError::missingFunction(fragmentFunction);
    }
    if (sharedObjects_) {
        SharedPrograms& shared = sharedPrograms();
        std::lock_guard lock(shared.mutex);
        if (auto found =
                shared.programs.find({textKey_, fragmentFunction, variant, vertexFunction});
            found != shared.programs.end()) {
            return programs_.emplace(key, found->second).first->second;
        }
    }
    auto& gl = context_->gl();
    const unsigned fragment =
        compileStage(gl, GL_FRAGMENT_SHADER,
                     stagePrefix("LUMORA_FRAGMENT_STAGE", variant) + text_.toUtf8() +
                         "\nlayout(location = 0) out vec4 lumoraFragmentColor;\n"
                         "void main() { lumoraFragmentColor = " +
                         fragmentFunction.toUtf8() + "(); }\n");
    ShaderProgram program;
    program.id = gl.glCreateProgram();
    gl.glAttachShader(program.id, vertex);
    gl.glAttachShader(program.id, fragment);
    gl.glLinkProgram(program.id);
    gl.glDetachShader(program.id, vertex);
    gl.glDetachShader(program.id, fragment);
    gl.glDeleteShader(fragment);
    GLint ok = 0;
    gl.glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        const QString log = infoLog(gl, program.id, true);
        gl.glDeleteProgram(program.id);
        throw CRTRendererError::compileFailed(log);
    }
    program.buffer0 = gl.glGetUniformLocation(program.id, "buffer0");
    program.buffer1 = gl.glGetUniformLocation(program.id, "buffer1");
    program.target = gl.glGetUniformLocation(program.id, "lumoraTarget");
    gl.glUseProgram(program.id);
    for (int unit = 0; unit < 3; ++unit) {
        const QByteArray name = "texture" + QByteArray::number(unit);
        const GLint location = gl.glGetUniformLocation(program.id, name.constData());
        if (location >= 0) {
            gl.glUniform1i(location, unit);
        }
    }
    gl.glUseProgram(0);
    if (sharedObjects_) {
        SharedPrograms& shared = sharedPrograms();
        std::lock_guard lock(shared.mutex);
        shared.programs.emplace(std::tuple{textKey_, fragmentFunction, variant, vertexFunction},
                                program);
    }
    return programs_.emplace(key, program).first->second;
}

}  // namespace lumora
