// The document's look in its header and the package preview.
#include "session_support.h"

#include "deck/deck_parser.h"
#include "document/project/lumora_project.h"

#include <QImage>

#include "tests/support/test_output.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::runEventLoop;
using testing::SessionFixture;

const QString kVisualKey = QStringLiteral("lumora-visual");

TEST(VisualState, FirstLookEditAddsTheWholeConfigurationAsOneStep) {
    SessionFixture f;
    const auto document = f.open(QStringLiteral("# A\n"));
    f.session->setVideoSecondsPerSlide(f.session->videoSecondsPerSlide());
    EXPECT_EQ(f.undo.count(), 0);
    f.session->setVideoSecondsPerSlide(5.0);
    EXPECT_EQ(f.undo.count(), 1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Ajustar aparência"));
    EXPECT_TRUE(document->text().contains(QStringLiteral("lumora-visual: {")));
    f.session->setVideoSecondsPerSlide(5.0);
    runEventLoop(400);
    EXPECT_EQ(f.undo.count(), 1);
    f.undo.undo();
    EXPECT_EQ(f.session->videoSecondsPerSlide(), 3.0);
    runEventLoop(400);
    EXPECT_EQ(f.undo.count(), 1);
}

TEST(VisualState, AnUnreadableLookIsReportedAndNeverRewritten) {
    SessionFixture f;
    const QString text = QStringLiteral("---\nlumora-visual: {\"version\": 2}\n---\n# A\n");
    const auto document = f.open(text);
    EXPECT_EQ(f.session->notice(),
              QStringLiteral("A aparência portátil deste arquivo não pôde ser aplicada: "
                             "unsupportedVersion(2). O conteúdo foi preservado."));
    f.session->effects().setCurvature(0.9);
    f.session->setVideoSecondsPerSlide(9.0);
    runEventLoop(400);
    f.session->flush();
    EXPECT_EQ(document->text(), text);
    EXPECT_EQ(f.undo.count(), 0);
}

TEST(VisualState, UnknownFieldsSurviveALookEdit) {
    SessionFixture f;
    const auto document =
        f.open(QStringLiteral("---\nlumora-visual: {\"version\":1,\"futuro\":7}\n---\n# A\n"));
    f.session->setIncludesEffectInPDF(!f.session->includesEffectInPDF());
    EXPECT_TRUE(document->text().contains(QStringLiteral("\"futuro\":7")));
}

// A look stored with numbers far outside every control's range opens with each number held
// to its control's range, and a later edit writes back only numbers within them.
TEST(VisualState, StoredNumbersAreHeldToTheirControlsRanges) {
    SessionFixture f;
    const auto document = f.open(QStringLiteral(
        "---\nslide-transition: snow\nlumora-visual: {\"version\":1,\"screen\":{\"chain\":["
        "{\"id\":\"12345678-90AB-CDEF-1234-567890ABCDEF\",\"effect\":\"crt\",\"isOn\":true,"
        "\"intensity\":1e308,\"settings\":{\"bloomSpread\":1e308,\"scanLinesStrength\":-1e308}}],"
        "\"motion\":true,\"curvature\":-1e308,\"showBezel\":true,\"bezelDepth\":1e308,"
        "\"bezelReflectionSoftness\":-1e308,\"glassReflection\":1e308},\"transitions\":{"
        "\"snow\":{\"duration\":1e308,\"values\":{\"noiseIntensity\":1e308}},"
        "\"glitch\":{\"duration\":-1e308,\"values\":{\"jitterStrength\":-1e308}},"
        "\"terminal\":{\"duration\":1e308,\"values\":{\"columns\":1e308}}}}\n---\n# A\n"));
    CRTEffectSetting& effects = f.session->effects();
    ASSERT_EQ(effects.chain().size(), 1u);
    const ShaderPass& pass = effects.chain().front();
    EXPECT_EQ(pass.intensity, 1.0);
    EXPECT_EQ(pass.settings.at(QStringLiteral("bloomSpread")), 24.0f);
    EXPECT_EQ(pass.settings.at(QStringLiteral("scanLinesStrength")), 0.0f);
    EXPECT_EQ(effects.curvature(), 0.0);
    EXPECT_EQ(effects.bezelDepth(), 1.0);
    EXPECT_EQ(effects.bezelReflectionSoftness(), 0.0);
    EXPECT_EQ(effects.glassReflection(), 1.0);

    TransitionEffectSetting& transitions = f.session->transitionEffects();
    EXPECT_EQ(transitions.duration(SlideTransition::snow), 3.0);
    EXPECT_EQ(transitions.duration(SlideTransition::glitch), 0.1);
    EXPECT_EQ(transitions.duration(SlideTransition::terminal), 10.0);
    EXPECT_EQ(transitions.currentValues(SlideTransition::snow).at(QStringLiteral("noiseIntensity")),
              1.0);
    EXPECT_EQ(
        transitions.currentValues(SlideTransition::glitch).at(QStringLiteral("jitterStrength")),
        0.0);
    EXPECT_EQ(transitions.currentValues(SlideTransition::terminal).at(QStringLiteral("columns")),
              96.0);

    // One knob step writes the whole look back.
    transitions.setDuration(0.5, SlideTransition::snow);
    runEventLoop(400);
    f.session->flush();
    const QString text = document->text();
    EXPECT_TRUE(text.contains(QStringLiteral("\"duration\":0.5"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("308"))) << text.toStdString();
}

// Each number of a stored look outside its control's range comes back, after one unrelated
// edit, as the value the session uses: passes (intensity and knobs, of passes on and off),
// the screen, the export and the transitions alike.
TEST(VisualState, AnEditWritesBackEveryStoredNumberAsTheValueInUse) {
    const QString pass = QStringLiteral(
        "{\"screen\":{\"chain\":[{\"id\":\"5E0C1B2A-3D4F-4A6B-8C7D-9E0F1A2B3C4D\","
        "\"effect\":\"%1\",\"isOn\":%2,\"intensity\":%3,\"settings\":{%4}}]}}");
    const struct {
        QString stored;  // the look's members besides "version"
        const char* pointer;
        double inUse;
    } cases[] = {
        {pass.arg("crt", "true", "1e308", ""), "/screen/chain/0/intensity", 1},
        {pass.arg("crt", "false", "-1e308", ""), "/screen/chain/0/intensity", 0},
        {pass.arg("crt", "true", "1", "\"bloomSpread\":1e308"),
         "/screen/chain/0/settings/bloomSpread", 24},
        {pass.arg("crt", "true", "1", "\"scanLinesStrength\":-7"),
         "/screen/chain/0/settings/scanLinesStrength", 0},
        {pass.arg("tft", "false", "1", "\"pixelSize\":-1e308"),
         "/screen/chain/0/settings/pixelSize", 2},
        {pass.arg("realisticPhosphor", "true", "0.5", "\"virtualRows\":1e300"),
         "/screen/chain/0/settings/virtualRows", 2000},
        {QStringLiteral("{\"screen\":{\"curvature\":-1e308}}"), "/screen/curvature", 0},
        {QStringLiteral("{\"screen\":{\"bezelDepth\":1e308}}"), "/screen/bezelDepth", 1},
        {QStringLiteral("{\"screen\":{\"glassReflection\":2}}"), "/screen/glassReflection", 1},
        {QStringLiteral("{\"export\":{\"secondsPerSlide\":1e308}}"), "/export/secondsPerSlide",
         3600},
        {QStringLiteral("{\"export\":{\"secondsPerSlide\":-1e308}}"), "/export/secondsPerSlide",
         0.1},
        {QStringLiteral("{\"transitions\":{\"snow\":{\"duration\":1e308,\"values\":{}}}}"),
         "/transitions/snow/duration", 3},
        {QStringLiteral("{\"transitions\":{\"glitch\":{\"duration\":0.5,\"values\":{"
                        "\"jitterStrength\":-1e308}}}}"),
         "/transitions/glitch/values/jitterStrength", 0},
        {QStringLiteral("{\"transitions\":{\"terminal\":{\"duration\":1e308,\"values\":{"
                        "\"columns\":1e308}}}}"),
         "/transitions/terminal/values/columns", 96},
    };
    for (const auto& c : cases) {
        // The members go into a look object with its version.
        QString look = c.stored;
        look.insert(1, QStringLiteral("\"version\":1,"));
        SCOPED_TRACE(look.toStdString());
        SessionFixture f;
        const auto document =
            f.open(QStringLiteral("---\nlumora-visual: ") + look + QStringLiteral("\n---\n# A\n"));
        f.session->setIncludesEffectInPDF(!f.session->includesEffectInPDF());
        runEventLoop(100);
        f.session->flush();
        const auto written = DeckParser::parse(document->text())->firstValue(kVisualKey);
        ASSERT_TRUE(written);
        ASSERT_NE(*written, look);
        const auto json = base::json::parse(written->toStdString());
        ASSERT_TRUE(json);
        const base::json::Value::json_pointer pointer(c.pointer);
        ASSERT_TRUE(json->contains(pointer)) << written->toStdString();
        EXPECT_EQ(json->at(pointer).get<double>(), c.inUse) << written->toStdString();
    }
}

TEST(VisualState, Palettes) {
    SessionFixture f;
    f.open(QStringLiteral(
        "---\naccent: #abcd\nbackground: #000000\n---\n# A\n\n---\n\n@accent #112233\n\n# B\n"));
    EXPECT_EQ(f.session->visualPalette().accent, QStringLiteral("#2DD4A8"));
    const auto palettes = f.session->slideVisualPalettes();
    ASSERT_EQ(palettes.size(), 2u);
    EXPECT_EQ(palettes[0].accent, QStringLiteral("#2DD4A8"));
    EXPECT_EQ(palettes[1].accent, QStringLiteral("#112233"));
    EXPECT_EQ(palettes[1].background, QStringLiteral("#000000"));
}

// The look travels in the package's configuration; the deck's own text, with or without a
// header, comes out of the package byte for byte.
TEST(SaveSnapshot, TheSavedMarkdownIsTheDeckTextWithoutTheLook) {
    for (const QString& text :
         {QStringLiteral("# Primeiro slide\n\nTexto.\n\n---\n\n# Dois\n"),
          QStringLiteral("title: Sem cerca\n\n# A\n"), QStringLiteral("---\ntitle: T\n---\n# A\n"),
          QStringLiteral("\n\n# Depois de linhas em branco\n")}) {
        SCOPED_TRACE(text.toStdString());
        SessionFixture f;
        const auto document = f.open(text);
        const QString prepared = document->preparedState().markdown;
        EXPECT_TRUE(prepared.contains(QStringLiteral("lumora-visual")));
        EXPECT_EQ(LumoraProject::cleanMarkdown(prepared), text);
    }
}

TEST(SaveSnapshot, PendingLookIsInThePreparedMarkdownAndThePreviewIsRendered) {
    SessionFixture f;
    const auto document = f.open(QStringLiteral(
        "---\ntitle: Prévia\n---\n# Lumora\n\nUma apresentação em texto\n\n- um\n- dois\n"));
    f.session->effects().setCurvature(0.2);
    EXPECT_TRUE(document->preparedState().markdown.contains(QStringLiteral("lumora-visual")));
    const auto png = f.session->projectPreviewPNG();
    ASSERT_TRUE(png.has_value());
    QImage preview;
    ASSERT_TRUE(preview.loadFromData(*png));
    EXPECT_EQ(preview.width(), 640);
    EXPECT_EQ(preview.height(), 360);
    preview.save(QString::fromStdString(lumora::testing::outputPath("preview-640.png")));
    EXPECT_EQ(document->preparedState().previewPNG, png);
}

TEST(SaveSnapshot, ThumbnailSelection) {
    SessionFixture f;
    const QString slides =
        QStringLiteral("# 1\n\n---\n\n# 2\n\n---\n\n# 3\n\n---\n\n# 4\n\n---\n\n# 5\n");
    const auto document = f.open(slides);
    EXPECT_EQ(f.session->thumbnailSelection(), -1);
    for (const auto& [value, expected] :
         {std::pair{"+2", 2}, {"2 ", -1}, {"dois", -1}, {"-1", -1}, {"5", -1}}) {
        f.session->deck().setValue(QStringLiteral("lumora-thumbnail-index"),
                                   QString::fromUtf8(value));
        if (QString::fromUtf8(value).endsWith(u' ')) {
            f.session->deck().meta.get().front()->value.set(QString::fromUtf8(value));
        }
        EXPECT_EQ(f.session->thumbnailSelection(), expected) << value;
    }
    f.session->selectThumbnail(5);
    f.session->selectThumbnail(3);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Miniatura do documento"));
    f.session->deleteSlide(0);
    EXPECT_EQ(f.session->deck().firstValue(QStringLiteral("lumora-thumbnail-index")),
              QStringLiteral("2"));
    f.session->deleteSlide(2);
    EXPECT_EQ(f.session->deck().firstValue(QStringLiteral("lumora-thumbnail-index")), std::nullopt);
}

}  // namespace
}  // namespace lumora
