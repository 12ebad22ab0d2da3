// Hands DOT text to Graphviz, when it is installed, the way a user would: `dot -Tcanon`
// must read it with exit status 0 and print no "Error". The text stays in the test output.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/support/test_output.h"

namespace coralith::testing {

inline bool dotReads(const std::string& name, const std::string& text) {
    const std::string path = lumora::testing::outputPath(name + ".dot");
    std::ofstream(path, std::ios::binary) << text;
    if (std::system("command -v dot >/dev/null 2>&1") != 0)
        return true;
    const std::string log = path + ".log";
    const int status =
        std::system(("dot -Tcanon '" + path + "' >/dev/null 2>'" + log + "'").c_str());
    std::ifstream in(log);
    const std::string messages((std::istreambuf_iterator<char>(in)), {});
    if (status != 0 || messages.find("Error") != std::string::npos) {
        std::fprintf(stderr, "dot refused %s:\n%s\n", path.c_str(), messages.c_str());
        return false;
    }
    return true;
}

// The text as Graphviz writes it back (`dot -Tcanon`); nothing when Graphviz is not
// installed or refuses it.
inline std::optional<std::string> dotCanon(const std::string& name, const std::string& text) {
    if (!dotReads(name, text) || std::system("command -v dot >/dev/null 2>&1") != 0)
        return std::nullopt;
    const std::string path = lumora::testing::outputPath(name + ".dot");
    const std::string canon = path + ".canon";
    if (std::system(("dot -Tcanon '" + path + "' >'" + canon + "' 2>/dev/null").c_str()) != 0)
        return std::nullopt;
    std::ifstream in(canon, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace coralith::testing
