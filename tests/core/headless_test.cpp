// The program started headless, and the inputs that reach the drawing.
#include "test_support.h"

#include "ControlPanel/Surface.h"

namespace {

using Headless = PanelTest;

TEST_F(Headless, StartsWithTheFormsAsAtStartUp)
{
    const TControl_Panel& panel = program.Panel();
    EXPECT_EQ(panel.EditX1->Text(), "-3");
    EXPECT_EQ(panel.EditX2->Text(), "3");
    EXPECT_EQ(panel.EditY1->Text(), "-2");
    EXPECT_EQ(panel.EditY2->Text(), "4");
    EXPECT_EQ(panel.SpinEditAlfa->Value(), 30);
    EXPECT_EQ(panel.SpinEditBeta->Value(), 20);
    EXPECT_EQ(program.View().Caption(), "Orthographical Axonometry of Parametric Surface");
    // One map entry that covers all 500 * 505 pixels means the bitmap is white throughout, with
    // nothing drawn yet.
    EXPECT_EQ(ColourCounts(Picture()), (std::map<Rgb, int>{{{255, 255, 255}, 500 * 505}}));
}

TEST_F(Headless, SettingTheInputsRunsNoHandler)
{
    // The five texts are X1, X2, Y1, alfa and beta. Y2 is not among them, so EditY2 would change
    // only if a handler ran.
    program.SetInputs({"-4", "5", "-3", "75", "60"});
    EXPECT_EQ(ColourCounts(Picture()).size(), 1u); // nothing drawn
    EXPECT_EQ(program.View().X1, 0.0);              // SetY2 not run
    EXPECT_EQ(program.Panel().EditY2->Text(), "4");
    EXPECT_EQ(program.Panel().SpinEditAlfa->Value(), 75);
}

TEST_F(Headless, ClickStartReportsTheFaultAndRecovers)
{
    program.SetInputs({"1", "1", "-2", "30", "20"});
    EXPECT_EQ(program.ClickStart(), kZeroDivideMessage);
    // 1e400 is a valid number in Extended, so the text is read; the fault comes when the value has
    // to fit into a double.
    program.SetInputs({"1e400", "1", "-2", "30", "20"});
    EXPECT_EQ(program.ClickStart(), kOverflowMessage);
    program.SetInputs({});
    EXPECT_EQ(program.ClickStart(), "");
    // White, blue and red: the drawing is complete again although the two runs before it ended in
    // faults.
    EXPECT_EQ(ColourCounts(Picture()).size(), 3u);
}

// Five values from a source other than the panel.
class FixedInputs : public TDrawingInputs {
public:
    FixedInputs(std::string x1, std::string x2, std::string y1, int alfa, int beta)
        : x1_(std::move(x1)), x2_(std::move(x2)), y1_(std::move(y1)), alfa_(alfa), beta_(beta) {}
    // The texts are returned by reference to the members, so the object has to live as long as
    // they are in use. A temporary passed to DrawConnection lasts until that call has returned.
    const std::string& X1Text() const override { return x1_; }
    const std::string& X2Text() const override { return x2_; }
    const std::string& Y1Text() const override { return y1_; }
    int AlfaValue() const override { return alfa_; }
    int BetaValue() const override { return beta_; }

private:
    std::string x1_, x2_, y1_;
    int alfa_, beta_;
};

TEST_F(Headless, AnyInputSourceDrawsWhatThePanelWouldDraw)
{
    program.SetInputs({"-4", "5", "-3", "75", "60"});
    ASSERT_EQ(program.ClickStart(), "");
    const uint64_t fromPanel = PictureHash(Picture());
    // The panel goes back to other inputs first, so a drawing that still read the panel would give
    // a different hash. The texts below are spelled differently but stand for the same numbers.
    program.SetInputs({});
    DrawConnection(FixedInputs(" -4.0", "5e0", "-3", 75, 60));
    EXPECT_EQ(PictureHash(Picture()), fromPanel);
    EXPECT_EQ(Alfa, 75.0);
    EXPECT_EQ(Beta, 60.0);
}

struct WorldWindowCase {
    const char* name;
    FixedInputs inputs;
    const char* fault; // null: none
    // 7, 8 and 9 occur in no input, so a field that still holds its start value was not stored.
    double X1, X2, Y1; // the fields afterwards, from 7, 8, 9
};

class WorldWindowReading : public ::testing::TestWithParam<WorldWindowCase> {};

// X1, X2 and Y1 are stored in this order; a fault stops at the failing store.
TEST_P(WorldWindowReading, StoresInOrderUpToAFault)
{
    const WorldWindowCase& c = GetParam();
    TDraw3D view;
    view.X1 = 7;
    view.X2 = 8;
    view.Y1 = 9;
    if (c.fault) EXPECT_EQ(FaultOf([&] { ReadWorldWindow(c.inputs, view); }), c.fault);
    else ReadWorldWindow(c.inputs, view);
    EXPECT_EQ(view.X1, c.X1);
    EXPECT_EQ(view.X2, c.X2);
    EXPECT_EQ(view.Y1, c.Y1);
}

// "junk" is no fault: a malformed text reads as 0 and is stored as such. The overflowing texts are
// well formed and fit Extended but not a double, which is why they fail at the store.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldWindowReading,
    ::testing::Values(WorldWindowCase{"AllThree", {"-1.5", "2", "junk", 0, 0}, nullptr, -1.5, 2, 0},
                      WorldWindowCase{"FirstOverflows", {"1e400", "2", "3", 0, 0}, kOverflowMessage, 7, 8, 9},
                      WorldWindowCase{"SecondOverflows", {"1", "-1e4000", "3", 0, 0}, kOverflowMessage, 1, 8, 9},
                      WorldWindowCase{"ThirdOverflows", {"1", "2", "1E999", 0, 0}, kOverflowMessage, 1, 2, 9}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
