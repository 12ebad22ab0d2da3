#include "base/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>

namespace base::num {
namespace {

// Runs the number rules under the process's default locale and under pt_BR (decimal comma):
// the result must not change.
class Numbers : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        previous_ = std::setlocale(LC_ALL, nullptr);
        // scripts/setup.sh generates pt_BR.UTF-8.
        ASSERT_NE(std::setlocale(LC_ALL, GetParam()), nullptr) << "locale " << GetParam();
    }
    void TearDown() override { std::setlocale(LC_ALL, previous_.c_str()); }

private:
    std::string previous_;
};

TEST_P(Numbers, ReadsTheWholeTextLikeStrtod) {
    EXPECT_EQ(parseDouble("2.5"), 2.5);
    EXPECT_EQ(parseDouble("-1e3"), -1000.0);
    EXPECT_EQ(parseDouble("0x10"), 16.0);
    EXPECT_EQ(parseDouble(".5"), 0.5);
    EXPECT_TRUE(std::isinf(*parseDouble("inf")));
    EXPECT_FALSE(parseFiniteDouble("inf"));
    for (const char* bad : {"", " 5", "5 ", "1,5", "abc", "5x", "\t1"}) {
        EXPECT_FALSE(parseDouble(bad)) << bad;
    }
}

TEST_P(Numbers, ReadsIntegers) {
    EXPECT_EQ(parseInteger("007"), 7);
    EXPECT_EQ(parseInteger("-12"), -12);
    EXPECT_EQ(parseInteger("+3"), 3);
    EXPECT_EQ(parseInteger("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(parseInteger("-9223372036854775808"), INT64_MIN);
    for (const char* bad : {"", "+", "-", "1.0", " 1", "9223372036854775808", "1e3"}) {
        EXPECT_FALSE(parseInteger(bad)) << bad;
    }
}

TEST_P(Numbers, WritesShortestAndDescriptionForms) {
    EXPECT_EQ(formatShortest(1.0), "1");
    EXPECT_EQ(formatShortest(0.1), "0.1");
    EXPECT_EQ(formatShortest(1.25), "1.25");
    EXPECT_EQ(formatShortest(1e22), "1e+22");
    EXPECT_EQ(formatDescription(1.0), "1.0");
    EXPECT_EQ(formatDescription(0.25), "0.25");
    EXPECT_EQ(formatDescription(-3.5), "-3.5");
    EXPECT_EQ(formatDescription(1e16), "1e+16");
    EXPECT_EQ(formatDescription(1e15), "1000000000000000.0");
    EXPECT_EQ(formatDescription(0.0001), "0.0001");
    EXPECT_EQ(formatDescription(0.00001), "1e-05");
}

TEST_P(Numbers, FixedDecimalsRoundHalfAwayFromZero) {
    EXPECT_EQ(formatFixed(12.25, 1), "12.3");
    EXPECT_EQ(formatFixed(-12.25, 1), "-12.3");
    EXPECT_EQ(formatFixed(33.333333, 2), "33.33");
    EXPECT_EQ(formatFixed(2.0, 1), "2.0");
    EXPECT_EQ(formatFixed(-0.04, 1), "0.0");  // never "-0.0"
    EXPECT_EQ(formatFixed(0.5, 0), "1");
    EXPECT_EQ(formatTrimmed(0.07500000000000001, 3), "0.075");
    EXPECT_EQ(formatTrimmed(2.0, 1), "2");
    EXPECT_EQ(formatTrimmed(-0.0001, 2), "0");
    EXPECT_EQ(formatTrimmed(1e10, 0), "10000000000");
}

TEST(TruncatedInteger, DropsTheFractionAndHoldsTheRest) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {{12.9, 12},
                 {-3.7, -3},
                 {-0.5, 0},
                 {399.7, 399},
                 {1e30, kMax},
                 {-1e30, kMin},
                 {9223372036854775808.0, kMax},
                 {INFINITY, kMax},
                 {-INFINITY, kMin},
                 {NAN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(truncatedInteger(c.value), c.expected) << c.value;
}

INSTANTIATE_TEST_SUITE_P(Locales, Numbers, ::testing::Values("C", "pt_BR.UTF-8"));

}  // namespace
}  // namespace base::num
