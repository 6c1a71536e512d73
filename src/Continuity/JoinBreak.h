// Breaking the join on purpose: the second patch of one seam becomes an independent Bézier patch,
// at first its converted points, and five settings change its Bézier rows across the seam (row 0
// the boundary; for a seam between columns read columns), each keeping some orders of
// continuity and breaking the others.
#pragma once

#include "Continuity/BezierForm.h"
#include "ControlPanel/Net.h"

#include <array>
#include <optional>
#include <string>

// The five settings, in the order they are applied: Drift, Bend, Speed, Kink, Gap.
struct TBreakSettings {
    double Gap = 0;   // every point moved by this along the unbroken join's normal at the seam's middle
    double Kink = 0;  // degrees: rows 1-3 of each column turned about the boundary there
    double Speed = 1; // row 1 moved so that b1 - b0 becomes Speed (b1 - b0)
    double Bend = 0;  // row 2 moved by this along the unbroken join's normal at v = j/3
    double Drift = 0; // row 2 moved by Drift (b1 - b0)
    // The second patch's Bézier points moved by hand, after the five: each point's offset in the
    // drawn surface's units, [row with u][column with v] as TBezierNet holds them (0: not moved).
    std::array<std::array<TPoint3D, 4>, 4> Moves{};
    // Returns whether every setting is at rest and no point moved: no break.
    bool AtRest() const { return Gap == 0 && Kink == 0 && Speed == 1 && Bend == 0 && Drift == 0 && !Moved(); }
    // Returns whether a Bézier point is moved by hand.
    bool Moved() const;
    bool operator==(const TBreakSettings& other) const;
};

// One setting: its name (as --break and the lab's sliders call it), its range, its value at
// rest, its unit, whether it needs the unbroken join's normal, what it keeps and breaks.
struct TBreakSlider {
    const char *Name, *Label;
    double Low, High, Rest;
    const char* Unit;
    bool NeedsNormal;
    const char *Keeps, *Breaks;
    double TBreakSettings::*Value;
};

// Returns the five settings in the lab's order: Gap, Kink, Speed, Bend, Drift.
const std::array<TBreakSlider, 5>& BreakSliders();

// The largest offset of a Bézier point moved by hand, in each coordinate (drawn surface's units).
inline constexpr double kLargestBezierMove = 1e6;

// The lab's sliders have 101 evenly spaced positions, 0..100, the rest at 50.
inline constexpr int kSliderPositions = 101, kSliderRest = 50;

// Returns the value of slider at position (0..100): evenly spaced over its range, Speed as
// 4^((position - 50) / 50) (1 in the middle), each from the four operations in extended
// precision and stored, the same bits on every build.
double SliderValue(const TBreakSlider& slider, int position);

// Returns the text of value as the lab shows it: 6 significant digits and the slider's unit.
std::string SliderText(const TBreakSlider& slider, double value);

// Returns the settings that text ("gap=D,kink=DEG,speed=L,bend=D,drift=E", any subset, each at
// most once, and "bIJ=X/Y/Z" for the second patch's Bézier point (I, J), 0..3, moved by hand by
// (X, Y, Z), each within kLargestBezierMove) gives, or none after setting error to one line: an
// unknown name, a value that is no number or out of range.
std::optional<TBreakSettings> ParseBreak(const std::string& text, std::string& error);

// Returns the text of settings as --break takes it, the settings at rest and the points not moved
// left out ("" at rest), the moves after the five in the order of the points.
std::string BreakText(const TBreakSettings& settings);

// The lab's seam: its family and its first patch (counted from 0); the second patch is the
// next one down the rows or across the columns.
struct TLabSeam {
    TSeamFamily Family = TSeamFamily::Rows;
    TSeamPlace Seam;
};

// Returns the seam "ROW,COL,rows|columns" names (counted from 1), or none after setting error.
std::optional<TLabSeam> ParseSeamAt(const std::string& text, std::string& error);

// Returns whether net has seam.
bool HasSeam(const TNet& net, const TLabSeam& seam);

// The unbroken join of the lab's seam: both patches' B-spline nets, the second's Bézier form,
// the measure of the unbroken seam, and the join's normal at the seam's middle and at the four
// columns' parameters j/3 along it where it has one.
struct TLabJoin {
    TLabSeam Seam;
    TControlNet First, Second;
    TBezierNet SecondBezier;
    TFamilyMeasure Unbroken;
    Extended Extent = 0;
    std::optional<TExtendedPoint> Middle;
    std::array<std::optional<TExtendedPoint>, 4> Columns;
};

// Returns the unbroken join of seam in net (which must have it).
TLabJoin LabJoinOf(const TNet& net, const TLabSeam& seam);

// Returns why a setting cannot be used on join ("" where every one can): Gap and Bend need the
// join's normal, which a crease lacks.
std::string BreakRefusal(const TLabJoin& join, const TBreakSettings& settings);

// Returns the second patch's Bézier points broken by settings (applied Drift, Bend, Speed, Kink,
// Gap, each with the unbroken join's normals, then the moves by hand); a setting that needs a normal where there is none
// leaves its rows as they are (BreakRefusal says so).
TBezierNet BrokenPatch(const TLabJoin& join, const TBreakSettings& settings);

// Returns the figures of the lab's seam with the second patch broken into broken, measured on
// the surface of net (whose extent the broken patch joins).
TFamilyMeasure MeasureLabSeam(const TLabJoin& join, const TBezierNet& broken, Extended& extent, const TNet& net);
