#pragma once
// Colour numbers and fonts as the settings file and the view commands hold them.

#include <QColor>
#include <QFont>
#include <QString>

// A plain colour is red + 256 * green + 65536 * blue; -1 to -110 name colours of
// the palette.
using TColor = int;
constexpr TColor clBlack = 0;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBackground = -11;

bool IsPaletteColor(TColor color);
QColor ColorToQColor(TColor color);
TColor QColorToColor(const QColor &color);

enum TFontPitch { fpDefault, fpVariable, fpFixed };
// The locale's character set, which every new font has.
constexpr unsigned char fcsDefaultCharSet = 29;

struct TFont {
    QString Name;
    TColor Color = clBlack;
    TFontPitch Pitch = fpDefault;
    unsigned char CharSet = fcsDefaultCharSet;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    int Weight = QFont::Normal;

    // Height in pixels and size in points, converted at the screen's resolution;
    // either may be set, the last one set counts.
    int Height() const;
    void SetHeight(int pixels);
    int Size() const;
    // The absolute value; 0 gives 1, and INT_MIN, whose absolute value no int
    // holds, the largest int. Set or converted, no size is beyond INT_MAX.
    void SetSize(int points);

    QFont ToQFont() const;
    // Everything but the colour, which a font dialog does not choose.
    void AssignFrom(const QFont &font);

private:
    int m_pixels = 13;
    int m_points = 0;
};

double ScreenDotsPerInch();

// The face that font is drawn in on this machine: the installed family that
// stands in for one that is missing, with its style and its size in points.
QFont ShownFont(const QFont &font);
