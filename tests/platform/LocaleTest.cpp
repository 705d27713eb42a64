#include "platform/Locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// Numbers in configuration and save files are read in the C locale, so only
// the character categories may follow the configured locale.
TEST(CharacterLocaleTest, ChangesCharacterHandlingOnly)
{
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);

    EXPECT_EQ(platform::setCharacterLocale("C.UTF-8"), "C.UTF-8");
    EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), "C.UTF-8");
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");

    EXPECT_EQ(platform::setCharacterLocale("xx_NOWHERE.none"), "");
    EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), "C.UTF-8");

    std::setlocale(LC_CTYPE, previous.c_str());
}

}  // namespace
