#include "base/base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace base {
namespace {

TEST(Base64, EncodesTheStandardVectorsWithPadding) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base64Encode(std::string_view(c.bytes)), c.text) << c.bytes;
    }
}

TEST(Base64, UsesPlusAndSlashForTheHighValuesAndKeepsZeroBytes) {
    const std::vector<std::uint8_t> bytes = {0xfb, 0xff, 0xbf, 0x00};
    EXPECT_EQ(base64Encode(bytes), "+/+/AA==");
}

}  // namespace
}  // namespace base
