// Diagram texts just under the parser's 50,000-character limit, one per kind, shaped like
// large real diagrams: the worst cases the layout and scene benchmarks time.
#pragma once

#include <string>

namespace coralith::bench_texts {

std::string pieText();
std::string sankeyText();
std::string ganttText();
std::string mindmapText();
std::string timelineText();
std::string xyText();
std::string quadrantText();
std::string radarText();
std::string gitText();
std::string journeyText();
std::string kanbanText();
std::string packetText();
std::string treemapText();
std::string treeViewText();
std::string vennText();
std::string zenumlText();
std::string wardleyText();
std::string cynefinText();
std::string ishikawaText();
std::string eventModelingText();

}  // namespace coralith::bench_texts
