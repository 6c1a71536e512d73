#include "Outputs/DrawnPolylines.h"

void TDrawnPolylines::PolylineStarted(uint16_t /*Count*/, uint8_t /*R*/, uint8_t /*G*/, uint8_t /*B*/)
{
    continuing_ = false;
}

void TDrawnPolylines::SegmentMapped(const TPixelPlace& From, const TPixelPlace& To, bool Drawn, uint8_t R, uint8_t G,
                                   uint8_t B)
{
    if (!Drawn) {
        continuing_ = false;
        return;
    }
    if (!continuing_) polylines_.push_back({R, G, B, {From}}); // later segments start where the one before ended
    polylines_.back().vertices.push_back(To);
    continuing_ = true;
}
