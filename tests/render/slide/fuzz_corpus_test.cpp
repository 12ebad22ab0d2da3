// Every slide of the deck reader's seed corpus, and a few hostile texts, renders or fails
// with one of the renderer's own errors.
#include "deck/deck.h"
#include "deck/deck_parser.h"
#include "render/slide/renderer.h"
#include "tests/support/test_output.h"

#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>

namespace lumora {
namespace {

void renderEverySlide(const QString& text, const std::string& label) {
    const auto deck = DeckParser::parse(text);
    const NativeSlideRenderer renderer;
    const int count = static_cast<int>(deck->slides.get().size());
    for (int i = 0; i < count; ++i) {
        for (const auto layer :
             {NativeSlideRenderer::Layer::composite, NativeSlideRenderer::Layer::content}) {
            try {
                const NativeSlideRenderResult result = renderer.render(
                    *deck, i, QString(), {}, nullptr, nullptr, 320, layer, {true, false, false});
                EXPECT_EQ(result.image.width(), 320) << label << " slide " << i;
                EXPECT_GE(result.fit, 0) << label;
                EXPECT_LE(result.fit, 1) << label;
            } catch (const NativeSlideRenderError& error) {
                EXPECT_TRUE(error.code() >= 1 && error.code() <= 4) << label;
            }
        }
    }
}

TEST(RenderFuzzCorpus, EverySeedDeckRenders) {
    const std::filesystem::path corpus(LUMORA_DECK_FUZZ_CORPUS);
    ASSERT_TRUE(std::filesystem::is_directory(corpus));
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        QFile file(QString::fromStdString(entry.path().string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        renderEverySlide(QString::fromUtf8(file.readAll()), entry.path().filename().string());
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(RenderFuzzCorpus, HostileTextsRender) {
    const QString deepEmphasis = QString(5000, u'*') + QStringLiteral("x") + QString(5000, u'*');
    const QString nestedLinks = QStringLiteral("[").repeated(3000) + QStringLiteral("a") +
                                QStringLiteral("](#b)").repeated(3000);
    const QString markers = QString(QChar(0xE000)) + QChar(0xE002) + QStringLiteral("[dim]") +
                            QChar(0xE003) + QChar(0xE001) + QStringLiteral("[/dim][dim]\n");
    const QString longWord = QStringLiteral("# ") + QString(4000, u'W');
    const QString manyColumns = QStringLiteral("[.column]\n\nx\n\n").repeated(200);
    const QString fitted = QStringLiteral("### [fit] \u200b\n\n#### [fit] ") + QString(300, u'i');
    const QString controls = QStringLiteral("a\u0000b\u0008c\u202Ed\uFFFF\r\n\t\u2028e");
    int n = 0;
    for (const QString& text :
         {deepEmphasis, nestedLinks, markers, longWord, manyColumns, fitted, controls}) {
        renderEverySlide(text, "hostile " + std::to_string(n++));
    }
}

}  // namespace
}  // namespace lumora
