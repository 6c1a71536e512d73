// The slider's Qt peer on the offscreen platform: a QSlider that shows the slider's range (to its
// last step), steps, value and accessible name, passes its keys to the slider and leaves Qt's own
// stepping out, and takes a move by the mouse as the slider snaps it.
#include "platform/qt/qtbackend.h"
#include "platform/slider.h"

#include <QApplication>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class TSliderForm;
TSliderForm* SliderForm = nullptr;

class TSliderForm : public TForm {
public:
    TSliderForm() : TForm("SliderForm", "Slider")
    {
        SetBounds(10, 10, 300, 80);
        Depth = Add<TSlider>("Depth", 0, 98, 5, 50);
        Depth->SetCaption("Depth");
        Depth->SetBounds(10, 10, 200, 30);
        Depth->SetTabOrder(0);
        Depth->OnChange = [this](TControl*) { changes.push_back(Depth->Value()); };
    }
    TSlider* Depth;
    std::vector<int> changes;
};

TEST(QtSlider, ShowsTheSlidersRangeValueAndNameAndLeavesTheKeysToIt)
{
    TQtBackend backend;
    TApplication application;
    application.SetHalter([] {});
    application.SetBackend(&backend);
    application.CreateForm(SliderForm);
    auto* shown = dynamic_cast<QSlider*>(SliderForm->Depth->Peer());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->orientation(), Qt::Horizontal);
    EXPECT_EQ(shown->minimum(), 0);
    EXPECT_EQ(shown->maximum(), 95) << "the last step, which the thumb reaches";
    EXPECT_EQ(shown->singleStep(), 5);
    EXPECT_EQ(shown->pageStep(), 5) << "a tenth of 19 steps is one step";
    EXPECT_EQ(shown->value(), 50);
    EXPECT_EQ(shown->accessibleName().toStdString(), "Depth");
    EXPECT_EQ(shown->focusPolicy(), Qt::StrongFocus);

    // Qt's own Up would step by singleStep too; PageUp by pageStep. The slider's rules decide.
    SliderForm->Depth->SetPageStep(20);
    EXPECT_EQ(shown->pageStep(), 20);
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Right, Qt::Key_Home, Qt::Key_Left})
        QTest::keyClick(shown, key);
    EXPECT_EQ(SliderForm->changes, (std::vector<int>{55, 75, 95, 0}));
    EXPECT_EQ(shown->value(), 0);

    // A move by the mouse (a drag sets the slider's position, Qt reports the value) is snapped.
    shown->setValue(37);
    EXPECT_EQ(SliderForm->Depth->Value(), 35);
    EXPECT_EQ(shown->value(), 35) << "the thumb shows the snapped value";
    SliderForm->Depth->SetEnabled(false);
    EXPECT_FALSE(shown->isEnabled());
}

} // namespace
