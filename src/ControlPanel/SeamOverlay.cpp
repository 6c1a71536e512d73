#include "SeamOverlay.h"

void DrawSeamOverlay(TDraw3D&, const TNet&) {}
