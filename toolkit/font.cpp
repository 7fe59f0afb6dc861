/*
 * Maps the settings file's colour numbers to Qt colours, either a role of the application palette
 * or a packed RGB value, and keeps a font's height in pixels or its size in points, converting one
 * into the other at the primary screen's logical resolution. A TFont uses one of its two sizes: a
 * nonzero m_points means the size was set in points, and zero means m_pixels counts. ToQFont and
 * AssignFrom carry the rest of the style to and from QFont, and ShownFont reports the face Qt
 * matched for a request.
 */
#include "font.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include <climits>
#include <cmath>
#include <cstdlib>

namespace {
// The palette's roles in the order of the negative colour numbers, one run per
// colour group.
constexpr QPalette::ColorRole kRoles[] = {
    QPalette::WindowText, QPalette::Button, QPalette::Light, QPalette::Midlight, QPalette::Dark,
    QPalette::Mid, QPalette::Text, QPalette::BrightText, QPalette::ButtonText, QPalette::Base,
    QPalette::Window, QPalette::Shadow, QPalette::Highlight, QPalette::HighlightedText,
};
// Fourteen roles; the negative numbers walk them once for each group in the order Active,
// Disabled, Inactive, then wrap around.
constexpr int kRoleCount = int(sizeof kRoles / sizeof kRoles[0]);
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Disabled, QPalette::Inactive};

// The absolute value, 1 for 0. INT_MIN has none as an int; it takes the largest.
int sizeOf(int value)
{
    // Checked before std::abs, whose result for INT_MIN does not fit in an int.
    if (value == INT_MIN)
        return INT_MAX;
    return value == 0 ? 1 : std::abs(value);
}

// A size converted at the screen's resolution, rounded, at least 1 and at most
// INT_MAX: the settings file may hold any 32-bit value.
int convertedSize(double converted)
{
    const double rounded = std::round(converted);
    // Compared as a double before the conversion to int, which would be undefined past INT_MAX.
    if (rounded >= double(INT_MAX))
        return INT_MAX;
    // A size that rounds below 1, such as 0.4 rounding to 0, gives 1.
    return std::max(1, int(rounded));
}
} // namespace

bool IsPaletteColor(TColor color)
{
    return color <= -1 && color >= -110;
}

QColor ColorToQColor(TColor color)
{
    if (IsPaletteColor(color)) {
        // For example clBackground, -11, gives index 10: group 10 / 14 = 0, Active, and role
        // kRoles[10], Window; -15 gives index 14, the Disabled group's WindowText.
        const int index = -color - 1;
        const QPalette palette = QGuiApplication::palette();
        return palette.color(kGroups[(index / kRoleCount) % 3], kRoles[index % kRoleCount]);
    }
    const unsigned value = static_cast<unsigned>(color);
    // The low byte is red, then green, then blue; any higher bits are ignored.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

TColor QColorToColor(const QColor &color)
{
    // toRgb comes first, so a colour held in another colour spec still yields RGB components;
    // alpha is dropped.
    const QColor rgb = color.toRgb();
    return rgb.red() + 256 * rgb.green() + 65536 * rgb.blue();
}

double ScreenDotsPerInch()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Falls back to 96 when there is no screen or the resolution is not positive, so the
    // conversions never divide by zero.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}

int TFont::Height() const
{
    // Size set in points: converted, so 12 points at 96 dots per inch give 12 * 96 / 72 = 16
    // pixels.
    if (m_points)
        return convertedSize(m_points * ScreenDotsPerInch() / 72.0);
    return m_pixels;
}

void TFont::SetHeight(int pixels)
{
    m_pixels = sizeOf(pixels);
    // Clearing the points makes the pixel height the one that counts.
    m_points = 0;
}

int TFont::Size() const
{
    if (m_points)
        return m_points;
    // For example 13 pixels at 96 dots per inch give 9.75, rounded to 10 points.
    return convertedSize(m_pixels * 72.0 / ScreenDotsPerInch());
}

void TFont::SetSize(int points)
{
    // m_pixels is left alone, but a nonzero m_points takes precedence from now on; sizeOf never
    // yields 0, so the points stay set.
    m_points = sizeOf(points);
}

QFont TFont::ToQFont() const
{
    QFont font(Name);
    if (m_points)
        font.setPointSize(m_points);
    else
        font.setPixelSize(m_pixels);
    // fpDefault leaves the pitch to Qt.
    if (Pitch == fpFixed) {
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    } else if (Pitch == fpVariable) {
        font.setFixedPitch(false);
    }
    // Bold lifts a lighter weight to QFont::Bold; a weight at or above it stands as it is.
    font.setWeight(Bold && Weight < QFont::Bold ? QFont::Bold : QFont::Weight(Weight));
    font.setItalic(Italic);
    font.setUnderline(Underline);
    font.setStrikeOut(StrikeOut);
    return font;
}

void TFont::AssignFrom(const QFont &font)
{
    Name = font.family();
    // pointSize is -1 for a font sized in pixels, so such a font keeps its pixel height.
    if (font.pointSize() > 0)
        SetSize(font.pointSize());
    else
        SetHeight(font.pixelSize());
    Pitch = font.fixedPitch() ? fpFixed : fpVariable;
    Weight = font.weight();
    Bold = font.bold();
    Italic = font.italic();
    Underline = font.underline();
    StrikeOut = font.strikeOut();
    CharSet = fcsDefaultCharSet;
}

QFont ShownFont(const QFont &font)
{
    // QFontInfo describes the font matched for the request, not the request itself.
    const QFontInfo info(font);
    QFont shown(info.family());
    shown.setStyleName(info.styleName());
    shown.setPointSizeF(info.pointSizeF());
    shown.setWeight(QFont::Weight(info.weight()));
    shown.setItalic(info.italic());
    // Underline and strike-out are copied from the request.
    shown.setUnderline(font.underline());
    shown.setStrikeOut(font.strikeOut());
    return shown;
}
