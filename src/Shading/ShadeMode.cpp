#include "Shading/ShadeMode.h"

namespace {

// Hidden lines keep the isolines as lines (an SVG holds them); every other mode but the
// wireframe colours pixels of its own, which no line picture holds.
constexpr TShadeModeRow kModes[] = {
    {TShadeMode::Wireframe, "wireframe", "Wireframe", '1', false},
    {TShadeMode::Hidden, "hidden", "Hidden lines", '2', false},
    {TShadeMode::Shaded, "shaded", "Shaded", '3', true},
    {TShadeMode::Zebra, "zebra", "Zebra", '4', true},
    {TShadeMode::Isophotes, "isophotes", "Isophotes", '5', true},
    {TShadeMode::Gauss, "gauss", "Gaussian curvature", '6', true},
    {TShadeMode::Mean, "mean", "Mean curvature", '7', true},
    {TShadeMode::MaxCurv, "maxcurv", "Largest curvature", '8', true},
};

} // namespace

std::span<const TShadeModeRow> ShadeModes()
{
    return kModes;
}

const TShadeModeRow& ShadeModeRow(TShadeMode mode)
{
    for (const TShadeModeRow& row : kModes)
        if (row.Mode == mode) return row;
    return kModes[0];
}

std::optional<TShadeMode> ShadeModeNamed(const std::string& name)
{
    for (const TShadeModeRow& row : kModes)
        if (name == row.Name) return row.Mode;
    return std::nullopt;
}

std::string ShadeModeList()
{
    std::string list;
    const size_t n = std::size(kModes);
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) list += i + 1 == n ? " or " : ", ";
        list += kModes[i].Name;
    }
    return list;
}
