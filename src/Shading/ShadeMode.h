// The ways the surface is drawn: the wireframe, hidden lines, shading, reflection stripes,
// isophotes and curvature colours, with their settings.
#pragma once

#include <optional>
#include <span>
#include <string>

enum class TShadeMode { Wireframe, Hidden, Shaded, Zebra, Isophotes, Gauss, Mean, MaxCurv };

// One mode: what it is called where, and what it draws.
struct TShadeModeRow {
    TShadeMode Mode;
    const char* Name;    // as --shade takes it and the page's link writes it
    const char* Caption; // the menu's item
    char Key;            // the typed key that chooses it in the view
    bool Raster;         // whether its picture is pixels of its own (no SVG of it)
};

// Returns the modes in the order of their keys, 1 to 8.
std::span<const TShadeModeRow> ShadeModes();

// Returns the row of mode.
const TShadeModeRow& ShadeModeRow(TShadeMode mode);

// Returns the mode called name (exactly), or none.
std::optional<TShadeMode> ShadeModeNamed(const std::string& name);

// Returns the mode names as a list for messages: "wireframe, hidden, ... or maxcurv".
std::string ShadeModeList();

// The stripes of zebra and the levels of isophotes: their default count and limits.
inline constexpr int kDefaultStripes = 12, kMinStripes = 2, kMaxStripes = 64;

// How the surface is drawn.
struct TShadeSettings {
    TShadeMode Mode = TShadeMode::Wireframe;
    int Stripes = kDefaultStripes;    // zebra's stripes over 180 degrees, isophotes' levels
    bool StripesFollowModel = false;  // the light lines fixed to the model instead of the view
    bool Isolines = false;            // the isolines drawn over the surface, hidden where covered
    std::optional<double> LockedRange; // the colour range kept for the curvature modes
    bool operator==(const TShadeSettings&) const = default;
};
