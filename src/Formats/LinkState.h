// The view's state in a page address's fragment: "alfa=30&beta=20&x1=-3&x2=3&y1=-2", the
// overlays ("shownet=1", "showseam=1", each only when on), the picture that follows the window
// ("followwindow=1", only when on) and the net when it is not the design
// net ("net=5x4.", then the doubles of its points row by row, X, Y, Z, each as its 8 bytes in
// little-endian order, in base64url without padding: exact bit for bit, and no character that a
// fragment must escape). The surface's mode and settings follow where they are not the
// wireframe's defaults: "shade=zebra", "stripes=20", "follow=model", "isolines=1", "range=0.5";
// then how the view turns where it is not the default for the net (TurnsAboutModelByDefault):
// "turn=model" or "turn=origin"; last the legend and the axes where shown ("legend=1", "axes=1").
// A part missing from a fragment takes the design value.
#pragma once

#include "ControlPanel/DesignInputs.h"
#include "ControlPanel/Net.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kCopyLinkCaption = "Copy link";

// The state a link holds: the edits' texts, the overlays and the current net.
struct TLinkState {
    TPanelInputs Inputs;
    bool ShowNet = false, ShowSeam = false;
    // Whether the picture follows the window (the page: the room it has).
    bool PictureFollows = false;
    TNet Net = DesignNet();
    // The continuity lab, as the renderer's options write it ("" where not given): the seam
    // chosen ("seamat=2,1,rows"), the break ("break=kink=10,drift=0.5"), the Bézier nets shown
    // ("bezier=1") and the combs' scale ("combscale=1.5"). Their meaning is the lab's: this
    // checks only that each holds nothing but letters, digits and ". , = + -".
    std::string SeamAt, Break, CombScale;
    bool ShowBezier = false;
    // Why the net part was refused, in the words a refused net file gets ("": taken, or none given).
    std::string NetRefused;
    // The surface: its mode's name (lower case letters, "" for the wireframe; the view knows the
    // names), the stripes (2..64), whether they follow the model, the isolines, a locked range.
    std::string Shade;
    int Stripes = 12;
    bool StripesFollowModel = false, Isolines = false;
    std::optional<double> Range;
    // Whether the view turns about the model ("turn=model") or the world's origin ("turn=origin");
    // none: the default for Net.
    std::optional<bool> TurnAboutModel;
    // The legend in the upper right corner, the axes and the first patch's u, v.
    bool ShowLegend = false, ShowAxes = false;
};

// Returns whether the view turns about the model for net unless told otherwise: a net other than
// the design net (one from a file or a link) does.
bool TurnsAboutModelByDefault(const TNet& net);

// Returns the fragment (without "#") that holds state, each text percent-encoded where needed.
std::string LinkFragment(const TLinkState& state);

// Returns the state that fragment holds; each part that is malformed, unknown or repeated is
// left out (its value stays the design one, or the first one given) and described in a line of ignored.
TLinkState ParseLinkFragment(std::string_view fragment, std::vector<std::string>& ignored);

// The most console lines one link gives for its ignored parts.
inline constexpr size_t kMostLinkConsoleLines = 10;

// Returns the console lines for the ignored parts' lines: all of them while they are at most
// kMostLinkConsoleLines, else the first of them and a last line that counts the others.
std::vector<std::string> LinkConsoleLines(const std::vector<std::string>& ignored);

// Returns the net's text in a link: "RxC." and the base64url of its doubles.
std::string NetLinkText(const TNet& net);
// Returns whether text is a net's text in a link; sets net to it.
bool ParseNetLinkText(std::string_view text, TNet& net);
// Returns why text is no net's text in a link, as a refused net file is told ("": it is one; net
// is set to it).
std::string NetLinkTextProblem(std::string_view text, TNet& net);
