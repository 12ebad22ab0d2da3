#include "coralith/layout/charts/section_bands.h"

#include <algorithm>

#include "coralith/layout/label_lines.h"

namespace coralith {

SectionBandRun::SectionBandRun(const std::vector<std::string>& sections, double left, double width)
    : left_(left), width_(width) {
    listed_.reserve(sections.size());
    for (std::size_t i = 0; i < sections.size(); ++i)
        listed_.emplace(sections[i], static_cast<int>(i));
}

int SectionBandRun::listedIndex(const std::string& section) const {
    const auto it = listed_.find(section);
    return it == listed_.end() ? -1 : it->second;
}

bool SectionBandRun::enter(const std::string& section, double top, double closingBottom) {
    if (section == current_)
        return false;
    close(closingBottom);
    current_ = section;
    if (section.empty())
        return false;
    const int colorIndex = std::max(listedIndex(section), 0);
    // The heading holds one line: a name written over several reads on one.
    open_ = TimelineLayout::SectionBand{
        DiagramLayoutEngine::flattenLines(section), {left_, top, width_, 0}, colorIndex};
    return true;
}

std::vector<TimelineLayout::SectionBand> SectionBandRun::finish(double bottom) {
    close(bottom);
    return std::move(bands_);
}

void SectionBandRun::close(double bottom) {
    if (!open_)
        return;
    open_->frame.height = bottom - open_->frame.y;
    bands_.push_back(std::move(*open_));
    open_.reset();
}

}  // namespace coralith
