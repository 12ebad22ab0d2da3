// The appearance pane against a real session: each section's reads, writes and undo steps,
// the look matching, and the thumbnail task.
#include "ui/panes/appearance/appearance_pane.h"
#include "look/appearance_preset_setting.h"
#include "look/theme.h"
#include "tests/document/session_support.h"
#include "tests/ui/ui_support.h"
#include "ui/controls/color_well.h"
#include "ui/controls/lamp_key.h"
#include "ui/controls/parameter_knob.h"
#include "ui/controls/theme_swatch.h"
#include "ui/controls/transition_swatch.h"
#include "ui/panes/appearance/custom_text_colors_section.h"
#include "ui/panes/appearance/effect_catalogue.h"
#include "ui/panes/appearance/effect_chain_editor.h"
#include "ui/panes/appearance/effect_thumbnails.h"
#include "ui/panes/appearance/presentation_behaviour.h"
#include "ui/panes/appearance/preset_gallery.h"
#include "ui/panes/appearance/preset_matching.h"
#include "ui/panes/appearance/screen_controls.h"
#include "ui/panes/appearance/theme_picker.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using lumora::testing::SessionFixture;
using lumora::testing::spin;
using lumora::testing::spinUntil;

struct PaneFixture : SessionFixture {
    std::shared_ptr<DeckDocument> document;
    std::unique_ptr<AppearancePane> pane;
    explicit PaneFixture(const QString& text) {
        testing::useAppStyle();
        document = open(text);
        pane = std::make_unique<AppearancePane>(*session);
        pane->resize(560, 900);
        pane->show();
    }
    QString value(const QString& key) {
        return session->deck().firstValue(key).value_or(QStringLiteral("<none>"));
    }
    void settle() { spin(30); }
    static void click(QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    static void dragKnob(ParameterKnob* knob, int dx) {
        QWidget* dial = knob->findChild<QWidget*>(QStringLiteral("dial"));
        const QPoint c = dial->rect().center();
        QTest::mousePress(dial, Qt::LeftButton, {}, c);
        const int sign = dx < 0 ? -1 : 1;
        for (int x = 1; x <= std::abs(dx); x += 3) {
            QTest::mouseMove(dial, c + QPoint(sign * x, 0));
        }
        QTest::mouseRelease(dial, Qt::LeftButton, {}, c + QPoint(dx, 0));
    }
};

TEST(ThemePicker, LightsTheMatchingThemeAndWritesOneStep) {
    PaneFixture f(QStringLiteral("---\naccent: #00ffb0\nbackground: #00120b\n---\n# A\n"));
    ThemePicker* picker = f.pane->themePicker();
    EXPECT_TRUE(picker->swatch(0)->isSelected());
    EXPECT_FALSE(picker->swatch(1)->isSelected());

    PaneFixture empty(QStringLiteral("# A\n"));
    int genesis = 0;
    while (Theme::presets()[static_cast<std::size_t>(genesis)].name != QStringLiteral("Genesis")) {
        ++genesis;
    }
    PaneFixture::click(empty.pane->themePicker()->presetButton(genesis));
    empty.settle();
    EXPECT_EQ(empty.undo.count(), 1);
    EXPECT_EQ(empty.undo.undoText(), QStringLiteral("Mudar o tema"));
    EXPECT_TRUE(
        empty.document->text().contains(QStringLiteral("accent: #1F2224\nbackground: #FFFFFF")));
    EXPECT_TRUE(empty.pane->themePicker()->swatch(genesis)->isSelected());
    PaneFixture::click(empty.pane->themePicker()->presetButton(genesis));
    empty.settle();
    EXPECT_EQ(empty.undo.count(), 1);
}

TEST(ThemePicker, WellsWriteOneStepPerPickAndRepairTheAccent) {
    PaneFixture f(QStringLiteral("---\naccent: red\n---\n# A\n"));
    f.pane->themePicker()->backgroundWell()->pick(QColor(0x10, 0x20, 0x30));
    f.settle();
    EXPECT_EQ(f.value(QStringLiteral("accent")), QStringLiteral("#2DD4A8"));
    EXPECT_EQ(f.value(QStringLiteral("background")), QStringLiteral("#102030"));
    EXPECT_EQ(f.undo.count(), 1);
    f.pane->themePicker()->foregroundWell()->pick(QColor(0xAA, 0xBB, 0xCC));
    f.settle();
    EXPECT_EQ(f.value(QStringLiteral("accent")), QStringLiteral("#AABBCC"));
    EXPECT_EQ(f.value(QStringLiteral("background")), QStringLiteral("#102030"));
    EXPECT_EQ(f.undo.count(), 2);
}

TEST(TransitionSection, TerminalKnobsAndRemoval) {
    PaneFixture f(QStringLiteral("---\nslide-transition: terminal\n---\n# A\n"));
    TransitionSection* section = f.pane->transition();
    const auto& knobs = section->knobs();
    ASSERT_EQ(knobs.size(), 5u);
    const auto& duration = knobs[0]->options();
    EXPECT_EQ(duration.title, QStringLiteral("Duração"));
    EXPECT_EQ(duration.lower, 0.1);
    EXPECT_EQ(duration.upper, 10);
    EXPECT_EQ(duration.step, 0.1);
    EXPECT_EQ(duration.defaultValue, 7.0);
    EXPECT_EQ(knobs[0]->valueText(), QStringLiteral("7.0s"));
    EXPECT_EQ(knobs[1]->options().title, QStringLiteral("Colunas"));
    EXPECT_EQ(knobs[1]->options().step, 1.0);
    EXPECT_EQ(knobs[4]->options().title, QStringLiteral("Linhas"));
    EXPECT_EQ(knobs[4]->options().step, 1.0);
    knobs[4]->setValue(0);
    EXPECT_EQ(knobs[4]->valueText(), QStringLiteral("Auto"));
    EXPECT_TRUE(section->row()->swatch(5)->isSelected());

    PaneFixture::click(section->removeButton());
    f.settle();
    EXPECT_EQ(f.value(QStringLiteral("slide-transition")), QStringLiteral("false"));
    EXPECT_TRUE(section->knobs().empty());
    EXPECT_FALSE(section->knobPanel()->isVisible());
}

TEST(TransitionSection, GlitchStepsAndChoosingASwatch) {
    PaneFixture f(QStringLiteral("---\nslide-transition: true\n---\n# A\n"));
    TransitionSection* section = f.pane->transition();
    ASSERT_EQ(section->knobs().size(), 1u) << "true reads as fade: the duration alone";
    PaneFixture::click(section->row()->button(1));
    f.settle();
    EXPECT_EQ(f.value(QStringLiteral("slide-transition")), QStringLiteral("glitch"));
    ASSERT_EQ(section->knobs().size(), 3u);
    EXPECT_EQ(section->knobs()[1]->options().title, QStringLiteral("Força do tranco"));
    EXPECT_DOUBLE_EQ(section->knobs()[1]->options().step, 0.002);
}

TEST(TransitionSection, ADragIsOneLookStepAndADoubleClickAnother) {
    PaneFixture f(QStringLiteral("---\nslide-transition: phosphor\n---\n# A\n"));
    spin(400);
    const int before = f.undo.count();
    ParameterKnob* trail = f.pane->transition()->knobs()[1];
    PaneFixture::dragKnob(trail, 60);
    spin(400);
    EXPECT_EQ(f.undo.count(), before + 1);
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Ajustar aparência"));
    EXPECT_NE(f.session->transitionEffects().value(knobs(SlideTransition::phosphor)[0],
                                                   SlideTransition::phosphor),
              18);
    QWidget* dial = trail->findChild<QWidget*>(QStringLiteral("dial"));
    QTest::mouseDClick(dial, Qt::LeftButton, {}, dial->rect().center());
    spin(400);
    EXPECT_EQ(f.undo.count(), before + 2);
    EXPECT_EQ(f.session->transitionEffects().value(knobs(SlideTransition::phosphor)[0],
                                                   SlideTransition::phosphor),
              18);
}

TEST(ListReveal, ReadsOnlyLowerCaseTrueAndCommitsAtOnce) {
    PaneFixture f(QStringLiteral("---\nbuild-lists: TRUE\n---\n# A\n"));
    LampToggle* lamp = f.pane->listReveal()->lamp();
    EXPECT_FALSE(lamp->isOn());
    PaneFixture::click(lamp);
    EXPECT_EQ(f.value(QStringLiteral("build-lists")), QStringLiteral("true"));
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Revelar listas"));
    f.settle();
    EXPECT_TRUE(lamp->isOn());
    PaneFixture::click(lamp);
    EXPECT_EQ(f.value(QStringLiteral("build-lists")), QStringLiteral("false"));
}

TEST(EffectCatalogue, SearchByNameOnly) {
    EXPECT_EQ(catalogueResults(QString()).size(), 21u);
    EXPECT_EQ(catalogueResults(QStringLiteral("  \t")).size(), 21u);
    EXPECT_EQ(catalogueResults(QStringLiteral("crt")),
              (std::vector<CRTEffect>{CRTEffect::crt, CRTEffect::betterCrt, CRTEffect::crtLottes}));
    EXPECT_EQ(catalogueResults(QStringLiteral(" brilho ")).size(), 2u);
    EXPECT_EQ(catalogueResults(QStringLiteral("ESTRELAS")).size(), 2u);
    EXPECT_TRUE(catalogueResults(QStringLiteral("fosforo")).empty());
    EXPECT_EQ(catalogueResults(QStringLiteral("fósforo")),
              (std::vector<CRTEffect>{CRTEffect::realisticPhosphor}));
    for (const char* none : {"tv", "glitchy", "matrix", "crt\n"}) {
        EXPECT_TRUE(catalogueResults(QString::fromUtf8(none)).empty()) << none;
    }
}

TEST(EffectCatalogue, ChoosingAppendsAPassAndClearsTheSearch) {
    PaneFixture f(QStringLiteral("# A\n"));
    EffectCatalogue* catalogue = f.pane->addEffect()->catalogue();
    f.pane->addEffect()->showCatalogue();
    catalogue->searchField()->setText(QStringLiteral("lottes"));
    ASSERT_EQ(catalogue->shown().size(), 1u);
    catalogue->choose(catalogue->shown()[0]);
    f.settle();
    ASSERT_EQ(f.session->effects().chain().size(), 1u);
    EXPECT_EQ(f.session->effects().chain()[0].effect, CRTEffect::crtLottes);
    EXPECT_TRUE(catalogue->searchField()->text().isEmpty());
    EXPECT_FALSE(f.pane->addEffect()->isShowingCatalogue());
    EXPECT_EQ(f.pane->chain()->cards().size(), 1u);
}

std::vector<ShaderPass> threePasses() {
    std::vector<ShaderPass> chain(3);
    chain[0].id = QUuid::createUuid();
    chain[0].effect = CRTEffect::crt;
    chain[0].isOn = false;
    chain[1].id = QUuid::createUuid();
    chain[1].effect = CRTEffect::realisticPhosphor;
    chain[2].id = QUuid::createUuid();
    chain[2].effect = CRTEffect::glow;
    chain[2].isOn = false;
    return chain;
}

TEST(EffectChain, CardsMoveSwitchAndTheMasterLampIsOneStep) {
    PaneFixture f(QStringLiteral("# A\n"));
    f.session->effects().setChain(threePasses());
    f.settle();
    const auto& cards = f.pane->chain()->cards();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_FALSE(cards[0]->upButton()->isEnabled());
    EXPECT_TRUE(cards[1]->upButton()->isEnabled());
    EXPECT_FALSE(cards[2]->downButton()->isEnabled());
    EXPECT_EQ(cards[0]->lamp()->toolTip(), QStringLiteral("Ligar"));
    EXPECT_EQ(cards[1]->lamp()->toolTip(), QStringLiteral("Desligar sem remover"));
    ASSERT_NE(cards[1]->rasterSelector(), nullptr);
    EXPECT_EQ(cards[2]->knobs().size(), 1u + knobs(CRTEffect::glow).size());

    ASSERT_TRUE(f.pane->effectsEnabled());
    const int before = f.undo.count();
    f.pane->setEffectsEnabled(false);
    spin(400);
    EXPECT_EQ(f.undo.count(), before + 1);
    EXPECT_FALSE(f.pane->effectsEnabled());
    f.pane->setEffectsEnabled(true);
    spin(400);
    EXPECT_EQ(f.undo.count(), before + 2);
    for (const ShaderPass& pass : f.session->effects().chain()) {
        EXPECT_TRUE(pass.isOn);
    }
    PaneFixture::click(f.pane->chain()->cards()[1]->upButton());
    f.settle();
    EXPECT_EQ(f.session->effects().chain()[0].effect, CRTEffect::realisticPhosphor);
}

TEST(EffectChain, RasterModeReadsTheNearestModeAndWritesClamped) {
    PaneFixture f(QStringLiteral("# A\n"));
    std::vector<ShaderPass> chain = threePasses();
    chain[1].settings[QStringLiteral("rasterMode")] = 2.5f;
    f.session->effects().setChain(chain);
    f.settle();
    LampSelector* raster = f.pane->chain()->cards()[1]->rasterSelector();
    EXPECT_EQ(raster->selection().toInt(), 3);
    PaneFixture::click(raster->key(1));
    f.settle();
    EXPECT_EQ(f.session->effects().chain()[1].settings.at(QStringLiteral("rasterMode")), 1.0f);
}

TEST(LookKnobs, EveryDragIsOneStepWhileTheSettingFollowsLive) {
    PaneFixture f(QStringLiteral("# A\n"));
    f.session->effects().setChain(threePasses());
    f.session->effects().setShowBezel(true);
    spin(400);
    // Depth from 50 % up, glass from 0 up, the pass intensity from 1 down.
    const std::vector<std::pair<ParameterKnob*, int>> drags = {
        {f.pane->bezel()->depthKnob(), 40},
        {f.pane->bezel()->glassKnob(), 40},
        {f.pane->chain()->cards()[1]->knobs()[0], -40}};
    for (const auto& [knob, dx] : drags) {
        const int before = f.undo.count();
        const double depth = f.session->effects().bezelDepth();
        PaneFixture::dragKnob(knob, dx);
        spin(400);
        EXPECT_EQ(f.undo.count(), before + 1) << knob->options().title.toStdString();
        EXPECT_EQ(f.undo.undoText(), QStringLiteral("Ajustar aparência"));
        if (knob == drags[0].first) {
            EXPECT_GT(f.session->effects().bezelDepth(), depth);
        }
    }
}

TEST(CustomColors, UnreadableLookDisablesTheSection) {
    for (const char* look : {"nao-json", "{\"version\": 2}"}) {
        PaneFixture f(QStringLiteral("---\nlumora-visual: ") + QString::fromUtf8(look) +
                      QStringLiteral("\n---\n# A\n"));
        EXPECT_FALSE(f.pane->customColors()->isEnabled()) << look;
    }
    PaneFixture f(QStringLiteral("# A\n"));
    CustomTextColorsSection* section = f.pane->customColors();
    EXPECT_TRUE(section->isEnabled());
    PaneFixture::click(section->lamp(CustomTextColors::Role::strong));
    f.settle();
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Ajustar Custom Colors"));
    EXPECT_TRUE(f.session->customTextColors().strong.isEnabled);
    EXPECT_EQ(f.session->customTextColors().strong.color, QStringLiteral("#55FFB3"));
    EXPECT_TRUE(section->well(CustomTextColors::Role::strong)->isEnabled());
    EXPECT_FALSE(section->well(CustomTextColors::Role::text)->isEnabled());
    EXPECT_FALSE(section->well(CustomTextColors::Role::emphasis)->isEnabled());
}

TEST(Bezel, OffDimsItsPartsAndMaterialsLightByExactColour) {
    PaneFixture f(QStringLiteral("# A\n"));
    f.session->effects().setShowBezel(false);
    f.session->effects().setBezelColor(QStringLiteral("#161718"));
    f.settle();
    BezelSection* bezel = f.pane->bezel();
    for (QWidget* part : bezel->dimmedParts()) {
        EXPECT_FALSE(part->isEnabled());
        auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(part->graphicsEffect());
        ASSERT_NE(opacity, nullptr);
        EXPECT_DOUBLE_EQ(opacity->opacity(), 0.4);
    }
    EXPECT_TRUE(bezel->lamp()->isEnabled());
    for (std::size_t i = 0; i < bezel->materials().size(); ++i) {
        EXPECT_EQ(bezel->materials()[i]->isChecked(), i == 0);
    }
    PaneFixture::click(bezel->lamp());
    f.settle();
    EXPECT_TRUE(f.session->effects().showBezel());
    EXPECT_TRUE(bezel->depthKnob()->isEnabled());
    PaneFixture::click(bezel->materials()[2]);
    f.settle();
    EXPECT_EQ(f.session->effects().bezelColor(), QStringLiteral("#C5BA9A"));
}

TEST(ScreenSection, CurvatureOnlyWithAnActiveCrtPass) {
    PaneFixture f(QStringLiteral("# A\n"));
    EXPECT_FALSE(f.pane->screen()->group()->isVisibleTo(f.pane.get()));
    std::vector<ShaderPass> chain = threePasses();
    f.session->effects().setChain(chain);
    f.settle();
    EXPECT_TRUE(f.pane->screen()->group()->isVisibleTo(f.pane.get()));
    EXPECT_FALSE(f.pane->screen()->curvatureKnob()->isVisibleTo(f.pane.get()));
    chain[0].isOn = true;
    f.session->effects().setChain(chain);
    f.settle();
    EXPECT_TRUE(f.pane->screen()->curvatureKnob()->isVisibleTo(f.pane.get()));
    const bool motion = f.session->effects().motion();
    PaneFixture::click(f.pane->screen()->motionCaption());
    EXPECT_EQ(f.session->effects().motion(), !motion);
}

TEST(PresetMatching, IntensityToleranceAndRecipes) {
    PaneFixture f(QStringLiteral("# A\n"));
    std::vector<ShaderPass> chain(1);
    chain[0].id = QUuid::createUuid();
    chain[0].effect = CRTEffect::crt;
    chain[0].intensity = 0.8;
    f.session->effects().setChain(chain);
    const LookReader reader(*f.session);
    AppearancePreset saved = reader.currentLook();
    EXPECT_TRUE(reader.matches(saved));
    saved.effectPasses[0].intensity = 0.8009;
    EXPECT_TRUE(reader.matches(saved));
    saved.effectPasses[0].intensity = 0.801;
    EXPECT_FALSE(reader.matches(saved));
    saved.effectPasses[0].intensity = 0.8;
    saved.bezelDepth = std::nullopt;
    f.session->effects().setBezelDepth(0.5);
    EXPECT_TRUE(reader.matches(saved));

    AppearancePreset plain;
    plain.id = QUuid(QStringLiteral("{12345678-90ab-cdef-1234-567890abcdef}"));
    plain.accent = QStringLiteral("#112233");
    plain.background = QStringLiteral("#000000");
    EXPECT_EQ(presetRecipe(plain),
              QStringLiteral("12345678-90AB-CDEF-1234-567890ABCDEF:#112233:#000000::sem-moldura"));
    plain.showBezel = true;
    plain.bezelDepth = 1.7;
    ShaderPass pass;
    pass.effect = CRTEffect::glow;
    pass.intensity = 1;
    pass.settings = {{QStringLiteral("b"), 0.35f}, {QStringLiteral("a"), 2.0f}};
    plain.effectPasses = {pass};
    EXPECT_EQ(presetRecipe(plain),
              QStringLiteral("12345678-90AB-CDEF-1234-567890ABCDEF:#112233:#000000:"
                             "glow:true:1.0:a=2.0,b=0.35:moldura-1.0000-#161718-0.5000-0.0000"));
}

TEST(PresetGallery, ApplySaveUpdateAndDelete) {
    PaneFixture f(QStringLiteral("# A\n"));
    PresetGallery* gallery = f.pane->gallery();
    const AppearancePreset& first = AppearancePreset::builtIn().front();
    gallery->apply(first);
    f.settle();
    EXPECT_EQ(f.undo.undoText(), QStringLiteral("Aplicar preset de aparência"));
    const int steps = f.undo.count();

    gallery->saveCurrent(QStringLiteral("  Meu visual \t"));
    f.settle();
    ASSERT_EQ(f.pane->presets().savedPresets().size(), 1u);
    EXPECT_EQ(f.pane->presets().savedPresets()[0].name, QStringLiteral("Meu visual"));
    EXPECT_EQ(f.undo.count(), steps);
    gallery->saveCurrent(QStringLiteral(" \t "));
    EXPECT_EQ(f.pane->presets().savedPresets().size(), 1u);
    const std::size_t builtIns = AppearancePreset::builtIn().size();
    ASSERT_EQ(gallery->tiles().size(), builtIns + 1);
    f.settle();

    gallery->rebuildMenu();
    QStringList entries;
    for (QAction* action : gallery->menu()->actions()) {
        entries << action->text();
    }
    EXPECT_EQ(entries, (QStringList{"Salvar configuração atual…", "Excluir Meu visual"}));

    f.session->deck().setValue(QStringLiteral("accent"), QStringLiteral("#123456"));
    gallery->rebuildMenu();
    entries.clear();
    for (QAction* action : gallery->menu()->actions()) {
        entries << action->text();
    }
    EXPECT_EQ(entries, (QStringList{"Salvar configuração atual…", "Atualizar \"Meu visual\""}));
    gallery->menu()->actions()[1]->trigger();
    EXPECT_TRUE(LookReader(*f.session).matches(f.pane->presets().savedPresets()[0]));
    gallery->rebuildMenu();
    gallery->menu()->actions()[1]->trigger();
    EXPECT_TRUE(f.pane->presets().savedPresets().empty());
}

TEST(PresetGallery, AnAppliedLookLightsItsOwnTileAlone) {
    PaneFixture f(QStringLiteral("# A\n\n---\n\n@ends-presentation\n# Fim\n"));
    PresetGallery* gallery = f.pane->gallery();
    const std::vector<AppearancePreset>& looks = AppearancePreset::builtIn();
    for (std::size_t chosen = 0; chosen < looks.size(); ++chosen) {
        gallery->apply(looks[chosen]);
        f.settle();
        for (std::size_t i = 0; i < looks.size(); ++i) {
            EXPECT_EQ(gallery->tiles()[i]->isChecked(), i == chosen)
                << looks[chosen].name.toStdString() << " applied, tile "
                << looks[i].name.toStdString();
        }
    }
    // A saved look equal to the applied built-in one takes the light, as saved looks do.
    gallery->saveCurrent(QStringLiteral("Meu"));
    f.settle();
    EXPECT_FALSE(gallery->tiles()[looks.size() - 1]->isChecked());
    EXPECT_TRUE(gallery->tiles().back()->isChecked());
}

// Answers later, one call at a time, and counts what it was asked.
struct FakeThumbnails final : EffectThumbnails {
    int lookRequests = 0;
    std::uint64_t gen = 0;
    void useExampleSlide() override {}
    void previews(const QString&, const QString&,
                  std::function<void(std::map<CRTEffect, QImage>)> done) override {
        QTimer::singleShot(1, [done] {
            QImage image(16, 9, QImage::Format_RGB32);
            image.fill(Qt::red);
            done({{CRTEffect::crt, image}});
        });
    }
    void preview(const std::vector<ShaderPass>&, const QString& foreground, const QString&,
                 const std::optional<ThumbnailBezel>&,
                 std::function<void(std::optional<QImage>)> done) override {
        ++lookRequests;
        QTimer::singleShot(1, [done, foreground] {
            QImage image(32, 18, QImage::Format_RGB32);
            image.fill(QColor(foreground));
            done(image);
        });
    }
    std::uint64_t generation() const override { return gen; }
};

TEST(AppearancePane, ThumbnailTaskPublishesOnceAndDropsSupersededRuns) {
    PaneFixture f(QStringLiteral("# A\n"));
    FakeThumbnails thumbnails;
    f.pane->setThumbnailSource(&thumbnails);
    spin(20);
    f.session->deck().setValue(QStringLiteral("accent"), QStringLiteral("#FF0000"));
    // The thumbnails are drawn off the main thread: wait for them, however loaded the machine.
    ASSERT_TRUE(spinUntil(
        [&] { return f.pane->presetPreviews().size() == AppearancePreset::builtIn().size(); },
        20'000));
    spin(100);
    EXPECT_EQ(f.pane->previews().size(), 1u);
    EXPECT_LT(thumbnails.lookRequests, 2 * static_cast<int>(AppearancePreset::builtIn().size()));
    const int requests = thumbnails.lookRequests;
    f.pane->refresh();
    spin(50);
    EXPECT_EQ(thumbnails.lookRequests, requests) << "an unchanged key starts no run";
}

TEST(AppearancePane, Screenshot) {
    PaneFixture f(QStringLiteral("---\nslide-transition: terminal\naccent: #FFB000\n---\n# A\n"));
    f.session->effects().setChain(threePasses());
    f.session->effects().setShowBezel(true);
    spin(300);
    EXPECT_TRUE(f.pane->bezel()->depthKnob()->isEnabled());
    testing::savePNG(*f.pane->widget(), "appearance_pane");
}

}  // namespace
}  // namespace lumora::ui
