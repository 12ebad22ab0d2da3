// What the writers of one slide section share: the slide, its deck index, its resolved
// options, appearance and layout, the element frames of its render pass, its footnotes and the
// deck's sections.
#pragma once

#include "deck/slide.h"
#include "export/html/native_export_layout.h"
#include "render/slide/appearance.h"
#include "render/slide/footnotes.h"
#include "render/slide/options.h"
#include "render/slide/section_numbering.h"

namespace lumora {

struct HTMLSlideContext {
    const Slide& slide;
    int index = 0;
    NativeSlideOptions::Resolved options;
    NativeSlideAppearance appearance;
    SlideLayout layout = SlideLayout::content;
    NativeExportLayout frames;
    NativeFootnotes footnotes;
    const NativeSlideSections& sections;
    // The slide's list items come in one at a time in the page's player.
    bool buildsLists = false;

    // The detail is forced empty on this slide (every detail when it hides them all).
    bool hides(SlideDetail detail) const;
};

}  // namespace lumora
