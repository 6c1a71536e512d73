// The view's "Save picture…" writes, byte for byte, the file that patchjoin-render writes for the
// same state: the edits' texts, the overlays and the net, in each format.
#include "view_program.h"

#include "run_program.h"

#include "Formats/NetFile.h"
#include "Formats/ViewFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct StateCase {
    const char* name;
    // Brings the view into the state, through its gestures; returns the renderer's options for
    // what the edits do not say (the overlays, the net).
    std::function<std::vector<std::string>(TDocument&, TImage&, const std::filesystem::path& dir)> set;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of StateCase.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* out)
{
    *out << c.name;
}

class SavePicture : public ViewProgram, public ::testing::WithParamInterface<StateCase> {
protected:
    // Returns the renderer's options for the edits' texts.
    std::vector<std::string> EditOptions()
    {
        // The equals sign keeps a negative text such as -3 in one argument with its option.
        return {"--x1=" + Panel().X1Text(), "--x2=" + Panel().X2Text(), "--y1=" + Panel().Y1Text(),
                "--alfa=" + Panel().SpinEditAlfa->Text(), "--beta=" + Panel().SpinEditBeta->Text()};
    }
};

TEST_P(SavePicture, WritesTheRenderersBytesInEachFormat)
{
    // The state is set before the edits are read, because turning, zooming and fitting change
    // their texts.
    std::vector<std::string> options = GetParam().set(G(), Image(), Dir());
    ASSERT_EQ(application.FaultCount(), 0);
    const std::vector<std::string> edits = EditOptions();
    options.insert(options.begin(), edits.begin(), edits.end());
    for (const char* extension : {"png", "bmp", "svg"}) {
        SCOPED_TRACE(extension);
        // Set before the menu choice that saves under this name. The extension alone tells the
        // format on both sides, as the renderer gets no --format.
        backend.nameToSave = (Dir() / (std::string("view.") + extension)).string();
        Choose(kSavePictureCaption);
        ASSERT_EQ(application.FaultCount(), 0);
        std::vector<std::string> args = options;
        args.push_back("-o");
        args.push_back(std::string("rendered.") + extension);
        // Runs in Dir(), so the relative name rendered.* lands beside view.*.
        const RunResult run = RunProgram(PATCHJOIN_RENDER, args, RunIn(Dir()));
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string saved = ReadFile(Dir() / (std::string("view.") + extension));
        // Two empty files would pass the comparison below.
        EXPECT_FALSE(saved.empty());
        // Compared inside EXPECT_TRUE, so a failure does not print whole pictures as EXPECT_EQ
        // would.
        EXPECT_TRUE(saved == ReadFile(Dir() / (std::string("rendered.") + extension))) << "the same bytes";
    }
}

// Each case returns options only for the overlays and the net. The window and the angles reach the
// renderer through the edits' texts alone, so those texts must carry the view's state exactly
// enough for equal bytes.
INSTANTIATE_TEST_SUITE_P(
    States, SavePicture,
    ::testing::Values(
        StateCase{"AsStartDrawsIt", [](TDocument&, TImage&, const auto&) { return std::vector<std::string>{}; }},
        StateCase{"TurnedAndZoomedAboutThePointer",
                  [](TDocument& g, TImage& image, const auto&) {
                      g.View().TurnBy(-25, 17);
                      // Zooms about a point between two pixel columns, which gives the window
                      // limits that the texts then have to carry.
                      image.MouseWheel(120, {}, 150.5, 300);
                      return std::vector<std::string>{};
                  }},
        StateCase{"TheControlNetShownAndFitted",
                  [](TDocument& g, TImage&, const auto&) {
                      g.Commands().SetShowNet(true);
                      g.View().FitView();
                      return std::vector<std::string>{"--show-net"};
                  }},
        StateCase{"TheSeamShown",
                  [](TDocument& g, TImage&, const auto&) {
                      g.Commands().SetShowSeam(true);
                      return std::vector<std::string>{"--show-seam"};
                  }},
        StateCase{"AFileNetOfSixBySevenShownAndFitted",
                  [](TDocument& g, TImage&, const std::filesystem::path& dir) {
                      TNet net(6, 7);
                      // Rows and columns differ in number, so a swap of the two would show. The
                      // remainder is taken before the multiplication, so the heights are 0, 45.5
                      // or 91: the point at row 1, column 2 is (-109.5, -70, 91).
                      for (int r = 0; r < 6; ++r)
                          for (int c = 0; c < 7; ++c) net.At(r, c) = {r * 90.5 - 200, c * 70.0 - 210, (r * c) % 3 * 45.5};
                      const std::string path = (dir / "wave.cpt").string();
                      // WriteNetFile returns an empty text on success. The file must be there
                      // before the renderer runs, as it gets the net by this path.
                      EXPECT_EQ(WriteNetFile(net, path), "");
                      g.Commands().OpenNet({"wave.cpt", path, std::nullopt});
                      g.Commands().SetShowNet(true);
                      return std::vector<std::string>{"--net", path, "--show-net"};
                  }},
        StateCase{"AMovedFileNetWithBothOverlays",
                  [](TDocument& g, TImage&, const std::filesystem::path& dir) {
                      TNet net = DesignNet();
                      net.At(2, 1) = {120.25, 240, 210};
                      net.At(4, 3).Z = 40;
                      // The view takes the moved net from memory and the renderer takes it from
                      // the file written below, so the bytes agree only if the file keeps the
                      // net's values.
                      g.Commands().ChangeNet(net);
                      g.Commands().SetShowNet(true);
                      g.Commands().SetShowSeam(true);
                      g.View().FitView();
                      const std::string path = (dir / "moved.cpt").string();
                      EXPECT_EQ(WriteNetFile(net, path), "");
                      return std::vector<std::string>{"--net", path, "--show-net", "--show-seam"};
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
