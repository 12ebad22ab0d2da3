// Where tests leave artefacts for a reviewer (rendered PNGs and the like) and find their
// fixtures. Header-only so that each test program's own folders are used.
#pragma once

#include <filesystem>
#include <string>

namespace lumora::testing {

// "<build>/test-output/<test program>/<name>", with its folder created.
inline std::string outputPath(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(LUMORA_TEST_OUTPUT) / name;
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

// "<folder of the test's CMakeLists>/fixtures/<name>".
inline std::string fixturePath(const std::string& name) {
    return (std::filesystem::path(LUMORA_TEST_FIXTURES) / name).string();
}

}  // namespace lumora::testing
