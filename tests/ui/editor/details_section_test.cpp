// The details group against a real session: chrome lamps, the slide's colours, the ending
// switch and its controls, the hide-content switch and the detail texts, each change with
// its undo step.
#include "ui/editor/details_section.h"
#include "tests/ui/editor/editor_support.h"
#include "ui/controls/color_well.h"
#include "ui/controls/editor_field.h"
#include "ui/controls/parameter_knob.h"
#include "ui/controls/transition_swatch.h"
#include "ui/editor/notes_section.h"
#include "ui/editor/slide_ending_controls.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using testing::EditorFixture;
using testing::spin;

DetailsSection* details(EditorFixture& f) {
    return f.editor()->details();
}

TEST(DetailsSection, BadgePlaceholderComesFromTheFirstDeckBadge) {
    const std::vector<std::pair<QString, QString>> cases{
        {"---\nbadge: 07 / FIM\n---\n# A\n", "07 / FIM"},
        {"---\nbadge:\n---\n# A\n", "Ex.: 03 / ENTREGA"},
        {"# A\n", "Ex.: 03 / ENTREGA"},
        {"---\nbadge: um\nbadge: dois\n---\n# A\n", "um"},
    };
    for (const auto& [text, placeholder] : cases) {
        EditorFixture f(text);
        EXPECT_EQ(details(f)->detailField(SlideDetail::badge)->placeholderText(), placeholder)
            << text.toStdString();
    }
}

TEST(DetailsSection, DetailLampsForceEmptyAndFollowHiddenContent) {
    EditorFixture f(QStringLiteral("@badge Selo\n@crumb parte/1\n# A\n\n---\n\n# B\n"));
    QLineEdit* badge = details(f)->detailField(SlideDetail::badge);
    EXPECT_EQ(badge->text(), QStringLiteral("Selo"));
    f.click(details(f)->detailLamp(SlideDetail::badge));
    EXPECT_TRUE(f.slide().badge.get().isEmpty());
    EXPECT_EQ(f.undoText(), QStringLiteral("Forçar detalhe vazio"));
    EXPECT_FALSE(badge->isEnabled());
    f.click(details(f)->detailLamp(SlideDetail::badge));
    EXPECT_EQ(f.undoText(), QStringLiteral("Herdar detalhe do tema"));
    EXPECT_TRUE(badge->isEnabled());
    EXPECT_TRUE(badge->text().isEmpty());
    badge->setFocus();
    QTest::keyClicks(badge, QStringLiteral("Novo"));
    EXPECT_EQ(f.slide().badge.get(), QStringLiteral("Novo"));

    // Hidden content: every field disabled, every lamp lit and disabled, texts kept.
    f.slide().hidesDetails.set(true);
    f.session->commit(QStringLiteral("Esconder conteúdo"));
    spin(20);
    QLineEdit* crumb = details(f)->detailField(SlideDetail::crumb);
    EXPECT_FALSE(crumb->isEnabled());
    EXPECT_EQ(crumb->text(), QStringLiteral("parte/1"));
    EXPECT_TRUE(details(f)->detailLamp(SlideDetail::hint)->isOn());
    EXPECT_FALSE(details(f)->detailLamp(SlideDetail::hint)->isEnabled());
    // Not the last slide: the row shows so the flag can be cleared.
    ASSERT_TRUE(details(f)->hideContentRow()->isVisible());
    EXPECT_FALSE(details(f)->endingRow()->isVisible());
    f.click(details(f)->hideContentLamp());
    spin(20);
    EXPECT_FALSE(f.slide().hidesDetails.get());
    EXPECT_EQ(f.undoText(), QStringLiteral("Restaurar conteúdo"));
    EXPECT_FALSE(details(f)->hideContentRow()->isVisible());
}

TEST(DetailsSection, ChromeLampsNameTheirStepsAndReadHiddenContentAsLit) {
    EditorFixture f(QStringLiteral("# A\n"));
    LampToggle* pagination = details(f)->chromeLamp(SlideDetail::pagination);
    f.click(pagination);
    EXPECT_TRUE(f.slide().individualEmptyDetails.get().contains(SlideDetail::pagination));
    EXPECT_EQ(f.undoText(), QStringLiteral("Ocultar Paginação neste slide"));
    f.click(pagination);
    EXPECT_EQ(f.undoText(), QStringLiteral("Herdar Paginação do tema"));

    f.slide().forceEmpty(SlideDetail::rules, true);
    f.slide().hidesDetails.set(true);
    f.session->commit(QStringLiteral("x"));
    spin(20);
    for (SlideDetail d : {SlideDetail::pagination, SlideDetail::progress, SlideDetail::rules}) {
        EXPECT_TRUE(details(f)->chromeLamp(d)->isOn());
        EXPECT_TRUE(details(f)->chromeLamp(d)->isEnabled());
    }
    f.click(details(f)->chromeLamp(SlideDetail::rules));
    EXPECT_EQ(f.undoText(), QStringLiteral("Herdar Linhas do tema"));
    EXPECT_FALSE(f.slide().individualEmptyDetails.get().contains(SlideDetail::rules));
    EXPECT_TRUE(details(f)->chromeLamp(SlideDetail::rules)->isOn());
}

TEST(DetailsSection, ColourWellsFallBackAndAPickCommitsUpperCase) {
    struct Case {
        QString text;
        QString foreground;
        QString background;
    };
    const std::vector<Case> cases{
        {"# A\n", "#2dd4a8", "#080c0b"},
        {"---\naccent: #FF0000\nbackground: #101010\n---\n# A\n", "#ff0000", "#101010"},
        {"---\naccent: #FF000\n---\n@accent red\n@background #a0b0c0\n# A\n", "#2dd4a8", "#a0b0c0"},
    };
    for (const Case& c : cases) {
        EditorFixture f(c.text);
        EXPECT_EQ(details(f)->foregroundWell()->color().name(), c.foreground)
            << c.text.toStdString();
        EXPECT_EQ(details(f)->backgroundWell()->color().name(), c.background)
            << c.text.toStdString();
    }
    EditorFixture f(QStringLiteral("# A\n"));
    details(f)->backgroundWell()->pick(QColor(0x12, 0xab, 0xef));
    spin(20);
    EXPECT_EQ(f.slide().background.get(), QStringLiteral("#12ABEF"));
    EXPECT_EQ(f.undoText(), QStringLiteral("Cores do slide"));
    EXPECT_EQ(f.undo.count(), 1);
}

TEST(DetailsSection, EndingSwitchShowsItsControlsAndClearsInOneStep) {
    EditorFixture f(QStringLiteral("# A\n\n---\n\n# Fim\n"), 1);
    ASSERT_TRUE(details(f)->endingRow()->isVisible());
    EXPECT_FALSE(details(f)->endingLamp()->isOn());
    EXPECT_EQ(details(f)->endingControls(), nullptr);
    f.click(details(f)->endingLamp());
    spin(20);
    EXPECT_TRUE(f.slide().endsPresentation.get());
    EXPECT_EQ(f.undoText(), QStringLiteral("Desliga a apresentação"));
    SlideEndingControls* controls = details(f)->endingControls();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->transitionLabel()->text(), QStringLiteral("Desligar"));

    f.slide().endsPresentationTransition.set(SlideTransition::glitch);
    f.slide().endsPresentationDuration.set(2.0);
    f.slide().endsPresentationDimming.set(0.7);
    f.slide().hidesDetails.set(true);
    f.session->commit(QStringLiteral("x"));
    spin(20);
    // The ending controls carry the hide-content switch on the last slide.
    EXPECT_FALSE(details(f)->hideContentRow()->isVisible());
    const int steps = f.undo.count();
    f.click(details(f)->endingLamp());
    spin(20);
    EXPECT_EQ(f.undo.count(), steps + 1);
    EXPECT_EQ(f.undoText(), QStringLiteral("Desliga a apresentação"));
    EXPECT_FALSE(f.slide().endsPresentation.get());
    EXPECT_EQ(f.slide().endsPresentationTransition.get(), std::nullopt);
    EXPECT_EQ(f.slide().endsPresentationDuration.get(), std::nullopt);
    EXPECT_FALSE(f.slide().hidesDetails.get());
    EXPECT_EQ(f.slide().endsPresentationDimming.get(), 0.7);
    EXPECT_EQ(details(f)->endingControls(), nullptr);
    EXPECT_FALSE(details(f)->hideContentRow()->isVisible());
}

TEST(SlideEndingControls, TransitionPopoverKnobsAndLamps) {
    EditorFixture f(QStringLiteral("# A\n\n---\n\n@ends-presentation\n# Fim\n"), 1);
    SlideEndingControls* controls = details(f)->endingControls();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->transitionLabel()->text(), QStringLiteral("Desligar"));
    EXPECT_DOUBLE_EQ(controls->durationKnob()->value(), 0.3);
    EXPECT_DOUBLE_EQ(controls->dimmingKnob()->value(), 40);

    f.click(controls->transitionButton());
    ASSERT_NE(controls->popover(), nullptr);
    EXPECT_TRUE(controls->popover()->swatch(0)->isSelected());
    EXPECT_FALSE(controls->popover()->swatch(1)->isSelected());
    f.click(controls->popover()->button(1));
    spin(20);
    EXPECT_EQ(f.slide().endsPresentationTransition.get(), SlideTransition::glitch);
    EXPECT_EQ(f.undoText(), QStringLiteral("Transição de encerramento"));
    EXPECT_FALSE(controls->showingTransitionPicker());
    EXPECT_EQ(controls->transitionLabel()->text(), QStringLiteral("Glitch"));
    const int steps = f.undo.count();
    controls->chooseTransition(SlideTransition::shutdown);
    spin(20);
    EXPECT_EQ(f.slide().endsPresentationTransition.get(), std::nullopt);
    EXPECT_EQ(f.undo.count(), steps + 1);
    EXPECT_EQ(f.undoText(), QStringLiteral("Transição de encerramento"));

    // A transition the popover does not offer still shows on the button.
    f.slide().endsPresentationTransition.set(SlideTransition::fade);
    spin(20);
    EXPECT_EQ(controls->transitionLabel()->text(), QStringLiteral("Esmaecer"));

    QWidget* dial = controls->dimmingKnob()->findChild<QWidget*>(QStringLiteral("dial"));
    QTest::mouseDClick(dial, Qt::LeftButton, {}, dial->rect().center());
    spin(400);
    EXPECT_EQ(f.slide().endsPresentationDimming.get(), 1.0);

    const bool dimsContent = f.slide().endsPresentationDimsContent.get();
    EXPECT_EQ(controls->dimsContentLamp()->isOn(), dimsContent);
    f.click(controls->dimsContentLamp());
    EXPECT_EQ(f.slide().endsPresentationDimsContent.get(), !dimsContent);
    EXPECT_EQ(f.undoText(), QStringLiteral("FadeOut no conteúdo"));
    f.click(controls->dimsBackgroundLamp());
    EXPECT_EQ(f.undoText(), QStringLiteral("FadeOut no fundo"));
    f.click(controls->clearScreenLamp());
    EXPECT_TRUE(f.slide().hidesDetails.get());
    EXPECT_EQ(f.undoText(), QStringLiteral("Esconder conteúdo"));
    spin(50);
    testing::savePNG(*f.editor()->widget(), "last_slide_ending_on");
}

TEST(SlideEndingControls, ShownContentReadsAsNoDimming) {
    EditorFixture f(
        QStringLiteral("# A\n\n---\n\n@ends-presentation\n@ends-presentation-show-content\n# F\n"),
        1);
    ASSERT_NE(details(f)->endingControls(), nullptr);
    EXPECT_DOUBLE_EQ(details(f)->endingControls()->dimmingKnob()->value(), 0);
}

TEST(NotesSection, TypingWritesTheNotesAndTheSessionMakesTheStep) {
    EditorFixture f(QStringLiteral("# A\n"));
    EditorField* notes = f.editor()->notes()->field();
    EXPECT_EQ(notes->placeholderText(),
              QStringLiteral("O que você quer lembrar de dizer neste slide."));
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Lembrar"));
    EXPECT_EQ(f.slide().notes.get(), QStringLiteral("Lembrar"));
    EXPECT_EQ(f.undo.count(), 0);
    spin(450);
    EXPECT_EQ(f.undo.count(), 1);
    EXPECT_EQ(f.undoText(), QStringLiteral("Editar apresentação"));
}

}  // namespace
}  // namespace lumora::ui
