#include <gtest/gtest.h>

#include "platform/core/Result.h"

using namespace platform;

namespace {

// Reading the value of a failed result is a programmer error that stops the program and says
// what the result carried, in every build type.
TEST(ResultDeathTest, ReadingTheValueOfAFailureStops) {
    const Result<int> failed = Result<int>::Failure("bad.json: /x: missing");
    EXPECT_DEATH((void)failed.Value(), "value of a failed result was read: bad.json: /x: missing");
    Result<std::string> text = Result<std::string>::Failure("gone");
    EXPECT_DEATH((void)text->size(), "failed result was read: gone");
    EXPECT_EQ(*Result<int>(7), 7);
}

}  // namespace
