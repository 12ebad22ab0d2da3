// A theme and a measurer shared by the scene builder tests, and readers of display-list
// elements that fail the test when the element is of another kind.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <variant>

#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"

namespace coralith::testing {

inline const DiagramColor kInk(0, 0, 0, 1);
inline const DiagramColor kAccent(0, 0.4, 1, 1);
inline const DiagramColor kCanvas(1, 1, 1, 1);
inline const RenderTheme kSceneTheme(kInk, kAccent, kCanvas, DiagramColor(0.8, 0.8, 0.8, 1),
                                     DiagramColor(0.3, 0.3, 0.3, 1), DiagramColor(0.5, 0.5, 0.5, 1),
                                     {DiagramColor(0.9, 0.3, 0.2, 1),
                                      DiagramColor(0.2, 0.6, 0.3, 1),
                                      DiagramColor(0.3, 0.4, 0.9, 1)},
                                     false);

// 6 pt per byte at any size, so widths are easy to predict.
inline Size sixPerByte(std::string_view text, double fontSize) {
    return {6.0 * static_cast<double>(text.size()), fontSize * 1.2};
}

// Roughly a proportional font: 0.56 em per character (UTF-8 continuation bytes skipped).
inline Size proportional(std::string_view text, double fontSize) {
    double characters = 0;
    for (const unsigned char c : text)
        characters += (c & 0xC0) == 0x80 ? 0 : 1;
    return {characters * fontSize * 0.56, fontSize * 1.25};
}

inline const RenderScene::Shape& shapeAt(const RenderScene& scene, std::size_t i) {
    const auto* shape = std::get_if<RenderScene::Shape>(&scene.elements.at(i));
    if (!shape)
        ADD_FAILURE() << "element " << i << " is not a shape";
    static const RenderScene::Shape none;
    return shape ? *shape : none;
}

inline const RenderScene::Text& textAt(const RenderScene& scene, std::size_t i) {
    const auto* text = std::get_if<RenderScene::Text>(&scene.elements.at(i));
    if (!text)
        ADD_FAILURE() << "element " << i << " is not a text";
    static const RenderScene::Text none;
    return text ? *text : none;
}

inline const RenderScene::Polyline& polylineAt(const RenderScene& scene, std::size_t i) {
    const auto* line = std::get_if<RenderScene::Polyline>(&scene.elements.at(i));
    if (!line)
        ADD_FAILURE() << "element " << i << " is not a polyline";
    static const RenderScene::Polyline none;
    return line ? *line : none;
}

template <typename Path>
const Path& pathAt(const RenderScene& scene, std::size_t i) {
    const auto* path = std::get_if<Path>(&shapeAt(scene, i).path);
    if (!path)
        ADD_FAILURE() << "element " << i << " has another path kind";
    static const Path none;
    return path ? *path : none;
}

inline void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

}  // namespace coralith::testing
