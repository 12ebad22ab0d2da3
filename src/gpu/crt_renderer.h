// The screen-effect renderer: runs a slide image through its effect chain, the realistic
// phosphor afterglow, a slide transition, the ending fade and the monitor bezel on the GPU.
// There is no shared instance: every owner makes its own and applies the temporal reset
// before each new use. Not thread-safe: one owner, one call at a time, on the thread that
// made it.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QUuid>

#include "deck/slide_transition.h"
#include "gpu/gpu_fence.h"
#include "gpu/gpu_texture.h"
#include "look/crt_parameters.h"
#include "look/document_visual_configuration.h"
#include "look/effect_chain.h"
#include "look/slide_texture_layers.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace lumora {

class Defaults;
class GpuContext;
class ShaderLibrary;

struct RendererOptions {
    // Folder of the three shader sources; empty: "shaders" under the resource folder.
    QString shaderFolder;
    // Where transition knob values are read when a frame has no document configuration;
    // empty: the user's standard store.
    std::shared_ptr<const Defaults> defaults;
};

// One drawn pass, as handed to `CRTRenderer::passObserver`.
struct PassRecord {
    QString function;
    std::array<const GpuTexture*, 3> textures{};
    const GpuTexture* target = nullptr;
    std::vector<float> uniforms;
    float bezel = 0;
};

// Everything one displayed frame is drawn from. `from` is the outgoing slide, `to` the
// incoming one (the same texture when nothing changes); progress runs 0…1; direction is +1
// forwards, −1 backwards. The ending fields are used by the frame entries only.
struct FrameInput {
    TexturePtr from;
    TexturePtr to;
    float progress = 1;
    SlideTransition transition = SlideTransition::none;
    float direction = 1;
    std::vector<ShaderPass> passes;
    std::optional<std::vector<ShaderPass>> outgoingPasses;
    bool terminalShutdown = false;
    bool terminalReveal = false;
    std::optional<DocumentTransitionConfiguration> transitionConfiguration;
    CRTParameters parameters;
    bool motion = false;
    float time = 0;
    std::optional<double> endingDimming;
    bool endingDimsBackground = false;
    bool endingDimsContent = false;
    std::optional<SlideTextureLayers> endingLayers;
};

class CRTRenderer {
  public:
    // The afterglow of one realistic phosphor pass.
    struct PhosphorHistory {
        std::array<TexturePtr, 2> emission;  // the target's size
        std::array<TexturePtr, 2> blur;      // a quarter of it, at least 1 × 1
        int current = 0;                     // the emission written by the last frame
        std::optional<float> time;           // absent after a still or suppressed frame
        // What the stored emission was excited by, and the most glow of earlier pictures it
        // may still hold (see encodePhosphor).
        struct Settling {
            std::uint64_t picture = 0;  // the source texture's contents
            std::array<float, 4> excitation{};
            float earlierGlow = 0;
        };
        std::optional<Settling> settling;
    };

    // The plain glass of a bezel, which the last pass of the chain under it may draw straight
    // into the bezel's destination instead of into the picture the glass would show (see
    // encodePhosphor): where the glass is, what of the picture the rest of the bezel reads,
    // what the pass needs to know of the glass, and whether the pass drew it.
    struct BezelGlass {
        const GpuTexture* destination = nullptr;
        std::vector<QRect> glass;          // in the destination
        std::vector<QRect> pictureBorder;  // in the picture
        std::vector<float> uniforms;       // the screen's width and height, its reflection
        bool drawn = false;
    };

    // The named working textures of transitions and endings.
    enum class Working {
        blended,
        outgoingProcessed,
        incomingProcessed,
        transitionSignal,
        transitionProcessed,
        endingAnimation,
        endingContent,
        endingLayerSource,
    };

    // Builds the whole renderer (context, every program) or throws CRTRendererError.
    explicit CRTRenderer(RendererOptions options = {});
    ~CRTRenderer();
    CRTRenderer(const CRTRenderer&) = delete;
    CRTRenderer& operator=(const CRTRenderer&) = delete;

    const std::shared_ptr<GpuContext>& context() const { return context_; }

    // An image as a texture shaders read; none for an empty image, one past the texture
    // limit or a failed upload. A texture handle for slide layers wraps the same type.
    TexturePtr makeTexture(const QImage& image);
    // A cleared colour texture an owner draws frames into.
    TexturePtr makeTarget(QSize size);
    // The texture's pixels, upright, as premultiplied ARGB32 (colour textures only).
    QImage readBack(const GpuTexture& texture);
    // Forgets every afterglow and the last chain: the start of a new use by an owner.
    void resetTemporalState();

    // One full-screen pass with a fragment function; `second` and `third` may be absent.
    void encode(const QString& function, const GpuTexture& source, const GpuTexture* second,
                const GpuTexture* third, const GpuTexture& target,
                const std::vector<float>& uniforms, bool showBezel);
    // One effect pass from source into target.
    void encodeSingle(const GpuTexture& source, const GpuTexture& target, const ShaderPass& pass,
                      const CRTParameters& parameters, bool motion, float time,
                      bool suppressTemporalHistory, BezelGlass* glass = nullptr);
    // The active passes of a chain from source into destination, through at most two scratch
    // textures; passes that leave the picture alone are skipped, and a chain of nothing else
    // is one plain copy ("copyFragment"). When a scratch texture cannot be made the
    // destination is cleared to opaque black instead of being left undefined, and the
    // result is false. `glass`, when given, is offered to the last pass.
    bool encodeChain(const GpuTexture& source, const GpuTexture& destination,
                     const std::vector<ShaderPass>& passes, const CRTParameters& parameters,
                     bool motion, float time, bool suppressTemporalHistory,
                     BezelGlass* glass = nullptr);
    // Whether the chain leaves the picture exactly as it is (nothing on, `both`, intensity
    // 0): such a chain is drawn as one plain copy.
    static bool leavesPictureAlone(const std::vector<ShaderPass>& passes,
                                   const CRTParameters& parameters);
    // A standalone effect that draws in more than one pass: fireworks (particles, their halo,
    // the composite), the starfields (one quad per star, then the composite), the glow
    // effects and the smoke (a reduced-size halo or haze, then the effect reading it). False
    // for every other effect, and for a starfield with too many cells to draw one by one:
    // those are one pass.
    bool encodeLayered(const GpuTexture& source, const GpuTexture& target, CRTEffect effect,
                       const std::vector<float>& uniforms, bool showBezel);
    // The realistic phosphor afterglow pass (excitation, two blurs, composite). With `glass`,
    // the composite draws into the target only the picture's border the bezel reads, and the
    // plain glass straight into the bezel's destination.
    void encodePhosphor(const GpuTexture& source, const GpuTexture& target, const ShaderPass& pass,
                        const CRTParameters& parameters, bool motion, float time,
                        bool suppressTemporalHistory, BezelGlass* glass = nullptr);
    // One transition frame into destination.
    void encodeTransitionFrame(const FrameInput& frame, const GpuTexture& destination);

    // A still through the chain and, when the parameters show it, the bezel; returns when
    // the GPU has finished, so the destination can be read at once.
    void renderOffscreen(const GpuTexture& source, const GpuTexture& destination,
                         const std::vector<ShaderPass>& passes, const CRTParameters& parameters,
                         bool motion, float time);
    // A displayed frame into a texture the view owns; the view waits on the fence before
    // sampling the destination. The bezel, when the parameters show it, only with
    // `composeBezel`.
    GpuFence renderFrame(const FrameInput& frame, const GpuTexture& destination,
                         bool composeBezel = true);
    // The same frame, finished before returning; the bezel only with `composeBezel`.
    void renderOffscreenFrame(const FrameInput& frame, const GpuTexture& destination,
                              bool composeBezel);

    // Reused texture providers: none when a texture cannot be made.
    GpuTexture* bezelTarget(const GpuTexture& like);
    GpuTexture* scratchSlot(int slot, const GpuTexture& like);
    // The crt pass's halo, a quarter of the target's size (at least 1 × 1).
    GpuTexture* crtBloomTarget(const GpuTexture& like);
    GpuTexture* scratch(const GpuTexture& like, Working which);
    // An intermediate texture of a layered effect, kept under its role between frames.
    GpuTexture* effectTarget(const QString& role, QSize size, TextureFormat format);

    // Diagnostics: every pass drawn, and a veto over every texture the renderer makes
    // (`role` names it: "pingPong0", "bezelContent", "blended", "emission", …).
    std::function<void(const PassRecord&)> passObserver;
    std::function<bool(const QString& role)> allocationHook;

    const std::map<QUuid, PhosphorHistory>& phosphorHistory() const { return phosphorHistory_; }
    const std::vector<ShaderPass>& temporalChain() const { return temporalChain_; }
    const std::optional<CRTParameters>& temporalParameters() const { return temporalParameters_; }
    bool reportedMissingEndingLayers() const { return reportedMissingEndingLayers_; }

  private:
    // The slide a frame shows when no transition is under way, and the chain it goes
    // through; none while a transition (or the shutdown's closing frame) is drawn.
    struct SettledSlide {
        const GpuTexture* slide = nullptr;
        const std::vector<ShaderPass>* chain = nullptr;
    };
    static std::optional<SettledSlide> settledSlide(const FrameInput& frame);
    // The picture the bezel frames when the chain would only copy `slide` texel for texel
    // into a target of `size` (the temporal step applied as the chain would); none otherwise.
    const GpuTexture* unchangedPicture(const GpuTexture& slide,
                                       const std::vector<ShaderPass>& chain,
                                       const CRTParameters& parameters, QSize size);
    TexturePtr allocate(const QString& role, QSize size, TextureFormat format, int levels);
    void applyTemporalStep(const std::vector<ShaderPass>& active, const CRTParameters& parameters);
    bool drawChain(const GpuTexture& source, const GpuTexture& destination,
                   const std::vector<ShaderPass>& active, const CRTParameters& parameters,
                   bool motion, float time, bool suppressTemporalHistory, BezelGlass* glass);
    void clear(const GpuTexture& target);
    // encode() limited to the given rectangles of the target (each drawn in turn; none
    // means the whole target).
    void encodeIn(const QString& function, const GpuTexture& source, const GpuTexture* second,
                  const GpuTexture* third, const GpuTexture& target,
                  const std::vector<float>& uniforms, bool showBezel,
                  const std::vector<QRect>& regions);
    // The bezel around `content`; its plain glass is left out when `glassDrawn`.
    void encodeBezel(const GpuTexture& content, const GpuTexture& destination,
                     const CRTParameters& parameters, float sourceAspect, bool glassDrawn = false);
    void encodeFrame(const FrameInput& frame, const GpuTexture& destination, bool bezel);
    bool encodeEnding(const FrameInput& frame, const GpuTexture& target);
    void transitionPass(const QString& function, const FrameInput& frame, const GpuTexture& first,
                        const GpuTexture& second, const GpuTexture& target);
    void finish();
    // Instances of a four-vertex strip added onto the target (blending one to one).
    struct InstancedDraw {
        QString vertex;
        QString fragment;
        QByteArray variant;
        int instances = 0;
    };
    void drawInstances(const InstancedDraw& draw, const GpuTexture& target,
                       const std::vector<float>& uniforms);

    RendererOptions options_;
    std::shared_ptr<GpuContext> context_;
    std::unique_ptr<ShaderLibrary> library_;
    unsigned framebuffer_ = 0;
    unsigned vertexArray_ = 0;
    std::map<QUuid, PhosphorHistory> phosphorHistory_;
    std::vector<ShaderPass> temporalChain_;
    std::optional<CRTParameters> temporalParameters_;
    TexturePtr bezelContent_;
    TexturePtr crtBloom_;
    std::array<TexturePtr, 2> pingPong_;
    std::map<Working, TexturePtr> working_;
    std::map<QString, TexturePtr> effectTargets_;
    bool reportedMissingEndingLayers_ = false;
};

}  // namespace lumora
