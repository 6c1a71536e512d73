// The control panel: viewing angles, world window, Start and Exit.
#pragma once

#include "DrawingInputs.h"
#include "platform/forms.h"

#include <memory>

class TViewGestures;

class TControl_Panel : public TForm, public TDrawingInputs {
public:
    TControl_Panel();
    ~TControl_Panel();

    TButton* Start_Button;
    TStaticText* StaticText10;
    TStaticText* StaticText14;
    TStaticText* StaticText15;
    TStaticText* StaticText16;
    TEdit* EditX1;
    TEdit* EditX2;
    TEdit* EditY1;
    TEdit* EditY2;
    TButton* Exit_Button;
    TStaticText* StaticText4;
    TStaticText* StaticText5;
    TStaticText* StaticText11;
    TStaticText* StaticText12;
    TSpinEdit* SpinEditAlfa;
    TSpinEdit* SpinEditBeta;

    // OnClick of Start_Button: draws the joined patches.
    void Construction(TControl* Sender);
    // OnClick of Exit_Button: hides the view window and ends the program.
    void Exit(TControl* Sender);
    // OnExit of the window edits: stores the bounds and shows the derived top bound.
    void SetY2(TControl* Sender);
    // OnCreate: creates and prepares the view window.
    void SetDraw3D(TControl* Sender);
    // OnChange of the spin edits: redraws the joined patches.
    void ChangeView(TControl* Sender);

    // The drawing's inputs: the texts of EditX1, EditX2, EditY1 and the values of the spin edits.
    const std::string& X1Text() const override { return EditX1->Text(); }
    const std::string& X2Text() const override { return EditX2->Text(); }
    const std::string& Y1Text() const override { return EditY1->Text(); }
    int AlfaValue() const override { return SpinEditAlfa->Value(); }
    int BetaValue() const override { return SpinEditBeta->Value(); }
    // The current net and whether the view shows it: the view's gestures hold them.
    const TNet& Net() const override;
    bool ShowNet() const override;
    bool ShowSeam() const override;
    // After each drawing the view's gestures bring the seam report and the page's address up to date.
    void Drawn() const override;
    // What the drawings keep for the next: the view's gestures hold it with the current net.
    TKeptDrawing* Kept() const override;

    // The view's direct gestures: turn, zoom, pan, keys, its menu and the moved control points
    // (made with the view in SetDraw3D).
    std::unique_ptr<TViewGestures> Gestures;
};

extern TControl_Panel* Control_Panel;

