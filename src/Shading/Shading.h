// The surface drawn as designers read smoothness: hidden lines, diffuse shading, reflection
// stripes, isophotes and curvature colours, per pixel from the exact derivatives of the patches.
#pragma once

#include "Shading/ColourMap.h"
#include "Shading/ShadeMode.h"
#include "Shading/SurfaceRaster.h"

#include "ControlPanel/DrawingInputs.h"
#include "Overlays/PictureLegend.h"

#include <optional>
#include <vector>

class TBitmap;
class TDraw3D;

// The grey of a pixel where the surface has no normal (Su x Sv lost against its terms).
inline constexpr uint8_t kNoNormalGrey = 128;
// The patches' colours in the shaded modes, as the wireframe's blue and red: light blue, light red.
inline constexpr uint8_t kShadedFirst[3] = {150, 190, 255}, kShadedSecond[3] = {255, 160, 160};
// The isophotes' lines.
inline constexpr uint8_t kIsophoteGrey = 40;

class TShading : public TSurfaceDrawing {
public:
    // Returns the settings the next drawing takes.
    const TShadeSettings& Settings() const { return settings_; }
    // Takes the settings for the next drawing.
    void SetSettings(const TShadeSettings& settings) { settings_ = settings; }

    bool DrawsSurface() const override { return settings_.Mode != TShadeMode::Wireframe; }
    // Draws the surface of net in the settings' mode into target (cleared white before), with the
    // isolines where the mode or the settings ask for them and the legend of a curvature mode.
    void DrawSurface(const TDraw3D& view, TBitmap& target, const TNet& net, const TPatchStandIn* standIn) override;

    // Returns the range of the last curvature picture drawn, or none.
    const std::optional<TCurvatureRange>& LastRange() const { return lastRange_; }
    // Returns the pixel samples of the last drawing.
    const TSurfaceRaster& Raster() const { return raster_; }

private:
    void ShadePixels(TBitmap& target);
    void ColourCurvature(TBitmap& target);
    void DrawIsolines(const TDraw3D& view, TBitmap& target);

    TShadeSettings settings_;
    TSurfaceRaster raster_;
    std::optional<TCurvatureRange> lastRange_;
    std::vector<double> values_;
    std::vector<int32_t> levels_;
};

// Returns the value that a curvature mode shows at geometry g (K, H or max |kappa|), with values
// below the threshold of a surface of the extent counted as 0.
double CurvatureValue(TShadeMode mode, const TSurfaceGeometry& g, double extent);

// Returns the legend's rows of the surface that settings draw of net: each patch colour as the
// mode shows it (isolines, a shaded swatch; none in a curvature mode, whose colour bar is its own
// legend, unless the isolines are drawn), the isophotes' lines, the zebra's stripes.
std::vector<TLegendRow> SurfaceLegendRows(const TShadeSettings& settings, const TNet& net);
// Returns the pixels above the picture's bottom edge that mode's colour bar takes (0 without one).
int ColourBarRoom(TShadeMode mode);
