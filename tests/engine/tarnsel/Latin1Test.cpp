#include "engine/tarnsel/Latin1.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(Latin1Test, ClassesFollowTheLatin1TableWhateverTheLocale)
{
    // A locale whose classes differ from ours for the upper half must not
    // change the answers.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const struct {
        unsigned code;
        const char* classes;  // l letter, d digit, p punctuation, s space
    } cases[] = {
        {'A', "l"},   {'z', "l"},   {'5', "d"},   {'!', "p"},   {'~', "p"},   {'#', "p"},
        {' ', "s"},   {'\t', "s"},  {'\n', "s"},  {'\r', "s"},  {0x85, "s"},  {0xA0, "s"},
        {0xAA, "l"},  {0xB5, "l"},  {0xBA, "l"},  {0xC0, "l"},  {0xE9, "l"},  {0xFF, "l"},
        {0xD7, "p"},  {0xF7, "p"},  {0xA1, "p"},  {0xBF, "p"},  {0xB2, "p"},  {0x00, ""},
        {0x01, ""},   {0x7F, ""},   {0x80, ""},   {0x9F, ""},   {0x100, ""},  {0xFFFFFFFFu, ""},
    };
    for (const auto& c : cases) {
        const std::string expected = c.classes;
        std::string got;
        if (tarnsel::isLatin1Letter(c.code)) got += 'l';
        if (tarnsel::isLatin1Digit(c.code)) got += 'd';
        if (tarnsel::isLatin1Punctuation(c.code)) got += 'p';
        if (tarnsel::isLatin1Space(c.code)) got += 's';
        EXPECT_EQ(got, expected) << std::hex << c.code;
    }
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace
