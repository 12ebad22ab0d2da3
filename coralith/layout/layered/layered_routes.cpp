#include "coralith/layout/layered/layered_routes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>
#include <tuple>
#include <unordered_set>

#include "coralith/layout/layered/coordinate_assignment.h"
#include "coralith/layout/layered/cross_steps_apart.h"
#include "coralith/layout/layered/crossing_reduction.h"
#include "coralith/layout/layered/edge_routing.h"
#include "coralith/layout/layered/label_placement.h"
#include "coralith/layout/layered/layering.h"
#include "coralith/layout/layered/route_cleanup.h"
#include "coralith/layout/layered/route_geometry.h"
#include "coralith/layout/layered/self_loops.h"
#include "coralith/layout/layered/sibling_room.h"

namespace coralith::DiagramLayoutEngine {

namespace {

constexpr double kDummyBreadth = 16;
constexpr double kDetourDrop = 16;
constexpr double kMaxNudge = 300;
constexpr double kSiblingGap = 20;  // between edges that join the same two boxes
constexpr double kLabelRoom = 6;    // beyond its height, what a label adds to the gap it lies in

// "§b" followed by the routing edge index, "." and the layer.
std::string dummyID(std::size_t edge, int layer) {
    std::string id =
        "\xC2\xA7"
        "b";
    id.append(std::to_string(edge)).append(".").append(std::to_string(layer));
    return id;
}

// "§l" followed by the id of the box whose loops stand there.
std::string loopRoomID(const std::string& box) {
    return "\xC2\xA7"
           "l" +
           box;
}

// A box's loops, in edge order, with their labels.
struct BoxLoops {
    std::string box;
    std::vector<std::size_t> edges;
    LoopLabels labels;
};

Point attachTo(const Rect& r, double towardX, bool bottom) {
    return {std::min(r.maxX() - 4, std::max(towardX, r.minX() + 4)), bottom ? r.maxY() : r.minY()};
}

// Inner horizontal runs that cross a box move to the nearest clear height. Out of line, so as
// not to change how the steps around it are compiled.
[[gnu::noinline]] void nudgeRunsOffBoxes(std::vector<Route>& routes,
                                         const std::vector<Rect>& obstacles) {
    // Many boxes are held by their edges, in order of their tops: a line at some height can
    // only meet those whose tops lie no more than the tallest box above it. A few are all
    // looked at.
    struct Edges {
        double left, top, right, bottom;
        double minX() const { return left; }
        double minY() const { return top; }
        double maxX() const { return right; }
        double maxY() const { return bottom; }
    };
    constexpr std::size_t kFewBoxes = 32;
    std::vector<Edges> byTop;
    double tallest = 0;
    if (obstacles.size() > kFewBoxes) {
        byTop.reserve(obstacles.size());
        for (const Rect& o : obstacles) {
            byTop.push_back({o.minX(), o.minY(), o.maxX(), o.maxY()});
            tallest = std::max(tallest, o.maxY() - o.minY());
        }
        std::sort(byTop.begin(), byTop.end(),
                  [](const Edges& a, const Edges& b) { return a.top < b.top; });
    }
    // Whether `test` holds for a box whose top lies from `from` up to `to`.
    const auto anyWithTopIn = [&](double from, double to, const auto& test) {
        if (byTop.empty())
            return std::any_of(obstacles.begin(), obstacles.end(), test);
        for (auto o = std::lower_bound(byTop.begin(), byTop.end(), from,
                                       [](const Edges&e, double v) { return e.top < v; });
             o != byTop.end() && o->top < to; ++o)
            if (test(*o))
                return true;
        return false;
    };
    for (Route& route : routes) {
        if (route.size() < 4)
            continue;
        for (std::size_t i = 1; i + 2 < route.size(); ++i) {
            Point& p = route[i];
            Point& q = route[i + 1];
            if (!(std::abs(p.y - q.y) < 0.5 && std::abs(p.x - q.x) > 1))
                continue;
            const double lo = std::min(p.x, q.x) + 2;
            const double hi = std::max(p.x, q.x) - 2;
            const double runY = p.y;
            // A point to spare for rounding in the range of tops looked at.
            const bool crosses = anyWithTopIn(runY - tallest - 1, runY + 1, [&](const auto& o) {
                return o.minY() + 2 < runY && runY < o.maxY() - 2 && o.minX() < hi && lo < o.maxX();
            });
            if (!crosses)
                continue;
            const auto clear = [&](double candidate) {
                return !anyWithTopIn(
                    candidate - 16 - tallest - 1, candidate + 16 + 1, [&](const auto& o) {
                        return o.minY() - 16 < candidate && candidate < o.maxY() + 16 &&
                               o.minX() < hi && lo < o.maxX();
                    });
            };
            for (double s = 4; s <= kMaxNudge; s += 4) {
                const double found = clear(runY + s) ? runY + s : clear(runY - s) ? runY - s : runY;
                if (found != runY) {
                    p.y = found;
                    q.y = found;
                    break;
                }
            }
        }
    }
}

// Ends of different routes that meet one side of a box closer than `breadth`, where their
// arrowheads would lie on each other and their last stretches run as one, are spread along
// it as the flowchart's ports are: in the order they meet it, ties by where their routes go
// on to, each kept 4 from the corners. Where the side is too short for them all (a small
// circle), the outermost two meet the faces left and right of it instead, at half its height,
// listed in `faceEnds`. Sides where the ends stand apart keep them. `jogs`:
// per route, how far its first and its last step across the flow move from halfway.
// An end moved off a side too short for it onto the face beside it (see spreadCrowdedEnds).
struct FaceEnd {
    std::size_t route;
    bool front;    // the route's first point, else its last
    Point onFace;  // where it meets the face, at half the box's height
};

void spreadCrowdedEnds(std::vector<Route>& routes, std::vector<std::array<double, 2>>& jogs,
                       std::vector<FaceEnd>& faceEnds, const std::vector<std::size_t>& drops,
                       const std::vector<std::vector<std::string>>& chains,
                       const std::unordered_map<std::string, Rect>& frames, double breadth) {
    struct End {
        const Rect* box;  // its frame, one per box
        bool bottom;
        double x;
        double onward;  // where the route goes on to across the flow
        Point* point;
        std::size_t route;
    };
    std::vector<End> ends;
    ends.reserve(2 * drops.size());
    for (const std::size_t k : drops) {
        Route& route = routes[k];
        if (route.size() < 2)
            continue;
        for (const bool start : {true, false}) {
            const Rect& frame = frames.at(start ? chains[k].front() : chains[k].back());
            Point& point = start ? route.front() : route.back();
            const Point& next = start ? route[1] : route[route.size() - 2];
            ends.push_back(
                {&frame, std::abs(point.y - frame.maxY()) < 0.5, point.x, next.x, &point, k});
        }
    }
    std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) {
        if (a.box != b.box)
            return std::less<const Rect*>()(a.box, b.box);
        return std::tie(a.bottom, a.x, a.onward) < std::tie(b.bottom, b.x, b.onward);
    });
    std::vector<double> ports;
    bool anyCrowded = false;
    for (std::size_t first = 0, last = 0; first < ends.size(); first = last) {
        bool crowded = false;
        for (last = first + 1; last < ends.size() && ends[last].box == ends[first].box &&
                               ends[last].bottom == ends[first].bottom;
             ++last)
            crowded = crowded || ends[last].x - ends[last - 1].x < breadth;
        if (!crowded)
            continue;
        anyCrowded = true;
        ports.clear();
        for (std::size_t i = first; i < last; ++i)
            ports.push_back(ends[i].x);
        const Rect& frame = *ends[first].box;
        spreadPorts(ports, frame.minX() + 4, frame.maxX() - 4);
        for (std::size_t i = first; i < last; ++i)
            ends[i].point->x = ports[i - first];
        const std::size_t count = last - first;
        if ((frame.width - 8) / static_cast<double>(count) < breadth) {
            // Their last stretches run down beside the box, an arrowhead's length and more
            // from it, then turn into its faces.
            const double stub = breadth + 7;
            for (const bool left : {true, false}) {
                const End& end = ends[left ? first : last - 1];
                end.point->x = left ? frame.minX() - stub : frame.maxX() + stub;
                faceEnds.push_back({end.route,
                                    end.point == &routes[end.route].front(),
                                    {left ? frame.minX() : frame.maxX(), frame.midY()}});
            }
        }
        // The steps across into the side stand 10 apart, the longest nearest the box, so that
        // none runs along or across another's.
        std::vector<std::size_t> byRun(last - first);
        for (std::size_t i = 0; i < byRun.size(); ++i)
            byRun[i] = first + i;
        const auto run = [&](std::size_t i) { return std::abs(ends[i].onward - ends[i].point->x); };
        std::stable_sort(byRun.begin(), byRun.end(),
                         [&](std::size_t i, std::size_t j) { return run(i) < run(j); });
        const double middle = static_cast<double>(byRun.size() - 1) / 2;
        const double towardBox = ends[first].bottom ? -10 : 10;
        for (std::size_t r = 0; r < byRun.size(); ++r) {
            const End& end = ends[byRun[r]];
            const bool front = end.point == &routes[end.route].front();
            jogs[end.route][front ? 0 : 1] += (static_cast<double>(r) - middle) * towardBox;
        }
    }
    if (!anyCrowded)
        return;
    // A straight drop one of whose ends moved takes its other end along, where that end's
    // side has room for it there, and stays straight.
    constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
    std::vector<std::array<std::size_t, 2>> endsOf(routes.size(), {kNone, kNone});
    for (std::size_t i = 0; i < ends.size(); ++i)
        endsOf[ends[i].route][ends[i].point == &routes[ends[i].route].front() ? 0 : 1] = i;
    for (const std::size_t k : drops) {
        Route& route = routes[k];
        const auto [a, b] = endsOf[k];
        if (route.size() != 2 || a == kNone || b == kNone ||
            std::abs(ends[a].x - ends[b].x) >= 0.5 ||
            std::abs(route.front().x - route.back().x) < 0.5)
            continue;
        const bool frontMoved = std::abs(route.front().x - ends[a].x) >= 0.5;
        const bool backMoved = std::abs(route.back().x - ends[b].x) >= 0.5;
        if (frontMoved == backMoved)
            continue;
        const End& kept = ends[frontMoved ? b : a];
        const double x = route[frontMoved ? 0 : 1].x;
        const Rect& frame = *kept.box;
        const bool room = x >= frame.minX() + 4 && x <= frame.maxX() - 4 &&
                          std::none_of(ends.begin(), ends.end(), [&](const End& e) {
                              return e.point != kept.point && e.box == kept.box &&
                                     e.bottom == kept.bottom && std::abs(e.point->x - x) < breadth;
                          });
        if (room)
            kept.point->x = x;
    }
}

// The layout of layeredRoutes; with `labelRows`, rows for labels (see 1b.).
LayeredRoutes routeLayers(const std::vector<std::string>& ids,
                          const std::unordered_map<std::string, Size>& sizes,
                          const std::vector<GraphEdge>& layeringEdges,
                          const std::vector<GraphEdge>& routingEdges, double layerGap,
                          double nodeGap, double margin,
                          const std::optional<std::vector<std::optional<Size>>>& edgeLabelSizes,
                          LayeredRouting routing, double endMark,
                          const std::vector<EndLabels>& endLabels, double endBreadth,
                          bool labelsMayReachPastTopLeft, bool labelRows) {
    const auto labelSize = [&](std::size_t k) -> std::optional<Size> {
        if (!edgeLabelSizes || k >= edgeLabelSizes->size())
            return std::nullopt;
        return (*edgeLabelSizes)[k];
    };

    // 1. Layers.
    auto [back, layerOf, layers] = layerGraph(ids, layeringEdges);
    // 1b. Rows for labels: below each layer a labelled edge to the next one leaves, a layer of
    // its own where every edge crossing the gap has a place, a labelled one as broad as its label,
    // so that the labels stand side by side, each on its own line.
    std::vector<char> labelRow;  // empty without rows
    const auto isRow = [&labelRow](std::size_t layer) {
        return !labelRow.empty() && labelRow[layer];
    };
    if (labelRows) {
        std::vector<char> rowBelow(layers.size(), 0);
        for (std::size_t k = 0; k < routingEdges.size(); ++k) {
            const auto la = layerOf.find(routingEdges[k].first);
            const auto lb = layerOf.find(routingEdges[k].second);
            if (labelSize(k) && la != layerOf.end() && lb != layerOf.end() &&
                std::abs(la->second - lb->second) == 1)
                rowBelow[static_cast<std::size_t>(std::min(la->second, lb->second))] = 1;
        }
        std::vector<int> moved(layers.size());
        int added = 0;
        for (std::size_t i = 0; i < layers.size(); ++i) {
            moved[i] = static_cast<int>(i) + added;
            added += rowBelow[i];
        }
        Layering spread(layers.size() + static_cast<std::size_t>(added));
        labelRow.assign(spread.size(), 0);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            spread[static_cast<std::size_t>(moved[i])] = std::move(layers[i]);
            if (rowBelow[i])
                labelRow[static_cast<std::size_t>(moved[i]) + 1] = 1;
        }
        layers = std::move(spread);
        for (auto& [id, layer] : layerOf)
            layer = moved[static_cast<std::size_t>(layer)];
    }
    const std::size_t layerCount = layers.size();
    // A plain reference: clang 14 cannot capture a structured binding in a lambda.
    const auto& layerOfNode = layerOf;
    const auto layerFind = [&](const std::string& id) -> std::optional<int> {
        const auto it = layerOfNode.find(id);
        return it == layerOfNode.end() ? std::nullopt : std::optional<int>(it->second);
    };

    // 2. Room for labels below a layer.
    std::vector<double> extra(layerCount, 0.0);  // never empty
    for (std::size_t k = 0; k < routingEdges.size(); ++k) {
        const auto label = labelSize(k);
        const auto la = layerFind(routingEdges[k].first);
        const auto lb = layerFind(routingEdges[k].second);
        if (!label || !la || !lb || std::abs(*la - *lb) != 1)
            continue;
        double& room = extra[static_cast<std::size_t>(std::min(*la, *lb))];
        room = std::max(room, label->height + kLabelRoom);
    }
    // The texts beside a route's ends stand one above the other with its label between them.
    for (std::size_t k = 0; k < std::min(routingEdges.size(), endLabels.size()); ++k) {
        const auto la = layerFind(routingEdges[k].first);
        const auto lb = layerFind(routingEdges[k].second);
        if (!endLabels[k].any() || !la || !lb || std::abs(*la - *lb) != 1)
            continue;
        double need = endLabels[k].reach();
        if (const auto label = labelSize(k))
            need += label->height + kLabelRoom;
        double& room = extra[static_cast<std::size_t>(std::min(*la, *lb))];
        room = std::max(room, need);
    }

    // 3. Chains and dummies. A loop has no chain; its box keeps room for it instead (see 4.–5.).
    std::unordered_map<std::string, Size> working = sizes;
    std::unordered_set<std::string> dummies;
    std::vector<std::vector<std::string>> chains(routingEdges.size());
    std::vector<GraphEdge> segments;
    std::vector<std::string> labelPlace;  // per edge, its label's place in a row; empty without
    std::vector<BoxLoops> loops;
    for (std::size_t k = 0; k < routingEdges.size(); ++k) {
        const auto& [from, to] = routingEdges[k];
        const auto la = layerFind(from);
        const auto lb = layerFind(to);
        if (!la || !lb)
            continue;
        if (from == to) {
            const auto box =
                std::find_if(loops.begin(), loops.end(),
                             [&looped = from](const BoxLoops& l) { return l.box == looped; });
            BoxLoops& own = box == loops.end() ? loops.emplace_back(BoxLoops{from, {}, {}}) : *box;
            own.edges.push_back(k);
            own.labels.push_back(labelSize(k));
            continue;
        }
        const int lo = std::min(*la, *lb);
        const int hi = std::max(*la, *lb);
        auto& chain = chains[k];
        if (hi - lo <= 1) {
            chain = {from, to};
            segments.emplace_back(from, to);
            continue;
        }
        const auto label = labelSize(k);
        const double labelBreadth =
            label ? std::max(label->width + 8, kDummyBreadth) : kDummyBreadth;
        // The label's place: the middle layer, or the row nearest it.
        int mid = (lo + hi) / 2;
        for (int step = 0; step < hi - lo && label && !labelRow.empty(); ++step) {
            if (mid - step > lo && isRow(static_cast<std::size_t>(mid - step))) {
                mid -= step;
                break;
            }
            if (mid + step < hi && isRow(static_cast<std::size_t>(mid + step))) {
                mid += step;
                break;
            }
        }
        std::vector<std::string> inner;
        for (int layer = lo + 1; layer < hi; ++layer) {
            std::string id = dummyID(k, layer);
            layers[static_cast<std::size_t>(layer)].push_back(id);
            // In a row, a label's place is as tall as the label.
            const bool holdsLabel = layer == mid && label;
            const bool row = isRow(static_cast<std::size_t>(layer));
            if (holdsLabel && row) {
                labelPlace.resize(routingEdges.size());
                labelPlace[k] = id;
            }
            working.insert_or_assign(id, Size{holdsLabel ? labelBreadth : kDummyBreadth,
                                              holdsLabel && row ? label->height : 1});
            dummies.insert(id);
            inner.push_back(std::move(id));
        }
        if (*la >= *lb)
            std::reverse(inner.begin(), inner.end());
        chain.push_back(from);
        chain.insert(chain.end(), inner.begin(), inner.end());
        chain.push_back(to);
        for (std::size_t i = 0; i + 1 < chain.size(); ++i)
            segments.emplace_back(chain[i], chain[i + 1]);
    }

    // Every place in a row is as tall as the row's tallest label.
    for (std::size_t i = 0; i < labelRow.size(); ++i) {
        if (!labelRow[i])
            continue;
        double tallest = 1;
        for (const auto& id : layers[i])
            tallest = std::max(tallest, working[id].height);
        for (const auto& id : layers[i])
            working[id].height = tallest;
    }

    // 4.–5. Order and centres. A box's loops stand in a room of their own right after it in
    // its layer, as a neighbour would; the box grows where its side is too short for them and
    // their labels.
    Layering order = barycenterOrder(layers, segments, 2);
    const LoopStyle loopStyle{false, endMark, endBreadth};
    for (const BoxLoops& box : loops) {
        auto& layer = order[static_cast<std::size_t>(*layerFind(box.box))];
        const LoopRoom room = selfLoopRoom(box.labels, loopStyle, nodeGap);
        Size& grown = working[box.box];
        grown.height = std::max({grown.height, room.side, room.beside.height});
        std::string id = loopRoomID(box.box);
        working.insert_or_assign(id, Size{room.beside.width, 1});
        dummies.insert(id);
        layer.insert(std::find(layer.begin(), layer.end(), box.box) + 1, std::move(id));
    }
    const auto sizeOf = [&](const std::string& id) {
        const auto it = working.find(id);
        return it == working.end() ? Size{} : it->second;
    };
    BreadthMap breadth;
    for (const auto& layer : order)
        for (const auto& id : layer)
            breadth.insert_or_assign(id, sizeOf(id).width);
    // Edges between the same two boxes, either way, each get a line of their own (see 8).
    std::unordered_map<std::string, std::vector<std::size_t>> siblings;
    for (std::size_t k = 0; k < routingEdges.size(); ++k) {
        const auto& [from, to] = routingEdges[k];
        if (from != to)
            siblings[from < to ? from + '\x01' + to : to + '\x01' + from].push_back(k);
    }
    // The edges joining the two boxes edge k joins, or nullptr for a loop.
    const auto siblingsOf = [&](std::size_t k) -> const std::vector<std::size_t>* {
        const auto& [from, to] = routingEdges[k];
        const auto found = siblings.find(from < to ? from + '\x01' + to : to + '\x01' + from);
        return found == siblings.end() ? nullptr : &found->second;
    };
    // Labelled siblings stand far enough apart for the widest of their labels between them.
    const auto siblingGap = [&](const std::vector<std::size_t>& group) {
        double gap = kSiblingGap;
        for (const std::size_t e : group)
            if (const auto label = labelSize(e))
                gap = std::max(gap, label->width + 12);
        return gap;
    };
    // Labelled siblings between neighbouring layers run side by side with a label beside
    // each: both boxes keep that room beside them, so no other line passes under a label.
    // Routed by ports, their lines meet both boxes `siblingGap` apart (see 9.), so both boxes
    // are wide enough for that beside their other ends.
    bool spreadSiblings = false;
    for (const auto& [key, group] : siblings) {
        const auto& [from, to] = routingEdges[group.front()];
        const auto la = layerFind(from);
        const auto lb = layerFind(to);
        if (group.size() < 2 || !la || !lb || std::abs(*la - *lb) != 1)
            continue;
        double room = 0;
        for (const std::size_t e : group)
            if (const auto label = labelSize(e))
                room += label->width + 12;
        if (room > 0 && routing == LayeredRouting::ports) {
            spreadSiblings = true;
            const double span = siblingGap(group) * static_cast<double>(group.size() - 1);
            widenForSiblings({from, to}, span, kSiblingGap, routingEdges, working, breadth);
            continue;
        }
        for (const std::string* id : {&from, &to})
            if (const auto it = breadth.find(*id); it != breadth.end())
                it->second = std::max(it->second, sizeOf(*id).width + room);
    }
    CenterMap x = brandesKoepfX(order, segments, breadth, dummies, nodeGap);
    straightenChains(order, segments, breadth, nodeGap, x);
    const auto xOf = [&](const std::string& id) {
        const auto it = x.find(id);
        return it == x.end() ? 0.0 : it->second;
    };

    // 6. Horizontal extent.
    constexpr double kLargest = std::numeric_limits<double>::max();
    double minLeft = kLargest;
    double maxRight = -kLargest;
    for (const auto& layer : order) {
        for (const auto& id : layer) {
            minLeft = std::min(minLeft, xOf(id) - sizeOf(id).width * 0.5);
            maxRight = std::max(maxRight, xOf(id) + sizeOf(id).width * 0.5);
        }
    }
    const bool anyBox = minLeft < kLargest;
    const double offsetX = anyBox ? margin - minLeft : margin;
    const double contentWidth = anyBox && minLeft < maxRight ? maxRight - minLeft : 0;

    // 7. Frames: the boxes of one layer share their top edge. Between two layers lies a
    // free span where runs across the flow cross no box.
    LayeredRoutes result;
    auto& frames = result.frames;
    std::vector<FlowSpan> freeSpans;
    double y = margin;
    for (std::size_t i = 0; i < order.size(); ++i) {
        double height = 0;
        for (const auto& id : order[i])
            height = std::max(height, sizeOf(id).height);
        for (const auto& id : order[i]) {
            const Size s = sizeOf(id);
            frames.insert_or_assign(id,
                                    Rect{offsetX + xOf(id) - s.width * 0.5, y, s.width, s.height});
        }
        const double bottom = y + height;
        // A row and the gaps beside it take what a gap and the room for its labels would.
        const bool besideRow = isRow(i) || (i + 1 < labelRow.size() && labelRow[i + 1]);
        y += (besideRow ? (layerGap + kLabelRoom) / 2 : layerGap) + height;
        if (i < extra.size())
            y += extra[i];
        // The steps between layers stay far enough from the boxes for the marks at the
        // routes' ends.
        const double keep = std::clamp(endMark + 2 - jogInset, 0.0, layerGap / 4);
        if (i + 1 < order.size())
            freeSpans.push_back({bottom + keep, y - keep});
    }

    // 8. Where each of the edges between the same two boxes stands.
    // Where edge k stands among its siblings, from -(count-1)/2 to (count-1)/2: edges going
    // up first, then those going down, each in edge order (so a pair of opposite edges keeps
    // its up edge left). 0 for an edge with no sibling.
    const auto siblingPlace = [&](std::size_t k) {
        const std::vector<std::size_t>* group = siblingsOf(k);
        if (!group || group->size() < 2)
            return 0.0;
        const auto goesDown = [&](std::size_t e) {
            return frames.at(routingEdges[e].first).midY() <
                   frames.at(routingEdges[e].second).midY();
        };
        const auto before = std::count_if(group->begin(), group->end(), [&](std::size_t e) {
            return std::pair{goesDown(e), e} < std::pair{goesDown(k), k};
        });
        return static_cast<double>(before) - static_cast<double>(group->size() - 1) / 2;
    };
    const auto siblingCount = [&](std::size_t k) {
        const std::vector<std::size_t>* group = siblingsOf(k);
        return group ? group->size() : std::size_t{0};
    };

    // 9. Routes: each box's loops in their room, their labels beside them, then the others.
    auto& routes = result.routes;
    routes.resize(routingEdges.size());
    std::vector<std::optional<Point>> placedLabels(routingEdges.size());
    for (const BoxLoops& box : loops) {
        std::vector<SelfLoop> drawn =
            selfLoops(frames.at(box.box), Flowchart::NodeShape::rectangle, box.labels, loopStyle);
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            routes[box.edges[i]] = std::move(drawn[i].route);
            placedLabels[box.edges[i]] = drawn[i].labelPoint;
        }
    }
    std::vector<std::size_t> byPorts;  // the edges left to the flowchart's router
    std::vector<std::size_t> drops;    // the others between layers: their points, unrouted
    for (std::size_t k = 0; k < chains.size(); ++k) {
        const auto& chain = chains[k];
        if (chain.size() < 2 || frames.empty())
            continue;
        const auto ai = frames.find(chain.front());
        const auto bi = frames.find(chain.back());
        if (ai == frames.end() || bi == frames.end())
            continue;
        const Rect a = ai->second;
        const Rect b = bi->second;
        Route& route = routes[k];

        if (std::abs(a.midY() - b.midY()) < 1) {
            const bool rightwards = a.midX() <= b.midX();
            const Point p0 = rightwards ? Point{a.maxX(), a.midY()} : Point{a.minX(), a.midY()};
            const double endX = rightwards ? b.minX() : b.maxX();
            const double lo = std::min(p0.x, endX);
            const double hi = std::max(p0.x, endX);
            bool blocked = false;
            for (const auto& [id, f] : frames) {
                if (id == chain.front() || id == chain.back() || dummies.contains(id))
                    continue;
                if (std::abs(f.midY() - a.midY()) < 1 && f.minX() < hi - 2 && lo + 2 < f.maxX()) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) {
                route = {p0,
                         {p0.x, a.maxY() + kDetourDrop},
                         {endX, a.maxY() + kDetourDrop},
                         {endX, b.midY()}};
            } else {
                route = {p0, {endX, b.midY()}};
            }
            continue;
        }
        if (routing == LayeredRouting::ports) {
            byPorts.push_back(k);
            continue;
        }
        Point startTarget;
        Point endTarget;
        std::vector<Point> mids;
        if (chain.size() == 2) {
            const double lo = std::max(a.minX(), b.minX()) + 4;
            const double hi = std::min(a.maxX(), b.maxX()) - 4;
            if (lo <= hi) {
                const double place = siblingPlace(k);
                const double xm = std::clamp((a.midX() + b.midX()) * 0.5, lo, hi);
                const bool downward = a.midY() < b.midY();
                double xs = xm;
                if (const std::size_t count = siblingCount(k); count > 1) {
                    const double step = std::min(siblingGap(*siblingsOf(k)),
                                                 (hi - lo) / static_cast<double>(count - 1));
                    const double reach = step * static_cast<double>(count - 1) / 2;
                    xs = std::min(std::max(xm, lo + reach), hi - reach) + place * step;
                }
                route = downward ? Route{{xs, a.maxY()}, {xs, b.minY()}}
                                 : Route{{xs, a.minY()}, {xs, b.maxY()}};
                drops.push_back(k);
                continue;
            }
            startTarget = b.center();
            endTarget = a.center();
        } else {
            for (std::size_t i = 1; i + 1 < chain.size(); ++i)
                if (const auto it = frames.find(chain[i]); it != frames.end())
                    mids.push_back(it->second.center());
            startTarget = mids.empty() ? b.center() : mids.front();
            endTarget = mids.empty() ? a.center() : mids.back();
        }
        // Siblings leave and reach their boxes side by side; the jogs between are pulled
        // apart with the other runs below.
        const double shift = chain.size() == 2 ? siblingPlace(k) * kSiblingGap : 0;
        Route points{
            attachTo(a, attachTo(a, startTarget.x, true).x + shift, a.midY() <= startTarget.y)};
        points.insert(points.end(), mids.begin(), mids.end());
        points.push_back(
            attachTo(b, attachTo(b, endTarget.x, true).x + shift, b.midY() < endTarget.y));
        route = std::move(points);
        drops.push_back(k);
    }
    // The ends of the drops settled, each route is drawn: a drop whose ends stand one above
    // the other as a straight line, the others stepping across between their layers.
    // Only a route's first and last steps move for the ends they lead out of or into.
    std::vector<std::array<double, 2>> jogs(routes.size(), {0.0, 0.0});
    std::vector<FaceEnd> faceEnds;
    spreadCrowdedEnds(routes, jogs, faceEnds, drops, chains, frames, endBreadth);
    for (const std::size_t k : drops) {
        Route& route = routes[k];
        if (route.size() == 2 && std::abs(route[0].x - route[1].x) < 0.5)
            continue;
        const auto [first, last] = jogs[k];
        if (route.size() == 2 || (first == 0 && last == 0)) {
            route = routePolyline(route, false, first + last);
            continue;
        }
        Route drawn{route.front()};
        for (std::size_t i = 0; i + 1 < route.size(); ++i) {
            const double bias = i == 0 ? first : i + 2 == route.size() ? last : 0.0;
            const Route step = routePolyline({route[i], route[i + 1]}, false, bias);
            drawn.insert(drawn.end(), step.begin() + 1, step.end());
        }
        route = simplifyCollinear(std::move(drawn));
    }
    for (const FaceEnd& end : faceEnds) {
        Route& route = routes[end.route];
        (end.front ? route.front() : route.back()).y = end.onFace.y;
        route.insert(end.front ? route.begin() : route.end(), end.onFace);
    }
    partCrossSteps(routes, drops, freeSpans, 10);

    if (!byPorts.empty()) {
        Flowchart chart;
        chart.nodes.reserve(ids.size());
        for (const auto& id : ids)
            chart.nodes.push_back({id, id, Flowchart::NodeShape::rectangle});
        std::vector<std::vector<std::string>> portChains;
        portChains.reserve(byPorts.size());
        for (const std::size_t k : byPorts) {
            // No arrowheads: the marks at the ends are the kind's own, and need straight ends.
            chart.edges.push_back(
                {routingEdges[k].first, routingEdges[k].second, std::nullopt, false, false});
            portChains.push_back(chains[k]);
        }
        // Labelled siblings between neighbouring layers meet their boxes far enough apart for
        // a label between their lines.
        std::vector<double> siblingGaps;
        if (spreadSiblings) {
            siblingGaps.resize(byPorts.size());
            for (std::size_t i = 0; i < byPorts.size(); ++i)
                if (siblingCount(byPorts[i]) > 1 && chains[byPorts[i]].size() == 2)
                    if (const double gap = siblingGap(*siblingsOf(byPorts[i])); gap > kSiblingGap)
                        siblingGaps[i] = gap;
        }
        RoutedEdges routed = routeChains(chart, portChains, frames, false, offsetX + contentWidth,
                                         {}, freeSpans, std::move(siblingGaps));
        for (std::size_t i = 0; i < byPorts.size(); ++i)
            routes[byPorts[i]] = std::move(routed.edges[i].points);
    }

    // 10. Nudge inner horizontal runs that cross a box to the nearest clear height.
    std::vector<Rect> obstacles;
    obstacles.reserve(ids.size());
    for (const auto& id : ids)
        if (const auto it = frames.find(id); it != frames.end() && !dummies.contains(id))
            obstacles.push_back(it->second);
    nudgeRunsOffBoxes(routes, obstacles);

    // 11. Runs of different routes drawn on top of each other are pushed apart.
    separateRuns(routes, false, 20);

    // 12.–13. Size and labels.
    double largestX = -kLargest;
    for (const Route& route : routes)
        for (const Point& p : route)
            largestX = std::max(largestX, p.x);
    double width = margin + std::max(margin + contentWidth, largestX);
    double height = margin + (y - layerGap);
    // A label with a place in a row stands there, on its line where that crosses the row, when
    // no other line or label lies under it.
    for (std::size_t k = 0; k < labelPlace.size(); ++k) {
        const auto label = labelSize(k);
        const auto place = labelPlace[k].empty() ? frames.end() : frames.find(labelPlace[k]);
        if (!label || place == frames.end())
            continue;
        const Rect& row = place->second;
        const Route& route = routes[k];
        for (std::size_t i = 1; i < route.size(); ++i) {
            const Point a = route[i - 1];
            const Point b = route[i];
            if (std::abs(a.x - b.x) > 0.5 || std::min(a.y, b.y) > row.minY() ||
                std::max(a.y, b.y) < row.maxY())
                continue;
            const Point at{a.x, row.midY()};
            const Rect plate = labelPlate(at, *label);
            bool free =
                !anyPlateOnOtherRoute(
                    routes, {{plate.minX(), plate.minY(), plate.maxX(), plate.maxY(), k}}) &&
                std::none_of(obstacles.begin(), obstacles.end(),
                             [&](const Rect& o) { return intersects(o, plate); });
            for (std::size_t j = 0; free && j < placedLabels.size(); ++j) {
                const auto other = labelSize(j);
                free = !(placedLabels[j] && other &&
                         intersects(plate, labelPlate(*placedLabels[j], *other)));
            }
            if (free)
                placedLabels[k] = at;
            break;
        }
    }
    // The labels of loops, and those in rows, are placed already; the others keep off them.
    std::vector<std::optional<Size>> labelSizes(routingEdges.size());
    std::vector<Rect> labelObstacles = obstacles;
    for (std::size_t k = 0; k < routingEdges.size(); ++k) {
        labelSizes[k] = labelSize(k);
        if (labelSizes[k] && placedLabels[k]) {
            labelObstacles.push_back(labelPlate(*placedLabels[k], *labelSizes[k]));
            labelSizes[k].reset();
        }
    }
    const std::vector<double> markInsets(routes.size(), endMark);
    if (std::any_of(endLabels.begin(), endLabels.end(),
                    [](const EndLabels& texts) { return texts.any(); })) {
        result.endLabelPlaces = placeEndLabels(routes, endLabels, obstacles);
        for (const Rect& plate : endLabelPlates(result.endLabelPlaces, endLabels)) {
            labelObstacles.push_back(plate);
            width = std::max(width, margin + plate.maxX());
            height = std::max(height, margin + plate.maxY());
        }
    }
    // A label keeps off every other route, whichever way the routes were drawn: two
    // transitions between the same two states run side by side, each label beside its own.
    result.labelAnchors = placeRunLabels(routes, labelSizes, labelObstacles, markInsets, markInsets,
                                         OtherRoutes::keptOff, labelsMayReachPastTopLeft);
    result.labelAnchors.resize(routingEdges.size());
    for (std::size_t i = 0; i < result.labelAnchors.size(); ++i) {
        if (placedLabels[i]) {
            result.labelAnchors[i] = placedLabels[i];
            labelSizes[i] = labelSize(i);
        }
        if (!result.labelAnchors[i] || !labelSizes[i])
            continue;
        width = std::max(width, margin + result.labelAnchors[i]->x + labelSizes[i]->width * 0.5);
        height = std::max(height, margin + result.labelAnchors[i]->y + labelSizes[i]->height * 0.5);
    }
    result.size = {width, height};

    // 14. Dummy nodes are the layout's own business.
    for (const auto& id : dummies)
        frames.erase(id);
    return result;
}

// Whether a placed label lies on a line of another route: its text, less a point at each side,
// meets one of that route's segments.
bool anyLabelOnOtherRoute(const LayeredRoutes& routed,
                          const std::optional<std::vector<std::optional<Size>>>& labelSizes) {
    if (!labelSizes)
        return false;
    std::vector<TextPlate> plates;
    for (std::size_t k = 0; k < std::min(labelSizes->size(), routed.labelAnchors.size()); ++k) {
        const auto& size = (*labelSizes)[k];
        const auto& at = routed.labelAnchors[k];
        if (size && at && size->width > 2 && size->height > 2)
            plates.push_back(TextPlate::ofText(*at, *size, k));
    }
    return anyPlateOnOtherRoute(routed.routes, std::move(plates));
}

// Calls `meets(plate)` for each plate a segment of another route meets, as often as one does,
// until it returns true; tells whether it did.
template <typename Meets>
bool findPlatesOnOtherRoutes(const std::vector<Route>& routes, std::vector<TextPlate>& plates,
                             Meets&& meets) {
    if (plates.empty())
        return false;
    // Plates in the order of their tops; a segment meets only those whose tops lie above its
    // bottom and no more than the tallest plate above its top.
    std::sort(plates.begin(), plates.end(),
              [](const TextPlate& a, const TextPlate& b) { return a.top < b.top; });
    double tallest = 0;
    for (const TextPlate& p : plates)
        tallest = std::max(tallest, p.bottom - p.top);
    for (std::size_t r = 0; r < routes.size(); ++r) {
        const Route& route = routes[r];
        for (std::size_t i = 1; i < route.size(); ++i) {
            const Point a = route[i - 1];
            const Point b = route[i];
            const double top = std::min(a.y, b.y);
            const double bottom = std::max(a.y, b.y);
            const double left = std::min(a.x, b.x);
            const double right = std::max(a.x, b.x);
            for (auto p = std::lower_bound(plates.begin(), plates.end(), top - tallest,
                                           [](const TextPlate&q, double v) { return q.top < v; });
                 p != plates.end() && p->top < bottom; ++p) {
                if (p->route == r || right <= p->left || left >= p->right || bottom <= p->top ||
                    top >= p->bottom)
                    continue;
                // Clipped to the plate (Liang–Barsky): a slanted segment may pass its corner.
                double t0 = 0;
                double t1 = 1;
                const double dx = b.x - a.x;
                const double dy = b.y - a.y;
                const auto clip = [&](double q, double d) {
                    if (d == 0)
                        return q > 0;
                    const double t = q / d;
                    if (d < 0)
                        t0 = std::max(t0, t);
                    else
                        t1 = std::min(t1, t);
                    return t0 < t1;
                };
                if (clip(a.x - p->left, -dx) && clip(p->right - a.x, dx) &&
                    clip(a.y - p->top, -dy) && clip(p->bottom - a.y, dy) && meets(*p))
                    return true;
            }
        }
    }
    return false;
}

}  // namespace

bool anyPlateOnOtherRoute(const std::vector<Route>& routes, std::vector<TextPlate> plates) {
    return findPlatesOnOtherRoutes(routes, plates, [](const TextPlate&) { return true; });
}

std::vector<std::size_t> platesOnOtherRoutes(const std::vector<Route>& routes,
                                             std::vector<TextPlate> plates) {
    std::vector<std::size_t> found;
    findPlatesOnOtherRoutes(routes, plates, [&](const TextPlate& plate) {
        found.push_back(plate.route);
        return false;
    });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

LayeredRoutes layeredRoutes(const std::vector<std::string>& ids,
                            const std::unordered_map<std::string, Size>& sizes,
                            const std::vector<GraphEdge>& layeringEdges,
                            const std::vector<GraphEdge>& routingEdges, double layerGap,
                            double nodeGap, double margin,
                            const std::optional<std::vector<std::optional<Size>>>& edgeLabelSizes,
                            LayeredRouting routing, double endMark,
                            const std::vector<EndLabels>& endLabels, double endBreadth,
                            bool labelsMayReachPastTopLeft, bool labelRowsWhereCrowded) {
    LayeredRoutes routed = routeLayers(ids, sizes, layeringEdges, routingEdges, layerGap, nodeGap,
                                       margin, edgeLabelSizes, routing, endMark, endLabels,
                                       endBreadth, labelsMayReachPastTopLeft, false);
    if (!labelRowsWhereCrowded || !anyLabelOnOtherRoute(routed, edgeLabelSizes))
        return routed;
    // Labels too crowded to stand beside their lines: laid out again with rows for them, and
    // routed by ports, which spreads the many ends of a crowded box along its face.
    return routeLayers(ids, sizes, layeringEdges, routingEdges, layerGap, nodeGap, margin,
                       edgeLabelSizes, LayeredRouting::ports, endMark, endLabels, endBreadth,
                       labelsMayReachPastTopLeft, true);
}

}  // namespace coralith::DiagramLayoutEngine
