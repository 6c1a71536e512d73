// Several watchers of one drawing, for a view that holds one.
#pragma once

#include "Graph3d_2005/DrawObserver.h"

#include <vector>

// Passes everything it sees on to each of the observers added, in order.
class TObserverList : public TDrawObserver {
public:
    // Adds an observer that must outlive the drawing.
    void Add(TDrawObserver& observer) { observers_.push_back(&observer); }

    void PointEvaluated(const TPoint3D& P, double u, double v) override
    {
        for (TDrawObserver* o : observers_) o->PointEvaluated(P, u, v);
    }
    void PolylineStarted(uint16_t Count, uint8_t R, uint8_t G, uint8_t B) override
    {
        for (TDrawObserver* o : observers_) o->PolylineStarted(Count, R, G, B);
    }
    void SegmentMapped(const TPixelPlace& From, const TPixelPlace& To, bool Drawn, uint8_t R, uint8_t G,
                       uint8_t B) override
    {
        for (TDrawObserver* o : observers_) o->SegmentMapped(From, To, Drawn, R, G, B);
    }

private:
    std::vector<TDrawObserver*> observers_;
};
