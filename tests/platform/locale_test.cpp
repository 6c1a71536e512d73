// The conversions read and write a full stop whatever the process locale says.
#include "number_texts.h"
#include "platform/convert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <vector>

namespace {

// Sets a German locale, whose decimal separator is a comma; returns its name, or null.
const char* SetGermanLocale()
{
#ifdef _WIN32
    const char* names[] = {"German", "de-DE", "German_Germany.1252"};
#else
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8"};
#endif
    for (const char* name : names)
        if (const char* chosen = std::setlocale(LC_ALL, name)) return chosen;
    return nullptr;
}

TEST(ConversionsUnderAGermanLocale, GiveWhatTheyGiveInTheCLocale)
{
    std::setlocale(LC_ALL, "C");
    TSweepRandom random(99);
    std::vector<std::string> texts;
    std::vector<std::string> inC;
    for (int i = 0; i < 3000; ++i) {
        texts.push_back(RandomNumberText(random));
        const Extended x = StrToReal(texts.back());
        inC.push_back(ExtendedBits(x) + " " + RealToText(x, 4, 2));
    }
    ASSERT_NE(SetGermanLocale(), nullptr) << "no German locale installed";
    // The locale took effect: the C library's own formatting now writes a comma.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    EXPECT_STREQ(buffer, "1,5");
    EXPECT_EQ(StrToReal("1.5"), 1.5);
    EXPECT_EQ(StrToReal("1,5"), 0);
    EXPECT_EQ(RealToText(-8.055, 4, 2), "-8.05"); // the double lies below -8.055
    EXPECT_EQ(RealToText(4.125, 4, 2), "4.13");
    for (size_t i = 0; i < texts.size(); ++i) {
        const Extended x = StrToReal(texts[i]);
        ASSERT_EQ(ExtendedBits(x) + " " + RealToText(x, 4, 2), inC[i]) << texts[i];
    }
    std::setlocale(LC_ALL, "C");
}

} // namespace
