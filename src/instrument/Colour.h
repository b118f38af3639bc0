#pragma once

#include <cstdint>

namespace quillon::instrument
{

// The program's one colour type: red, green and blue, each 0-255.
struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A colour written as 0xRRGGBB, the way colours are given in the tables.
constexpr Rgb RgbFromHex(std::uint32_t rrggbb)
{
    return Rgb{.red = static_cast<int>((rrggbb >> 16) & 0xFF),
               .green = static_cast<int>((rrggbb >> 8) & 0xFF),
               .blue = static_cast<int>(rrggbb & 0xFF)};
}

// A colour as the settings store it: 0x00BBGGRR, red in the low byte.
constexpr Rgb RgbFromColorCode(int code)
{
    return Rgb{.red = code & 0xFF, .green = (code >> 8) & 0xFF, .blue = (code >> 16) & 0xFF};
}

constexpr int ColorCodeFromRgb(const Rgb& rgb)
{
    return (rgb.red & 0xFF) | ((rgb.green & 0xFF) << 8) | ((rgb.blue & 0xFF) << 16);
}

inline constexpr Rgb kBlack = RgbFromHex(0x000000);
inline constexpr Rgb kWhite = RgbFromHex(0xFFFFFF);
inline constexpr Rgb kSilver = RgbFromHex(0xC0C0C0);
inline constexpr Rgb kGreen = RgbFromHex(0x008000);
inline constexpr Rgb kRed = RgbFromHex(0xFF0000);
inline constexpr Rgb kYellow = RgbFromHex(0xFFFF00);

} // namespace quillon::instrument
