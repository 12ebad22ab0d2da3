// The box-drawing drawings frozen as golden files under fixtures/ascii/, shared by the text
// test (byte-for-byte comparison) and the picture test (coloured drawings as PNG).
#pragma once

#include <string>
#include <vector>

#include "coralith/terminal/ansi_color.h"
#include "coralith/terminal/terminal_capabilities.h"

namespace coralith::testing {

struct AsciiGolden {
    std::string name;  // fixtures/ascii/<name>.txt
    std::string source;
    ASCIIColorMode color = ASCIIColorMode::plain;
    TerminalBackground background = TerminalBackground::dark;
};

inline std::vector<AsciiGolden> asciiGoldens() {
    const std::string shapes =
        "flowchart LR\nR[Rect] --> O(Round)\nO --> S([Stadium])\nS --> D{Choice}\n"
        "D --> C((Circle))\nC --> Y[(Store)]";
    const std::string subgraph =
        "flowchart TD\nA[Start] --> B[Inside]\nsubgraph G [Group]\nB --> C[Also]\nend\n"
        "A --> D[Out]";
    return {
        {"a_to_b", "flowchart TD\nA --> B"},
        {"shapes", shapes},
        {"subgraph_crossed",
         "flowchart TD\nsubgraph G [Group]\nX --> Y\nend\nA --> X\nY --> Z\nA --> Z"},
        {"subgraph_entered",
         "flowchart TD\nX --> Y\nsubgraph S [Group]\nY --> Z\nend\nX --> W\nW --> Z"},
        {"label_gap", "flowchart LR\nA[Ask] -->|yes| B[Done]\nA -->|no way| C[Stop]"},
        {"colour_light", subgraph + "\nA -->|go| C", ASCIIColorMode::truecolor,
         TerminalBackground::light},
        {"colour_dark", shapes, ASCIIColorMode::truecolor, TerminalBackground::dark},
    };
}

}  // namespace coralith::testing
