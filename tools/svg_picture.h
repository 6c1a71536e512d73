// The picture as vectors (SVG): the isolines as the view draws them, at the
// places in the bitmap's pixel frame that the screen mapping rounds.
#pragma once

#include "Graph3d_2005/DrawObserver.h"

#include <cstdint>
#include <cstdio>
#include <vector>

// Collects every polyline the view draws, vertex by vertex, while it watches.
class SvgPicture : public TDrawObserver {
public:
    void PolylineStarted(uint16_t Count, uint8_t R, uint8_t G, uint8_t B) override;
    void SegmentMapped(const TPixelPlace& From, const TPixelPlace& To, uint8_t R, uint8_t G, uint8_t B) override;

    // Writes the SVG document of a width x height picture with the polylines
    // drawn so far (none of a polyline whose first segment failed); returns whether it was written.
    bool Write(std::FILE* file, int width, int height) const;

private:
    struct Polyline {
        uint8_t R, G, B;
        std::vector<TPixelPlace> vertices;
    };
    std::vector<Polyline> polylines_;
};
