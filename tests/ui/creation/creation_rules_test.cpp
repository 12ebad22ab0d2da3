// The creation window's rules that need no window: the footer's buttons for every
// situation, the must-cover points, the guidance line, the material counts and the
// outline counter.
#include "ui/creation/briefing_fields.h"
#include "ui/creation/creation_footer.h"
#include "ui/creation/material_texts.h"
#include "ui/creation/outline_fields.h"

#include <gtest/gtest.h>

namespace lumora::ui {
namespace {

using Status = AIJob::Status;

// "label" for an enabled button, "label (off)" for a disabled one, "*" before the default.
std::string describe(const std::vector<CreationFooterButton>& buttons) {
    std::string text;
    for (const CreationFooterButton& button : buttons) {
        if (!text.empty()) {
            text += " | ";
        }
        text += (button.isDefault ? "*" : "") + button.label.toStdString() +
                (button.enabled ? "" : " (off)");
    }
    return text;
}

CreationFooterState atGeneration(std::optional<Status> status) {
    CreationFooterState state;
    state.step = 2;
    state.locked = true;
    state.hasWork = true;
    state.jobStatus = status;
    return state;
}

TEST(CreationFooter, ButtonsFollowTheSituation) {
    struct Case {
        const char* name;
        CreationFooterState state;
        const char* leading;
        const char* trailing;
    };
    CreationFooterState material;
    CreationFooterState withSource = material;
    withSource.sourcesEmpty = false;
    CreationFooterState pasting = withSource;
    pasting.pastedTextPending = true;
    CreationFooterState importing = material;
    importing.importing = true;
    CreationFooterState briefing;
    briefing.step = 1;
    CreationFooterState valid = briefing;
    valid.canGenerate = true;
    CreationFooterState asked = valid;
    asked.questionPending = true;
    CreationFooterState answered = asked;
    answered.answerBlank = false;
    CreationFooterState lockedBriefing = valid;
    lockedBriefing.locked = true;
    CreationFooterState completed = atGeneration(Status::completed);
    CreationFooterState measuring = completed;
    measuring.checkingFit = true;
    CreationFooterState awaiting = atGeneration(Status::awaitingOutline);
    awaiting.isAwaitingOutline = true;
    CreationFooterState awaitingBusy = awaiting;
    awaitingBusy.running = true;
    CreationFooterState polling = atGeneration(Status::composing);
    polling.running = true;
    CreationFooterState cancelling = polling;
    cancelling.cancelling = true;
    CreationFooterState interrupted = atGeneration(Status::planning);
    CreationFooterState unsent = atGeneration(std::nullopt);
    CreationFooterState noWork;
    noWork.step = 2;
    CreationFooterState otherStep = atGeneration(Status::failed);
    otherStep.step = 3;

    const std::vector<Case> cases{
        {"material, nothing yet", material, "", "*Continuar sem material"},
        {"material with a source", withSource, "", "*Continuar"},
        {"text typed, not added", pasting, "", "*Continuar (off)"},
        {"an import runs", importing, "", "*Continuar sem material (off)"},
        {"briefing, invalid brief", briefing, "Voltar", "*Gerar apresentação (off)"},
        {"briefing, valid brief", valid, "Voltar", "*Gerar apresentação"},
        {"question, no answer", asked, "Voltar",
         "Continuar sem responder | *Responder e gerar (off)"},
        {"question answered", answered, "Voltar", "Continuar sem responder | *Responder e gerar"},
        {"briefing while locked", lockedBriefing, "Voltar (off)", "*Gerar apresentação"},
        {"completed", completed, "Preparar outra apresentação | Salvar como rascunho",
         "*Abrir no editor"},
        {"completed, fit check runs", measuring,
         "Preparar outra apresentação | Salvar como rascunho", "*Abrir no editor (off)"},
        {"awaiting the outline", awaiting, "Salvar como rascunho",
         "Cancelar geração | *Compor apresentação"},
        {"awaiting, confirming", awaitingBusy, "Salvar como rascunho (off)",
         "Cancelar geração (off) | *Compor apresentação (off)"},
        {"polling", polling, "Salvar como rascunho (off)", "Cancelar geração"},
        {"cancelling", cancelling, "Salvar como rascunho (off)", "Cancelar geração (off)"},
        {"interrupted", interrupted, "Salvar como rascunho",
         "Cancelar geração | *Retomar acompanhamento"},
        {"not yet acknowledged", unsent, "Salvar como rascunho", "*Retomar acompanhamento"},
        {"failed", atGeneration(Status::failed),
         "Preparar outra apresentação | Salvar como rascunho", ""},
        {"cancelled", atGeneration(Status::cancelled),
         "Preparar outra apresentação | Salvar como rascunho", ""},
        {"no work at all", noWork, "", "*Retomar acompanhamento"},
        // Leading buttons test step 2 exactly; trailing ones any step but 0 and 1.
        {"another step value", otherStep, "", ""},
    };
    for (const Case& each : cases) {
        const CreationFooter footer = creationFooter(each.state);
        EXPECT_EQ(describe(footer.leading), each.leading) << each.name;
        EXPECT_EQ(describe(footer.trailing), each.trailing) << each.name;
    }
    const CreationFooter cancelFooter = creationFooter(polling);
    EXPECT_TRUE(cancelFooter.trailing.front().destructive);
    EXPECT_EQ(cancelFooter.trailing.front().action, CreationFooterAction::cancel);
}

TEST(BriefingFields, RequiredPointsAreTrimmedLinesWithoutEmptyOnes) {
    EXPECT_EQ(requiredPointsFrom(QStringLiteral(" a \n\nb")), QStringList({"a", "b"}));
    EXPECT_EQ(requiredPointsFrom(QStringLiteral("a\r\nb\rc\u2028d\n")),
              QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(requiredPointsFrom(QStringLiteral("a\n")), requiredPointsFrom(QStringLiteral("a")));
    EXPECT_EQ(requiredPointsFrom(QStringLiteral(" \n\t\n")), QStringList());
    QStringList eleven;
    for (int index = 0; index < 11; ++index) {
        eleven << QString::number(index);
    }
    EXPECT_EQ(requiredPointsFrom(eleven.join('\n')), eleven);
    EXPECT_EQ(requiredPointsText({"a", "b"}), QStringLiteral("a\nb"));
}

TEST(BriefingFields, GuidancePrefersResearchThenMaterial) {
    AIBrief brief;
    EXPECT_EQ(briefGuidance(brief, false).symbol, QStringLiteral("exclamationmark.triangle"));
    EXPECT_TRUE(briefGuidance(brief, false).warning);
    EXPECT_EQ(briefGuidance(brief, true).text,
              QStringLiteral("A geração usa somente o material incluído."));
    EXPECT_FALSE(briefGuidance(brief, true).warning);
    brief.research = true;
    EXPECT_EQ(briefGuidance(brief, false).symbol, QStringLiteral("globe"));
    EXPECT_EQ(briefGuidance(brief, true).symbol, QStringLiteral("globe"));
    EXPECT_EQ(durationLabel(15), QStringLiteral("Duração: 15 minutos"));
    EXPECT_EQ(slideCountLabel(8), QStringLiteral("Slides: 8"));
}

TEST(MaterialTexts, CountsUseTheLocaleGroupingAndKindsTheirSymbols) {
    const QLocale portuguese(QLocale::Portuguese, QLocale::Brazil);
    AISource source;
    for (int index = 0; index < 4; ++index) {
        source.parts.push_back({QString::number(index), QString(), QString(1200, QChar('x'))});
    }
    EXPECT_EQ(sourceSummary(source, portuguese), QStringLiteral("4 trechos · 4.800 caracteres"));
    // One of a kind reads in the singular.
    AISource single;
    single.parts.push_back({QStringLiteral("0"), QString(), QStringLiteral("x")});
    EXPECT_EQ(sourceSummary(single, portuguese), QStringLiteral("1 trecho · 1 caractere"));
    EXPECT_EQ(foldedWarnings(1),
              QStringLiteral("1 observação sobre a extração. Use Conferir para ler."));
    EXPECT_EQ(materialTotal(12345, portuguese), QStringLiteral("12.345 / 80.000 caracteres"));
    EXPECT_EQ(materialTotal(999, portuguese), QStringLiteral("999 / 80.000 caracteres"));
    EXPECT_EQ(foldedWarnings(3),
              QStringLiteral("3 observações sobre a extração. Use Conferir para ler."));
    EXPECT_EQ(sourceSymbol(AISource::Kind::pptx), QStringLiteral("rectangle.on.rectangle"));
    EXPECT_EQ(sourceSymbol(AISource::Kind::odp), QStringLiteral("rectangle.on.rectangle"));
    EXPECT_EQ(sourceSymbol(AISource::Kind::url), QStringLiteral("globe"));
    EXPECT_EQ(sourceSymbol(AISource::Kind::pdf), QStringLiteral("doc.richtext"));
    EXPECT_EQ(sourceSymbol(AISource::Kind::markdown), QStringLiteral("doc.text"));
}

TEST(OutlineFields, TheCounterAppearsPastTheLineLimitInCharacters) {
    AIServiceLimits limits;
    EXPECT_FALSE(outlineCounterText(QString(240, QChar('a')), limits));
    EXPECT_EQ(outlineCounterText(QString(241, QChar('a')), limits),
              QStringLiteral("241/240 caracteres"));
    // A flag is one character made of four code units.
    QString flags;
    for (int index = 0; index < 240; ++index) {
        flags += QStringLiteral("\U0001F1E7\U0001F1F7");
    }
    EXPECT_FALSE(outlineCounterText(flags, limits));
    limits.line = 10;
    EXPECT_EQ(outlineCounterText(QStringLiteral("onze letras"), limits),
              QStringLiteral("11/10 caracteres"));
}

}  // namespace
}  // namespace lumora::ui
