// The view's state in a page address's fragment: "alfa=45&beta=30&x1=-3&x2=3&y1=-2", the
// overlays, and the net when it is not the design net.
#pragma once

inline constexpr const char* kCopyLinkCaption = "Copy link";
