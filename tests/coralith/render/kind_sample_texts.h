// Realistic diagram texts, one or more per kind, shared by the drawing, scene and lint
// tests and the benchmarks. Plain text: no drawing library needed.
#pragma once

#include <array>

namespace coralith::testing {

extern const char* const kReleasePipeline;      // flowchart with nested subgraphs
extern const char* const kLoginSequence;        // actors, alt, notes, activations
extern const char* const kBudgetPie;            // pie with its own title
extern const char* const kOrderStates;          // composite states, choice, fork and join
extern const char* const kShopModel;            // entities with keys, every cardinality
extern const char* const kCatalogClasses;       // every relation kind, compartments
extern const char* const kRoadmapQuadrant;      // axes, quadrant names, points
extern const char* const kSkillsRadar;          // two curves over five axes
extern const char* const kReleaseGantt;         // sections, every task state, milestones
extern const char* const kProductTimeline;      // sections, periods with several events
extern const char* const kSignupsChart;         // bars and a line over twelve months
extern const char* const kLaunchMindmap;        // a root, four branches, three levels
extern const char* const kCheckoutJourney;      // sections, every score, shared actors
extern const char* const kTeamKanban;           // four columns, wrapped cards, tickets
extern const char* const kCloudTreemap;         // nested sections, leaves of many sizes
extern const char* const kUdpPacket;            // header fields over two rows
extern const char* const kRepositoryGraph;      // feature and hotfix branches, merges, tags
extern const char* const kShopContainers;       // C4 containers, external systems, relations
extern const char* const kServiceArchitecture;  // groups with icons, a junction, arrows
extern const char* const kPipelineBlocks;       // every block shape, spaces, edge labels
extern const char* const kLoginRequirements;    // requirement kinds, elements, relations
extern const char* const kOutageFishbone;       // four causes with sub-causes
extern const char* const kCartEvents;           // every frame kind over nine time frames
extern const char* const kHiringSwimlane;       // three lanes, dashed and labelled edges
extern const char* const kRepositoryTree;       // folders, files and descriptions
extern const char* const kSkillsVenn;           // three sets, overlaps with names
extern const char* const kIncidentCynefin;      // items in every domain, transitions
extern const char* const kTeaShopWardley;       // anchors, flows, evolutions, inertia, a note
extern const char* const kCheckoutZenUML;       // stereotypes, a self message, replies
extern const char* const kEnergySankey;         // three columns of flows

// Each kind's sample with the word its geometric scene is named by, in the order of the
// diagram kinds.
struct KindSample {
    const char* sceneName;
    const char* text;
};
extern const std::array<KindSample, 30> kKindSamples;

}  // namespace coralith::testing
