#pragma once
// Value types shared by the controls: colours, fonts, cursors, bounds and alignments.
#include <cstdint>
#include <string>

// Declared first: its enumerators Color and Font would otherwise shadow the types below.
#include "vcl/Property.h"

namespace vcl {

// 0x00BBGGRR, or a system colour (high bit set) that the widget set resolves from its palette.
using Color = std::uint32_t;
inline constexpr Color clBlack = 0x000000;
inline constexpr Color clGreen = 0x008000;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clBlue = 0xFF0000;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clSilver = 0xC0C0C0;
inline constexpr Color clWindow = 0x80000005;
inline constexpr Color clWindowText = 0x80000008;
inline constexpr Color clBtnFace = 0x8000000F;
inline constexpr Color clInfoBk = 0x80000018;
inline constexpr bool isSystemColor(Color c) { return (c & 0x80000000u) != 0; }

struct Font {
    std::string name = "MS Sans Serif";
    int sizePx = 11;  // character height in pixels (11 px is 8 points at 96 pixels per inch)
    bool bold = false;
    Color color = clWindowText;
    friend bool operator==(const Font&, const Font&) = default;
};

enum class Cursor { Default, HourGlass };

struct Bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// Placement inside the parent's client area.
enum class Align { None, Top, Bottom, Left, Right, Client };
// Text alignment.
enum class Alignment { LeftJustify, RightJustify, Center };

}  // namespace vcl
