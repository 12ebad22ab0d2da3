// Subgraph clusters, laid out inside out: each scope (a subgraph, or the chart itself) runs
// the flat pipeline over its own nodes plus one placeholder box per nested subgraph, and
// the nested content is then moved into its box. An edge whose end lies inside a box is
// then carried on from the box's border to that end, and an edge between a subgraph and
// what it holds runs from the box's side to the member. Scopes are visited with explicit lists,
// never by recursion, so nesting of any depth is safe.
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "coralith/layout/layered/box_route_rules.h"
#include "coralith/layout/layered/flowchart_layout_engine.h"
#include "coralith/layout/layered/held_labels.h"
#include "coralith/layout/layered/inner_routes.h"
#include "coralith/layout/layered/label_placement.h"
#include "coralith/layout/layered/label_room.h"
#include "coralith/layout/layered/label_room_across.h"
#include "coralith/layout/layered/route_geometry.h"

namespace coralith::DiagramLayoutEngine {

namespace {

// Insets of a subgraph box around its content.
constexpr double kTitleBand = 22;
constexpr double kSideInset = 12;
// Room kept between a box's title and an edge crossing the box's top side beside it.
constexpr double kTitleClearance = 10;
constexpr double kTitleAllowance = 16;
// How far into a box the lane of an edge crossing its border is kept for that edge.
constexpr double kEntryLane = 7;

constexpr int kRoot = -1;

// No scope: what an id outside every subgraph has for its parent.
constexpr int kNoParent = -2;

struct ClusterContext {
    const Flowchart& chart;
    std::unordered_map<std::string_view, const Flowchart::Node*> nodesByID;
    // Subgraph id → its index in the chart's list (the first of a repeated id).
    std::unordered_map<std::string_view, int> subgraphsByID;
    // Id of a node or subgraph → the index of the subgraph listing it (a later listing
    // replaces an earlier one).
    std::unordered_map<std::string_view, int> parentOf;
    // The same for each subgraph by its index, so walks up the nesting look up nothing.
    std::vector<int> subgraphParent;

    explicit ClusterContext(const Flowchart& c) : chart(c) {
        nodesByID.reserve(chart.nodes.size());
        subgraphsByID.reserve(chart.subgraphs.size());
        std::size_t listed = 0;
        for (const auto& sub : chart.subgraphs)
            listed += sub.nodeIDs.size() + sub.childIDs.size();
        parentOf.reserve(listed);
        for (const auto& node : chart.nodes)
            nodesByID.try_emplace(node.id, &node);
        for (std::size_t i = 0; i < chart.subgraphs.size(); ++i)
            subgraphsByID.try_emplace(chart.subgraphs[i].id, static_cast<int>(i));
        for (const auto& sub : chart.subgraphs) {
            const int scope = subgraphsByID.at(sub.id);
            for (const auto& id : sub.nodeIDs)
                parentOf.insert_or_assign(id, scope);
            for (const auto& id : sub.childIDs)
                parentOf.insert_or_assign(id, scope);
        }
        subgraphParent.reserve(chart.subgraphs.size());
        for (const auto& sub : chart.subgraphs)
            subgraphParent.push_back(parent(sub.id));
    }

    // The subgraph listing the id, or kNoParent.
    int parent(std::string_view id) const {
        const auto it = parentOf.find(id);
        return it == parentOf.end() ? kNoParent : it->second;
    }

    // Enclosing scopes of an id, nearest first, ending with the root. A containment cycle
    // ends the walk where it would repeat itself. (Nesting is shallow, so the walks keep
    // what they have seen in short lists.)
    std::vector<int> chain(std::string_view id) const {
        std::vector<int> scopes;
        scopes.reserve(4);
        for (int next = parent(id); next != kNoParent;
             next = subgraphParent[static_cast<std::size_t>(next)]) {
            if (std::find(scopes.begin(), scopes.end(), next) != scopes.end())
                break;
            scopes.push_back(next);
        }
        scopes.push_back(kRoot);
        return scopes;
    }

    int lca(const std::vector<int>& chainA, const std::vector<int>& chainB) const {
        for (const int scope : chainA)
            if (std::find(chainB.begin(), chainB.end(), scope) != chainB.end())
                return scope;
        return kRoot;
    }

    // The member of `scope` that holds the id: the id itself or the enclosing subgraph
    // whose parent is the scope; for the root, the topmost id reached. The walk goes up the
    // id's own `chain` (as `chain(id)` finds it, so nothing is looked up again), which ends
    // where it would come back to where it has been; it also ends where it would come back
    // to the id itself.
    std::string_view rep(std::string_view id, int scope, const std::vector<int>& chain) const {
        const auto self = subgraphsByID.find(id);
        const int own = self == subgraphsByID.end() ? kNoParent : self->second;
        std::string_view current = id;
        for (const int up : chain) {
            if (up == kRoot || up == own || (scope != kRoot && up == scope))
                return current;
            current = chart.subgraphs[static_cast<std::size_t>(up)].id;
        }
        return current;
    }
};

// The members holding the ends of an edge in the lowest scope that holds both: each end
// itself, or the subgraph box it lies in.
struct EdgePlace {
    std::string_view from, to;
};

struct Scope {
    int parent = kRoot;
    int depth = 0;  // the depth given to the boxes of this scope's children
    Flowchart::Direction direction = Flowchart::Direction::topDown;
    std::vector<const Flowchart::Node*> members;
    std::vector<int> children;         // subgraph indices, in listed order
    std::vector<std::size_t> edges;    // chart edges whose lowest common scope is this one
    std::vector<std::size_t> laidOut;  // the chart edge of each edge of `flat`, in order
    // Invisible links between the members holding their ends.
    std::vector<Flowchart::InvisibleLink> invisibleLinks;
    FlowchartLayout flat;
    double titleBand = 0;  // how far the content of the scope's box lies below its top
};

bool holds(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

// How often the route passes the border of `r`.
int crossingsOf(const Route& route, const Rect& r) {
    const auto within = [&](Point p) {
        return p.x > r.minX() && p.x < r.maxX() && p.y > r.minY() && p.y < r.maxY();
    };
    int count = 0;
    for (std::size_t k = 0; k + 1 < route.size(); ++k)
        count += within(route[k]) != within(route[k + 1]) ? 1 : 0;
    return count;
}

// The part of the level or upright piece from `a` to `b` that lies on or in `r`, as a run of
// `line`; none when the piece passes outside it.
std::optional<DrawnRun> runWithin(const Rect& r, Point a, Point b, std::size_t line) {
    const double minX = std::max(std::min(a.x, b.x), r.minX() - 0.5);
    const double maxX = std::min(std::max(a.x, b.x), r.maxX() + 0.5);
    const double minY = std::max(std::min(a.y, b.y), r.minY() - 0.5);
    const double maxY = std::min(std::max(a.y, b.y), r.maxY() + 0.5);
    if (minX > maxX || minY > maxY)
        return std::nullopt;
    return DrawnRun{{minX, minY}, {maxX, maxY}, line};
}

// What lies inside a box: the frames of the nodes and nested boxes it holds, the titles of
// those boxes, and the box's own title where it has one.
struct BoxContent {
    std::vector<Rect> frames;
    std::vector<Rect> titles;
    std::optional<Rect> title;
};

// The content of each box by its id, found once.
std::unordered_map<std::string_view, BoxContent> contentInside(const FlowchartLayout& layout,
                                                               const TextMeasurer& measure) {
    std::unordered_map<std::string_view, BoxContent> inside;
    for (const auto& box : layout.containers) {
        const auto [slot, first] = inside.try_emplace(box.id);
        if (!first)
            continue;  // a repeated id names its first box, as everywhere
        auto& content = slot->second;
        if (!box.label.empty())
            content.title = containerTitleFrame(box, measure);
        for (const auto& node : layout.nodes)
            if (holds(box.frame, node.frame))
                content.frames.push_back(node.frame);
        for (const auto& container : layout.containers) {
            if (container.frame == box.frame || !holds(box.frame, container.frame))
                continue;
            content.frames.push_back(container.frame);
            if (!container.label.empty())
                content.titles.push_back(containerTitleFrame(container, measure));
        }
    }
    return inside;
}

// The way inside `box` from `end` to `border` round `obstacles`, as `innerRoute` finds it, and
// clear of the box's own `title`: a way the box's title band leaves room for mostly passes
// beside it, so the title is made an obstacle only for a way that would come within the
// clearance of it. Such a way keeps that clearance where the band has room for it, else it
// keeps off the text alone, the band round it being all the room some ways have. The title is
// put among `obstacles` while the way is found and taken out again.
Route wayBesideTitle(const Rect& end, Point border, const Rect& box, std::vector<Rect>& obstacles,
                     const std::vector<Rect>& around, const std::optional<Rect>& title,
                     const std::vector<DrawnRun>& drawn, std::size_t line,
                     RouteSearchTables& tables) {
    Route route = innerRoute(end, border, box, obstacles, drawn, line, tables, around);
    if (!title)
        return route;
    const auto meets = [](const Route& way, const Rect& r) {
        for (std::size_t k = 0; k + 1 < way.size(); ++k)
            if (segmentEnters(way[k], way[k + 1], r, 0))
                return true;
        return false;
    };
    if (!meets(route, title->outset(box_routes::kClearance, box_routes::kClearance)))
        return route;
    obstacles.push_back(*title);
    Route cleared = innerRoute(end, border, box, obstacles, drawn, line, tables, around);
    if (meets(cleared, *title)) {
        if (meets(route, *title)) {
            obstacles.back() = title->outset(-box_routes::kClearance, -box_routes::kClearance);
            cleared = innerRoute(end, border, box, obstacles, drawn, line, tables, around);
        } else {
            cleared = std::move(route);
        }
    }
    obstacles.pop_back();
    return cleared;
}

// The frames among `frames` that hold `end`, but for `end` itself: the nested boxes a way from
// it passes out of. Put in `around`, which is emptied first.
void framesAround(const std::vector<Rect>& frames, const Rect& end, std::vector<Rect>& around) {
    around.clear();
    for (const Rect& frame : frames)
        if (holds(frame, end) && !(frame == end))
            around.push_back(frame);
}

std::vector<Rect> framesAround(const std::vector<Rect>& frames, const Rect& end) {
    std::vector<Rect> around;
    framesAround(frames, end, around);
    return around;
}

// What a way from `end` inside a box must go round: the frames and titles of the box's
// content. What lies inside the end itself (the content of a subgraph the edge names) is
// passed before the route leaves the end, so it is no obstacle, nor is a box holding the end;
// the titles of the boxes holding it are, as the way crosses their borders beside them. Put in
// `obstacles`, which is emptied first.
void obstaclesFrom(const BoxContent& inside, const Rect& end, std::vector<Rect>& obstacles) {
    obstacles.clear();
    for (const Rect& frame : inside.frames)
        if (!holds(end, frame) && !holds(frame, end))
            obstacles.push_back(frame);
    for (const Rect& title : inside.titles)
        if (!holds(end, title))
            obstacles.push_back(title);
}

std::vector<Rect> obstaclesFrom(const BoxContent& inside, const Rect& end) {
    std::vector<Rect> obstacles;
    obstacles.reserve(inside.frames.size() + inside.titles.size() + 1);
    obstaclesFrom(inside, end, obstacles);
    return obstacles;
}

// The way inside `box` from the end `end` to the border point where the route meets the box,
// round the nodes, nested boxes and titles there (`inside`) and apart from the lines `drawn`
// in it.
Route wayInside(const Rect& box, const BoxContent& inside, const Rect& end, Point border,
                const std::vector<DrawnRun>& drawn, std::size_t line, RouteSearchTables& tables) {
    obstaclesFrom(inside, end, tables.obstacles);
    framesAround(inside.frames, end, tables.around);
    return wayBesideTitle(end, border, box, tables.obstacles, tables.around, inside.title, drawn,
                          line, tables);
}

// The half width kept clear round the middle of a box's top side, where its title sits.
using TitleClearances = std::unordered_map<std::string_view, double>;

// Each node's and box's frame by its id, the node's where a box has the same id.
using FramesByID = std::unordered_map<std::string_view, const Rect*>;

FramesByID framesByID(const FlowchartLayout& layout) {
    FramesByID frames;
    frames.reserve(layout.nodes.size() + layout.containers.size());
    for (const auto& node : layout.nodes)
        frames.try_emplace(node.id, &node.frame);
    for (const auto& container : layout.containers)
        frames.try_emplace(container.id, &container.frame);
    return frames;
}

double titleClearance(const TitleClearances& titles, std::string_view id) {
    const auto it = titles.find(id);
    return it == titles.end() ? 0.0 : it->second;
}

// How many routes have been moved beside a box's title, left and right of it.
struct BesideTitle {
    int left = 0;
    int right = 0;
};

// The height nearest `preferred`, from `low` to `high`, at which a level jog from `x0` to `x1`
// keeps at least `gap` from the level runs `levels` of the other routes over it: the jog is
// placed after those routes were laid out, so their runs above a box may lie where the jog
// would go. None when no height there is that far from all of them.
std::optional<double> freeJogHeight(double preferred, double low, double high, double x0, double x1,
                                    const std::vector<DrawnRun>& levels, std::size_t line,
                                    double gap) {
    const double left = std::min(x0, x1) - 0.5;
    const double right = std::max(x0, x1) + 0.5;
    std::vector<double> taken;
    for (const DrawnRun& run : levels)
        if (run.line != line && run.from.y > low - gap && run.from.y < high + gap &&
            std::max(run.from.x, run.to.x) > left && std::min(run.from.x, run.to.x) < right)
            taken.push_back(run.from.y);
    const auto free = [&](double y) {
        return y >= low && y <= high && std::none_of(taken.begin(), taken.end(), [&](double t) {
                   return std::abs(y - t) < gap - 0.01;
               });
    };
    if (free(preferred))
        return preferred;
    // Else the nearest free height lies at a bound or a gap away from a run that is in the way.
    std::optional<double> best;
    const auto consider = [&](double y) {
        if (free(y) && (!best || std::abs(y - preferred) < std::abs(*best - preferred)))
            best = y;
    };
    consider(low);
    consider(high);
    for (const double t : taken) {
        consider(t - gap);
        consider(t + gap);
    }
    return best;
}

// A route that meets the top side of `box` under its title is moved aside to cross the side
// next to the title: its last run ends a few points above the side and a short jog takes it
// over. Routes moved to one side of a title stand half a run's gap apart, further out, each
// jogging over a little higher than the one before, and every jog keeps off the level runs of
// the other routes (`levels`, to which the jog is added as the run of `line`), so that none
// shares a line with another; a side without room for one more leaves it to the other side.
// `moved` counts them. Returns the route unchanged when it meets the box elsewhere, or no side
// has room.
Route clearOfTitle(Route route, const Rect& box, double clearance, BesideTitle& moved,
                   std::vector<DrawnRun>& levels, std::size_t line) {
    const std::size_t n = route.size();
    const Point end = route.back();
    const Point before = route[n - 2];
    const bool fromAbove =
        std::abs(end.y - box.minY()) < 0.5 && std::abs(before.x - end.x) < 0.5 && before.y < end.y;
    if (clearance <= 0 || !fromAbove || std::abs(end.x - box.midX()) >= clearance)
        return route;
    constexpr double kApart = box_routes::kRunGap / 2;
    const double nearer = end.x < box.midX() ? -1 : 1;
    for (const double side : {nearer, -nearer}) {
        int& count = side < 0 ? moved.left : moved.right;
        const double x = box.midX() + side * (clearance + count * kApart);
        if (x <= box.minX() + kSideInset || x >= box.maxX() - kSideInset)
            continue;
        const double rise = end.y - before.y;
        const double preferred =
            end.y - std::min(10.0 + count * kApart, rise * (count + 1) / (count + 2));
        // A jog keeps a little off the corner it leaves and the side it comes down to.
        const double margin = std::min(kApart, rise / 2);
        const double low = std::min(before.y + margin, preferred);
        const double high = std::max(end.y - margin, preferred);
        const auto freeAt = [&](double gap) {
            return freeJogHeight(preferred, low, high, end.x, x, levels, line, gap);
        };
        // Half a gap from every other run where there is room, else just off their lines.
        std::optional<double> free = freeAt(kApart);
        if (!free)
            free = freeAt(1);
        const double jogY = free.value_or(preferred);
        levels.push_back({{end.x, jogY}, {x, jogY}, line});
        ++count;
        route.back() = {end.x, jogY};
        route.push_back({x, jogY});
        route.push_back({x, end.y});
        return route;
    }
    return route;
}

// True when the open segment a–b (level or upright) runs through the inside of `r`.
bool segmentCrosses(Point a, Point b, const Rect& r) {
    return std::max(a.x, b.x) > r.minX() + 0.5 && std::min(a.x, b.x) < r.maxX() - 0.5 &&
           std::max(a.y, b.y) > r.minY() + 0.5 && std::min(a.y, b.y) < r.maxY() - 0.5;
}

// Where a line's arrowhead is drawn: the last stretch of the run from `before` to `tip`, an
// arrowhead long, and as wide as the head drawn there.
Rect arrowheadRoom(Point before, Point tip) {
    constexpr double kHalfWidth = 3.5;
    const Point back = arrowheadBack(tip, before);
    const double minX = std::min(back.x, tip.x), maxX = std::max(back.x, tip.x);
    const double minY = std::min(back.y, tip.y), maxY = std::max(back.y, tip.y);
    return Rect{minX, minY, maxX - minX, maxY - minY}.outset(
        std::abs(tip.y - before.y) < 0.5 ? 0 : kHalfWidth,
        std::abs(tip.y - before.y) < 0.5 ? kHalfWidth : 0);
}

// The arrowheads of the edges, each with its line.
struct Arrowhead {
    Rect room;
    std::size_t line;
};

std::vector<Arrowhead> arrowheadsOf(const Flowchart& chart, const FlowchartLayout& layout,
                                    const std::vector<std::size_t>& chartEdgeOf) {
    std::vector<Arrowhead> heads;
    heads.reserve(layout.edges.size());
    for (std::size_t i = 0; i < std::min(layout.edges.size(), chartEdgeOf.size()); ++i) {
        const auto& edge = chart.edges[chartEdgeOf[i]];
        const Route& route = layout.edges[i].points;
        if (route.size() < 2 || edge.from == edge.to)
            continue;
        if (edge.hasArrow)
            heads.push_back({arrowheadRoom(route[route.size() - 2], route.back()), i});
        if (edge.backArrow)
            heads.push_back({arrowheadRoom(route[1], route.front()), i});
    }
    return heads;
}

// How many arrowheads of other lines `route` (the route of `line`) runs through.
std::size_t headsCrossed(const Route& route, std::size_t line,
                         const std::vector<Arrowhead>& heads) {
    std::size_t crossed = 0;
    for (const auto& head : heads) {
        if (head.line == line)
            continue;
        for (std::size_t k = 0; k + 1 < route.size(); ++k)
            if (segmentCrosses(route[k], route[k + 1], head.room)) {
                ++crossed;
                break;
            }
    }
    return crossed;
}

// Moves aside each run of the route of `line` between two others that passes through the
// arrowhead of another line (of `heads`): beyond the arrowhead's far end or past its side, where
// the moved run and the runs beside it keep off every node, cross the borders of the boxes as
// before, run through fewer arrowheads, cross no more lines and lie along no more of them, and
// the runs out of and into the nodes keep their length; the nearer such place is taken.
// `extents` holds the extent of every route and is kept up to date.
void clearOfArrowheads(FlowchartLayout& layout, std::size_t line,
                       const std::vector<Arrowhead>& heads, std::vector<Rect>& extents) {
    Route& route = layout.edges[line].points;
    if (route.size() < 4 || headsCrossed(route, line, heads) == 0)
        return;
    // What the runs about the `k`-th run (the one moved and the two beside it, the only ones
    // that change) meet: arrowheads of other lines, crossings with other lines, and runs of
    // other lines they lie along.
    const auto headsNear = [&](const Route& way, std::size_t k) {
        std::size_t count = 0;
        for (const auto& head : heads)
            for (std::size_t j = k - 1; head.line != line && j <= k + 1; ++j)
                count += segmentCrosses(way[j], way[j + 1], head.room) ? 1 : 0;
        return count;
    };
    const auto othersNear = [&](const Route& way, std::size_t k) {
        std::size_t crossings = 0, along = 0;
        const Rect near = RouteBounds::of({way[k - 1], way[k], way[k + 1], way[k + 2]})
                              .frame()
                              .outset(box_routes::kRunGap, box_routes::kRunGap);
        for (std::size_t e = 0; e < layout.edges.size(); ++e) {
            if (e < extents.size() && !intersects(extents[e].outset(0.5, 0.5), near))
                continue;
            const Route& other = layout.edges[e].points;
            for (std::size_t m = 0; e != line && m + 1 < other.size(); ++m) {
                const Point p = other[m], q = other[m + 1];
                // A piece outside the reach of the runs neither crosses them nor runs along them.
                if (std::max(p.x, q.x) < near.minX() - 0.5 ||
                    std::min(p.x, q.x) > near.maxX() + 0.5 ||
                    std::max(p.y, q.y) < near.minY() - 0.5 ||
                    std::min(p.y, q.y) > near.maxY() + 0.5)
                    continue;
                for (std::size_t j = k - 1; j <= k + 1; ++j) {
                    crossings += segmentsCrossProperly(way[j], way[j + 1], p, q) ? 1 : 0;
                    along += box_routes::runsAlong(way[j], way[j + 1], {p, q, e}) ? 1 : 0;
                }
            }
        }
        return std::pair{crossings, along};
    };
    const auto keepsOffNodes = [&](const Route& moved, std::size_t k) {
        const Rect reach =
            RouteBounds::of({moved[k - 1], moved[k], moved[k + 1], moved[k + 2]}).frame();
        for (const auto& node : layout.nodes) {
            if (!intersects(node.frame, reach.outset(0.5, 0.5)))
                continue;
            for (std::size_t j = k - 1; j <= k + 1; ++j)
                if (segmentCrosses(moved[j], moved[j + 1], node.frame))
                    return false;
        }
        return true;
    };
    const auto sameBorders = [&](const Route& moved) {
        return std::all_of(layout.containers.begin(), layout.containers.end(), [&](const auto& c) {
            return crossingsOf(moved, c.frame) == crossingsOf(route, c.frame);
        });
    };
    for (std::size_t k = 1; k + 2 < route.size(); ++k) {
        const Point a = route[k], b = route[k + 1];
        const bool upright = std::abs(a.x - b.x) < 0.5;
        for (const auto& head : heads) {
            if (head.line == line || !segmentCrosses(a, b, head.room))
                continue;
            const double at = upright ? a.x : a.y;
            const double low =
                (upright ? head.room.minX() : head.room.minY()) - box_routes::kRunGap / 2;
            const double high =
                (upright ? head.room.maxX() : head.room.maxY()) + box_routes::kRunGap / 2;
            const double before = upright ? route[k - 1].x : route[k - 1].y;
            const double after = upright ? route[k + 2].x : route[k + 2].y;
            std::optional<std::size_t> headsThere;
            std::optional<std::pair<std::size_t, std::size_t>> othersThere;
            std::optional<Route> best;
            for (const double to : {std::abs(at - low) <= std::abs(at - high) ? low : high,
                                    std::abs(at - low) <= std::abs(at - high) ? high : low}) {
                // The runs on either side keep their headings.
                if ((to - before) * (at - before) <= 0 || (after - to) * (after - at) <= 0)
                    continue;
                Route moved = route;
                (upright ? moved[k].x : moved[k].y) = to;
                (upright ? moved[k + 1].x : moved[k + 1].y) = to;
                // A run out of a node or into one stays as long as a head needs there.
                const auto endRun = [](Point p, Point q) {
                    return std::hypot(q.x - p.x, q.y - p.y);
                };
                if ((k == 1 && endRun(moved[0], moved[1]) <
                                   std::min(minimumEndRun, endRun(route[0], route[1]))) ||
                    (k + 3 == route.size() &&
                     endRun(moved[k + 1], moved[k + 2]) <
                         std::min(minimumEndRun, endRun(route[k + 1], route[k + 2]))))
                    continue;
                if (!headsThere)
                    headsThere = headsNear(route, k);
                if (headsNear(moved, k) >= *headsThere || !keepsOffNodes(moved, k) ||
                    !sameBorders(moved))
                    continue;
                if (!othersThere)
                    othersThere = othersNear(route, k);
                const auto [crossings, along] = othersNear(moved, k);
                if (crossings <= othersThere->first && along <= othersThere->second) {
                    best = std::move(moved);
                    break;
                }
            }
            if (best) {
                route = std::move(*best);
                extents[line] = RouteBounds::of(route).frame();
                break;
            }
        }
    }
}

// An edge laid out between the boxes that hold its ends goes on inside each box to the node
// (or nested subgraph) it names, crossing the box's border where its route meets it, beside
// the box's title rather than through it.
void carryIntoBoxes(const Flowchart& chart, const std::vector<EdgePlace>& places,
                    FlowchartLayout& layout, const std::vector<std::size_t>& chartEdgeOf,
                    const FramesByID& frames, const TitleClearances& titles,
                    const TextMeasurer& measure) {
    const auto clearance = [&](std::string_view id) { return titleClearance(titles, id); };
    const auto find = [&](std::string_view id) -> const Rect* {
        const auto it = frames.find(id);
        return it == frames.end() ? nullptr : it->second;
    };
    // The runs of the lines inside each box, by the box's id: the routes laid out in its
    // scope, where each edge carried in will cross its border, and the ways already carried
    // into it, so each way keeps a lane of its own.
    std::unordered_map<std::string_view, std::vector<DrawnRun>> drawnIn;
    // Each box's list, by the box's place among the containers, looked up once.
    std::vector<std::vector<DrawnRun>*> drawnInBox;
    drawnInBox.reserve(layout.containers.size());
    for (const auto& container : layout.containers)
        drawnInBox.push_back(&drawnIn[container.id]);
    // Only the boxes the route's extent meets can hold a run of it.
    std::vector<std::size_t> met;
    const auto addRuns = [&](const Route& route, std::size_t line) {
        const RouteBounds bounds = RouteBounds::of(route);
        met.clear();
        for (std::size_t c = 0; c < layout.containers.size(); ++c) {
            const Rect& frame = layout.containers[c].frame;
            if (bounds.maxX >= frame.minX() - 0.5 && bounds.minX <= frame.maxX() + 0.5 &&
                bounds.maxY >= frame.minY() - 0.5 && bounds.minY <= frame.maxY() + 0.5)
                met.push_back(c);
        }
        for (std::size_t k = 0; k + 1 < route.size(); ++k)
            for (const std::size_t c : met)
                if (const auto run =
                        runWithin(layout.containers[c].frame, route[k], route[k + 1], line))
                    drawnInBox[c]->push_back(*run);
    };
    // The lane of a way into a box starts as its route's last run goes on through the border.
    const auto addEntry = [&](std::string_view box, Point before, Point border, std::size_t line) {
        const double length = std::max(std::hypot(border.x - before.x, border.y - before.y), 0.001);
        const Point inward{border.x + kEntryLane * (border.x - before.x) / length,
                           border.y + kEntryLane * (border.y - before.y) / length};
        drawnIn[box].push_back({border, inward, line});
    };
    struct Carried {
        std::string_view fromBox, toBox;  // empty when that end is not carried
        const Rect* fromEnd = nullptr;    // the frames of the carried ends, looked up once
        const Rect* toEnd = nullptr;
        Route route;
    };
    auto inside = contentInside(layout, measure);
    // A node's loops stand beside it in its box like a node of their own: the ways carried
    // into or out of the box go round them, not through them or along them.
    for (std::size_t i = 0; i < std::min(layout.edges.size(), chartEdgeOf.size()); ++i) {
        const auto& edge = chart.edges[chartEdgeOf[i]];
        const Route& loop = layout.edges[i].points;
        if (edge.from != edge.to || loop.size() < 2)
            continue;
        double minX = loop.front().x, maxX = minX, minY = loop.front().y, maxY = minY;
        for (const Point p : loop) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const Rect room{minX, minY, maxX - minX, maxY - minY};
        for (const auto& box : layout.containers)
            if (holds(box.frame, room))
                inside.at(box.id).frames.push_back(room);
    }
    // The frames of the decision diamonds, known by the frame an id finds.
    std::vector<const Rect*> diamonds;
    for (const auto& node : layout.nodes)
        if (node.shape == Flowchart::NodeShape::diamond)
            diamonds.push_back(&node.frame);
    std::sort(diamonds.begin(), diamonds.end());
    const auto isDiamond = [&](const Rect* frame) {
        return std::binary_search(diamonds.begin(), diamonds.end(), frame);
    };
    RouteSearchTables tables;
    std::unordered_map<std::string_view, BesideTitle> besideTitles;
    std::vector<DrawnRun> levels;
    for (std::size_t i = 0; i < layout.edges.size(); ++i) {
        const Route& route = layout.edges[i].points;
        for (std::size_t k = 0; k + 1 < route.size(); ++k)
            if (box_routes::level(route[k], route[k + 1]))
                levels.push_back({route[k], route[k + 1], i});
    }
    std::vector<Carried> carried(std::min(layout.edges.size(), chartEdgeOf.size()));
    for (std::size_t i = 0; i < carried.size(); ++i) {
        const auto& placed = layout.edges[i];
        addRuns(placed.points, i);
        if (placed.points.size() < 2)
            continue;
        const auto& edge = chart.edges[chartEdgeOf[i]];
        const std::string_view a = places[chartEdgeOf[i]].from;
        const std::string_view b = places[chartEdgeOf[i]].to;
        Route route = placed.points;
        const Rect* const fromFrame = a != edge.from ? find(a) : nullptr;
        const Rect* const fromEnd = fromFrame ? find(edge.from) : nullptr;
        if (fromEnd) {
            std::reverse(route.begin(), route.end());
            route = clearOfTitle(std::move(route), *fromFrame, clearance(a), besideTitles[a],
                                 levels, i);
            std::reverse(route.begin(), route.end());
            addEntry(a, route[1], route.front(), i);
            carried[i].fromBox = a;
            carried[i].fromEnd = fromEnd;
        }
        const Rect* const toFrame = b != edge.to ? find(b) : nullptr;
        const Rect* const toEnd = toFrame ? find(edge.to) : nullptr;
        if (toEnd) {
            route =
                clearOfTitle(std::move(route), *toFrame, clearance(b), besideTitles[b], levels, i);
            addEntry(b, route[route.size() - 2], route.back(), i);
            carried[i].toBox = b;
            carried[i].toEnd = toEnd;
        }
        carried[i].route = std::move(route);
    }
    // The way inside the box `boxID` from `end` to `border`. Found through the nested boxes
    // holding `end` all at once, it may leave one of them and come back in; then it is found
    // in two parts: out of that nested box to the border, and inside it from `end` to where
    // the first part leaves it.
    const auto wayFrom = [&](std::string_view boxID, const Rect& end, Point border,
                             std::size_t line) {
        const Rect& box = *find(boxID);
        Route way = wayInside(box, inside.at(boxID), end, border, drawnIn[boxID], line, tables);
        for (const auto& nested : layout.containers) {
            const Rect& frame = nested.frame;
            if (frame == box || frame == end || !holds(box, frame) || !holds(frame, end) ||
                crossingsOf(way, frame) <= 1)
                continue;
            Route out =
                wayInside(box, inside.at(boxID), frame, border, drawnIn[boxID], line, tables);
            Route within = wayInside(frame, inside.at(nested.id), end, out.front(),
                                     drawnIn[nested.id], line, tables);
            within.insert(within.end(), out.begin() + 1, out.end());
            way = std::move(within);
            break;
        }
        return way;
    };
    for (std::size_t i = 0; i < carried.size(); ++i) {
        if (carried[i].fromBox.empty() && carried[i].toBox.empty())
            continue;
        auto& placed = layout.edges[i];
        Route route = std::move(carried[i].route);
        if (const std::string_view a = carried[i].fromBox; !a.empty()) {
            Route way = wayFrom(a, *carried[i].fromEnd, route.front(), i);
            addRuns(way, i);
            // A way carried to a decision diamond goes on to its face, as every end on a
            // diamond does.
            if (isDiamond(carried[i].fromEnd))
                endOnDiamond(way, *carried[i].fromEnd, false);
            way.insert(way.end(), route.begin() + 1, route.end());
            route = std::move(way);
        }
        if (const std::string_view b = carried[i].toBox; !b.empty()) {
            Route way = wayFrom(b, *carried[i].toEnd, route.back(), i);
            addRuns(way, i);
            route.pop_back();
            route.insert(route.end(), way.rbegin(), way.rend());
            if (isDiamond(carried[i].toEnd))
                endOnDiamond(route, *carried[i].toEnd, true);
        }
        placed.points = simplifyCollinear(std::move(route));
        placed.start = placed.points.front();
        placed.end = placed.points.back();
    }
    // A way is found before the ways found after it are known, and may run through the
    // arrowhead of one of them where it ends on a node: its run there is moved aside.
    // Only the ways inside the boxes are moved: the arrowheads in each box are the ones
    // looked at.
    std::unordered_map<std::string_view, std::vector<Arrowhead>> headsIn;
    for (const auto& head : arrowheadsOf(chart, layout, chartEdgeOf))
        for (const auto& box : layout.containers)
            if (holds(box.frame, head.room))
                headsIn[box.id].push_back(head);
    std::vector<Arrowhead> heads;
    std::vector<Rect> extents;
    extents.reserve(layout.edges.size());
    for (const auto& placed : layout.edges)
        extents.push_back(RouteBounds::of(placed.points).frame());
    for (std::size_t i = 0; i < carried.size(); ++i) {
        heads.clear();
        // Only the arrowheads near the way's extent can lie under it, where it is or where it
        // may step aside to.
        const double near = arrowheadLength + box_routes::kRunGap;
        const Rect reach = extents[i].outset(near, near);
        for (const std::string_view id : {carried[i].fromBox, carried[i].toBox})
            if (const auto found = headsIn.find(id); !id.empty() && found != headsIn.end())
                for (const auto& head : found->second)
                    if (intersects(head.room, reach))
                        heads.push_back(head);
        if (!heads.empty())
            clearOfArrowheads(layout, i, heads, extents);
    }
}

// An edge between a subgraph and what the subgraph holds, as a tree drawn as nested boxes
// reads it: from the side of the box where its content starts (beside the title) to the
// member. `box` is the subgraph's index and `member` the id of the node or nested subgraph
// at the other end.
struct BoxMemberEdge {
    std::size_t edge;
    int box;
    std::string_view member;
    bool fromBox;  // the subgraph is the edge's `from` end
};

// The way from the side of `box` facing the start of its content (its top in a downward flow)
// to `member`: one straight run where one is free, clear of both titles, of what lies between
// and of the lines already there; else the way found round them, beside the box's own `title`.
// The route runs from the box's border to the member.
Route wayFromBoxSide(const Rect& box, Flowchart::Direction direction, const Rect& member,
                     double boxTitle, double memberTitle, const std::vector<Rect>& obstacles,
                     const std::vector<Rect>& around, const std::optional<Rect>& title,
                     const std::vector<DrawnRun>& drawn, std::size_t line,
                     RouteSearchTables& tables) {
    using Direction = Flowchart::Direction;
    const bool upright = direction == Direction::topDown || direction == Direction::bottomTop;
    const bool fromTop = direction == Direction::topDown;
    const auto free = [&](Point a, Point b) {
        for (const Rect& frame : obstacles)
            if (segmentCrosses(a, b, frame))
                return false;
        for (const DrawnRun& run : drawn) {
            const bool sameLine =
                upright ? std::abs(run.from.x - a.x) < 1 && std::abs(run.to.x - a.x) < 1
                        : std::abs(run.from.y - a.y) < 1 && std::abs(run.to.y - a.y) < 1;
            if (sameLine && segmentCrosses(run.from, run.to,
                                           Rect{std::min(a.x, b.x) - 1, std::min(a.y, b.y) - 1,
                                                std::abs(a.x - b.x) + 2, std::abs(a.y - b.y) + 2}))
                return false;
        }
        return true;
    };
    Point border;
    if (upright) {
        // Along the top side the titles of both boxes sit in the middle: the run passes beside
        // them, as near the member's middle as it can.
        std::vector<double> xs{member.midX()};
        for (const double clearance : {memberTitle, boxTitle})
            if (clearance > 0)
                for (const double side : {-1.0, 1.0})
                    xs.push_back((clearance == memberTitle ? member.midX() : box.midX()) +
                                 side * clearance);
        std::stable_sort(xs.begin(), xs.end(), [&](double a, double b) {
            return std::abs(a - member.midX()) < std::abs(b - member.midX());
        });
        const double sideY = fromTop ? box.minY() : box.maxY();
        const double faceY = fromTop ? member.minY() : member.maxY();
        for (const double x : xs) {
            const bool inside = x >= member.minX() + 6 && x <= member.maxX() - 6 &&
                                x >= box.minX() + kSideInset && x <= box.maxX() - kSideInset;
            const bool clearOfTitles =
                !fromTop || (std::abs(x - box.midX()) >= boxTitle - 0.5 &&
                             std::abs(x - member.midX()) >= memberTitle - 0.5);
            if (inside && clearOfTitles && free({x, sideY}, {x, faceY}))
                return {{x, sideY}, {x, faceY}};
        }
        border = {std::clamp(member.midX() + (member.midX() < box.midX() ? -boxTitle : boxTitle),
                             box.minX() + kSideInset, box.maxX() - kSideInset),
                  sideY};
    } else {
        const double sideX = direction == Direction::leftRight ? box.minX() : box.maxX();
        const double faceX = direction == Direction::leftRight ? member.minX() : member.maxX();
        const double y = member.midY();
        if (free({sideX, y}, {faceX, y}))
            return {{sideX, y}, {faceX, y}};
        border = {sideX, y};
    }
    std::vector<Rect> lent = obstacles;
    Route way = wayBesideTitle(member, border, box, lent, around, title, drawn, line, tables);
    std::reverse(way.begin(), way.end());
    return way;
}

// Lays out the edges between subgraphs and their own members, after every other edge, each
// a lane apart from the lines already in its box.
void hangFromBoxes(const Flowchart& chart, const std::vector<BoxMemberEdge>& hung,
                   const std::vector<Flowchart::Direction>& directions, FlowchartLayout& layout,
                   const FramesByID& frames, const TitleClearances& titles,
                   const TextMeasurer& measure) {
    if (hung.empty())
        return;
    const auto clearance = [&](std::string_view id) { return titleClearance(titles, id); };
    const auto inside = contentInside(layout, measure);
    RouteSearchTables tables;
    for (const BoxMemberEdge& h : hung) {
        const auto& sub = chart.subgraphs[static_cast<std::size_t>(h.box)];
        const auto boxFrame = frames.find(sub.id);
        const auto memberFrame = frames.find(h.member);
        const auto content = inside.find(sub.id);
        if (boxFrame == frames.end() || memberFrame == frames.end() || content == inside.end())
            continue;
        const Rect& box = *boxFrame->second;
        const Rect& member = *memberFrame->second;
        const std::vector<Rect> obstacles = obstaclesFrom(content->second, member);
        std::vector<DrawnRun> drawn;
        for (std::size_t i = 0; i < layout.edges.size(); ++i) {
            const Route& route = layout.edges[i].points;
            for (std::size_t k = 0; k + 1 < route.size(); ++k)
                if (const auto run = runWithin(box, route[k], route[k + 1], i))
                    drawn.push_back(*run);
        }
        // A member that is itself a box has its title on its top side too.
        const bool memberIsBox = !layout.containers.empty() &&
                                 std::any_of(layout.containers.begin(), layout.containers.end(),
                                             [&](const auto& c) { return c.id == h.member; });
        Route way = wayFromBoxSide(box, directions[static_cast<std::size_t>(h.box)], member,
                                   clearance(sub.id), memberIsBox ? clearance(h.member) : 0,
                                   obstacles, framesAround(content->second.frames, member),
                                   content->second.title, drawn, layout.edges.size(), tables);
        if (!h.fromBox)
            std::reverse(way.begin(), way.end());
        simplifyCollinearInPlace(way);
        const auto& edge = chart.edges[h.edge];
        layout.edges.emplace_back(way.front(), way.back(), way, edge.label, edge.dashed,
                                  edge.hasArrow, edge.backArrow);
    }
}

// Where `route`, starting inside `box`, first comes to its border: the index of the point after
// that border point, and the point. None when the route stays inside.
std::optional<std::pair<std::size_t, Point>> borderLeft(const Route& route, const Rect& box) {
    const auto within = [&](Point p) {
        return p.x > box.minX() + 0.5 && p.x < box.maxX() - 0.5 && p.y > box.minY() + 0.5 &&
               p.y < box.maxY() - 0.5;
    };
    for (std::size_t k = 1; k < route.size(); ++k) {
        if (within(route[k]))
            continue;
        const Point a = route[k - 1], b = route[k];
        const Point at{std::abs(a.x - b.x) < 0.5 ? b.x : std::clamp(b.x, box.minX(), box.maxX()),
                       std::abs(a.y - b.y) < 0.5 ? b.y : std::clamp(b.y, box.minY(), box.maxY())};
        return std::pair{k, at};
    }
    return std::nullopt;
}

// The text plate of a placed label inside a box, with its line and whether the run of that
// line it stands on is upright.
struct PlacedPlate {
    Rect plate;
    std::size_t line;
    bool upright;
};

// Whether a piece of `way` runs through `r`.
bool throughFrame(const Route& way, const Rect& r) {
    for (std::size_t k = 0; k + 1 < way.size(); ++k)
        if (segmentCrosses(way[k], way[k + 1], r))
            return true;
    return false;
}

// The run of `way` that runs through `plate` alongside a line that is `upright` (or level).
std::optional<std::size_t> runAlongPlate(const Route& way, const Rect& plate, bool upright) {
    for (std::size_t k = 0; k + 1 < way.size(); ++k)
        if ((std::abs(way[k].x - way[k + 1].x) < 0.5) == upright &&
            segmentCrosses(way[k], way[k + 1], plate))
            return k;
    return std::nullopt;
}

// The plate `way` runs through along the run its label stands on, of a line other than `line`
// (with `own`, of `line` itself); none when it runs through none so.
const PlacedPlate* alongLabel(const Route& way, std::size_t line,
                              const std::vector<PlacedPlate>& plates, bool own = false) {
    const Rect extent = RouteBounds::of(way).frame();
    for (const PlacedPlate& placed : plates) {
        if ((placed.line == line) == own && intersects(extent, placed.plate) &&
            runAlongPlate(way, placed.plate, placed.upright))
            return &placed;
    }
    return nullptr;
}

// `part` (a way from its end `end` to the border of its box) with its run `k`, which runs
// through `plate`, moved beside the plate: past the nearer side first, where the runs about it
// keep off `obstacles`, off the outline of `end` and a run's gap off the other lines `drawn`, the
// runs beside it keep their headings and a first run still leaves the same side of `end`. The
// last run, which meets the border, steps aside only past the plate and back. None when neither
// side will do.
std::optional<Route> besidePlate(const Route& part, std::size_t k, const Rect& plate,
                                 const Rect& end, const std::vector<Rect>& obstacles,
                                 const std::vector<DrawnRun>& drawn, std::size_t line) {
    if (k + 1 >= part.size())
        return std::nullopt;
    const bool upright = std::abs(part[k].x - part[k + 1].x) < 0.5;
    // Across the run and along it.
    const auto across = [&](Point p) { return upright ? p.x : p.y; };
    const auto along = [&](Point p) { return upright ? p.y : p.x; };
    const auto point = [&](double a, double b) { return upright ? Point{a, b} : Point{b, a}; };
    const Point lowCorner{plate.minX(), plate.minY()}, highCorner{plate.maxX(), plate.maxY()};
    const double at = across(part[k]);
    const double reach = box_routes::kClearance + 0.5;
    const double low = across(lowCorner) - reach;
    const double high = across(highCorner) + reach;
    // The last run ends on the border, where the route goes on: it steps back onto its own
    // line past the plate, a lane before the border.
    const bool last = k + 2 == part.size();
    const double heading = along(part[k + 1]) > along(part[k]) ? 1 : -1;
    const double back = heading > 0 ? along(highCorner) + reach : along(lowCorner) - reach;
    if (last && heading * (along(part[k + 1]) - back) < box_routes::kLane)
        return std::nullopt;
    const std::vector<box_routes::Cleared> cleared(obstacles.begin(), obstacles.end());
    for (const double to : {std::abs(at - low) <= std::abs(at - high) ? low : high,
                            std::abs(at - low) <= std::abs(at - high) ? high : low}) {
        if (!last) {
            const double after = across(part[k + 2]);
            if ((after - to) * (after - at) <= 0)
                continue;
        }
        if (k > 0) {
            const double before = across(part[k - 1]);
            if ((to - before) * (at - before) <= 0)
                continue;
        } else if (to < across({end.minX(), end.minY()}) + 1 ||
                   to > across({end.maxX(), end.maxY()}) - 1) {
            continue;
        }
        Route moved(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(k));
        moved.push_back(point(to, along(part[k])));
        if (last) {
            moved.insert(moved.end(), {point(to, back), point(at, back), part[k + 1]});
        } else {
            moved.push_back(point(to, along(part[k + 1])));
            moved.insert(moved.end(), part.begin() + static_cast<std::ptrdiff_t>(k) + 2,
                         part.end());
        }
        bool free = true;
        const std::size_t lastChanged = last ? moved.size() - 2 : k + 1;
        for (std::size_t j = k == 0 ? 0 : k - 1; free && j <= lastChanged; ++j) {
            const Point a = moved[j], b = moved[j + 1];
            free = !box_routes::alongOutline(end, a, b) &&
                   std::none_of(cleared.begin(), cleared.end(),
                                [&](const auto& o) { return o.entered(a, b); }) &&
                   std::none_of(drawn.begin(), drawn.end(), [&](const DrawnRun& run) {
                       return run.line != line && box_routes::runsAlong(a, b, run);
                   });
        }
        if (free)
            return moved;
    }
    return std::nullopt;
}

// Whether a piece of `way` lies on a run of another line among `drawn`, over more than a point.
bool onDrawnRun(const Route& way, const std::vector<DrawnRun>& drawn, std::size_t line) {
    for (std::size_t k = 0; k + 1 < way.size(); ++k) {
        const Point a = way[k], b = way[k + 1];
        const bool flat = box_routes::level(a, b);
        for (const DrawnRun& run : drawn) {
            if (run.line == line || box_routes::level(run.from, run.to) != flat ||
                std::abs(flat ? a.y - run.from.y : a.x - run.from.x) >= 1)
                continue;
            const auto [lo, hi] = flat ? std::minmax(a.x, b.x) : std::minmax(a.y, b.y);
            const auto [runLo, runHi] =
                flat ? std::minmax(run.from.x, run.to.x) : std::minmax(run.from.y, run.to.y);
            if (std::min(hi, runHi) - std::max(lo, runLo) > 1)
                return true;
        }
    }
    return false;
}

// The way inside `box` from `end` to where `part` meets the border, as `wayInside` finds it
// among what lies near `part` only (the search over lanes costs with each frame and line it must
// keep off), where it comes into none of the `obstacles` the whole `content` makes for `end` and
// onto no line further off; else none.
Route wayNear(const Rect& box, const BoxContent& content, const Rect& end, const Route& part,
              const std::vector<Rect>& obstacles, const std::vector<DrawnRun>& drawn,
              std::size_t line, RouteSearchTables& tables) {
    constexpr double kNear = 40;
    const RouteBounds bounds = RouteBounds::of(part);
    const double minX = std::min(bounds.minX, end.minX()) - kNear;
    const double minY = std::min(bounds.minY, end.minY()) - kNear;
    const Rect near{minX, minY, std::max(bounds.maxX, end.maxX()) + kNear - minX,
                    std::max(bounds.maxY, end.maxY()) + kNear - minY};
    BoxContent nearby{{}, {}, content.title};
    for (const Rect& frame : content.frames)
        if (intersects(frame, near))
            nearby.frames.push_back(frame);
    for (const Rect& title : content.titles)
        if (intersects(title, near))
            nearby.titles.push_back(title);
    std::vector<DrawnRun> nearRuns;
    for (const DrawnRun& run : drawn)
        if (std::max(run.from.x, run.to.x) >= near.minX() &&
            std::min(run.from.x, run.to.x) <= near.maxX() &&
            std::max(run.from.y, run.to.y) >= near.minY() &&
            std::min(run.from.y, run.to.y) <= near.maxY())
            nearRuns.push_back(run);
    Route way = wayInside(box, nearby, end, part.back(), nearRuns, line, tables);
    bool clear = !onDrawnRun(way, drawn, line);
    for (std::size_t k = 0; clear && k + 1 < way.size(); ++k)
        clear = std::none_of(obstacles.begin(), obstacles.end(), [&](const Rect& o) {
            return box_routes::Cleared(o).entered(way[k], way[k + 1]);
        });
    return clear ? way : Route{};
}

// The distance from p to the nearest point of `route`.
double distanceToRoute(Point p, const Route& route) {
    double nearest = std::numeric_limits<double>::max();
    for (std::size_t k = 0; k + 1 < route.size(); ++k) {
        const Point a = route[k], b = route[k + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0
                             ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0)
                             : 0.0;
        nearest = std::min(nearest, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return nearest;
}

// A way carried into a box is found before any label is placed, and may take the lane beside a
// line there that this line's label needs, leaving the label no place clear of it. A way that
// runs through a label there alongside the label's own line steps aside past the label where it
// has room to, else is found again, from its end to where it crosses the box's border, round
// the labels in the box; it is kept where it runs along no label, onto no other line, keeps its
// own label by it, nearer to it than to any other line, and crosses the borders of the boxes as
// before.
void clearWaysOfLabels(const Flowchart& chart, const std::vector<EdgePlace>& places,
                       FlowchartLayout& layout, const std::vector<std::size_t>& chartEdgeOf,
                       const FramesByID& frames, const TextMeasurer& measure,
                       const std::vector<std::optional<Size>>& labelSizes) {
    std::vector<PlacedPlate> plates;
    // The frames of the boxes holding a label, known by the frame an id finds, and their ids,
    // which turn away most ends before any id is looked up.
    std::vector<const Rect*> labelled;
    std::vector<std::string_view> labelledIDs;
    for (std::size_t i = 0; i < layout.edges.size(); ++i) {
        const auto& edge = layout.edges[i];
        if (!edge.labelPoint || !labelSizes[i])
            continue;
        const Rect plate = labelPlate(*edge.labelPoint, *labelSizes[i]);
        bool held = false;
        for (const auto& box : layout.containers)
            if (holds(box.frame, plate)) {
                labelled.push_back(&box.frame);
                labelledIDs.push_back(box.id);
                held = true;
            }
        if (!held)
            continue;
        // The run of its line the label stands on: the one that passes by its middle.
        const Route& own = edge.points;
        const Rect middle = Rect::centeredAt(*edge.labelPoint, {2, 2});
        bool upright = true;
        for (std::size_t k = 0; k + 1 < own.size(); ++k)
            if (segmentCrosses(own[k], own[k + 1], middle)) {
                upright = std::abs(own[k].x - own[k + 1].x) < 0.5;
                break;
            }
        plates.push_back({plate, i, upright});
    }
    if (plates.empty())
        return;
    std::sort(labelled.begin(), labelled.end());
    const auto find = [&](std::string_view id) -> const Rect* {
        const auto it = frames.find(id);
        return it == frames.end() ? nullptr : it->second;
    };
    std::optional<std::unordered_map<std::string_view, BoxContent>> inside;
    std::vector<RouteBounds> extents;  // of every route, found once a way is looked at again
    std::vector<DrawnRun> drawn;
    RouteSearchTables tables;
    Route part;
    for (std::size_t i = 0; i < std::min(layout.edges.size(), chartEdgeOf.size()); ++i) {
        const auto& edge = chart.edges[chartEdgeOf[i]];
        const EdgePlace& place = places[chartEdgeOf[i]];
        for (const bool atStart : {true, false}) {
            const std::string_view boxID = atStart ? place.from : place.to;
            const std::string_view endID = atStart ? edge.from : edge.to;
            if (boxID == endID ||
                std::find(labelledIDs.begin(), labelledIDs.end(), boxID) == labelledIDs.end())
                continue;
            const Rect* box = find(boxID);
            if (!box || !std::binary_search(labelled.begin(), labelled.end(), box))
                continue;
            const Rect* end = find(endID);
            Route& route = layout.edges[i].points;
            if (!end || route.size() < 2)
                continue;
            if (!atStart)
                std::reverse(route.begin(), route.end());
            const auto left = borderLeft(route, *box);
            if (left) {
                part.assign(route.begin(),
                            route.begin() + static_cast<std::ptrdiff_t>(left->first));
                part.push_back(left->second);
            }
            const PlacedPlate* under = left ? alongLabel(part, i, plates) : nullptr;
            if (!under) {
                if (!atStart)
                    std::reverse(route.begin(), route.end());
                continue;
            }
            if (!inside) {
                inside = contentInside(layout, measure);
                for (auto& [id, content] : *inside) {
                    const Rect& frame = *find(id);
                    for (const PlacedPlate& placed : plates)
                        if (holds(frame, placed.plate))
                            content.frames.push_back(placed.plate);
                }
            }
            if (extents.empty())
                for (const auto& placed : layout.edges)
                    extents.push_back(RouteBounds::of(placed.points));
            const RouteBounds boxBounds{box->minX() - 0.5, box->minY() - 0.5, box->maxX() + 0.5,
                                        box->maxY() + 0.5};
            drawn.clear();
            for (std::size_t e = 0; e < layout.edges.size(); ++e) {
                const Route& other = layout.edges[e].points;
                if (e == i || !extents[e].meets(boxBounds))
                    continue;
                for (std::size_t k = 0; k + 1 < other.size(); ++k)
                    if (const auto run = runWithin(*box, other[k], other[k + 1], e))
                        drawn.push_back(*run);
            }
            // The way's own label, where it stands by the way, stays there and is no obstacle.
            constexpr double kLabelReach = 10;
            const Rect* ownLabel = nullptr;
            for (const PlacedPlate& placed : plates)
                if (placed.line == i &&
                    throughFrame(part, placed.plate.outset(kLabelReach, kLabelReach)))
                    ownLabel = &placed.plate;
            const BoxContent* content = &inside->at(boxID);
            BoxContent withoutOwnLabel;
            if (ownLabel) {
                withoutOwnLabel = *content;
                std::erase(withoutOwnLabel.frames, *ownLabel);
                content = &withoutOwnLabel;
            }
            // A step aside past the label, where there is room for one, else a way found anew.
            const std::vector<Rect> obstacles = obstaclesFrom(*content, *end);
            std::optional<Route> aside =
                besidePlate(part, runAlongPlate(part, under->plate, under->upright).value_or(0),
                            under->plate, *end, obstacles, drawn, i);
            // A way found anew keeps off the other lines already, or is none.
            Route way = aside ? std::move(*aside)
                              : wayNear(*box, *content, *end, part, obstacles, drawn, i, tables);
            const bool kept =
                way.size() >= 2 && !alongLabel(way, i, plates) &&
                (!aside || !onDrawnRun(way, drawn, i)) &&
                (!ownLabel || throughFrame(way, ownLabel->outset(kLabelReach, kLabelReach))) &&
                std::all_of(layout.containers.begin(), layout.containers.end(), [&](const auto& c) {
                    return crossingsOf(way, c.frame) == crossingsOf(part, c.frame);
                });
            // Its own label stays nearer to it than to any other line, or would name another.
            const auto ownLabelNearest = [&] {
                Route whole = way;
                whole.insert(whole.end(), route.begin() + static_cast<std::ptrdiff_t>(left->first),
                             route.end());
                const Point centre = ownLabel->center();
                const double own = distanceToRoute(centre, whole);
                for (std::size_t e = 0; e < layout.edges.size(); ++e)
                    if (e != i && distanceToRoute(centre, layout.edges[e].points) < own)
                        return false;
                return true;
            };
            if (kept && (!ownLabel || ownLabelNearest())) {
                const auto shape = std::find_if(layout.nodes.begin(), layout.nodes.end(),
                                                [&](const auto& n) { return n.id == endID; });
                if (shape != layout.nodes.end() && shape->shape == Flowchart::NodeShape::diamond)
                    endOnDiamond(way, *end, false);
                way.insert(way.end(), route.begin() + static_cast<std::ptrdiff_t>(left->first),
                           route.end());
                route = simplifyCollinear(std::move(way));
                extents[i] = RouteBounds::of(route);
            }
            if (!atStart)
                std::reverse(route.begin(), route.end());
        }
        layout.edges[i].start = layout.edges[i].points.front();
        layout.edges[i].end = layout.edges[i].points.back();
    }
}

// The labels of every scope placed together, clear of each other and of every node. Two links
// between the same two nodes, one each way, run side by side and often closer than their
// labels are wide: a label of such a link that the first placement leaves on another line is
// placed again, kept off the other lines and nearer its own than any other where there is such
// a place (beside its own line, away from the other), the rest staying where they are.
// `chartEdgeOf` names the chart's edge of each line laid out between two members; `notClear`
// is set to the lines whose labels, placed again so, the placement could not keep clear.
void placeLabels(FlowchartLayout& layout, const Flowchart& chart,
                 const std::vector<std::size_t>& chartEdgeOf, const TextMeasurer& measure,
                 const std::vector<std::optional<Size>>& labelSizes,
                 std::vector<std::size_t>& notClear) {
    std::vector<Rect> nodeFrames;
    nodeFrames.reserve(layout.nodes.size());
    for (const auto& node : layout.nodes)
        nodeFrames.push_back(node.frame);
    layout.edges = placeEdgeLabels(std::move(layout.edges), nodeFrames, measure, layout.containers,
                                   OtherRoutes::mayPass, nullptr, &labelSizes);
    using Ends = std::pair<std::string_view, std::string_view>;
    const auto endsOf = [&](std::size_t line) {
        const auto& edge = chart.edges[chartEdgeOf[line]];
        return Ends{edge.from, edge.to};
    };
    // The ends a link back would have, of each labelled line: most lines carry no label, so
    // only these are sorted and every line looked up among them.
    std::vector<std::pair<Ends, std::size_t>> backs;
    for (std::size_t line = 0; line < chartEdgeOf.size(); ++line) {
        const auto [from, to] = endsOf(line);
        if (layout.edges[line].labelPoint && from != to)
            backs.push_back({Ends{to, from}, line});
    }
    if (backs.empty())
        return;
    std::sort(backs.begin(), backs.end());
    // The labelled lines with a link back beside them.
    std::vector<std::size_t> twoWay;
    for (std::size_t line = 0; line < chartEdgeOf.size(); ++line) {
        const Ends ends = endsOf(line);
        for (auto it =
                 std::lower_bound(backs.begin(), backs.end(), std::pair{ends, std::size_t{0}});
             it != backs.end() && it->first == ends; ++it)
            twoWay.push_back(it->second);
    }
    if (twoWay.empty())
        return;
    std::sort(twoWay.begin(), twoWay.end());
    twoWay.erase(std::unique(twoWay.begin(), twoWay.end()), twoWay.end());
    const std::vector<std::size_t> crowded = labelsOnOtherLines(layout.edges, measure, twoWay);
    if (crowded.empty())
        return;
    for (const std::size_t e : crowded)
        layout.edges[e].labelPoint.reset();
    std::vector<std::size_t> placedNotClear;
    layout.edges = placeEdgeLabels(std::move(layout.edges), nodeFrames, measure, layout.containers,
                                   OtherRoutes::keptOffNearestOwn, &placedNotClear, &labelSizes);
    for (const std::size_t e : crowded)
        if (std::binary_search(placedNotClear.begin(), placedNotClear.end(), e))
            notClear.push_back(e);
}

// The drawing grown, and moved, to hold the placed labels as the flat pipeline holds them.
void holdLabels(FlowchartLayout& layout, std::vector<std::optional<Size>> labelSizes,
                const DiagramSpacing& spacing) {
    for (std::size_t i = 0; i < labelSizes.size(); ++i)
        if (!layout.edges[i].labelPoint)
            labelSizes[i].reset();
    holdEdgeLabels(layout, labelSizes, spacing.resolvedMargin(defaultMargin));
}

}  // namespace

FlowchartLayout layoutClustered(const Flowchart& chart, const TextMeasurer& measure,
                                const DiagramSpacing& spacing) {
    const ClusterContext context(chart);

    // Scopes by index: 0 is the root, subgraph i is i + 1.
    std::vector<Scope> scopes(chart.subgraphs.size() + 1);
    const auto slot = [](int scope) { return static_cast<std::size_t>(scope + 1); };

    // Members and children. A node or subgraph takes part only in the scope that parentOf
    // names, and only once, so even a containment that is not a tree lays out every scope
    // at most once. What has been taken is kept by the index of the first node (subgraph)
    // of its id, over all scopes.
    std::vector<char> nodeTaken(chart.nodes.size(), 0), childTaken(chart.subgraphs.size(), 0);
    const auto collect = [&](int scope, const std::vector<std::string>* nodeIDs,
                             const std::vector<std::string>* childIDs) {
        Scope& s = scopes[slot(scope)];
        // The index the ids of this scope name it by (the first of a repeated id).
        const int self =
            scope == kRoot
                ? kNoParent
                : context.subgraphsByID.at(chart.subgraphs[static_cast<std::size_t>(scope)].id);
        const auto belongs = [&](std::string_view id) { return context.parent(id) == self; };
        const auto addMember = [&](std::string_view id) {
            const auto node = context.nodesByID.find(id);
            if (node == context.nodesByID.end() || !belongs(id))
                return;
            char& taken = nodeTaken[static_cast<std::size_t>(node->second - chart.nodes.data())];
            if (!taken) {
                taken = 1;
                s.members.push_back(node->second);
            }
        };
        if (nodeIDs) {
            for (const auto& id : *nodeIDs)
                addMember(id);
        } else {
            for (const auto& node : chart.nodes)
                addMember(node.id);
        }
        const auto addChild = [&](std::string_view id) {
            const auto sub = context.subgraphsByID.find(id);
            if (sub == context.subgraphsByID.end() || !belongs(id) ||
                childTaken[static_cast<std::size_t>(sub->second)])
                return;
            childTaken[static_cast<std::size_t>(sub->second)] = 1;
            s.children.push_back(sub->second);
        };
        if (childIDs) {
            for (const auto& id : *childIDs)
                addChild(id);
        } else {
            for (const auto& sub : chart.subgraphs)
                addChild(sub.id);
        }
    };

    // Pre-order over the scope tree from the root, fixing directions and depths.
    std::vector<int> preorder;
    std::vector<int> pending{kRoot};
    scopes[slot(kRoot)].direction = chart.direction;
    std::vector<char> visited(scopes.size(), 0);
    while (!pending.empty()) {
        const int scope = pending.back();
        pending.pop_back();
        if (visited[slot(scope)])
            continue;
        visited[slot(scope)] = 1;
        preorder.push_back(scope);
        if (scope == kRoot) {
            collect(kRoot, nullptr, nullptr);
        } else {
            const auto& sub = chart.subgraphs[static_cast<std::size_t>(scope)];
            collect(scope, &sub.nodeIDs, &sub.childIDs);
        }
        const Scope& s = scopes[slot(scope)];
        for (auto it = s.children.rbegin(); it != s.children.rend(); ++it) {
            Scope& child = scopes[slot(*it)];
            child.parent = scope;
            child.depth = s.depth + 1;
            const auto& sub = chart.subgraphs[static_cast<std::size_t>(*it)];
            child.direction = sub.direction.value_or(s.direction);
            pending.push_back(*it);
        }
    }

    // Each edge belongs to the lowest scope that holds both of its ends.
    // An id ends many edges, so its chain is walked once.
    std::unordered_map<std::string_view, std::vector<int>> chains;
    chains.reserve(chart.nodes.size() + chart.subgraphs.size());
    const auto chainOf = [&](std::string_view id) -> const std::vector<int>& {
        const auto [it, added] = chains.try_emplace(id);
        if (added)
            it->second = context.chain(id);
        return it->second;
    };
    std::vector<EdgePlace> places(chart.edges.size());
    std::vector<BoxMemberEdge> hung;
    const auto boxHolding = [&](std::string_view box, std::string_view member) {
        const auto sub = context.subgraphsByID.find(box);
        if (sub == context.subgraphsByID.end())
            return kNoParent;
        const auto& chain = chainOf(member);
        return std::find(chain.begin(), chain.end(), sub->second) != chain.end() ? sub->second
                                                                                 : kNoParent;
    };
    for (std::size_t e = 0; e < chart.edges.size(); ++e) {
        const auto& edge = chart.edges[e];
        if (const int box = boxHolding(edge.from, edge.to); box != kNoParent) {
            hung.push_back({e, box, edge.to, true});
            continue;
        }
        if (const int box = boxHolding(edge.to, edge.from); box != kNoParent) {
            hung.push_back({e, box, edge.from, false});
            continue;
        }
        const auto& fromChain = chainOf(edge.from);
        const auto& toChain = chainOf(edge.to);
        const int scope = context.lca(fromChain, toChain);
        places[e] = {context.rep(edge.from, scope, fromChain),
                     context.rep(edge.to, scope, toChain)};
        scopes[slot(scope)].edges.push_back(e);
    }

    // An invisible link places the members holding its ends in the lowest scope holding both;
    // one between a box and what it holds places nothing.
    for (const auto& link : chart.invisibleLinks) {
        if (boxHolding(link.from, link.to) != kNoParent ||
            boxHolding(link.to, link.from) != kNoParent)
            continue;
        const auto& fromChain = chainOf(link.from);
        const auto& toChain = chainOf(link.to);
        const int scope = context.lca(fromChain, toChain);
        std::string from(context.rep(link.from, scope, fromChain));
        std::string to(context.rep(link.to, scope, toChain));
        if (from != to)
            scopes[slot(scope)].invisibleLinks.push_back({std::move(from), std::move(to)});
    }

    // Children before parents: reverse pre-order.
    for (auto it = preorder.rbegin(); it != preorder.rend(); ++it) {
        const int scope = *it;
        Scope& s = scopes[slot(scope)];
        Flowchart scopeChart;
        scopeChart.direction = s.direction;
        SizeMap overrides;
        TitleRoom titleRoom;
        scopeChart.nodes.reserve(s.members.size() + s.children.size());
        scopeChart.edges.reserve(s.edges.size());
        s.laidOut.reserve(s.edges.size());
        for (const auto* node : s.members)
            scopeChart.nodes.push_back(*node);
        // The boxes an edge of this scope meets on their top side, where the title sits: in a
        // downward flow the ends it comes to, in an upward one those it leaves. An invisible
        // link places its ends as an edge does, so it counts too.
        std::vector<std::string_view> metOnTop;
        if (s.direction == Flowchart::Direction::topDown ||
            s.direction == Flowchart::Direction::bottomTop) {
            const bool down = s.direction == Flowchart::Direction::topDown;
            for (const std::size_t e : s.edges)
                metOnTop.push_back(down ? places[e].to : places[e].from);
            for (const auto& link : s.invisibleLinks)
                metOnTop.push_back(down ? link.to : link.from);
        }
        for (const int child : s.children) {
            const auto& sub = chart.subgraphs[static_cast<std::size_t>(child)];
            const Size content = scopes[slot(child)].flat.size;
            const double titleWidth = measure(sub.label, nodeFontSize).width;
            if (!sub.label.empty())
                titleRoom.insert_or_assign(sub.id, titleWidth / 2 + kTitleClearance);
            // A box met on its top side is wide enough for the line to pass beside the title.
            const bool passedBeside =
                !sub.label.empty() &&
                std::find(metOnTop.begin(), metOnTop.end(), sub.id) != metOnTop.end();
            const double title = titleWidth + (passedBeside ? 2 * (kTitleClearance + kSideInset) + 1
                                                            : kTitleAllowance);
            // Under the title of a box met on its top side a line passing into the box has
            // room for a run clear of the title before it turns down into what the box holds.
            const double band = kTitleBand + (passedBeside ? 2 * box_routes::kClearance : 0);
            scopes[slot(child)].titleBand = band;
            overrides.insert_or_assign(sub.id, Size{std::max(title, content.width + 2 * kSideInset),
                                                    content.height + band + kSideInset});
            scopeChart.nodes.push_back({sub.id, "", Flowchart::NodeShape::rectangle});
        }
        // Every edge of the scope between the members that hold its ends, none merged; an
        // edge between a subgraph and what it holds has no way between two members.
        for (const std::size_t e : s.edges) {
            const auto& edge = chart.edges[e];
            const std::string_view a = places[e].from;
            const std::string_view b = places[e].to;
            if (a == b && edge.from != edge.to)
                continue;
            s.laidOut.push_back(e);
            scopeChart.edges.push_back({std::string(a), std::string(b), edge.label, edge.dashed,
                                        edge.hasArrow, edge.backArrow});
        }
        scopeChart.invisibleLinks = std::move(s.invisibleLinks);
        s.flat = layoutFlat(scopeChart, measure, spacing, overrides, false, titleRoom);
    }

    // Assemble top-down with absolute offsets: a scope's own nodes and edges, then each
    // child box in the parent's node order, its container first.
    FlowchartLayout result;
    result.size = scopes[slot(kRoot)].flat.size;
    struct Visit {
        int scope;
        Point offset;             // where the scope's content starts
        std::optional<Rect> box;  // the scope's box in its parent, absent for the root
    };
    std::vector<Visit> stack{{kRoot, {0, 0}, std::nullopt}};
    std::vector<std::size_t> chartEdgeOf;  // per placed edge
    chartEdgeOf.reserve(chart.edges.size());
    while (!stack.empty()) {
        const Visit visit = stack.back();
        stack.pop_back();
        // Each scope is visited once, so its flat layout is moved into place, not copied.
        Scope& s = scopes[slot(visit.scope)];
        if (visit.box) {
            result.containers.push_back(
                {chart.subgraphs[static_cast<std::size_t>(visit.scope)].id,
                 chart.subgraphs[static_cast<std::size_t>(visit.scope)].label, *visit.box,
                 s.depth - 1});
        }
        const double dx = visit.offset.x;
        const double dy = visit.offset.y;
        std::unordered_map<std::string_view, int> childScope;
        for (const int child : s.children)
            childScope.emplace(chart.subgraphs[static_cast<std::size_t>(child)].id, child);

        std::vector<Visit> children;
        for (auto& node : s.flat.nodes) {
            const auto child = childScope.find(node.id);
            if (child == childScope.end()) {
                node.frame = node.frame.offsetBy(dx, dy);
                result.nodes.push_back(std::move(node));
                continue;
            }
            const Rect frame = node.frame.offsetBy(dx, dy);
            children.push_back(
                {child->second,
                 {frame.minX() + kSideInset, frame.minY() + scopes[slot(child->second)].titleBand},
                 frame});
        }
        for (std::size_t k = 0; k < s.flat.edges.size(); ++k) {
            auto& edge = s.flat.edges[k];
            chartEdgeOf.push_back(s.laidOut[k]);
            edge.start = {edge.start.x + dx, edge.start.y + dy};
            edge.end = {edge.end.x + dx, edge.end.y + dy};
            for (Point& p : edge.points)
                p = {p.x + dx, p.y + dy};
            if (edge.labelPoint)
                edge.labelPoint = Point{edge.labelPoint->x + dx, edge.labelPoint->y + dy};
            result.edges.push_back(std::move(edge));
        }
        // Containers follow in pre-order, so each child's box is appended when its visit
        // starts; visits are pushed in reverse to pop in the parent's node order.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack.push_back(*it);
    }
    TitleClearances titles;
    for (const auto& sub : chart.subgraphs)
        if (!sub.label.empty())
            titles.try_emplace(sub.id,
                               measure(sub.label, nodeFontSize).width / 2 + kTitleClearance);
    // The frames stay where they are from here on: only the lines change.
    const FramesByID frames = framesByID(result);
    carryIntoBoxes(chart, places, result, chartEdgeOf, frames, titles, measure);
    std::vector<Flowchart::Direction> directions;
    directions.reserve(chart.subgraphs.size());
    for (std::size_t i = 0; i < chart.subgraphs.size(); ++i)
        directions.push_back(scopes[slot(static_cast<int>(i))].direction);
    hangFromBoxes(chart, hung, directions, result, frames, titles, measure);
    // Each edge's label is measured once, here, for every step after that needs its size.
    std::vector<std::optional<Size>> labelSizes;
    labelSizes.reserve(result.edges.size());
    for (const auto& edge : result.edges)
        labelSizes.push_back(edge.label && !edge.label->empty()
                                 ? std::optional(measure(*edge.label, labelFontSize))
                                 : std::nullopt);
    std::vector<std::size_t> notClear;
    placeLabels(result, chart, chartEdgeOf, measure, labelSizes, notClear);
    clearWaysOfLabels(chart, places, result, chartEdgeOf, frames, measure, labelSizes);
    using Direction = Flowchart::Direction;
    if (!notClear.empty())
        openRoomAcrossForLabels(
            result,
            chart.direction == Direction::leftRight || chart.direction == Direction::rightLeft,
            measure, labelsOnOtherLines(result.edges, measure, notClear));
    holdLabels(result, std::move(labelSizes), spacing);
    return result;
}

}  // namespace coralith::DiagramLayoutEngine
