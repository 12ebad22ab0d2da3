// Diagrams written for the drawing tests, a theme in slide colours, and helpers that draw a
// record or a picture onto a transparent bitmap and read its pixels.
#pragma once

#include <functional>
#include <string>

#include <QColor>
#include <QImage>

#include "coralith/render/diagram_theme.h"

class QPainter;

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

// Green phosphor on near black, as a retro slide would hand it over.
DiagramTheme slideTheme();

// `width` × `height` points at `scale` pixels per point, transparent, antialiased.
QImage drawn(double width, double height, double scale,
             const std::function<void(QPainter&)>& paint);
// The alpha (0 … 255) of the pixel under the point (x, y) of a bitmap drawn at `scale`.
int alphaAt(const QImage& image, double scale, double x, double y);
// The unpremultiplied colour of the pixel under the point (x, y).
QColor colorAt(const QImage& image, double scale, double x, double y);
// Channels within `tolerance`, alpha within 3: premultiplied pixels lose a little to
// rounding, more the fainter they are.
void expectNear(const QColor& actual, const QColor& expected, int tolerance = 3);
// Saves into the test output folder and returns the path.
std::string savePicture(const QImage& image, const std::string& name);

}  // namespace coralith::testing
