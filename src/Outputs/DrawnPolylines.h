// The isolines as the view draws them, recorded as vectors at the places in
// the bitmap's pixel frame that the screen mapping rounds.
#pragma once

#include "Graph3d_2005/DrawObserver.h"

#include <cstdint>
#include <vector>

// A run of connected segments that the bitmap shows, in one colour.
struct TDrawnPolyline {
    uint8_t R, G, B;
    std::vector<TPixelPlace> vertices; // two or more
};

// Records, while it watches, exactly the segments that the rasteriser draws, in
// drawing order: a polyline of the view is broken where a segment is left out.
class TDrawnPolylines : public TDrawObserver {
public:
    void PolylineStarted(uint16_t Count, uint8_t R, uint8_t G, uint8_t B) override;
    void SegmentMapped(const TPixelPlace& From, const TPixelPlace& To, bool Drawn, uint8_t R, uint8_t G,
                       uint8_t B) override;

    // Returns the runs drawn so far, in drawing order.
    const std::vector<TDrawnPolyline>& Polylines() const { return polylines_; }

private:
    std::vector<TDrawnPolyline> polylines_;
    bool continuing_ = false; // whether the next drawn segment extends the last run
};
