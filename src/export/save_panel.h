// What an export asks of the save panel, and what the user chose. The window shows a native
// file chooser behind `SaveChooser`; tests pass their own.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace lumora {

struct SavePanel {
    QString suggestedName;  // shown as proposed, e.g. "Aula.pdf"
    QString fileType;       // the one allowed extension without its dot; empty chooses a folder
    QString message;        // a line above the chooser, or empty
    // An optional check box below the chooser, with its starting state.
    QString optionTitle;
    bool optionInitially = false;
    bool operator==(const SavePanel&) const = default;
};

struct SaveChoice {
    QString path;         // the chosen file or folder
    bool option = false;  // the check box as the user left it
    bool operator==(const SaveChoice&) const = default;
};

// None when the user cancels the panel.
using SaveChooser = std::function<std::optional<SaveChoice>(const SavePanel& panel)>;

}  // namespace lumora
