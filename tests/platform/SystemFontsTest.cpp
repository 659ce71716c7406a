#include "platform/SystemFonts.h"

#include <gtest/gtest.h>

namespace {

// The default font among the installed ones, in the order of the usual faces.
TEST(DefaultTextFont, FirstUsualFaceInstalled) {
    const struct {
        QStringList families;
        const char* expected;
    } cases[] = {
        {{"DejaVu Sans", "Arial"}, "Arial"},
        {{"Noto Sans", "dejavu sans"}, "dejavu sans"},
        {{"Liberation Sans", "Nimbus Sans"}, "Liberation Sans"},
        {{"Some Script", "Other"}, "Some Script"},
        {{}, "Arial"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::defaultTextFont(c.families), QString::fromLatin1(c.expected)) << c.expected;
}

} // namespace
