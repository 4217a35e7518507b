/*
 * Runs the decimal readers on short texts and checks value, error code and stopping point. One
 * test feeds the same text to std::from_chars and to decimalByStrtod, as double and as float, and
 * asks for equal outcomes; the other checks decimalFromChars against known values.
 */
#include "engine/base/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The browser's stand-in reads what std::from_chars reads, stops where it
// stops and keeps the value where it fails.
template <class T>
void expectSameAsFromChars(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // Both start from a value that no case spells out, so a reader that writes its output on
    // failure shows up: from_chars leaves it untouched, and got must still be -7 as well.
    T expected = T(-7), got = T(-7);
    const auto want = std::from_chars(first, last, expected);
    const auto have = eng::decimalByStrtod(first, last, got);
    EXPECT_EQ(int(have.ec), int(want.ec)) << "'" << text << "'";
    // Offsets show how much was consumed: "12abc" stops at 2, and "1e+" at 1, because an exponent
    // without digits is not part of the number.
    EXPECT_EQ(have.ptr - first, want.ptr - first) << "'" << text << "'";
    // NaN compares unequal even to itself, so it needs its own check.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got)) << "'" << text << "'";
    else
        EXPECT_EQ(got, expected) << "'" << text << "'";
}

TEST(DecimalTest, TheStrtodFormReadsAsFromCharsDoes) {
    // Many cases are texts where strtod by itself goes further than from_chars: it skips leading
    // blanks, takes a plus sign and reads "0x10" as hexadecimal, while from_chars reads just the
    // "0" there.
    const char* cases[] = {"0",
                           "1",
                           "-2.5",
                           "3.14159265358979323846",
                           "1e3",
                           "1E-3",
                           "-0",
                           ".5",
                           "5.",
                           "12abc",
                           "1e",
                           "1e+",
                           "2e+2x",
                           "",
                           "-",
                           "+1",
                           " 1",
                           "\t1",
                           "0x10",
                           "-0x1p3",
                           "x1",
                           "inf",
                           "-INF",
                           "nan",
                           "1e400",
                           "-1e400",
                           "0.1",
                           "123456789012345678901234567890",
                           "1,5",
                           "7 8",
                           "0.30000000000000004",
                           "16777217",
                           "3.4028235e38",
                           "1e39"};
    for (const char* text : cases) {
        expectSameAsFromChars<double>(text);
        // Float needs its own run: 1e39 fits a double but is out of range here, and 16777217,
        // which is 2^24 + 1, has no exact float.
        expectSameAsFromChars<float>(text);
    }
}

TEST(DecimalTest, ReadsThePlainNumbersOfTheGamesFiles) {
    double d = 0;
    float f = 0;
    const std::string text = "-12.75";
    EXPECT_EQ(eng::decimalFromChars(text.data(), text.data() + text.size(), d).ec, std::errc());
    EXPECT_EQ(eng::decimalFromChars(text.data(), text.data() + text.size(), f).ec, std::errc());
    // 12.75 is 51/4, exact in binary in both types, so plain equality is enough.
    EXPECT_EQ(d, -12.75);
    EXPECT_EQ(f, -12.75f);
}

}  // namespace
