// patchjoin-render --shade and its settings: each mode's picture is the one the view draws in
// the same state, the wireframe's is today's, and bad values leave nothing written.
#include "render_fixture.h"

#include "ControlPanel/Surface.h"
#include "Shading/Shading.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Args = std::vector<std::string>;

// Returns the names in folder, sorted.
std::vector<std::string> NamesIn(const fs::path& folder)
{
    // directory_iterator gives the entries in no fixed order, so the names are sorted before they
    // are compared with a list. It looks one level deep, and an empty folder gives an empty list,
    // which is what the test of bad values expects.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Draws the expected pictures inside the test's own process, to be held against what the
// separately run program writes.
class ShadedRenderer : public Renderer {
protected:
    // Returns the picture that one Start click draws here with the shading's settings.
    Pixels Shaded(const TShadeSettings& settings)
    {
        TShading shading;
        shading.SetSettings(settings);
        program.SetSurface(&shading);
        // EXPECT and not ASSERT: gtest's ASSERT needs a void function, and the detaching below has
        // to run even after a failed click.
        EXPECT_EQ(program.ClickStart(), "");
        // The surface was given as a pointer to the local shading, so it is detached before
        // shading goes out of scope. The pixels are read afterwards, from the picture that the
        // click left behind.
        program.SetSurface(nullptr);
        return PixelsOf(Picture());
    }
};

TEST_F(ShadedRenderer, WireframeIsTheDefaultPictureBitForBit)
{
    ExpectPicture({"--shade", "wireframe", "-o", "w.png"}, "w.png", ReadPng, DefaultPicture());
}

TEST_F(ShadedRenderer, EveryModeIsThePictureDrawnInProcess)
{
    // Goes through ShadeModes(), so a mode added there is tested without a change here. The
    // settings start afresh in each round, so all but Mode keep their defaults.
    for (const TShadeModeRow& row : ShadeModes()) {
        TShadeSettings settings;
        settings.Mode = row.Mode;
        ExpectPicture({"--shade", row.Name, "-o", "m.bmp"}, "m.bmp", ReadBmp, Shaded(settings));
    }
}

// States one drawing twice: args for the command line, settings for Shaded(). The name ends up in
// the gtest name, so it must be unique in its suite and hold only letters, digits or underscores.
struct SettingsCase {
    const char* name;
    Args args;
    TShadeSettings settings;
};

class ShadeSettings : public ShadedRenderer, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(ShadeSettings, AreTheViewsSettings)
{
    const SettingsCase& c = GetParam();
    Args args = c.args;
    args.insert(args.end(), {"-o", "s.png"});
    ExpectPicture(args, "s.png", ReadPng, Shaded(c.settings));
}

// The braces fill TShadeSettings by position, so the parameters must keep the order of its fields.
// A caller that sets a later one has to spell out the stripes: cases that pass 12 without giving
// --stripes hold only while 12 is the program's own default.
TShadeSettings With(TShadeMode mode, int stripes = kDefaultStripes, bool follow = false, bool isolines = false,
                    std::optional<double> range = std::nullopt)
{
    return {mode, stripes, follow, isolines, range};
}

// The stripe counts 2 and 64 are the two ends of the accepted range; the bad values below take 1
// and 65, just outside it. Both spellings of an option occur, as two arguments and joined by an
// equals sign. The range 2e-1 must be read as the very double that the literal 0.2 gives.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShadeSettings,
    ::testing::Values(
        SettingsCase{"FewStripes", {"--shade", "zebra", "--stripes", "2"}, With(TShadeMode::Zebra, 2)},
        SettingsCase{"MostStripes", {"--shade=zebra", "--stripes=64"}, With(TShadeMode::Zebra, 64)},
        SettingsCase{"StripesFollowTheModel", {"--shade", "zebra", "--stripes-follow", "model"},
                     With(TShadeMode::Zebra, 12, true)},
        SettingsCase{"StripesFollowTheView", {"--shade", "zebra", "--stripes-follow", "view"}, With(TShadeMode::Zebra)},
        SettingsCase{"IsophoteLevels", {"--shade", "isophotes", "--stripes", "7"}, With(TShadeMode::Isophotes, 7)},
        SettingsCase{"IsolinesOverShading", {"--shade", "shaded", "--isolines"}, With(TShadeMode::Shaded, 12, false, true)},
        SettingsCase{"LockedRange", {"--shade", "mean", "--range", "0.25"}, With(TShadeMode::Mean, 12, false, false, 0.25)},
        SettingsCase{"LockedRangeWithExponent", {"--shade", "gauss", "--range", "2e-1"},
                     With(TShadeMode::Gauss, 12, false, false, 0.2)}),
    [](const ::testing::TestParamInfo<SettingsCase>& info) { return std::string(info.param.name); });

TEST_F(ShadedRenderer, ZebraAtTheDesignViewIsTheSameFollowingTheModelOrTheView)
{
    // The model's frame is the design view's: the stripes differ at most where the two frames'
    // last bits put a pixel on the other side of an edge.
    const Pixels view = Shaded(With(TShadeMode::Zebra)), model = Shaded(With(TShadeMode::Zebra, 12, true));
    // Counts bytes, not pixels: a pixel has three, so a limit of 30 leaves room for nine pixels
    // that differ in all their channels.
    size_t differ = 0;
    for (size_t i = 0; i < view.size(); ++i) differ += view[i] != model[i];
    EXPECT_LT(differ, 30u);
    // Turns the view by its two angles, the last two inputs, to 75 and 40. Stripes that follow the
    // model now have to part from those that follow the view.
    program.SetInputs({"-3", "3", "-2", "75", "40"});
    const Pixels turnedView = Shaded(With(TShadeMode::Zebra)), turnedModel = Shaded(With(TShadeMode::Zebra, 12, true));
    differ = 0;
    for (size_t i = 0; i < view.size(); ++i) differ += turnedView[i] != turnedModel[i];
    // More than 3000 bytes means more than 1000 pixels. Without this lower bound the test would
    // also pass if the follow setting had no effect at all.
    EXPECT_GT(differ, 3000u);
}

struct BadShadeCase {
    const char* name;
    Args args;
    std::string message; // the one line on stderr, after "patchjoin-render: "
};

class BadShadeValues : public Renderer, public ::testing::WithParamInterface<BadShadeCase> {};

TEST_P(BadShadeValues, ExitWithTwoNameTheOptionAndWriteNothing)
{
    const BadShadeCase& c = GetParam();
    Args args = c.args;
    // Asks for a points file in every case, so that there is an output to leave unwritten even
    // where the case names no picture.
    args.insert(args.end(), {"--points", "p.csv"});
    const RunResult run = Render(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "patchjoin-render: " + c.message + " (see --help)\n");
    EXPECT_EQ(run.out, "");
    // Neither the picture nor p.csv may exist, not even empty, so the values have to be refused
    // before an output is opened.
    EXPECT_EQ(NamesIn(dir), std::vector<std::string>{});
}

// Spelled out and not built from ShadeModes(), so a change to the modes that the message lists has
// to be made here too.
const std::string kModes = "'--shade' takes wireframe, hidden, shaded, zebra, isophotes, gauss, mean or maxcurv";
const std::string kStripes = "'--stripes' takes a whole number from 2 to 64";
const std::string kRange = "'--range' takes a positive finite number";

// Some values are refused for their form: 12.0 is whole but not written as a whole number, and
// 1e999 is well formed but too large for a double. Several cases give no --shade, so a setting is
// checked even when no mode uses it. The last three have valid values that clash; with --format
// svg the format counts, though the file is named x.png.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadShadeValues,
    ::testing::Values(
        BadShadeCase{"UnknownMode", {"--shade", "phong", "-o", "x.png"}, kModes + ", not 'phong'"},
        BadShadeCase{"ModeInCapitals", {"--shade", "Zebra", "-o", "x.png"}, kModes + ", not 'Zebra'"},
        BadShadeCase{"NoMode", {"--shade=", "-o", "x.png"}, kModes + ", not ''"},
        BadShadeCase{"OneStripe", {"--shade", "zebra", "--stripes", "1"}, kStripes + ", not '1'"},
        BadShadeCase{"TooManyStripes", {"--stripes", "65"}, kStripes + ", not '65'"},
        BadShadeCase{"StripesNoNumber", {"--stripes", "12.0"}, kStripes + ", not '12.0'"},
        BadShadeCase{"StripesNegative", {"--stripes", "-4"}, kStripes + ", not '-4'"},
        BadShadeCase{"FollowNeither", {"--stripes-follow", "light"}, "'--stripes-follow' takes model or view, not 'light'"},
        BadShadeCase{"RangeZero", {"--shade", "gauss", "--range", "0"}, kRange + ", not '0'"},
        BadShadeCase{"RangeNegative", {"--range=-1"}, kRange + ", not '-1'"},
        BadShadeCase{"RangeBeyondTheReals", {"--range", "1e999"}, kRange + ", not '1e999'"},
        BadShadeCase{"RangeNoNumber", {"--range", "inf"}, kRange + ", not 'inf'"},
        BadShadeCase{"SvgOfZebra", {"--shade", "zebra", "-o", "x.svg"},
                     "'--shade zebra' draws a picture of pixels, which svg does not hold: write png or bmp"},
        BadShadeCase{"SvgByFormatOfGauss", {"--shade", "gauss", "--format", "svg", "-o", "x.png"},
                     "'--shade gauss' draws a picture of pixels, which svg does not hold: write png or bmp"},
        BadShadeCase{"WithTheSeamTable", {"--seam", "--shade", "zebra"},
                     "'--seam' prints the seam table and draws nothing, so it takes no '--shade'"}),
    [](const ::testing::TestParamInfo<BadShadeCase>& info) { return std::string(info.param.name); });

TEST_F(Renderer, HiddenLinesMakeAnSvgOfTheVisibleRuns)
{
    // Seen from 60 degrees up the design net hides nothing of itself: the SVG is the wireframe's.
    ASSERT_EQ(Render({"--shade", "hidden", "--beta", "60", "-o", "h.svg"}).status, 0);
    ASSERT_EQ(Render({"--beta", "60", "-o", "w.svg"}).status, 0);
    EXPECT_EQ(ReadFile(dir / "h.svg"), ReadFile(dir / "w.svg"));
    // From 20 degrees the hump of the first patch hides part of its far edge: the isolines
    // there break into more runs.
    ASSERT_EQ(Render({"--shade", "hidden", "-o", "h20.svg"}).status, 0);
    ASSERT_EQ(Render({"-o", "w20.svg"}).status, 0);
    // Counts the places where what occurs; the search goes on one character after each find, so
    // what must not be empty.
    auto count = [](const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    const std::string hidden = ReadFile(dir / "h20.svg"), wire = ReadFile(dir / "w20.svg");
    // Each run is a polyline of its own, so an isoline hidden in its middle counts twice, while
    // one hidden altogether counts no more. The breaks must therefore outnumber the isolines that
    // vanish.
    EXPECT_GT(count(hidden, "<polyline"), count(wire, "<polyline"));

}

TEST_F(Renderer, HelpListsTheSurfaceOptions)
{
    const RunResult run = Render({"--help"});
    for (const char* option : {"--shade MODE", "--stripes N", "--stripes-follow model|view", "--isolines", "--range R"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    // The name needs a space on both sides, so a longer word that contains it does not count, and
    // neither does the name with a comma after it.
    for (const TShadeModeRow& row : ShadeModes()) EXPECT_NE(run.out.find(std::string(" ") + row.Name + " "), std::string::npos) << row.Name;
}

} // namespace
