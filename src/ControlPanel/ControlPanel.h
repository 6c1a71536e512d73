// The control panel: viewing angles, world window, Start and Exit.
#pragma once

#include "ControlPanel/DrawingInputs.h"
#include "platform/forms.h"

class TPanelDocument;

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
    // The current net and what goes over the patches: the document's, once one is registered.
    const TNet& Net() const override;
    void DrawOverlays(TDraw3D& view) const override;
    TSurfaceDrawing* Surface() const override;
    // After each drawing the document brings what follows the picture up to date.
    void Drawn() const override;
    // The patches' points the drawings keep for the next: the document's, once one is registered.
    TKeptPatches* Kept() const override;
    const TPatchStandIn* PrepareStandIn() const override;

    // Registers the document the panel draws (null: none, the design net); the panel does not own it.
    void SetDocument(TPanelDocument* document) { document_ = document; }
    // Returns the document registered, or null.
    TPanelDocument* Document() const { return document_; }

private:
    TPanelDocument* document_ = nullptr;
};

extern TControl_Panel* Control_Panel;

