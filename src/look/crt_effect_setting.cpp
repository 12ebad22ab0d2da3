#include "look/crt_effect_setting.h"

#include "look/closed_range.h"
#include "look/json_coding.h"
#include "look/stored_values.h"
#include "look/visual_palette.h"
#include "platform/uuid_text.h"

#include <utility>

namespace lumora {

namespace {

const QString kChainKey = QStringLiteral("crtEffectChain");
const QString kLastPresetKey = QStringLiteral("crtEffectLastPreset");
const QString kMotionKey = QStringLiteral("crtEffectMotion");
const QString kCurvatureKey = QStringLiteral("crtEffectCurvature");
const QString kShowBezelKey = QStringLiteral("crtEffectShowBezel");
const QString kBezelDepthKey = QStringLiteral("crtEffectBezelDepth");
const QString kBezelColorKey = QStringLiteral("crtEffectBezelColor");
const QString kSoftnessKey = QStringLiteral("crtEffectBezelReflectionSoftness");
const QString kGlassKey = QStringLiteral("crtEffectGlassReflection");

constexpr ClosedRange<double> kFraction{0.0, 1.0};

int id(CRTEffectSetting::Property property) {
    return static_cast<int>(property);
}

double storedFraction(const Defaults& defaults, const QString& key, double fallback) {
    return kFraction.repair(stored::number(defaults, key).value_or(fallback), fallback);
}

std::vector<ShaderPass> storedChain(const Defaults& defaults) {
    const std::optional<QByteArray> data = defaults.data(kChainKey);
    return data ? decodeChain(*data) : std::vector<ShaderPass>{};
}

std::optional<QUuid> storedPresetID(const Defaults& defaults) {
    const std::optional<QString> text = defaults.string(kLastPresetKey);
    return text ? parseUuid(*text) : std::nullopt;
}

}  // namespace

CRTEffectSetting::CRTEffectSetting(Defaults& defaults, bool persistsVisualChanges)
    : defaults_(defaults),
      persistsVisualChanges_(persistsVisualChanges),
      chain_(registrar_, id(Property::chain), storedChain(defaults)),
      lastAppliedPresetID_(registrar_, id(Property::lastAppliedPresetID), storedPresetID(defaults)),
      motion_(registrar_, id(Property::motion),
              stored::boolean(defaults, kMotionKey).value_or(true)),
      curvature_(registrar_, id(Property::curvature),
                 stored::number(defaults, kCurvatureKey).value_or(0.41)),
      showBezel_(registrar_, id(Property::showBezel),
                 stored::boolean(defaults, kShowBezelKey).value_or(false)),
      bezelDepth_(registrar_, id(Property::bezelDepth),
                  storedFraction(defaults, kBezelDepthKey, 0.5)),
      bezelColor_(
          registrar_, id(Property::bezelColor),
          VisualPalette::normalizedHex(defaults.string(kBezelColorKey).value_or(kDefaultBezelHex),
                                       kDefaultBezelHex)),
      bezelReflectionSoftness_(registrar_, id(Property::bezelReflectionSoftness),
                               storedFraction(defaults, kSoftnessKey, 0.5)),
      glassReflection_(registrar_, id(Property::glassReflection),
                       storedFraction(defaults, kGlassKey, 0.0)),
      base_(registrar_, id(Property::base), CRTParameters{}) {}

void CRTEffectSetting::changed() {
    if (didChangeVisual) {
        didChangeVisual();
    }
}

void CRTEffectSetting::persist(const QString& key, const QVariant& value) {
    if (persistsVisualChanges_) {
        defaults_.setValue(key, value);
    }
}

void CRTEffectSetting::persistChain() {
    if (!persistsVisualChanges_) {
        return;
    }
    // A chain that cannot be written leaves the stored one as it was.
    const std::optional<::base::json::Value> json = encodeChain(chain_.peek());
    if (const std::optional<QByteArray> text = json ? look_json::write(*json) : std::nullopt) {
        defaults_.setValue(kChainKey, *text);
    }
}

void CRTEffectSetting::setChain(std::vector<ShaderPass> chain) {
    chain_.set(std::move(chain));
    persistChain();
    changed();
}

void CRTEffectSetting::setLastAppliedPresetID(std::optional<QUuid> presetID) {
    lastAppliedPresetID_.set(presetID);
    if (!persistsVisualChanges_) {
        return;
    }
    if (presetID) {
        defaults_.setValue(kLastPresetKey, uuidText(*presetID));
    } else {
        defaults_.remove(kLastPresetKey);
    }
}

void CRTEffectSetting::setMotion(bool motion) {
    motion_.set(motion);
    persist(kMotionKey, motion);
    changed();
}

void CRTEffectSetting::setCurvature(double curvature) {
    curvature_.set(curvature);
    persist(kCurvatureKey, curvature);
    changed();
}

void CRTEffectSetting::setShowBezel(bool show) {
    showBezel_.set(show);
    persist(kShowBezelKey, show);
    changed();
}

void CRTEffectSetting::setBezelDepth(double depth) {
    const double value = kFraction.repair(depth, 0.5);
    bezelDepth_.set(value);
    persist(kBezelDepthKey, value);
    changed();
}

void CRTEffectSetting::setBezelColor(const QString& color) {
    const QString value = VisualPalette::normalizedHex(color, kDefaultBezelHex);
    bezelColor_.set(value);
    persist(kBezelColorKey, value);
    changed();
}

void CRTEffectSetting::setBezelReflectionSoftness(double softness) {
    const double value = kFraction.repair(softness, 0.5);
    bezelReflectionSoftness_.set(value);
    persist(kSoftnessKey, value);
    changed();
}

void CRTEffectSetting::setGlassReflection(double reflection) {
    const double value = kFraction.repair(reflection, 0.0);
    glassReflection_.set(value);
    persist(kGlassKey, value);
    changed();
}

void CRTEffectSetting::setBase(CRTParameters parameters) {
    base_.set(std::move(parameters));
}

CRTParameters CRTEffectSetting::parameters() const {
    CRTParameters result = base_.get();
    result.showBezel = showBezel_.get();
    result.bezelDepth = kFraction.repair(bezelDepth_.get(), 0.5);
    result.bezelReflectionSoftness = kFraction.repair(bezelReflectionSoftness_.get(), 0.5);
    result.glassReflection = kFraction.repair(glassReflection_.get(), 0.0);
    result.bezelColor = VisualPalette::sRGB(bezelColor_.get(), kDefaultBezelHex);
    result.curve = CRTParameters::curveFor(static_cast<float>(curvature_.get()));
    return result;
}

void CRTEffectSetting::add(CRTEffect effect) {
    std::vector<ShaderPass> chain = chain_.peek();
    chain.push_back({QUuid::createUuid(), effect, true, 1.0, {}});
    setChain(std::move(chain));
}

void CRTEffectSetting::remove(const ShaderPass& pass) {
    std::vector<ShaderPass> chain = chain_.peek();
    std::erase_if(chain, [&](const ShaderPass& entry) { return entry.id == pass.id; });
    setChain(std::move(chain));
}

void CRTEffectSetting::moveChainEntry(int index, int offset) {
    const auto count = static_cast<long long>(chain_.peek().size());
    const long long target = static_cast<long long>(index) + offset;
    if (index < 0 || index >= count || target < 0 || target >= count) {
        return;
    }
    std::vector<ShaderPass> chain = chain_.peek();
    std::swap(chain[static_cast<std::size_t>(index)], chain[static_cast<std::size_t>(target)]);
    setChain(std::move(chain));
}

DocumentVisualConfiguration::Screen CRTEffectSetting::snapshot() const {
    DocumentVisualConfiguration::Screen screen;
    screen.chain = chain_.get();
    screen.motion = motion_.get();
    screen.curvature = curvature_.get();
    screen.showBezel = showBezel_.get();
    screen.bezelDepth = bezelDepth_.get();
    screen.bezelColor = bezelColor_.get();
    screen.bezelReflectionSoftness = bezelReflectionSoftness_.get();
    screen.glassReflection = glassReflection_.get();
    return screen.validated();
}

void CRTEffectSetting::apply(const DocumentVisualConfiguration::Screen& screen) {
    const DocumentVisualConfiguration::Screen valid = screen.validated();
    setChain(valid.resolvedChain());
    setMotion(valid.motion);
    setCurvature(valid.curvature);
    setShowBezel(valid.showBezel);
    setBezelDepth(valid.bezelDepth);
    setBezelColor(valid.bezelColor);
    setBezelReflectionSoftness(valid.bezelReflectionSoftness);
    setGlassReflection(valid.glassReflection);
}

}  // namespace lumora
