// The control panel: viewing angles, world window, Start and Exit.
#pragma once

#include "DrawingInputs.h"
#include "platform/forms.h"

class TControl_Panel : public TForm, public TDrawingInputs {
public:
    TControl_Panel();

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
};

extern TControl_Panel* Control_Panel;

