// The bands the timeline and journey layouts draw behind runs of consecutive rows that share
// a non-empty section name. A band's colour is the name's position in the diagram's section
// list, 0 when it is not listed; rows without a section close the band before them and open
// none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "coralith/layout/charts/chart_layouts.h"

namespace coralith {

class SectionBandRun {
  public:
    // Bands span from x `left` over `width`; `sections` must outlive the run.
    SectionBandRun(const std::vector<std::string>& sections, double left, double width);

    // Before each row: when `section` differs from the current one, the open band ends at
    // `closingBottom` and a band for a non-empty `section` opens at `top`. Returns whether
    // one opened (the caller then leaves room for its heading).
    bool enter(const std::string& section, double top, double closingBottom);
    // The first place of `section` in the section list, or -1 when it is not listed.
    int listedIndex(const std::string& section) const;
    // Ends the open band, if any, at `bottom`; returns all bands in order.
    std::vector<TimelineLayout::SectionBand> finish(double bottom);

  private:
    void close(double bottom);

    std::unordered_map<std::string_view, int> listed_;  // each name's first place
    double left_ = 0;
    double width_ = 0;
    std::string current_;
    std::optional<TimelineLayout::SectionBand> open_;
    std::vector<TimelineLayout::SectionBand> bands_;
};

}  // namespace coralith
