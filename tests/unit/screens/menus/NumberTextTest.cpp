// The menus' number labels: printf's digits and rounding, whatever the size of the number.
#include "screens/menus/NumberText.h"

#include <gtest/gtest.h>

#include <climits>

TEST(NumberText, WritesAsPrintfDoesAndNeverCutsANumberShort)
{
    const struct
    {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.5, 2, "0.50"},  {0.125, 2, "0.12"}, // a tie held exactly goes to the even digit
        {double(0.7f), 1, "0.7"}, {-0.0, 1, "-0.0"}, {2.5, 0, "2"},
        {1.0, -3, "1"},    {1.0, 20, "1.000000000"}, // places are kept to 0..9
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalText(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    const std::string huge = DecimalText(1e300, 2);
    EXPECT_EQ(huge.size(), 304u) << "301 digits, the point and two places";
    EXPECT_EQ(huge.substr(0, 4), "1000");
    EXPECT_EQ(huge.substr(huge.size() - 3), ".00");

    EXPECT_EQ(WholeText(50), "50");
    EXPECT_EQ(WholeText(-3), "-3");
    EXPECT_EQ(WholeText(LLONG_MIN), "-9223372036854775808");
}
