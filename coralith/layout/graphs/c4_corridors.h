// The connectors of the C4 layout. Each relation leaves its card from a port of its own on
// the card's side (the ports of one side spread along it in the order of where their
// relations go), runs along a track of its own in the corridor between two rows, and so
// never shares a line with another relation. A corridor grows to hold its tracks. A label
// stands on its relation's last track, where the fewest other connectors cross it, and
// the tracks of labelled runs lie far enough apart for their labels never to meet.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "coralith/layout/geometry.h"

namespace coralith::DiagramLayoutEngine::c4 {

// One drawable relation between two different cards.
struct Connection {
    std::size_t from = 0;  // card indices
    std::size_t to = 0;
    std::size_t rowFrom = 0;  // the rows that hold them
    std::size_t rowTo = 0;
    std::optional<double> laneX;     // a relation that skips rows runs down a side lane
    std::optional<Size> labelPlate;  // the label with its plate; none when unlabelled
};

struct RoutedConnection {
    Route points;
    Point labelPoint;
};

class Corridors {
  public:
    // `frames`: the cards with their final x (their y is not read); `rowCount` ≥ 1.
    Corridors(const std::vector<Rect>& frames, std::size_t rowCount,
              const std::vector<Connection>& connections);

    // The height corridor `k` needs: corridor k lies above row k, corridor `rowCount` below
    // the last row. At least the ordinary row gap.
    double height(std::size_t k) const { return heights_[k]; }

    // With the cards placed, one route and label point per connection, in order.
    // `rowTop[r]` and `rowBottom[r]`: the least top and greatest bottom edge of row r.
    std::vector<RoutedConnection> route(const std::vector<Rect>& frames,
                                        const std::vector<double>& rowTop,
                                        const std::vector<double>& rowBottom) const;

  private:
    // A vertical piece between a track and a card side or a lane; `up` when it leaves the
    // track upwards.
    struct Leg {
        double x = 0;
        bool up = false;
    };
    struct Run {
        std::size_t connection = 0;
        std::size_t corridor = 0;
        Leg start, end;
        bool labelled = false;  // the run that carries its relation's label
        double offset = 0;      // the track's distance below the corridor's first track
    };

    std::vector<Run> runs_;              // each connection's one or two runs in a row
    std::vector<std::size_t> firstRun_;  // per connection, and one past the last run
    // The runs of every corridor in one list, corridor by corridor, each corridor's in the
    // order of the runs; corridor k's are [corridorStart_[k], corridorStart_[k + 1]).
    std::vector<std::size_t> corridorRuns_;
    std::vector<std::size_t> corridorStart_;
    std::vector<double> heights_;
    std::vector<double> stacks_;  // from the first track to the last, per corridor
    std::vector<Connection> connections_;

    // Where a card side's legs meet it.
    struct PortEnd {
        std::size_t run = 0;
        bool atStart = false;
        std::size_t card = 0;
        bool bottomSide = false;
        double toward = 0;  // where the relation heads: the other card's centre or its lane
    };

    // The lists one corridor's track ordering works in, kept from corridor to corridor so
    // that a diagram of many corridors does not allocate them afresh for each.
    struct LegAt {
        double x = 0;
        std::size_t member = 0;
    };
    struct StackScratch {
        std::vector<LegAt> rising, falling;
        std::vector<std::pair<std::size_t, std::size_t>> demands;  // (upper, lower)
        std::vector<std::tuple<int, double, std::size_t>> keys;    // (group, key, member)
        std::vector<std::size_t> above, byKey, rank, ready, order;
        std::vector<char> done;
    };

    std::span<const std::size_t> runsOf(std::size_t corridor) const {
        return {corridorRuns_.data() + corridorStart_[corridor],
                corridorRuns_.data() + corridorStart_[corridor + 1]};
    }
    void groupRunsByCorridor(std::size_t corridorCount);
    // `ends` grouped by card, card i's from `cardStart[i]`.
    void assignPorts(const std::vector<Rect>& frames, const std::vector<std::size_t>& cardStart,
                     std::vector<PortEnd>& ends);
    void stackTracks(std::size_t corridor, StackScratch& scratch);
    // Reorders `scratch.order`, the members by key, so that the upper run of every demand
    // comes first; takes the demands sorted and each member's count of demands on it.
    static void orderByDemands(const std::vector<std::pair<std::size_t, std::size_t>>& demands,
                               std::vector<std::size_t>& above, StackScratch& scratch);
    double labelX(std::size_t run, double width, const std::vector<double>& trackYs,
                  std::vector<double>& crossing) const;
};

}  // namespace coralith::DiagramLayoutEngine::c4
