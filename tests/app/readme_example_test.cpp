// The deck the README shows: the README holds it exactly as docs/exemplo.md has it, and every
// slide of it draws without a warning, its formula and its diagram included.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"

#include <QFile>

#include <gtest/gtest.h>

namespace lumora {
namespace {

QString read(const QString& relative) {
    QFile file(QStringLiteral(LUMORA_SOURCE_RESOURCES "/../") + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST(ReadmeExample, TheREADMEShowsTheExampleDeckAsItIs) {
    const QString deck = read(QStringLiteral("docs/exemplo.md"));
    ASSERT_FALSE(deck.isEmpty());
    QString indented;
    for (const QString& line : deck.trimmed().split(QLatin1Char('\n'))) {
        indented += line.isEmpty() ? QStringLiteral("\n") : QStringLiteral("    ") + line + '\n';
    }
    EXPECT_TRUE(read(QStringLiteral("README.md")).contains(indented));
}

TEST(ReadmeExample, EverySlideDrawsWithoutWarnings) {
    const std::shared_ptr<Deck> deck = DeckParser::parse(read(QStringLiteral("docs/exemplo.md")));
    const auto& slides = deck->slides.get();
    ASSERT_GE(slides.size(), 5u);
    EXPECT_FALSE(slides.front()->notes.get().isEmpty());
    const NativeSlideRenderer renderer;
    for (int index = 0; index < int(slides.size()); ++index) {
        const NativeSlideRenderResult result =
            renderer.render(*deck, index, {}, {}, nullptr, nullptr, 1280,
                            NativeSlideRenderer::Layer::composite, {});
        EXPECT_TRUE(result.warnings.isEmpty())
            << "slide " << index + 1 << ": " << result.warnings.join(QStringLiteral(" | ")).toStdString();
    }
}

}  // namespace
}  // namespace lumora
