// The view window: a 24-bit raster canvas with a world-to-pixel mapping, a
// line rasteriser and an orthogonal axonometric projection of model space.
#pragma once

#include "Graph3d_2005/DrawObserver.h"
#include "Graph3d_2005/Points.h"
#include "platform/arith.h"
#include "platform/forms.h"

#include <cstdint>

inline constexpr int kLinePointsCapacity = 801;

// The picture's size at start-up, and the smallest and largest width and height a picture may
// be given (the renderer's --size, the picture that follows the window).
inline constexpr int32_t kDesignPictureWidth = 500, kDesignPictureHeight = 505;
inline constexpr int32_t kSmallestPictureSide = 16, kLargestPictureSide = 8192;

// The picture-plane images of the unit vectors along x, y and z: what an axonometry projects with.
struct TAxisImages {
    TPoint2D X, Y, Z;
};

// A projected point mapped to the pixel frame: its place before rounding and its pixel.
struct TMappedPoint {
    TPixelPlace Place;
    TPixelPoint Pixel;
};

class TDraw3D : public TForm {
public:
    TDraw3D();

    TPanel* Panel;
    TImage* Image;

    // World-to-pixel mapping.
    double ScaleX = 0, ScaleY = 0, ShiftX = 0, ShiftY = 0;
    // World window: left, right, bottom, top.
    double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;
    // Picture-plane images of the unit vectors along x, y and z.
    TPoint2D AxisImageX, AxisImageY, AxisImageZ;
    // The points of the polyline being handed to Polyline3D.
    TPoint3D LinePoints[kLinePointsCapacity];
    // Sampling state of the patch wireframe.
    double U = 0, V = 0, StepU = 0, StepV = 0;

    // Gives the image a fresh W x H bitmap of 24 bits per pixel.
    void PrepareImage(int32_t W, int32_t H);
    // Fills every pixel of the bitmap with the colour.
    void ClearImage(uint8_t R, uint8_t G, uint8_t B);
    // Maps the world window [X1, X2] x [Y1, Y2] onto the image.
    void SetWindow(double X1, double X2, double Y1, double Y2);
    // Returns the pixel column of picture-plane x.
    int32_t ScreenX(double x) const { return RoundToInt32(PlaceX(x)); }
    // Returns the pixel row of picture-plane y.
    int32_t ScreenY(double y) const { return RoundToInt32(PlaceY(y)); }
    // Returns the column of picture-plane x before rounding, as ScreenX forms it.
    Extended PlaceX(double x) const { return Extended{ScaleX} * x + ShiftX; }
    // Returns the row of picture-plane y before rounding, as ScreenY forms it.
    Extended PlaceY(double y) const { return Extended{ShiftY} - Extended{ScaleY} * y; }
    // Returns whether PutLine draws the line from P1 to P2: both ends lie inside the image.
    bool Draws(const TPixelPoint& P1, const TPixelPoint& P2) const;
    // Draws the line from P1 to P2 when both ends lie inside the image.
    void PutLine(const TPixelPoint& P1, const TPixelPoint& P2, uint8_t R, uint8_t G, uint8_t B);

    // Sets the axis images for the horizontal and vertical angle in degrees; the same angles
    // again take the axis images worked out last, until ForgetAxonometry.
    void SetAxonometry(double Alfa, double Beta);
    // Makes the next SetAxonometry work the axis images out anew: a drawing from scratch does.
    void ForgetAxonometry() { axonometry_.Valid = false; }
    // Returns the picture-plane image of model point P.
    TPoint2D Project(const TPoint3D& P) const;
    // The one checked projection of a model point to a pixel: sets place to where the projection
    // and the mapping put P before rounding, formed as Project, PlaceX and PlaceY form it, and
    // returns whether both stores exist without a fault (a projection beyond the 64-bit range has none).
    bool TryPlaceOf(const TPoint3D& P, TPixelPlace& place) const;
    // Sets pixel to P's pixel as Polyline3D rounds it (the column, then the row); returns whether
    // the place exists and both fit a 32-bit integer. Raises no fault.
    bool TryPixelOf(const TPoint3D& P, TPixelPoint& pixel) const;

    // Draws the projected segment from P to Q.
    void Segment3D(const TPoint3D& P, const TPoint3D& Q, uint8_t R, uint8_t G, uint8_t B);
    // Draws the Count - 1 segments joining consecutive points.
    void Polyline3D(const TPoint3D (&Points)[kLinePointsCapacity], uint16_t Count, uint8_t R, uint8_t G, uint8_t B)
    {
        Polyline3D(Points, Count, R, G, B, nullptr);
    }
    // Draws as Polyline3D does and, for Count >= 2, stores each point as mapped into Mapped[0..Count-1].
    void Polyline3D(const TPoint3D (&Points)[kLinePointsCapacity], uint16_t Count, uint8_t R, uint8_t G, uint8_t B,
                    TMappedPoint* Mapped);
    // Draws the polyline of points that Polyline3D mapped, exactly as Polyline3D draws them.
    void PolylineMapped(const TMappedPoint* Points, uint16_t Count, uint8_t R, uint8_t G, uint8_t B);

    // Lets observer watch the drawings from now on; null watches nothing. The caller keeps it alive.
    void SetObserver(TDrawObserver* observer) { observer_ = observer; }
    // Returns the observer that watches the drawings, or null.
    TDrawObserver* Observer() const { return observer_; }

private:
    TDrawObserver* observer_ = nullptr;
    // The last axis images SetAxonometry worked out, with the angles' bits: a drawing sets the
    // same angles for every patch, and they give the same axis images each time.
    struct TAxonometry {
        bool Valid = false;
        double Alfa = 0, Beta = 0;
        TPoint2D X, Y, Z;
    } axonometry_;

    // Shows the segment to the observer, if any, and rasterises it.
    void DrawMapped(const TMappedPoint& From, const TMappedPoint& To, uint8_t R, uint8_t G, uint8_t B);
};

// Returns the axis images of the axonometry of the horizontal and vertical angle in degrees, as
// SetAxonometry sets them, changing no view.
TAxisImages AxisImagesOf(double Alfa, double Beta);
// Returns the picture-plane image of model point P under axes, as TDraw3D::Project forms it.
TPoint2D ProjectWith(const TAxisImages& axes, const TPoint3D& P);
// Sets p to the picture-plane image of P under axes, as ProjectWith forms it; returns whether
// both stores exist without a fault. TDraw3D::TryPlaceOf projects through it.
bool TryProjectWith(const TAxisImages& axes, const TPoint3D& P, TPoint2D& p);

// Returns the angle in radians, formed as (pi * degrees) * (1/180) and stored.
double Radians(double degrees);
// Returns B - A, component by component.
TPoint3D VectorOf(const TPoint3D& A, const TPoint3D& B);
// Returns the dot product of A and B.
double Dot(const TPoint3D& A, const TPoint3D& B);
// Returns the Euclidean length of A.
double Norm(const TPoint3D& A);

extern TDraw3D* Draw3D;
