#include "deck/render_report.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "deck_test_print.h"

namespace lumora {
namespace {

using namespace Qt::StringLiterals;
using Json = base::json::Value;
using Reason = RenderReportDecodingError::Reason;

Json summaryJson() {
    return Json::parse(R"({"id": 0, "title": "Abertura", "layout": "cover", "notes": "Olá",
                           "line": 3, "warnings": ["O título foi reduzido."]})");
}

SlideSummary plainSummary() {
    SlideSummary summary;
    summary.title = u"Abertura"_s;
    summary.layout = u"cover"_s;
    summary.notes = u"Olá"_s;
    summary.line = 3;
    summary.warnings = {u"O título foi reduzido."_s};
    return summary;
}

Reason failureOf(const Json& json, QString* key = nullptr) {
    try {
        RenderReport::fromJson(json);
    } catch (const RenderReportDecodingError& error) {
        if (key) {
            *key = error.key();
        }
        EXPECT_FALSE(std::string(error.what()).empty());
        return error.reason();
    }
    ADD_FAILURE() << "decoded: " << json.dump();
    return Reason::dataCorrupted;
}

TEST(RenderReportTest, DecodesAReportWithOptionalKeysMissingOrNull) {
    Json withNulls = summaryJson();
    for (const char* key : {"hidden", "noteStyle", "fit", "titleShrunk"}) {
        withNulls[key] = nullptr;
    }
    withNulls["unknown"] = "ignored";
    Json report = {{"title", "Plano"}, {"slides", Json::array({summaryJson(), withNulls})}};

    const RenderReport decoded = RenderReport::fromJson(report);
    EXPECT_EQ(decoded.title, u"Plano"_s);
    ASSERT_EQ(decoded.slides.size(), 2u);
    EXPECT_EQ(decoded.slides[0], plainSummary());
    EXPECT_EQ(decoded.slides[1], plainSummary());
    EXPECT_FALSE(decoded.slides[0].fit.has_value());
    EXPECT_FALSE(decoded.slides[0].hidden.has_value());

    const RenderReport empty = RenderReport::decode(R"({"slides": [], "title": "Vazio"})");
    EXPECT_TRUE(empty.slides.empty());
    EXPECT_EQ(empty.title, u"Vazio"_s);
}

TEST(RenderReportTest, DecodesEveryFieldAndPartialNoteStyles) {
    Json json = summaryJson();
    json["hidden"] = true;
    json["fit"] = 1;  // an integer is a valid double
    json["titleShrunk"] = false;
    json["noteStyle"] = {{"scale", 1.5}};
    json["layout"] = "not-a-layout";  // taken as it stands
    json["line"] = -4;

    const SlideSummary summary = SlideSummary::fromJson(json);
    EXPECT_EQ(summary.hidden, true);
    EXPECT_EQ(summary.fit, 1.0);
    EXPECT_EQ(summary.titleShrunk, false);
    EXPECT_EQ(summary.layout, u"not-a-layout"_s);
    EXPECT_EQ(summary.line, -4);
    ASSERT_TRUE(summary.noteStyle.has_value());
    EXPECT_EQ(*summary.noteStyle, (PresenterNoteStyle{std::nullopt, 1.5, std::nullopt}));

    const PresenterNoteStyle style = PresenterNoteStyle::fromJson(
        Json::parse(R"({"alignment": "center", "scale": 2, "lineHeight": 7.5})"));
    EXPECT_EQ(style, (PresenterNoteStyle{u"center"_s, 2.0, 7.5}));
}

TEST(RenderReportTest, FailsOnMissingNullOrMistypedKeys) {
    struct Case {
        const char* key;
        Json value;  // null with `remove` set means the key is taken out
        bool remove;
        Reason reason;
    };
    const std::vector<Case> cases = {
        {"warnings", nullptr, true, Reason::keyNotFound},
        {"id", nullptr, true, Reason::keyNotFound},
        {"title", nullptr, false, Reason::valueNotFound},
        {"id", 1.5, false, Reason::typeMismatch},
        {"id", "0", false, Reason::typeMismatch},
        {"line", true, false, Reason::typeMismatch},
        {"warnings", Json::array({1}), false, Reason::typeMismatch},
        {"hidden", 1, false, Reason::typeMismatch},
        {"fit", "1", false, Reason::typeMismatch},
        {"noteStyle", Json::array(), false, Reason::typeMismatch},
        {"noteStyle", {{"alignment", 3}}, false, Reason::typeMismatch},
    };
    for (const Case& c : cases) {
        Json summary = summaryJson();
        if (c.remove) {
            summary.erase(c.key);
        } else {
            summary[c.key] = c.value;
        }
        // One bad summary fails the whole report, after a good one.
        const Json report = {{"title", "T"}, {"slides", Json::array({summaryJson(), summary})}};
        QString key;
        EXPECT_EQ(failureOf(report, &key), c.reason) << c.key;
        EXPECT_TRUE(key.startsWith(u"slides[1]."_s)) << key.toStdString();
    }
    EXPECT_EQ(failureOf(Json::parse(R"({"slides": []})")), Reason::keyNotFound);
    EXPECT_EQ(failureOf(Json::parse(R"({"slides": {}, "title": ""})")), Reason::typeMismatch);
    EXPECT_EQ(failureOf(Json::array()), Reason::typeMismatch);
    EXPECT_THROW(RenderReport::decode("{"), RenderReportDecodingError);
}

TEST(RenderReportTest, SummariesCompareFieldByField) {
    const SlideSummary base = plainSummary();
    SlideSummary other = plainSummary();
    EXPECT_EQ(base, other);

    other.fit = 1;
    EXPECT_NE(base, other);  // absent against present

    SlideSummary nan = plainSummary();
    nan.fit = std::numeric_limits<double>::quiet_NaN();
    SlideSummary nanToo = plainSummary();
    nanToo.fit = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(nan, nanToo);

    SlideSummary zero = plainSummary();
    zero.fit = 0.0;
    SlideSummary negativeZero = plainSummary();
    negativeZero.fit = -0.0;
    EXPECT_EQ(zero, negativeZero);

    // Canonically equivalent texts are equal: "é" precomposed and decomposed.
    SlideSummary composed = plainSummary();
    composed.title = u"Caf\u00e9"_s;
    SlideSummary decomposed = plainSummary();
    decomposed.title = u"Cafe\u0301"_s;
    EXPECT_EQ(composed, decomposed);

    SlideSummary moreWarnings = plainSummary();
    moreWarnings.warnings.append(u"Outra."_s);
    EXPECT_NE(base, moreWarnings);

    SlideSummary styled = plainSummary();
    styled.noteStyle = PresenterNoteStyle{u"left"_s, std::nullopt, std::nullopt};
    EXPECT_NE(base, styled);
    SlideSummary styledToo = plainSummary();
    styledToo.noteStyle = PresenterNoteStyle{u"left"_s, std::nullopt, std::nullopt};
    EXPECT_EQ(styled, styledToo);
}

}  // namespace
}  // namespace lumora
