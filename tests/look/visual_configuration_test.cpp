#include "look/document_visual_configuration.h"

#include "look/json_coding.h"
#include "platform/uuid_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lumora {
namespace {

using Config = DocumentVisualConfiguration;
using base::json::Value;

Config decode(const QString& text) {
    auto result = Config::decodeMetadata(text);
    if (auto* error = std::get_if<DocumentVisualConfigurationError>(&result)) {
        ADD_FAILURE() << error->text().toStdString();
        return {};
    }
    return std::get<Config>(result);
}

Value written(const Config& config) {
    return *base::json::parse(config.encodedMetadata()->toStdString());
}

QString passJson(const char* id, const char* effect, const char* extra = "") {
    return QStringLiteral(R"({"id":"%1","effect":"%2","isOn":true,"intensity":1,"settings":{}%3})")
        .arg(QString::fromLatin1(id), QString::fromLatin1(effect), QString::fromLatin1(extra));
}

constexpr const char* kA = "11111111-1111-1111-1111-111111111111";
constexpr const char* kB = "22222222-2222-2222-2222-222222222222";

TEST(CustomTextColorsTest, DecodesLeniently) {
    const CustomTextColors empty = *CustomTextColors::fromJson(Value::object());
    EXPECT_EQ(empty, CustomTextColors{});
    EXPECT_FALSE(empty.hasActiveColors());

    const auto colors = *CustomTextColors::fromJson(*base::json::parse(
        R"({"strong":{"isEnabled":true,"color":"ff8800"},
            "text":{"isEnabled":true,"color":"red"},
            "emphasis":{"isEnabled":true}})"));
    EXPECT_EQ(colors.strong, (CustomTextColors::Selection{true, QStringLiteral("#FF8800")}));
    EXPECT_EQ(colors.text, CustomTextColors::defaultSelection(CustomTextColors::Role::text));
    EXPECT_EQ(colors.emphasis,
              CustomTextColors::defaultSelection(CustomTextColors::Role::emphasis));
    EXPECT_TRUE(colors.hasActiveColors());
    EXPECT_FALSE(CustomTextColors::fromJson(Value("text")));

    CustomTextColors invalid;
    invalid.text = {true, QStringLiteral("blue")};
    EXPECT_FALSE(invalid.hasActiveColors());
    EXPECT_EQ(colors.validated(), colors);
}

TEST(VisualConfigurationTest, MinimalDocumentWritesTheDefaultShape) {
    const Config config = decode(QStringLiteral(R"({"version": 1})"));
    EXPECT_EQ(config, Config{});
    EXPECT_EQ(
        *config.encodedMetadata(),
        QStringLiteral(
            R"({"export":{"effectInPDF":false,"secondsPerSlide":3},"screen":{"bezelColor":"#161718","bezelDepth":0.5,"bezelReflectionSoftness":0.5,"chain":[],"curvature":0.41,"glassReflection":0,"motion":true,"showBezel":false},"transitions":{},"version":1})"));
}

TEST(VisualConfigurationTest, RejectsWhatItCannotRead) {
    const auto error = [](const char* text) {
        auto result = Config::decodeMetadata(QString::fromUtf8(text));
        EXPECT_TRUE(std::holds_alternative<DocumentVisualConfigurationError>(result)) << text;
        return std::holds_alternative<DocumentVisualConfigurationError>(result)
                   ? std::get<DocumentVisualConfigurationError>(result)
                   : DocumentVisualConfigurationError{};
    };
    EXPECT_EQ(error("{}"), DocumentVisualConfigurationError::invalidJSON());
    EXPECT_EQ(error(R"({"version": "1"})"), DocumentVisualConfigurationError::invalidJSON());
    EXPECT_EQ(error(""), DocumentVisualConfigurationError::invalidJSON());
    EXPECT_EQ(error("[1]"), DocumentVisualConfigurationError::invalidJSON());
    const auto v2 = error(R"({"version": 2, "screen": 7})");
    EXPECT_EQ(v2, DocumentVisualConfigurationError::unsupportedVersion(2));
    EXPECT_EQ(v2.text(), QStringLiteral("unsupportedVersion(2)"));
    // A version is any integer that fits 64 bits, not only 32.
    const auto wide = error(R"({"version": 4294967297})");
    EXPECT_EQ(wide, DocumentVisualConfigurationError::unsupportedVersion(4294967297));
    EXPECT_EQ(wide.text(), QStringLiteral("unsupportedVersion(4294967297)"));
    EXPECT_EQ(error(R"({"version": -9223372036854775808})"),
              DocumentVisualConfigurationError::unsupportedVersion(
                  std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(error(R"({"version": 9223372036854775808})"),
              DocumentVisualConfigurationError::invalidJSON());
    EXPECT_EQ(error(R"({"version": 1.5})"), DocumentVisualConfigurationError::invalidJSON());
    Config two;
    two.version = 2;
    EXPECT_FALSE(two.encodedMetadata());
}

// Nesting a crafted header can pile up without end: too deep is unreadable wherever it
// stands, and the version test never comes before the whole text is read.
TEST(VisualConfigurationTest, NestingBeyondTheBoundIsInvalidJsonAnywhere) {
    const auto nested = [](int depth) {
        return QString(depth, QLatin1Char('[')) + QLatin1Char('1') +
               QString(depth, QLatin1Char(']'));
    };
    const QString deep = nested(100000);
    for (const QString& text :
         {QStringLiteral(R"({"version":1,"x":%1})").arg(deep),
          QStringLiteral(R"({"version":1,"screen":{"chain":[%1]}})")
              .arg(passJson(kA, "crt", ",\"note\":%1"))
              .arg(deep),
          QStringLiteral(R"({"version":1,"export":{"k":%1}})").arg(deep),
          QStringLiteral(R"({"version":1,"transitions":{"fade":%1}})").arg(deep),
          QStringLiteral(R"({"version":2,"x":%1})").arg(deep)}) {
        const auto result = Config::decodeMetadata(text);
        ASSERT_TRUE(std::holds_alternative<DocumentVisualConfigurationError>(result));
        EXPECT_EQ(std::get<DocumentVisualConfigurationError>(result),
                  DocumentVisualConfigurationError::invalidJSON());
    }

    // At the bound (the top-level object is the first level) preserved content comes back.
    const QString atBound = nested(base::json::kMaxDepth - 1);
    const Config config = decode(QStringLiteral(R"({"version":1,"x":%1})").arg(atBound));
    EXPECT_EQ(written(config)["x"], *base::json::parse(atBound.toStdString()));
}

TEST(VisualConfigurationTest, UnknownChainElementsKeepTheirPlace) {
    const QString text =
        QStringLiteral(R"({"version":1,"screen":{"chain":[%1,%2,%3]}})")
            .arg(passJson(kA, "crt"), passJson("33333333-3333-3333-3333-333333333333", "hologram"),
                 passJson(kB, "glow"));
    Config config = decode(text);
    ASSERT_EQ(config.screen.chain.size(), 2u);
    ASSERT_EQ(config.screen.opaqueChain.size(), 1u);
    EXPECT_EQ(config.screen.opaqueChain[0].index, 1);

    const Value chain = written(config)["screen"]["chain"];
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0]["id"], kA);
    EXPECT_EQ(chain[1]["effect"], "hologram");
    EXPECT_EQ(chain[2]["id"], kB);
    EXPECT_EQ(decode(*config.encodedMetadata()), config);

    config.screen.chain.erase(config.screen.chain.begin());
    const Value shorter = written(config)["screen"]["chain"];
    ASSERT_EQ(shorter.size(), 2u);
    EXPECT_EQ(shorter[0]["id"], kB);
    EXPECT_EQ(shorter[1]["effect"], "hologram");

    config.screen.opaqueChain[0].index = 7;
    config.screen.chain.push_back(config.screen.chain[0]);
    config.screen.chain.back().id = QUuid::createUuid();
    EXPECT_EQ(written(config)["screen"]["chain"][2]["effect"], "hologram");
}

TEST(VisualConfigurationTest, PreservedContentComesBack) {
    const QString text =
        QStringLiteral(
            R"({"version":1,"theme":{"z":1,"a":"x/y"},"screen":{"chain":[%1],"curvature":"high","glow":[true,1,null]},)"
            R"("transitions":{"fade":5,"snow":{"duration":0.5,"values":{"speed":2,"mode":"slow"},"curve":"ease"}},)"
            R"("export":{"secondsPerSlide":4,"codec":"h264"},)"
            R"("customTextColors":{"text":{"isEnabled":true,"color":"#E3E9E5","shade":3},"note":"x"},)"
            R"("big":123456789012345678901})")
            .arg(passJson(kA, "crt", R"(,"note":{"keep":true,"deep":{"a":1}})"));
    Config config = decode(text);
    EXPECT_EQ(config.screen.curvature, 0.41);
    EXPECT_EQ(config.transitions.at(QStringLiteral("snow")).values,
              (std::map<QString, double>{{QStringLiteral("speed"), 2.0}}));

    config.screen.chain[0].intensity = 0.5;
    const QString line = *config.encodedMetadata();
    EXPECT_FALSE(line.contains(u'\n'));
    EXPECT_TRUE(line.contains(QStringLiteral(R"("theme":{"a":"x/y","z":1})")));
    EXPECT_TRUE(line.contains(QStringLiteral(R"("glow":[true,1,null])")));
    EXPECT_TRUE(line.contains(QStringLiteral(R"("curvature":0.41)")));
    EXPECT_TRUE(line.contains(QStringLiteral(R"("big":1.2345678901234568e+20)")));
    const Value json = written(config);
    EXPECT_EQ(json["screen"]["chain"][0]["note"]["deep"]["a"], 1);
    EXPECT_EQ(json["screen"]["chain"][0]["intensity"], 0.5);
    EXPECT_EQ(json["transitions"]["fade"], 5);
    EXPECT_EQ(json["transitions"]["snow"]["values"]["mode"], "slow");
    EXPECT_EQ(json["transitions"]["snow"]["curve"], "ease");
    EXPECT_EQ(json["export"]["codec"], "h264");
    EXPECT_EQ(json["customTextColors"]["note"], "x");
    EXPECT_EQ(json["customTextColors"]["text"]["shade"], 3);
    EXPECT_EQ(json["customTextColors"]["text"]["isEnabled"], true);

    DocumentTransitionConfiguration fade;
    fade.duration = 1;
    const Config merged =
        config.merging(std::nullopt, TransitionConfigurations{{QStringLiteral("fade"), fade}},
                       std::nullopt, std::nullopt);
    EXPECT_EQ(written(merged)["transitions"]["fade"],
              (Value{{"duration", 1}, {"values", Value::object()}}));
    EXPECT_EQ(merged.transitions.at(QStringLiteral("snow")),
              config.transitions.at(QStringLiteral("snow")));
}

TEST(VisualConfigurationTest, ColoursAreWrittenOnlyWhenTheyMatter) {
    Config config = decode(QStringLiteral(R"({"version":1,"customTextColors":{"text":"x"}})"));
    EXPECT_FALSE(written(config).contains("customTextColors"));
    config.customTextColors.emphasis.color = QStringLiteral("#000000");
    EXPECT_TRUE(written(config).contains("customTextColors"));
}

TEST(VisualConfigurationTest, ValidationBringsEveryValueIntoRange) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double curvature, seconds;
        double expectedCurvature, expectedSeconds;
    };
    for (const Case& c :
         {Case{nan, 0, 0.41, 0.1}, Case{1.7, 10000, 1, 3600}, Case{-0.2, inf, 0, 3}}) {
        Config config;
        config.screen.curvature = c.curvature;
        config.exportOptions.secondsPerSlide = c.seconds;
        const Value json = written(config);
        EXPECT_EQ(json["screen"]["curvature"], c.expectedCurvature);
        EXPECT_EQ(json["export"]["secondsPerSlide"], c.expectedSeconds);
    }

    Config config;
    config.screen.bezelColor = QStringLiteral("a1b2c3");
    const auto nanF = std::numeric_limits<float>::quiet_NaN();
    config.screen.chain = {
        {QUuid::createUuid(),
         CRTEffect::crt,
         true,
         2.0,
         {{QStringLiteral("bloomSpread"), 40.0f},
          {QStringLiteral("scanLinesStrength"), -1.0f},
          {QStringLiteral("noiseContentStrength"), std::numeric_limits<float>::infinity()}}},
        {QUuid::createUuid(),
         CRTEffect::retroTerminal,
         true,
         nan,
         {{QStringLiteral("phosphorR"), 7.0f}, {QStringLiteral("warp"), nanF}}},
        {QUuid::createUuid(), CRTEffect::off, true, 1.0, {{QStringLiteral("bloomSpread"), 40.0f}}},
    };
    DocumentTransitionConfiguration terminal;
    terminal.duration = 12;
    terminal.values = {{QStringLiteral("columns"), 500}, {QStringLiteral("rows"), nan}};
    config.transitions[QStringLiteral("terminal")] = terminal;

    const Config valid = config.validated();
    EXPECT_EQ(valid.validated(), valid);
    EXPECT_EQ(valid.screen.bezelColor, QStringLiteral("#A1B2C3"));
    EXPECT_EQ(valid.screen.chain[0].intensity, 1.0);
    EXPECT_EQ(valid.screen.chain[0].settings,
              (KnobSettings{{QStringLiteral("bloomSpread"), 24.0f},
                            {QStringLiteral("scanLinesStrength"), 0.0f}}));
    EXPECT_EQ(valid.screen.chain[1].intensity, 1.0);
    EXPECT_EQ(valid.screen.chain[1].settings, (KnobSettings{{QStringLiteral("phosphorR"), 7.0f}}));
    EXPECT_EQ(valid.screen.chain[2].settings.at(QStringLiteral("bloomSpread")), 40.0f);
    EXPECT_EQ(valid.transitions.at(QStringLiteral("terminal")).duration, 10.0);
    EXPECT_EQ(valid.transitions.at(QStringLiteral("terminal")).values,
              (std::map<QString, double>{{QStringLiteral("columns"), 96.0}}));

    Config red;
    red.screen.bezelColor = QStringLiteral("red");
    EXPECT_EQ(written(red)["screen"]["bezelColor"], "#161718");
    EXPECT_NE(config.screen.parameters().curve, (Float2{13, 11}));

    // Validation never reaches preserved content: a number there that JSON cannot hold
    // stops the write instead of turning into some other number.
    Config odd;
    odd.exportOptions.opaqueFields[QStringLiteral("x")] = inf;
    EXPECT_FALSE(odd.encodedMetadata());
}

TEST(VisualConfigurationTest, MergingKeepsTheRecordsPreservedContent) {
    Config config = decode(QStringLiteral(
        R"({"version":1,"export":{"keep":1},"screen":{"mine":true},"transitions":{"fade":{"duration":1,"values":{},"x":2}}})"));
    EXPECT_EQ(config.merging(std::nullopt, std::nullopt, std::nullopt, std::nullopt),
              config.validated());

    Config::Export given;
    given.secondsPerSlide = 0;
    given.opaqueFields[QStringLiteral("theirs")] = 1.0;
    Config::Screen screen;
    screen.opaqueFields[QStringLiteral("theirs")] = 1.0;
    screen.motion = false;
    DocumentTransitionConfiguration fade;
    fade.duration = 2;
    const Config merged = config.merging(
        screen, TransitionConfigurations{{QStringLiteral("fade"), fade}}, given, std::nullopt);
    EXPECT_EQ(merged.exportOptions.secondsPerSlide, 0.1);
    EXPECT_EQ(merged.exportOptions.opaqueFields, config.exportOptions.opaqueFields);
    EXPECT_FALSE(merged.screen.motion);
    EXPECT_EQ(merged.screen.opaqueFields, config.screen.opaqueFields);
    EXPECT_EQ(merged.transitions.at(QStringLiteral("fade")).duration, 2.0);
    EXPECT_EQ(merged.transitions.at(QStringLiteral("fade")).opaqueFields.size(), 1u);

    Config plain = config;
    plain.opaqueFields[QStringLiteral("x")] = 1.0;
    EXPECT_NE(plain, config);
}

}  // namespace
}  // namespace lumora
