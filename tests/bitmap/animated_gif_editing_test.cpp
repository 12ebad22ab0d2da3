// Opening GIFs and reading their facts: what is accepted, and the sentence of every refusal.
#include "bitmap/animated_gif_editing.h"
#include "platform/ai_error.h"
#include "tests/support/gif_builder.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

using testing::buildGIF;
using testing::GIFFramePlan;
using testing::GIFPlan;
using testing::simpleAnimation;

const QString kNotComplete =
    QStringLiteral("Não foi possível abrir este GIF completo para edição.");
const QString kTooBig =
    QStringLiteral("Use um GIF com até 600 frames e uma tela de até 16 milhões de pixels.");
const QString kInconsistent =
    QStringLiteral("O GIF tem um frame incompleto ou uma tela inconsistente.");
const QString kBadDelay = QStringLiteral("O tempo de um frame do GIF é inválido.");
const QString kTooLong = QStringLiteral("Use um GIF com até 10 minutos por ciclo.");

// The sentence an opening and reading of `bytes` fails with; empty when both pass.
QString refusal(const QByteArray& bytes) {
    try {
        AnimatedGIFEditing::metadata(*AnimatedGIFEditing::source(bytes));
    } catch (const AIError& error) {
        return error.localizedDescription();
    }
    return {};
}

AnimatedGIFEditing::Info facts(const QByteArray& bytes) {
    return AnimatedGIFEditing::metadata(*AnimatedGIFEditing::source(bytes));
}

TEST(AnimatedGIFSource, RefusesWhatIsNotACompleteGIF) {
    const QByteArray gif = simpleAnimation(4, 3, 3);
    QByteArray otherVersion = gif;
    otherVersion[4] = '8';  // "GIF88a"
    QByteArray oversized(64'000'001, '\0');
    oversized.replace(0, 6, "GIF89a");
    // Cut inside the last frame's image data.
    const QByteArray cut = gif.left(gif.size() - 6);
    for (const QByteArray& bytes :
         {QByteArray("\x89PNG\r\n\x1a\n"), otherVersion, oversized, cut}) {
        EXPECT_EQ(refusal(bytes), kNotComplete);
    }
    // A missing trailer is no harm.
    EXPECT_EQ(refusal(gif.left(gif.size() - 1)), QString());
}

TEST(AnimatedGIFMetadata, FrameCountAndCanvasLimits) {
    EXPECT_EQ(refusal(simpleAnimation(1, 1, 601)), kTooBig);
    EXPECT_EQ(refusal(simpleAnimation(1, 1, 600)), QString());
    GIFPlan wide{4001, 4000};
    wide.frames.push_back(GIFFramePlan{0, 0, 1, 1});
    EXPECT_EQ(refusal(buildGIF(wide)), kTooBig);
    GIFPlan square{4000, 4000};
    square.frames.push_back(GIFFramePlan{0, 0, 1, 1});
    EXPECT_EQ(refusal(buildGIF(square)), QString());
    GIFPlan tall{10, 16385};
    tall.frames.push_back(GIFFramePlan{0, 0, 1, 1});
    EXPECT_EQ(refusal(buildGIF(tall)), kTooBig);
    GIFPlan empty{4, 4};
    EXPECT_EQ(refusal(buildGIF(empty)), kTooBig);
}

TEST(AnimatedGIFMetadata, FrameOutsideTheCanvasIsInconsistent) {
    GIFPlan plan{4, 4};
    plan.frames.push_back(GIFFramePlan{0, 0, 4, 4});
    plan.frames.push_back(GIFFramePlan{2, 2, 3, 1});
    EXPECT_EQ(refusal(buildGIF(plan)), kInconsistent);
}

TEST(AnimatedGIFMetadata, DelaysAndCycleLength) {
    GIFPlan plan{2, 2};
    GIFFramePlan frame{0, 0, 2, 2};
    frame.delayCentiseconds = 65'535;  // 655.35 s
    plan.frames = {frame};
    EXPECT_EQ(refusal(buildGIF(plan)), kBadDelay);

    // 60 frames of 10 s make exactly 10 minutes; one more tenth is too long.
    frame.delayCentiseconds = 1000;
    plan.frames.assign(60, frame);
    EXPECT_EQ(refusal(buildGIF(plan)), QString());
    GIFFramePlan tenth = frame;
    tenth.delayCentiseconds = 10;
    plan.frames.push_back(tenth);
    EXPECT_EQ(refusal(buildGIF(plan)), kTooLong);

    // No control block: a tenth of a second; a stored 0 stays 0.
    GIFPlan mixed{2, 2};
    GIFFramePlan plain{0, 0, 2, 2};
    plain.control = false;
    GIFFramePlan zero{0, 0, 2, 2};
    zero.delayCentiseconds = 0;
    zero.transparent = 1;
    mixed.frames = {plain, zero};
    const auto info = facts(buildGIF(mixed));
    EXPECT_EQ(info.delays, (std::vector<double>{0.1, 0.0}));
    EXPECT_TRUE(info.hasTransparency);
    EXPECT_EQ(info.width, 2);
    EXPECT_EQ(info.frameCount, 2);
}

TEST(AnimatedGIFMetadata, RepetitionAsStoredByTheWriter) {
    const struct {
        std::optional<int> stored;
        std::optional<int> loopCount;
    } cases[] = {{std::nullopt, std::nullopt}, {0, 0}, {1, 1}, {3, 3}, {65'535, 65'535}};
    for (const auto& c : cases) {
        EXPECT_EQ(facts(simpleAnimation(2, 2, 2, 10, c.stored)).loopCount, c.loopCount);
    }
}

TEST(AnimatedGIFMetadata, StopsWhenCancelled) {
    CancellationSource cancellation;
    cancellation.cancel();
    const auto source = AnimatedGIFEditing::source(simpleAnimation(2, 2, 3));
    EXPECT_THROW(AnimatedGIFEditing::metadata(*source, cancellation.token()), CancellationError);
}

}  // namespace
}  // namespace lumora
