// The view's input as Qt delivers it: the picture's mouse, wheel and context menu reach the image
// in the bitmap's own pixels, moves that come together give one, the window's keys reach the form,
// and the popup menu shows the model's items and reports the choice back.
#include "qt_panel.h"

#include "platform/menus.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <sstream>

namespace {

// What the image and the view's form were told, one line an entry point.
class ViewInput : public QtPanel {
protected:
    // The base SetUp runs first because the handlers are hung on Draw3D and its image. Each
    // assignment replaces the handler held before it, so a press in these tests writes a line and
    // does not turn or drag anything.
    void SetUp() override
    {
        QtPanel::SetUp();
        TImage& image = *Draw3D->Image;
        image.OnMouseDown = [this](TControl*, TMouseButton b, TShiftState s, double x, double y) { Note("down", b, s, x, y); };
        image.OnMouseUp = [this](TControl*, TMouseButton b, TShiftState s, double x, double y) { Note("up", b, s, x, y); };
        // A move has no button of its own. The mbLeft passed here and for the wheel and the
        // context menu only fills the parameter, since Note prints a button for "down" and "up"
        // alone.
        image.OnMouseMove = [this](TControl*, TShiftState s, double x, double y) { Note("move", TMouseButton::mbLeft, s, x, y); };
        image.OnMouseWheel = [this](TControl*, double delta, TShiftState s, double x, double y) {
            // The cast to int keeps the text short: std::to_string of the double 120 would give
            // "120.000000".
            Note("wheel " + std::to_string(static_cast<int>(delta)), TMouseButton::mbLeft, s, x, y);
        };
        image.OnContextPopup = [this](TControl*, double x, double y) { Note("context", TMouseButton::mbLeft, {}, x, y); };
        // The modifier keys themselves come as Other keys too: only the others are noted.
        Draw3D->OnKeyDown = [this](TControl*, TKeyCode key, TShiftState s) {
            if (key != TKeyCode::Other) Note("key " + std::to_string(static_cast<int>(key)), TMouseButton::mbLeft, s, 0, 0);
            // The result tells the caller whether the form used the key; an Other key is declined
            // as well as left out of the list.
            return key != TKeyCode::Other;
        };
    }

    // Builds one line: the event, the button's number if it has one, the modifiers held in the
    // fixed order shift, ctrl, alt, then the place. A left press with Shift at (10.5, 20.25) gives
    // "down 0 shift 10.5 20.25". The stream drops trailing zeros, so 11.0 is written as 11.
    void Note(const std::string& what, TMouseButton button, TShiftState shift, double x, double y)
    {
        std::ostringstream line;
        line << what;
        if (what == "down" || what == "up") line << " " << static_cast<int>(button);
        line << (shift.Shift ? " shift" : "") << (shift.Ctrl ? " ctrl" : "") << (shift.Alt ? " alt" : "") << " " << x << " " << y;
        got.push_back(line.str());
    }

    static QWidget* Image() { return Widget(Draw3D->Image); }
    // sendEvent calls the receiver before it returns and takes no ownership, so a temporary event
    // will do and its effect can be checked on the next line. Anything the receiver puts off still
    // needs processEvents.
    static void Send(QWidget* to, QEvent&& event) { QApplication::sendEvent(to, &event); }
    // As in Qt, button is the one that caused the event and held is the state after it: a press
    // includes its button in held, a release leaves it out, and a move has NoButton with the
    // buttons still down in held.
    static QMouseEvent Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held,
                             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return QMouseEvent(type, at, Image()->mapToGlobal(at), button, held, modifiers);
    }

    // The lines in order of arrival. Every test has its own fixture, so each starts with an empty
    // list.
    std::vector<std::string> got;
};

TEST_F(ViewInput, TheMouseReachesTheImageInTheBitmapsPixelsWithItsButtonAndShiftState)
{
    Send(Image(), Mouse(QEvent::MouseButtonPress, {10.5, 20.25}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier));
    Send(Image(), Mouse(QEvent::MouseButtonRelease, {11, 21}, Qt::LeftButton, Qt::NoButton));
    Send(Image(), Mouse(QEvent::MouseButtonPress, {1, 2}, Qt::MiddleButton, Qt::MiddleButton, Qt::ControlModifier));
    Send(Image(), Mouse(QEvent::MouseButtonRelease, {3, 4}, Qt::MiddleButton, Qt::NoButton, Qt::AltModifier));
    // The Back button has no line in the expected list: a button other than those the form knows
    // must not arrive as one of them.
    Send(Image(), Mouse(QEvent::MouseButtonPress, {5, 6}, Qt::BackButton, Qt::BackButton));
    EXPECT_EQ(got, (std::vector<std::string>{"down 0 shift 10.5 20.25", "up 0 11 21", "down 2 ctrl 1 2", "up 2 alt 3 4"}));
}

TEST_F(ViewInput, MovesThatComeTogetherGiveOneAtTheLatestPlaceBeforeAnyPressOrRelease)
{
    Send(Image(), Mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton));
    for (double x : {110.0, 120.0, 130.5}) Send(Image(), Mouse(QEvent::MouseMove, {x, 90}, Qt::NoButton, Qt::LeftButton));
    EXPECT_EQ(got.size(), 1u) << "held until the events in hand are done";
    // One turn of the event loop lets the held move out: of 110, 120 and 130.5 only the last is
    // told.
    QApplication::processEvents();
    // This move is still held when the release comes, with no turn of the loop between them. It
    // must be told first and with its own Shift, or the release would overtake it.
    Send(Image(), Mouse(QEvent::MouseMove, {140, 80}, Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier));
    Send(Image(), Mouse(QEvent::MouseButtonRelease, {141, 81}, Qt::LeftButton, Qt::NoButton));
    // A second turn of the loop shows that the move already told before the release does not come
    // again after it.
    QApplication::processEvents();
    EXPECT_EQ(got, (std::vector<std::string>{"down 0 100 100", "move 130.5 90", "move shift 140 80", "up 0 141 81"}));
}

TEST_F(ViewInput, TheWheelGivesQtsUnitsPositiveAwayFromTheUserAndTheRightClickTheContextMenu)
{
    const QPointF at(250, 252.5);
    // In Qt's units 120 is one notch of a common wheel. -240 checks the sign and 15 that a part of
    // a notch is passed on, neither rounded away nor saved up.
    for (int delta : {120, -240, 15})
        Send(Image(), QWheelEvent(at, Image()->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false));
    Send(Image(), QContextMenuEvent(QContextMenuEvent::Mouse, {7, 8}));
    // A context menu event with the keyboard as its reason must leave no line; only the mouse's
    // one is expected.
    Send(Image(), QContextMenuEvent(QContextMenuEvent::Keyboard, {9, 9}));
    EXPECT_EQ(got, (std::vector<std::string>{"wheel 120 250 252.5", "wheel -240 250 252.5", "wheel 15 250 252.5", "context 7 8"}));
}

TEST_F(ViewInput, TheViewWindowsKeysReachItsFormWhichSaysWhichItUsed)
{
    QWidget* view = Widget(Draw3D); // the view has no control that takes the keys: its window does
    // Qt's key, its modifiers, and what the form is told.
    const struct { Qt::Key key; Qt::KeyboardModifiers modifiers; TKeyCode code; } rows[] = {
        {Qt::Key_Left, Qt::NoModifier, TKeyCode::Left},   {Qt::Key_Right, Qt::ShiftModifier, TKeyCode::Right},
        {Qt::Key_Up, Qt::NoModifier, TKeyCode::Up},       {Qt::Key_Down, Qt::NoModifier, TKeyCode::Down},
        {Qt::Key_Home, Qt::NoModifier, TKeyCode::Home},   {Qt::Key_Escape, Qt::NoModifier, TKeyCode::Escape},
        {Qt::Key_F, Qt::NoModifier, TKeyCode::F},         {Qt::Key_F1, Qt::NoModifier, TKeyCode::F1},
        {Qt::Key_F10, Qt::ShiftModifier, TKeyCode::F10},  {Qt::Key_Plus, Qt::KeypadModifier, TKeyCode::Plus},
        {Qt::Key_Minus, Qt::NoModifier, TKeyCode::Minus}, {Qt::Key_Z, Qt::ControlModifier, TKeyCode::Z},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, TKeyCode::Z}, {Qt::Key_Y, Qt::ControlModifier, TKeyCode::Y},
        {Qt::Key_Menu, Qt::NoModifier, TKeyCode::Menu},   {Qt::Key_Q, Qt::AltModifier, TKeyCode::Other},
    };
    std::vector<std::string> expected;
    for (const auto& row : rows) {
        // keyClick sends a press and a release, yet one line a row is expected, so a release that
        // reached OnKeyDown would fail the test.
        QTest::keyClick(view, row.key, row.modifiers);
        if (row.code == TKeyCode::Other) continue;
        const bool shift = row.modifiers & Qt::ShiftModifier, ctrl = row.modifiers & Qt::ControlModifier;
        // The modifiers are put in Note's order, so Ctrl+Shift+Z ends in " shift ctrl 0 0". The
        // keypad modifier of the Plus row is not part of the text.
        expected.push_back("key " + std::to_string(static_cast<int>(row.code)) + (shift ? " shift" : "") + (ctrl ? " ctrl" : "") +
                           (row.modifiers & Qt::AltModifier ? " alt" : "") + " 0 0");
    }
    EXPECT_EQ(got, expected);
}

TEST_F(ViewInput, ThePopupMenuShowsTheModelsItemsAndReportsTheChoiceOrNone)
{
    TPopupMenu menu;
    std::vector<std::string> clicked;
    menu.Add({"Show control net", true, true, true, [&] { clicked.push_back("net"); }});
    menu.Add({"Undo", false, false, false, [&] { clicked.push_back("undo"); }});
    // This item differs from Undo in its last flag only, the one that enables it.
    menu.Add({"Control panel", false, false, true, [&] { clicked.push_back("panel"); }});
    // Popup returns while the menu is open, which lets the test go on to press its keys.
    menu.Popup(*Draw3D->Image, 20, 30);
    auto* shown = Image()->findChild<QMenu*>();
    ASSERT_TRUE(shown && shown->isVisible());
    EXPECT_EQ(shown->pos(), Image()->mapToGlobal(QPoint(20, 30)));
    const QList<QAction*> actions = shown->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text().toStdString(), "Show control net");
    EXPECT_TRUE(actions[0]->isCheckable() && actions[0]->isChecked());
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_FALSE(actions[2]->isCheckable());
    // With no item current yet, Up goes to the last one, so Return chooses "Control panel".
    QTest::keyClick(shown, Qt::Key_Up);
    QTest::keyClick(shown, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(clicked, (std::vector<std::string>{"panel"}));
    EXPECT_FALSE(menu.Showing());
    // processEvents leaves deferred deletions waiting, so they are sent here by hand. Otherwise
    // findChild would still find the closed menu, and below could return it in place of the new
    // one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Image()->findChild<QMenu*>(), nullptr) << "a closed menu is deleted";

    menu.Popup(*Draw3D->Image, 5, 5);
    shown = Image()->findChild<QMenu*>();
    ASSERT_TRUE(shown && shown->isVisible());
    EXPECT_TRUE(menu.Showing());
    QTest::keyClick(shown, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(menu.Showing()) << "closed without a choice";
    // Still the one choice made from the first menu: Escape ran no item's handler.
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(ViewInput, TheTreeShowsAsQMenusWithSubmenusRadioGroupsSeparatorsAndKeyTextsAndReportsItsPath)
{
    TPopupMenu menu;
    std::vector<std::string> clicked;
    // note makes a handler for each caption. The inner lambda copies the caption's pointer, which
    // stays good because it points to a string literal, and refers to clicked, which must outlive
    // the menu's use.
    const auto note = [&](const char* caption) { return [&clicked, caption] { clicked.push_back(caption); }; };
    std::vector<TMenuItem> surface = {MenuRadioItem("Wireframe", 1, note("Wireframe")), MenuRadioItem("Shaded", 1, note("Shaded")),
                                      MenuSeparator(), MenuCheckItem("Mesh & lines", note("Mesh"))};
    // Set before surface is handed to Submenu below, so that the submenu is built with Wireframe
    // checked.
    surface[0].Checked = true;
    menu.Add(MenuCommand("Fit view", note("Fit"), "F"));
    menu.Add(Submenu("Surface", surface));
    TMenuItem locked = Submenu("Locked", {MenuCommand("Inside", note("Inside"))});
    locked.Enabled = false;
    menu.Add(locked);
    menu.Popup(*Draw3D->Image, 20, 30);
    auto* shown = Image()->findChild<QMenu*>();
    ASSERT_TRUE(shown && shown->isVisible());
    const QList<QAction*> actions = shown->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text().toStdString(), "Fit view\tF") << "the key text in the shortcut column";
    EXPECT_TRUE(actions[0]->shortcut().isEmpty()) << "only shown: the view's key handler takes the key";
    ASSERT_NE(actions[1]->menu(), nullptr);
    EXPECT_FALSE(actions[2]->isEnabled()) << "a disabled submenu";
    const QList<QAction*> inner = actions[1]->menu()->actions();
    ASSERT_EQ(inner.size(), 4);
    ASSERT_NE(inner[0]->actionGroup(), nullptr);
    // Both items were given group number 1, which becomes one exclusive QActionGroup; the check
    // item after the separator belongs to none.
    EXPECT_EQ(inner[0]->actionGroup(), inner[1]->actionGroup());
    EXPECT_TRUE(inner[0]->actionGroup()->isExclusive());
    EXPECT_TRUE(inner[0]->isChecked() && !inner[1]->isChecked());
    EXPECT_TRUE(inner[2]->isSeparator());
    EXPECT_TRUE(inner[3]->isCheckable() && inner[3]->actionGroup() == nullptr);
    // Qt takes a single & in an action's text as the mark of a mnemonic, so the model's "Mesh &
    // lines" has to be doubled to show as written.
    EXPECT_EQ(inner[3]->text().toStdString(), "Mesh && lines");
    // Down to Surface, Right opens it at Wireframe, Down to Shaded, Return.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down}) QTest::keyClick(shown, key);
    QTest::keyClick(shown, Qt::Key_Right);
    QMenu* submenu = actions[1]->menu();
    ASSERT_TRUE(submenu->isVisible());
    // QTest sends a key to the widget it is given, so from here the keys go to the submenu itself.
    QTest::keyClick(submenu, Qt::Key_Down);
    QTest::keyClick(submenu, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(clicked, std::vector<std::string>{"Shaded"});
    // A path holds an index for each level, from 0: {1, 1} is Surface, then Shaded, and {1, 0} is
    // Wireframe, which was checked at the start.
    EXPECT_TRUE(menu.At({1, 1})->Checked && !menu.At({1, 0})->Checked) << "the model moved the radio check";
    EXPECT_FALSE(menu.Showing());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Image()->findChild<QMenu*>(), nullptr) << "the closed menu is deleted with its submenus";
}

} // namespace
