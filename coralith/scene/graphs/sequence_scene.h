// A laid-out sequence diagram as a display list: box bands, fragment frames with tabs and
// dividers, lifelines, activation bars, participant heads with their glyphs, autonumber
// badges, notes, then the messages with their heads and labels. Positions come from the
// layout; only texts that sit beside a drawn box are measured, for their width.
#pragma once

#include "coralith/layout/graphs/sequence_layout.h"
#include "coralith/layout/text_measurer.h"
#include "coralith/scene/render_scene.h"
#include "coralith/scene/render_theme.h"

namespace coralith {

RenderScene renderScene(const SequenceLayout& layout, const RenderTheme& theme,
                        const TextMeasurer& measure);

// The fragments of a sequence or ZenUML diagram: a frame with the kind in a tab, the
// condition beside it and dashed dividers with theirs; a "rect" fragment is a wash.
std::vector<RenderScene::Element> fragmentFrameElements(const std::vector<FragmentFrame>& frames,
                                                        const RenderTheme& theme,
                                                        const TextMeasurer& measure);

// The fill of a box band whose source names its colour ("box gray Grupo"): that colour as a
// wash behind the lifelines; absent for a band without a colour or with one not read, which
// takes its palette colour.
std::optional<DiagramColor> writtenBandFill(const BoxBand& band);

// The boxes of a sequence diagram and the groups of a ZenUML one: a wash in the box's colour
// (or the one its source names) behind the heads and lifelines, a hairline round it and the
// label at its top.
std::vector<RenderScene::Element> boxBandElements(const std::vector<BoxBand>& bands,
                                                  const RenderTheme& theme);

}  // namespace coralith
