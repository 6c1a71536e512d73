// Where the focus goes in the panel, and what leaving a world-window edit shows in EditY2.
#include "qt_panel.h"

#include <QApplication>

#include <functional>
#include <utility>

namespace {

// Moves the focus through the panel by key, click and window switch and watches EditY2, which is
// recomputed when a window edit loses the focus to another control. The value is Y1 + (X2 - X1) *
// height / width of the view's client area, shown with two decimals: -2 + 6 * 505 / 500 gives
// 4.06. Start then draws with the picture's own proportions, not the resized window's.
TEST_F(QtPanel, EditY2ShowsTheInitialTextUntilTheFocusFirstLeavesAWindowEdit)
{
    EXPECT_EQ(Shown(Control_Panel->EditY2), "4");
    Click(Control_Panel->EditX1);
    Key(Control_Panel->EditX1, Qt::Key_Return);
    EXPECT_EQ(Shown(Control_Panel->EditY2), "4") << "Enter does not leave the edit";
    QApplication::setActiveWindow(Widget(Draw3D));
    QApplication::setActiveWindow(Widget(Control_Panel));
    EXPECT_EQ(Shown(Control_Panel->EditY2), "4") << "switching windows does not leave the edit";
    Key(Control_Panel->EditX1, Qt::Key_Tab);
    EXPECT_EQ(Shown(Control_Panel->EditY2), "4.06");
    // The control's own text follows what the widget shows.
    EXPECT_EQ(Control_Panel->EditY2->Text(), "4.06");
}

// Every way of moving the focus to another control of the panel leaves the edit; a static text takes no focus.
TEST_F(QtPanel, EveryFocusMoveInsideThePanelLeavesTheEdit)
{
    auto upArrow = [] { return dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer())->UpButton(); };
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"Tab", [] { Key(Control_Panel->EditX1, Qt::Key_Tab); }},
        {"Shift+Tab", [] { QTest::keyClick(Widget(Control_Panel->EditX1), Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"click on an edit", [] { Click(Control_Panel->EditY1); }},
        {"click on a spin edit", [] { Click(Control_Panel->SpinEditBeta); }},
        {"click on a spin arrow", [&] { QTest::mouseClick(upArrow(), Qt::LeftButton); }},
        {"click on Exit", [] { Click(Control_Panel->Exit_Button); }},
    };
    for (const auto& [name, move] : moves) {
        Click(Control_Panel->EditX1);
        // Back to a text that the recomputation does not give, so that each move has to bring 4.06
        // by itself.
        Control_Panel->EditY2->SetText("4");
        QTest::mouseClick(Widget(Control_Panel->StaticText14), Qt::LeftButton);
        EXPECT_EQ(Shown(Control_Panel->EditY2), "4") << "a click on a static text";
        move();
        EXPECT_EQ(Shown(Control_Panel->EditY2), "4.06") << name;
    }
}

TEST_F(QtPanel, LeavingAnEditAfterTheViewWasResizedUsesTheNewClientSize)
{
    Widget(Draw3D)->move(10, 20); // as the user moves and resizes the window
    Widget(Draw3D)->resize(600, 400);
    // Handles pending move and resize events before the edit reads the client size.
    QApplication::processEvents();
    EXPECT_EQ(Widget(Draw3D)->pos(), QPoint(10, 20)) << "the window stays where the user put it";
    EXPECT_EQ(Draw3D->Left(), 10);
    Click(Control_Panel->EditX1);
    Key(Control_Panel->EditX1, Qt::Key_Tab);
    // With the new proportion, -2 + 6 * 400 / 600 = 2.
    EXPECT_EQ(Shown(Control_Panel->EditY2), "2.00");
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    EXPECT_EQ(Draw3D->Y2, 4.06) << "the drawing keeps the picture's own proportions";
}

TEST_F(QtPanel, LeavingAWindowEditDerivesTheTopBound)
{
    Retype(Control_Panel->EditX1, "3");
    Retype(Control_Panel->EditX2, "-3");
    Key(Control_Panel->EditX2, Qt::Key_Tab);
    // A reversed window is taken as it is: the width from 3 to -3 is -6, and -2 - 6.06 = -8.06.
    EXPECT_EQ(Shown(Control_Panel->EditY2), "-8.06");
    EXPECT_TRUE(log.paints.empty());
}

TEST_F(QtPanel, AClickOnStartLeavesTheFocusedEditFirst)
{
    Retype(Control_Panel->EditX1, "-4");
    QTest::mouseClick(Widget(Control_Panel->Start_Button), Qt::LeftButton);
    ASSERT_EQ(log.paints.size(), 1u);
    // The paint already saw the new bound, -2 + 7 * 1.01 = 5.07, so the edit was left before the
    // drawing began.
    EXPECT_EQ(log.paints[0].editY2, "5.07");
    EXPECT_EQ(Draw3D->X1, -4);
}

TEST_F(QtPanel, TabVisitsTheControlsThatTakeTheFocusInTabOrder)
{
    Click(Control_Panel->Start_Button);
    std::vector<std::string> visited;
    // Seven steps go once round and end on Start_Button again; EditY2 is not among the stops.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(Control_Panel->ActiveControl()->Name());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"EditX1", "EditX2", "EditY1", "Exit_Button", "SpinEditAlfa",
                                                 "SpinEditBeta", "Start_Button"}));
}

} // namespace
