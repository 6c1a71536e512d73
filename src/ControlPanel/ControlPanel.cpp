#include "ControlPanel/ControlPanel.h"

#include "ControlPanel/DesignInputs.h"
#include "ControlPanel/PanelDocument.h"

#include "Graph3d_2005/Draw3D.h"
#include "ControlPanel/Surface.h"
#include "platform/application.h"
#include "platform/convert.h"

TControl_Panel* Control_Panel = nullptr;

namespace {

const TFont kLabelFont{"MS Sans Serif", 15, TFont::TCharset::Default};
const TFont kSymbolFont{"Symbol", 9, TFont::TCharset::Symbol};
const TFont kSmallFont{"Small Fonts", 9, TFont::TCharset::EastEurope};

// Places a control and gives it its tab order.
template <class T>
T* Placed(T* control, int left, int top, int width, int height, int tabOrder)
{
    control->SetBounds(left, top, width, height);
    control->SetTabOrder(tabOrder);
    return control;
}

} // namespace

TControl_Panel::TControl_Panel() : TForm("Control_Panel", "Quillmere - Control Panel")
{
    SetBounds(42, 85, 306, 140);
    auto bind = [this](void (TControl_Panel::*handler)(TControl*)) {
        return [this, handler](TControl* sender) { (this->*handler)(sender); };
    };
    auto label = [this](const char* name, const char* caption, const TFont& font) {
        TStaticText* text = Add<TStaticText>(name, caption);
        text->SetFont(font);
        return text;
    };
    Start_Button = Placed(Add<TButton>("Start_Button", "Start"), 197, 85, 39, 20, 0);
    StaticText10 = Placed(label("StaticText10", "Viewing Angles", kLabelFont), 7, 7, 96, 20, 1);
    StaticText14 = Placed(label("StaticText14", "Scale", kLabelFont), 167, 7, 39, 20, 2);
    StaticText15 = Placed(label("StaticText15", "x =", kLabelFont), 167, 33, 20, 20, 3);
    StaticText16 = Placed(label("StaticText16", "y =", kLabelFont), 167, 59, 21, 20, 4);
    const TPanelInputs& design = DesignInputs();
    EditX1 = Placed(Add<TEdit>("EditX1", design.X1), 193, 33, 40, 21, 5);
    EditX2 = Placed(Add<TEdit>("EditX2", design.X2), 239, 33, 39, 21, 6);
    EditY1 = Placed(Add<TEdit>("EditY1", design.Y1), 193, 59, 40, 21, 7);
    EditY2 = Placed(Add<TEdit>("EditY2", "4"), 239, 59, 39, 21, 8);
    EditY2->SetEnabled(false);
    Exit_Button = Placed(Add<TButton>("Exit_Button", "Exit"), 242, 85, 40, 20, 9);
    StaticText4 = Placed(label("StaticText4", "Horizont. Angle", kLabelFont), 7, 33, 94, 20, 10);
    StaticText5 = Placed(label("StaticText5", "Vertical Angle", kLabelFont), 7, 59, 87, 20, 11);
    StaticText11 = Placed(label("StaticText11", "©", kSymbolFont), 7, 84, 11, 15, 12);
    StaticText12 = Placed(label("StaticText12", "patchjoin 2026", kSmallFont), 20, 84, 74, 15, 13);
    SpinEditAlfa = Placed(Add<TSpinEdit>("SpinEditAlfa", 5, 1, 89, std::stoi(design.Alfa)), 104, 32, 49, 22, 14);
    SpinEditBeta = Placed(Add<TSpinEdit>("SpinEditBeta", 5, 1, 89, std::stoi(design.Beta)), 104, 56, 49, 22, 15);
    // Each row's text names the controls beside it: both bounds of x, both of y, each angle.
    EditX1->SetLabel(StaticText15);
    EditX2->SetLabel(StaticText15);
    EditY1->SetLabel(StaticText16);
    EditY2->SetLabel(StaticText16);
    SpinEditAlfa->SetLabel(StaticText4);
    SpinEditBeta->SetLabel(StaticText5);
    // The row's text says "x =" for both of its bounds; each bound has a name of its own.
    EditX1->SetAccessibleName("left bound");
    EditX2->SetAccessibleName("right bound");
    EditY1->SetAccessibleName("bottom bound");
    EditY2->SetAccessibleName("top bound");

    Start_Button->OnClick = bind(&TControl_Panel::Construction);
    Exit_Button->OnClick = bind(&TControl_Panel::Exit);
    EditX1->OnExit = EditX2->OnExit = EditY1->OnExit = bind(&TControl_Panel::SetY2);
    SpinEditAlfa->OnChange = SpinEditBeta->OnChange = bind(&TControl_Panel::ChangeView);
    OnCreate = bind(&TControl_Panel::SetDraw3D);
}

// Defined here because the header only declares TViewGestures, and unique_ptr needs the complete
// type to delete it.
TControl_Panel::~TControl_Panel() = default;

const TNet& TControl_Panel::Net() const
{
    return document_ ? document_->Net() : DesignNet();
}

void TControl_Panel::DrawOverlays(TDraw3D& view) const
{
    if (document_) document_->DrawOverlays(view);
}

TSurfaceDrawing* TControl_Panel::Surface() const
{
    return document_ ? document_->Surface() : nullptr;
}

void TControl_Panel::Drawn() const
{
    if (document_) document_->Drawn();
}

TKeptPatches* TControl_Panel::Kept() const
{
    return document_ ? document_->KeptPatches() : nullptr;
}

const TPatchStandIn* TControl_Panel::PrepareStandIn() const
{
    return document_ ? document_->PrepareStandIn() : nullptr;
}

void TControl_Panel::SetDraw3D(TControl*)
{
    Application->CreateForm(Draw3D);
    Draw3D->SetCaption("Orthographical Axonometry of Parametric Surface");
    Draw3D->SetClientWidth(500);
    Draw3D->SetClientHeight(505);
    Draw3D->PrepareImage(500, 505);
    Draw3D->ClearImage(255, 255, 255);
    Draw3D->SetLeft(350);
    Draw3D->SetTop(90);
    Draw3D->SetVisible(true);
}

void TControl_Panel::SetY2(TControl*)
{
    // A fault in a bound leaves here by exception, so Y2 and its text keep their former values.
    ReadWorldWindow(*this, *Draw3D);
    // The panel shows the top bound that fits the view window's client area, formed as
    // height * (X2 - X1) / width. The drawing fits its own to the picture, as
    // (X2 - X1) * height / width: the two orders may round a last bit apart, and
    // each keeps its own, so the panel's figure never changes what is drawn.
    const Extended h = Draw3D->ClientHeight(), w = Draw3D->ClientWidth();
    // With the design bounds and a 500 x 505 client area: 505 * (3 - (-3)) / 500 = 6.06, and 6.06
    // + (-2) gives 4.06.
    Draw3D->Y2 = StoreDouble(Divide(h * (Extended{Draw3D->X2} - Draw3D->X1), w) + Draw3D->Y1);
    EditY2->SetText(RealToText(Draw3D->Y2, 4, 2));
}

void TControl_Panel::Construction(TControl*)
{
    DrawConnection(*this);
}

void TControl_Panel::ChangeView(TControl*)
{
    DrawConnection(*this);
}

void TControl_Panel::Exit(TControl*)
{
    Draw3D->SetVisible(false);
    Application->Halt();
}
