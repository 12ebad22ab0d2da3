// The deck's image presets: the stored JSON, its checks, and reading and writing the header
// entry through saved decks.
#include "bitmap/deck_image_presets.h"
#include "deck/deck_parser.h"
#include "deck/deck_writer.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using Case = DocumentImagePresetsError::Case;

const QUuid kFirst = QUuid::fromString(QStringLiteral("0f0e0d0c-0b0a-4908-8706-050403020100"));
const QUuid kSecond = QUuid::fromString(QStringLiteral("11111111-2222-4333-8444-555555555555"));

BitmapEditingSettings retro() {
    BitmapEditingSettings settings;
    settings.paletteID = QStringLiteral("custom");
    settings.customColorsText = QStringLiteral("#101820, #335C67");
    settings.pixelSize = 4;
    settings.dither = BitmapDitherMode::floydSteinberg;
    settings.adjustments = {0.1f, 1.1f, 2};
    settings.maxDimension = 1024;
    return settings;
}

DocumentImagePresets catalogOf(std::vector<DocumentImagePreset> presets) {
    return {1, std::move(presets)};
}

const char* const kRetroJSON =
    R"({"presets":[{"id":"0F0E0D0C-0B0A-4908-8706-050403020100","name":"Retrô 8/16",)"
    R"("settings":{"adjustments":{"contrast":1.1,"exposure":0.1,"gamma":2},)"
    R"("customColorsText":"#101820, #335C67","dither":"floydSteinberg","maxDimension":1024,)"
    R"("paletteID":"custom","pixelSize":4}}],"version":1})";

// Runs `action` and gives the case it throws, or nothing.
template <typename F>
std::optional<Case> failure(F&& action) {
    try {
        action();
    } catch (const DocumentImagePresetsError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

QString written(const Deck& deck) {
    return DeckWriter::lines(deck).join(QLatin1Char('\n'));
}

TEST(DocumentImagePresets, EncodesCompactSortedWithSlashesAndShortestFloats) {
    const auto catalog = catalogOf({{kFirst, QStringLiteral("Retrô 8/16"), retro()}});
    EXPECT_EQ(catalog.encodedMetadata(), QString::fromUtf8(kRetroJSON));
    EXPECT_EQ(DocumentImagePresets::decode(QString::fromUtf8(kRetroJSON)), catalog);
}

TEST(DocumentImagePresets, ValidatesNamesSettingsAndIdentity) {
    auto badSettings = retro();
    badSettings.pixelSize = 41;
    const QString eighty(80, QChar(u'a'));
    const struct {
        std::vector<DocumentImagePreset> presets;
        std::optional<Case> expected;
    } cases[] = {
        {{{kFirst, eighty, retro()}}, std::nullopt},
        {{{kFirst, eighty + u'a', retro()}}, Case::invalidName},
        {{{kFirst, QStringLiteral("   "), retro()}}, Case::invalidName},
        {{{kFirst, QStringLiteral(" Retro"), retro()}}, Case::invalidName},
        {{{kFirst, QStringLiteral("Re\u2028tro"), retro()}}, Case::invalidName},
        {{{kFirst, QStringLiteral("Re") + QChar(0) + u't', retro()}}, Case::invalidName},
        {{{kFirst, QStringLiteral("Retro"), badSettings}}, Case::invalidSettings},
        {{{kFirst, QStringLiteral("Retro"), retro()}, {kSecond, QStringLiteral("retro"), retro()}},
         Case::duplicateName},
        {{{kFirst, QStringLiteral("Retro"), retro()}, {kSecond, QStringLiteral("Rétro"), retro()}},
         std::nullopt},
        {{{kFirst, QStringLiteral("A"), retro()}, {kFirst, QStringLiteral("B"), retro()}},
         Case::invalidMetadata},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure([&] { catalogOf(c.presets).validate(); }), c.expected)
            << c.presets.front().name.toStdString();
    }
    DocumentImagePresets many;
    for (int i = 0; i < 101; ++i) {
        many.presets.push_back({QUuid::createUuid(), QString::number(i), retro()});
    }
    EXPECT_EQ(failure([&] { many.validate(); }), Case::tooMany);
    EXPECT_EQ(failure([] { DocumentImagePresets{2, {}}.validate(); }), Case::unsupportedVersion);
}

TEST(DocumentImagePresets, DecodeRefusesWhatIsNotTheFormat) {
    const QString preset = QStringLiteral(
        R"({"id":"%1","name":"Retro","settings":{"adjustments":{"contrast":1,"exposure":0,%2"gamma":1},)"
        R"("customColorsText":"","dither":"none","maxDimension":2048,"paletteID":"nes",%3"pixelSize":1}%4})");
    const QString id = QStringLiteral("0F0E0D0C-0B0A-4908-8706-050403020100");
    const auto one = [&](const QString& element) {
        return QStringLiteral(R"({"presets":[%1],"version":1})").arg(element);
    };
    const QString good = preset.arg(id, QString(), QString(), QString());
    QStringList hundredAndOne;
    for (int i = 0; i < 101; ++i) {
        hundredAndOne.append(good);
    }
    const struct {
        QString text;
        std::optional<Case> expected;
    } cases[] = {
        {one(good), std::nullopt},
        {one(preset.arg(id.toLower(), QString(), QString(), QString())), std::nullopt},
        {QStringLiteral(R"({"presets":[],"version":2,"more":{}})"), Case::unsupportedVersion},
        {QStringLiteral(R"({"version":-3})"), Case::unsupportedVersion},
        {QStringLiteral(R"({"presets":[],"version":1,"more":1})"), Case::invalidMetadata},
        {one(preset.arg(id, QString(), QString(), QStringLiteral(R"(,"more":1)"))),
         Case::invalidMetadata},
        {one(preset.arg(id, QString(), QStringLiteral(R"("more":1,)"), QString())),
         Case::invalidMetadata},
        {one(preset.arg(id, QStringLiteral(R"("more":1,)"), QString(), QString())),
         Case::invalidMetadata},
        {one(preset.arg(QLatin1Char('{') + id + u'}', QString(), QString(), QString())),
         Case::invalidMetadata},
        {QStringLiteral(R"({"presets":[%1],"version":1})").arg(hundredAndOne.join(u',')),
         Case::invalidMetadata},
        {QStringLiteral(R"({"presets":[],"version":"1"})"), Case::invalidMetadata},
        {QStringLiteral(R"({"presets":{},"version":1})"), Case::invalidMetadata},
        {QStringLiteral("{}"), Case::invalidMetadata},
        {QStringLiteral("1"), Case::invalidMetadata},
        {QStringLiteral(R"({"presets":[)"), Case::invalidMetadata},
        {QStringLiteral(R"({"presets":[],"version":1,"x":")") + QString(200000, u'a') +
             QStringLiteral("\"}"),
         Case::invalidMetadata},
        {one(good + u',' + good), Case::invalidMetadata},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure([&] { DocumentImagePresets::decode(c.text); }), c.expected)
            << c.text.left(200).toStdString();
    }
    try {
        DocumentImagePresets::decode(QStringLiteral(R"({"presets":[],"version":2,"more":{}})"));
    } catch (const DocumentImagePresetsError& error) {
        EXPECT_EQ(error.localizedDescription(),
                  QStringLiteral("Os presets de imagem usam a versão 2, que este Lumora não pode "
                                 "editar. Os dados foram preservados."));
    }
}

TEST(DeckImagePresets, FindsThePresetsLineOutsideFooterBlocks) {
    const QStringList lines{
        QStringLiteral("theme: Dark"),
        QStringLiteral("footer: <<<"),
        QStringLiteral("lumora-image-presets: {}"),
        QStringLiteral("  >>>  "),
        QStringLiteral("Lumora-Image-Presets: {}"),
    };
    EXPECT_EQ(imagePresetHeaderIndex(lines), 4);
    EXPECT_EQ(imagePresetHeaderIndex(lines.mid(0, 4)), std::nullopt);
    // In a fenced header as YAML writes it, where the deck reader finds the key.
    EXPECT_EQ(imagePresetHeaderIndex(QStringList{
                  QStringLiteral("---"), QStringLiteral("# vim: set spell:"),
                  QStringLiteral("  theme : Dark"), QStringLiteral("  lumora-image-presets : {}"),
                  QStringLiteral("---")}),
              3);
}

TEST(DeckImagePresets, AddingAndRemovingPatchesTheHandWrittenHeader) {
    const auto one = catalogOf({{kFirst, QStringLiteral("Retrô 8/16"), retro()}});
    const QString line = QStringLiteral("lumora-image-presets: ") + QString::fromUtf8(kRetroJSON);
    const struct {
        QString text;
        QString withPresets;
    } cases[] = {
        {QStringLiteral("theme:   Dark\nfooter: <<<\nlumora-image-presets: x\n>>>\n\n# A\n"),
         QStringLiteral("theme:   Dark\nfooter: <<<\nlumora-image-presets: x\n>>>\n%1\n\n# A\n")
             .arg(line)},
        {QStringLiteral("---\ntheme:   Dark\n---\n\n# A\n"),
         QStringLiteral("---\ntheme:   Dark\n%1\n---\n\n# A\n").arg(line)},
        {QStringLiteral("# A\n"), QStringLiteral("%1\n\n# A\n").arg(line)},
        // A header as YAML writes it takes the line indented as its keys are.
        {QStringLiteral("---\n# vim: set spell:\n    theme : Dark\n\n    # fim\n---\n\n# A\n"),
         QStringLiteral(
             "---\n# vim: set spell:\n    theme : Dark\n\n    # fim\n    %1\n---\n\n# A\n")
             .arg(line)},
    };
    for (const auto& c : cases) {
        const auto deck = DeckParser::parse(c.text);
        EXPECT_EQ(imagePresetCatalog(*deck), DocumentImagePresets{});
        writeImagePresets(*deck, one);
        EXPECT_EQ(written(*deck), c.withPresets);
        const auto saved = DeckParser::parse(written(*deck));
        EXPECT_EQ(imagePresetCatalog(*saved), one);
        writeImagePresets(*deck, {});
        EXPECT_EQ(written(*deck), c.text);
    }
}

// Saving presets again replaces the one line the deck reader reads, however the header
// writes its key; the rest of the header keeps every byte.
TEST(DeckImagePresets, SavingAgainReplacesTheKeyOfAHeaderAsYamlWritesIt) {
    const auto one = catalogOf({{kFirst, QStringLiteral("Retrô 8/16"), retro()}});
    auto two = one;
    two.presets.push_back({kSecond, QStringLiteral("Outro"), retro()});
    auto renamed = two;
    renamed.presets.front().name = QStringLiteral("Novo");
    for (const char* key : {"  lumora-image-presets: ", "  lumora-image-presets : "}) {
        const auto withKey = [&](const QString& value) {
            return QStringLiteral("---\n# vim: set spell:\n  title: T\n%1%2\n  # fim\n---\n\n# A\n")
                .arg(QString::fromUtf8(key), value);
        };
        SCOPED_TRACE(key);
        const auto deck = DeckParser::parse(withKey(QString::fromUtf8(kRetroJSON)));
        ASSERT_EQ(imagePresetCatalog(*deck), one);
        QString text;
        for (const auto& catalog : {two, renamed}) {
            writeImagePresets(*deck, catalog);
            text = written(*deck);
            const auto saved = DeckParser::parse(text);
            EXPECT_EQ(imagePresetCatalog(*saved), catalog);
            EXPECT_EQ(saved->firstValue(QStringLiteral("title")), QStringLiteral("T"));
            ASSERT_EQ(saved->slides.get().size(), 1u);
        }
        EXPECT_EQ(text.count(QStringLiteral("lumora-image-presets")), 1);
        EXPECT_EQ(text,
                  withKey(renamed.encodedMetadata())
                      .replace(QString::fromUtf8(key), QStringLiteral("  lumora-image-presets: ")));
    }
}

TEST(DeckImagePresets, ChangedHeaderIsWrittenCanonically) {
    const auto deck = DeckParser::parse(QStringLiteral("theme:   Dark\n\n# A\n"));
    deck->setValue(QStringLiteral("theme"), QStringLiteral("Light"));
    writeImagePresets(*deck, catalogOf({{kFirst, QStringLiteral("Retro"), retro()}}));
    EXPECT_EQ(DeckWriter::lines(*deck).first(), QStringLiteral("theme: Light"));
    EXPECT_EQ(imagePresetCatalog(*DeckParser::parse(written(*deck))).presets.front().name,
              QStringLiteral("Retro"));
}

TEST(DeckImagePresets, KeyTwiceIsRefusedAndNothingChanges) {
    const QString text =
        QStringLiteral("lumora-image-presets: {}\nLUMORA-IMAGE-PRESETS: {}\n\n# A\n");
    const auto deck = DeckParser::parse(text);
    EXPECT_EQ(failure([&] { imagePresetCatalog(*deck); }), Case::invalidMetadata);
    auto bad = catalogOf({{kFirst, QString(), retro()}});
    EXPECT_EQ(failure([&] { writeImagePresets(*deck, bad); }), Case::invalidName);
    EXPECT_EQ(written(*deck), text);
}

// The deck reader ends lines at U+0085, U+2028 and U+2029 too: written raw inside the value,
// they would cut the header line and the rest would become slide text.
TEST(DeckImagePresets, LineSeparatorsInTextsSurviveASavedDeck) {
    auto settings = retro();
    settings.customColorsText = QStringLiteral("#101820\u0085#335C67\u2028#FFFFFF\u2029#000000");
    ASSERT_TRUE(settings.isValid());
    const auto catalog = catalogOf({{kFirst, QStringLiteral("Retro"), settings}});
    const QString encoded = catalog.encodedMetadata();
    EXPECT_TRUE(encoded.contains(QStringLiteral(R"(#101820\u0085#335C67\u2028#FFFFFF\u2029)")));
    const auto deck = DeckParser::parse(QStringLiteral("theme: Dark\n\n# A\n"));
    writeImagePresets(*deck, catalog);
    const auto saved = DeckParser::parse(written(*deck));
    EXPECT_EQ(imagePresetCatalog(*saved), catalog);
    EXPECT_EQ(saved->firstValue(QStringLiteral("theme")), QStringLiteral("Dark"));
    ASSERT_EQ(saved->slides.get().size(), 1u);
    EXPECT_EQ(saved->slides.get().front()->displayTitle(), QStringLiteral("A"));
}

}  // namespace
}  // namespace lumora
