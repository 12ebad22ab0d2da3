// Which buttons the creation window's footer shows for the workspace's situation, with their
// labels, places and enabled states, decided from a plain snapshot so the rules read in one
// place. The window builds the snapshot from the workspace and wires the actions.
#pragma once

#include "ai/records/ai_job.h"

#include <QString>

#include <optional>
#include <vector>

namespace lumora::ui {

// What the footer reads of the workspace.
struct CreationFooterState {
    int step = 0;
    bool locked = false;
    bool running = false;
    bool importing = false;
    bool cancelling = false;
    bool checkingFit = false;
    bool canGenerate = false;
    bool sourcesEmpty = true;
    // The paste field, trimmed of white space and line breaks, holds text not yet added.
    bool pastedTextPending = false;
    bool questionPending = false;
    // The clarification answer, trimmed of white space and line breaks, is empty.
    bool answerBlank = true;
    bool isAwaitingOutline = false;
    bool hasWork = false;
    // The status of the work's job, when the work has one.
    std::optional<AIJob::Status> jobStatus;
};

enum class CreationFooterAction {
    back,
    startAnother,
    saveAsDraft,
    continueToBriefing,
    continueWithoutAnswer,
    generate,
    openInEditor,
    cancel,
    confirmOutline,
    resume,
};

struct CreationFooterButton {
    CreationFooterAction action = CreationFooterAction::back;
    QString label;
    bool enabled = true;
    // Answers the Return key and is drawn as the default button.
    bool isDefault = false;
    bool destructive = false;

    bool operator==(const CreationFooterButton&) const = default;
};

struct CreationFooter {
    // Left to right, before the flexible space.
    std::vector<CreationFooterButton> leading;
    // Left to right, after it.
    std::vector<CreationFooterButton> trailing;

    bool operator==(const CreationFooter&) const = default;
};

// The footer of `state`. Leading buttons test the exact steps 1 and 2; every step other than
// 0 and 1 shows the generation step's trailing buttons.
CreationFooter creationFooter(const CreationFooterState& state);

}  // namespace lumora::ui
