#include "ui/creation/creation_footer.h"

namespace lumora::ui {

namespace {

using Action = CreationFooterAction;

CreationFooterButton button(Action action, const QString& label, bool enabled,
                            bool isDefault = false, bool destructive = false) {
    return CreationFooterButton{action, label, enabled, isDefault, destructive};
}

void addGenerationButtons(const CreationFooterState& state,
                          std::vector<CreationFooterButton>& out) {
    const bool terminal = state.jobStatus && isTerminal(*state.jobStatus);
    if (state.jobStatus == AIJob::Status::completed) {
        out.push_back(button(Action::openInEditor, QStringLiteral("Abrir no editor"),
                             !state.checkingFit && !state.running, true));
        return;
    }
    if (state.isAwaitingOutline) {
        out.push_back(button(Action::cancel, QStringLiteral("Cancelar geração"),
                             !state.cancelling && !state.running, false, true));
        out.push_back(button(Action::confirmOutline, QStringLiteral("Compor apresentação"),
                             !state.running, true));
        return;
    }
    if (state.jobStatus && !terminal) {
        out.push_back(button(Action::cancel, QStringLiteral("Cancelar geração"), !state.cancelling,
                             false, true));
    }
    if (!terminal && !state.running) {
        out.push_back(button(Action::resume, QStringLiteral("Retomar acompanhamento"), true, true));
    }
}

}  // namespace

CreationFooter creationFooter(const CreationFooterState& state) {
    CreationFooter footer;
    if (state.step == 1) {
        footer.leading.push_back(button(Action::back, QStringLiteral("Voltar"), !state.locked));
    }
    if (state.step == 2) {
        if (state.jobStatus && isTerminal(*state.jobStatus)) {
            footer.leading.push_back(button(Action::startAnother,
                                            QStringLiteral("Preparar outra apresentação"),
                                            !state.running));
        }
        if (state.hasWork) {
            footer.leading.push_back(button(
                Action::saveAsDraft, QStringLiteral("Salvar como rascunho"), !state.running));
        }
    }

    if (state.step == 0) {
        footer.trailing.push_back(button(Action::continueToBriefing,
                                         state.sourcesEmpty
                                             ? QStringLiteral("Continuar sem material")
                                             : QStringLiteral("Continuar"),
                                         !state.importing && !state.pastedTextPending, true));
    } else if (state.step == 1) {
        if (state.questionPending) {
            footer.trailing.push_back(button(Action::continueWithoutAnswer,
                                             QStringLiteral("Continuar sem responder"), true));
        }
        footer.trailing.push_back(
            button(Action::generate,
                   state.questionPending ? QStringLiteral("Responder e gerar")
                                         : QStringLiteral("Gerar apresentação"),
                   state.canGenerate && !(state.questionPending && state.answerBlank), true));
    } else {
        addGenerationButtons(state, footer.trailing);
    }
    return footer;
}

}  // namespace lumora::ui
