// The inspector panes of the document window.
#pragma once

#include "deck/raw_enum.h"

#include <array>

namespace lumora {

enum class EditorPane {
    editor,
    source,
    appearance,
    assistant,
    identity,
};

template <>
struct RawEnum<EditorPane> {
    static constexpr std::array cases{EditorPane::editor, EditorPane::source,
                                      EditorPane::appearance, EditorPane::assistant,
                                      EditorPane::identity};
    static constexpr std::array raws{"editor", "source", "appearance", "assistant", "identity"};
};

}  // namespace lumora
