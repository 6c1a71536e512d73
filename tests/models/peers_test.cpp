// What the models decide for every window system: which peer each control
// gets and under which parent, the tab sequence, and when a form comes on screen.
#include "recording_backend.h"

#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A peer that knows the control it shows and the peer it was made inside.
struct KindPeer : TPeer {
    // The parent is only pointed to, not owned, and is null for a form.
    KindPeer(std::string kind, TPeer* parent) : kind(std::move(kind)), parent(parent) {}
    // Empty because the tests look at how a peer was made, not at what it displays.
    void Sync() override {}
    std::string kind;
    TPeer* parent;
};

// Makes peers that say which of the factory's functions made them.
class KindFactory : public RecordingBackend {
public:
    std::unique_ptr<TPeer> MakeForm(TForm& form) override { return Made("form", form, nullptr); }
    std::unique_ptr<TPeer> MakePanel(TPanel& c, TPeer& p) override { return Made("panel", c, &p); }
    std::unique_ptr<TPeer> MakeImage(TImage& c, TPeer& p) override { return Made("image", c, &p); }
    std::unique_ptr<TPeer> MakeStaticText(TStaticText& c, TPeer& p) override { return Made("text", c, &p); }
    std::unique_ptr<TPeer> MakeButton(TButton& c, TPeer& p) override { return Made("button", c, &p); }
    std::unique_ptr<TPeer> MakeEdit(TEdit& c, TPeer& p) override { return Made("edit", c, &p); }
    std::unique_ptr<TPeer> MakeSpinEdit(TSpinEdit& c, TPeer& p) override { return Made("spin", c, &p); }
    std::vector<std::string> order; // the controls in the order their peers were made

private:
    // Notes the control's name before making the peer, so order grows in the sequence of the
    // factory calls.
    std::unique_ptr<TPeer> Made(const char* kind, TControl& control, TPeer* parent)
    {
        order.push_back(control.Name());
        return std::make_unique<KindPeer>(kind, parent);
    }
};

// The control must already have a peer, since the pointer is dereferenced unchecked. A peer of
// another type makes the cast throw std::bad_cast, which fails the test.
const KindPeer& PeerOf(const TControl& control) { return dynamic_cast<const KindPeer&>(*control.Peer()); }

TEST(Peers, EachControlGetsThePeerOfItsMostDerivedKindInsideItsParentsPeer)
{
    KindFactory factory;
    TApplication application;
    application.SetBackend(&factory);
    application.CreateForm(Control_Panel);
    // Filled after CreateForm because the keys are the pointers that the creation sets.
    const std::map<const TControl*, std::string> kinds = {
        {Control_Panel, "form"},          {Draw3D, "form"},
        {Draw3D->Panel, "panel"},         {Draw3D->Image, "image"},
        {Control_Panel->StaticText11, "text"}, {Control_Panel->Start_Button, "button"},
        {Control_Panel->EditY2, "edit"},  {Control_Panel->SpinEditAlfa, "spin"},
    };
    for (const auto& [control, kind] : kinds) EXPECT_EQ(PeerOf(*control).kind, kind) << control->Name();
    // The casts give both forms one common type, which the braced list needs.
    for (const TForm* form : {static_cast<TForm*>(Control_Panel), static_cast<TForm*>(Draw3D)}) {
        EXPECT_EQ(PeerOf(*form).parent, nullptr);
        for (const auto& child : form->Controls()) {
            EXPECT_EQ(PeerOf(*child).parent, form->Peer()) << child->Name();
            // A control inside a panel must sit in the panel's peer and not directly in the
            // form's.
            for (const auto& grandchild : child->Controls()) EXPECT_EQ(PeerOf(*grandchild).parent, child->Peer());
        }
    }
    // The panel's 16 controls, the panel form itself, and three for the view: the form, its Panel
    // and its Image. Index 0 is the panel form and 1 to 16 are its controls, which puts Draw3D at
    // 17. An assertion, because the indexing below relies on the size.
    ASSERT_EQ(factory.order.size(), 16u + 1 + 3);
    EXPECT_EQ(factory.order[0], "Control_Panel") << "a parent's peer comes before its children's";
    EXPECT_EQ(factory.order[17], "Draw3D") << "the view is made by the panel's OnCreate, after the panel's peers";
}

TEST(Peers, AControlOfNoKindHasNoPeer)
{
    TForm form("Form", "Form");
    // A bare TControl is none of the kinds the factory has a function for, and AttachPeers throws
    // instead of leaving it without a peer.
    form.Add<TControl>("Plain");
    KindFactory factory;
    EXPECT_THROW(AttachPeers(form, factory), std::logic_error);
}

TEST(TabSequence, IsTheTabOrderWithTiesInTheOrderOfCreation)
{
    TForm form("Form", "Form");
    // Added out of order on purpose: c comes first but has the highest number, b1 and b2 tie at 1,
    // and -1 keeps a control out of the sequence. The first pair is spelled out to give the list
    // its element type.
    for (auto [name, order] : {std::pair{"c", 2}, {"untabbed", -1}, {"a", 0}, {"b1", 1}, {"b2", 1}})
        form.Add<TEdit>(name, "")->SetTabOrder(order);
    std::vector<std::string> names;
    for (const TControl* control : form.TabSequence()) names.push_back(control->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b1", "b2", "c"}));
}

TEST(TabSequence, TheWindowSystemLearnsEachContainersSequenceOfTwoOrMore)
{
    RecordingBackend backend;
    TApplication application;
    application.SetBackend(&backend);
    application.CreateForm(Control_Panel);
    std::vector<std::string> tabs;
    // Keeps the calls that begin with "tabs"; rfind from position 0 can match only at the start.
    for (const std::string& call : backend.calls)
        if (call.rfind("tabs", 0) == 0) tabs.push_back(call);
    // The view's one panel is no sequence to chain.
    EXPECT_EQ(tabs, std::vector<std::string>{"tabs Start_Button StaticText10 StaticText14 StaticText15 StaticText16 "
                                             "EditX1 EditX2 EditY1 EditY2 Exit_Button StaticText4 StaticText5 "
                                             "StaticText11 StaticText12 SpinEditAlfa SpinEditBeta"});
}

// The names in visited begin with the first step away from Start_Button, not with Start_Button
// itself.
struct TabCase {
    const char* name;
    bool forward;
    std::vector<std::string> visited;
};

// Tab visits the controls that can take the focus; static texts cannot, nor the disabled EditY2.
TEST(TabSequence, TabAndShiftTabVisitThePanelsFocusableControlsRoundTheEnd)
{
    // No backend is set, so the moves are worked out by the controls alone.
    TApplication application;
    application.CreateForm(Control_Panel);
    // Seven controls can take the focus, so the seventh step is back at Start_Button and the
    // eighth repeats the first, which shows the round closing. Forward, EditY1 leads to
    // Exit_Button past the disabled EditY2.
    const std::vector<TabCase> cases = {
        {"Tab", true, {"EditX1", "EditX2", "EditY1", "Exit_Button", "SpinEditAlfa", "SpinEditBeta", "Start_Button", "EditX1"}},
        {"Shift+Tab", false, {"SpinEditBeta", "SpinEditAlfa", "Exit_Button", "EditY1", "EditX2", "EditX1", "Start_Button", "SpinEditBeta"}},
    };
    for (const auto& c : cases) {
        const TControl* current = Control_Panel->Start_Button;
        std::vector<std::string> visited;
        for (size_t i = 0; i < c.visited.size(); ++i) {
            current = Control_Panel->NextInTabSequence(current, c.forward);
            visited.push_back(current ? current->Name() : "none");
        }
        EXPECT_EQ(visited, c.visited) << c.name;
    }
    // A null start means coming in from outside: forward finds the first focusable control,
    // backward the last.
    EXPECT_EQ(Control_Panel->NextInTabSequence(nullptr, true), Control_Panel->Start_Button) << "from the start";
    EXPECT_EQ(Control_Panel->NextInTabSequence(nullptr, false), Control_Panel->SpinEditBeta) << "from the end";
    EXPECT_EQ(Draw3D->NextInTabSequence(nullptr, true), nullptr) << "the view has nothing to focus";
}

// A page that joins the windows into one Tab order leaves the panel where its sequence goes round:
// after its last control forward, before its first backward, and only there.
TEST(TabSequence, TabGoesRoundOnlyPastTheEndsAndTabIntoEntersAtThem)
{
    TApplication application;
    application.CreateForm(Control_Panel);
    // Skipping a disabled control is not going round: from EditY1 the next stop is Exit_Button,
    // still ahead in the sequence.
    const struct { const char* name; const TControl* from; bool forward, round; } cases[] = {
        {"Tab on the last", Control_Panel->SpinEditBeta, true, true},
        {"Shift+Tab on the first", Control_Panel->Start_Button, false, true},
        {"Tab on the first", Control_Panel->Start_Button, true, false},
        {"Shift+Tab on the last", Control_Panel->SpinEditBeta, false, false},
        {"Tab before the disabled EditY2", Control_Panel->EditY1, true, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Control_Panel->TabGoesRound(*c.from, c.forward), c.round) << c.name;
    // Backward goes first, so the forward call has to replace an active control that is already
    // set.
    Control_Panel->TabInto(false);
    EXPECT_EQ(Control_Panel->ActiveControl(), Control_Panel->SpinEditBeta) << "backward: the last";
    Control_Panel->TabInto(true);
    EXPECT_EQ(Control_Panel->ActiveControl(), Control_Panel->Start_Button) << "forward: the first";
}

TEST(TabSequence, TheWindowGivesTheFocusToItsActiveControlWhileItCanTakeIt)
{
    TApplication application;
    application.CreateForm(Control_Panel);
    EXPECT_EQ(Control_Panel->ControlToFocus(), Control_Panel->Start_Button) << "none yet: the first in the sequence";
    Control_Panel->FocusControl(Control_Panel->SpinEditBeta);
    EXPECT_EQ(Control_Panel->ControlToFocus(), Control_Panel->SpinEditBeta);
    // The active control can no longer take the focus, so the answer falls back to the first in
    // the sequence that can. Hiding Start_Button then moves it on to EditX1.
    Control_Panel->SpinEditBeta->SetEnabled(false);
    EXPECT_EQ(Control_Panel->ControlToFocus(), Control_Panel->Start_Button);
    Control_Panel->Start_Button->SetVisible(false);
    EXPECT_EQ(Control_Panel->ControlToFocus(), Control_Panel->EditX1);
    EXPECT_EQ(Draw3D->ControlToFocus(), nullptr);
}

// A form hidden at the end of its construction comes on screen when it is made visible later.
class THiddenForm : public TForm {
public:
    // Hidden inside the constructor, before CreateForm could bring the form on screen.
    THiddenForm() : TForm("Hidden", "Hidden") { SetVisible(false); }
};
THiddenForm* Hidden = nullptr;

TEST(Showing, AFormComesOnScreenOnlyAfterItsConstructionAndWhileVisible)
{
    RecordingBackend backend;
    TApplication application;
    application.SetBackend(&backend);
    application.CreateForm(Hidden);
    EXPECT_FALSE(Hidden->Showing());
    // This, not CreateForm, causes the "show" call expected below.
    Hidden->SetVisible(true);
    Hidden->Close(); // the main form: the application ends, the form stays
    Hidden->SetVisible(false);
    // Creation gives only the peers. Close on the main form adds "terminate" without a "hide", so
    // the later SetVisible(false) still has a showing form to hide.
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"peers Hidden", "show Hidden", "terminate", "hide Hidden"}));

    // Visible is the form's own wish and Showing its state on screen; a form built directly on the
    // stack has the first without the second.
    TForm bare("Bare", "Bare");
    EXPECT_TRUE(bare.Visible());
    EXPECT_FALSE(bare.Showing()) << "not built by an application: never constructed";
}

} // namespace
