// SVG documents left in the test output for review, with the checks that outside readers
// take them: an XML reader and an SVG rasteriser, each when installed.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/test_output.h"

namespace coralith::testing {

inline bool toolInstalled(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Writes "<name>.svg" and, when the rasteriser is there, "<name>.png" beside it. False when an
// installed reader refuses the document.
inline bool saveAndCheckSvg(const std::string& name, const std::string& svg) {
    const std::string path = lumora::testing::outputPath(name + ".svg");
    std::ofstream(path, std::ios::binary) << svg;
    bool ok = true;
    if (toolInstalled("xmllint")) {
        ok = ok && std::system(("xmllint --noout '" + path + "'").c_str()) == 0;
    }
    if (toolInstalled("rsvg-convert")) {
        const std::string png = lumora::testing::outputPath(name + ".png");
        ok = ok && std::system(("rsvg-convert -z 2 -o '" + png + "' '" + path + "'").c_str()) == 0;
    }
    return ok;
}

}  // namespace coralith::testing
