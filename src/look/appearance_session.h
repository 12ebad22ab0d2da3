// What applying an appearance needs of the editing session of one document window. The
// session implements it; applying a look changes the deck and the session's settings while
// the session holds back its own writes, then asks it for one commit under one undo name.
#pragma once

#include <QString>

#include "deck/deck.h"
#include "look/crt_effect_setting.h"
#include "look/effect_chain.h"

#include <optional>

namespace lumora {

class AppearanceSession {
  public:
    virtual ~AppearanceSession() = default;

    virtual Deck& deck() = 0;
    // The session's own screen-effect setting (persistence off).
    virtual CRTEffectSetting& effects() = 0;
    // While set, the session writes no visual configuration and makes no undo step.
    virtual void setBatchingVisualEdit(bool batching) = 0;
    // The effect part of the look applied last, kept as the basis of the current look.
    virtual void setVisualPresetBasis(std::optional<EffectPreset> basis) = 0;
    // Writes the session's visual configuration into the deck header and commits the deck
    // text as one undo step named `action`; with `force`, even when nothing changed.
    virtual void persistVisualConfiguration(const QString& action, bool force) = 0;
};

}  // namespace lumora
