#include "platform/cancellation.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

TEST(Cancellation, TokensSeeTheirSourceCancel) {
    CancellationSource source;
    const CancellationToken token = source.token();
    const CancellationToken never;
    EXPECT_NO_THROW(token.check());
    source.cancel();
    EXPECT_TRUE(token.isCancelled());
    EXPECT_THROW(token.check(), CancellationError);
    EXPECT_FALSE(never.isCancelled());
}

}  // namespace
}  // namespace lumora
