// The effect shaders as one GLSL text (crt_effects.glsl, realistic_phosphor.glsl and
// monitor_bezel.glsl under resources/shaders/, joined in that order with one line feed
// between neighbours) and the programs made from it. A program is that text with a
// generated entry calling one named function in each stage: "fullscreenVertex" (one
// triangle over the target) unless a pass draws geometry of its own, and the named fragment
// function, so a function the text lacks is reported by name, not as a compile error.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <tuple>

namespace lumora {

class GpuContext;

// Every program takes a float array at binding "buffer 0" and one float at "buffer 1",
// textures 0 to 2, and the target's size in pixels.
struct ShaderProgram {
    unsigned id = 0;
    int buffer0 = -1;
    int buffer1 = -1;
    int target = -1;
};

// Room of buffer 0: the longest block (the phosphor block with what it leads to) has 60.
inline constexpr int kShaderBufferFloats = 64;

class ShaderLibrary {
  public:
    // Reads the three sources from `folder`; CRTRendererError::missingShader when one is
    // missing or unreadable.
    static QString readSources(const QString& folder);

    // The context must be current whenever programs are made.
    ShaderLibrary(std::shared_ptr<GpuContext> context, QString text);
    ~ShaderLibrary();
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    // The program drawing with this fragment function, compiled on first request.
    // `variant` is a set of preprocessor definitions ("#define NAME VALUE" lines) put
    // before the text: a pass whose branches are settled before it is drawn gets a program
    // without the branches it never takes, since a software rasteriser runs both sides of
    // every branch. Throws CRTRendererError: missingFunction (the vertex function or this
    // one) or compileFailed. Programs are shared with other libraries of the same text on
    // the application's thread while the application keeps one share group; a library on
    // another thread (an export's worker) makes and deletes programs of its own, since a
    // program's uniform values are shared by every context drawing with it.
    const ShaderProgram& program(
        const QString& fragmentFunction, const QByteArray& variant = {},
        const QString& vertexFunction = QStringLiteral("fullscreenVertex"));

    // Whether the text defines a function of that name.
    bool defines(const QString& function) const;

  private:
    unsigned vertexShader(const QString& function);
    std::shared_ptr<GpuContext> context_;
    QString text_;
    QByteArray textKey_;
    std::map<QString, unsigned> vertexShaders_;
    bool sharedObjects_ = false;
    std::map<std::tuple<QString, QByteArray, QString>, ShaderProgram> programs_;
};

}  // namespace lumora
