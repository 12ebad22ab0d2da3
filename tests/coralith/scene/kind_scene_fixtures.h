// Themes, a measurer and readers shared by the tests of the chart, hierarchy and method
// scenes.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"
#include "coralith/scene/svg_renderer.h"

namespace coralith::testing {

inline const DiagramColor kInk(0.1, 0.1, 0.1, 1);
inline const DiagramColor kAccent(0, 0.4, 1, 1);
inline const DiagramColor kCanvas(1, 1, 1, 1);
inline const DiagramColor kHairline(0.8, 0.8, 0.8, 1);
inline const DiagramColor kSecondary(0.3, 0.3, 0.3, 1);
inline const DiagramColor kTertiary(0.5, 0.5, 0.5, 1);
inline const DiagramColor kRed(0.9, 0.2, 0.2, 1);
inline const DiagramColor kGreen(0.2, 0.7, 0.3, 1);

inline RenderTheme lightTheme() {
    return {kInk, kAccent, kCanvas, kHairline, kSecondary, kTertiary, {kRed, kGreen}, false};
}

inline RenderTheme darkTheme() {
    return {DiagramColor(0.92, 0.92, 0.92, 1),
            DiagramColor(0.35, 0.6, 1, 1),
            DiagramColor(0.11, 0.11, 0.12, 1),
            DiagramColor(0.3, 0.3, 0.32, 1),
            DiagramColor(0.7, 0.7, 0.72, 1),
            DiagramColor(0.55, 0.55, 0.57, 1),
            {DiagramColor(1, 0.45, 0.4, 1), DiagramColor(0.4, 0.85, 0.5, 1),
             DiagramColor(1, 0.8, 0.3, 1), DiagramColor(0.7, 0.5, 1, 1)},
            true};
}

// Half the font size a byte, so a width reveals both the text and the size it was measured
// at; the height is deliberately odd so that nothing may depend on it.
inline Size halfEmPerByte(std::string_view text, double fontSize) {
    return {static_cast<double>(text.size()) * fontSize * 0.5, 37};
}

template <typename T>
const T& element(const RenderScene& scene, std::size_t i) {
    return std::get<T>(scene.elements.at(i));
}

inline const RenderScene::Shape& shapeAt(const RenderScene& scene, std::size_t i) {
    return element<RenderScene::Shape>(scene, i);
}

inline const RenderScene::Text& textAt(const RenderScene& scene, std::size_t i) {
    return element<RenderScene::Text>(scene, i);
}

template <typename P>
const P& pathAt(const RenderScene& scene, std::size_t i) {
    return std::get<P>(shapeAt(scene, i).path);
}

// One letter per element, space separated: R rounded rect, E ellipse, G polygon, P path,
// L polyline, T text. The order of a scene reads at a glance.
inline std::string codes(const RenderScene& scene) {
    std::string out;
    for (const auto& e : scene.elements) {
        if (!out.empty()) {
            out += ' ';
        }
        if (const auto* shape = std::get_if<RenderScene::Shape>(&e)) {
            out += "REGP"[shape->path.index()];
        } else {
            out += std::holds_alternative<RenderScene::Polyline>(e) ? 'L' : 'T';
        }
    }
    return out;
}

// The fragments missing from the scene's SVG text, each on its own line; empty when all are
// there.
inline std::string missingFromSvg(const RenderScene& scene,
                                  std::initializer_list<std::string_view> fragments) {
    const std::string svg = SVGRenderer::svg(scene);
    std::string missing;
    for (const auto fragment : fragments) {
        if (svg.find(fragment) == std::string::npos) {
            missing += std::string(fragment) + '\n';
        }
    }
    return missing.empty() ? missing : missing + "--- in ---\n" + svg;
}

}  // namespace coralith::testing
