// The models' direct-input entry points: the picture's pointer and wheel, a form's keys, each run
// inside the form's Dispatch and dropped while the error box is open (the popup menu's report: menus.cpp).
#include "input.h"

#include "forms.h"

double PageWheelDelta(double deltaY, int deltaMode)
{
    // A browser's deltaY is positive toward the user; pixels come 100 to the notch.
    const double notches = deltaMode == 0 ? deltaY / 100 : deltaY;
    return -notches * kWheelNotch;
}

bool IsTypedCharacter(char32_t c, TShiftState shift)
{
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    return !control && shift.Ctrl == shift.Alt;
}

bool TForm::KeyDown(TKeyCode Key, TShiftState Shift)
{
    keyUsed_ = true; // the error box has it, or the handler decides below
    if (!TakesInput()) return true;
    bool used = false;
    // A handler that failed had the key: its characters are dropped as well.
    if (OnKeyDown) keyUsed_ = !Dispatch([&] { used = OnKeyDown(this, Key, Shift); }) || used;
    else keyUsed_ = false;
    if (used || !closesOnEscape_ || Key != TKeyCode::Escape || Shift != TShiftState{}) return used;
    Dispatch([&] { Close(); });
    keyUsed_ = true;
    return true;
}

bool TForm::KeyTyped(char32_t Key, TShiftState Shift)
{
    if (!TakesInput() || keyUsed_) return true;
    bool used = false;
    if (OnKeyTyped && IsTypedCharacter(Key, Shift)) Dispatch([&] { used = OnKeyTyped(this, Key, Shift); });
    return used;
}

void TImage::MouseDown(TMouseButton Button, TShiftState Shift, double X, double Y)
{
    TForm* form = OwnerForm();
    if (form->TakesInput() && OnMouseDown) form->Dispatch([&] { OnMouseDown(this, Button, Shift, X, Y); });
}

void TImage::MouseMove(TShiftState Shift, double X, double Y)
{
    TForm* form = OwnerForm();
    if (form->TakesInput() && OnMouseMove) form->Dispatch([&] { OnMouseMove(this, Shift, X, Y); });
}

void TImage::MouseUp(TMouseButton Button, TShiftState Shift, double X, double Y)
{
    TForm* form = OwnerForm();
    if (form->TakesInput() && OnMouseUp) form->Dispatch([&] { OnMouseUp(this, Button, Shift, X, Y); });
}

void TImage::MouseWheel(double WheelDelta, TShiftState Shift, double X, double Y)
{
    TForm* form = OwnerForm();
    if (form->TakesInput() && OnMouseWheel) form->Dispatch([&] { OnMouseWheel(this, WheelDelta, Shift, X, Y); });
}

void TImage::ContextPopup(double X, double Y)
{
    TForm* form = OwnerForm();
    if (form->TakesInput() && OnContextPopup) form->Dispatch([&] { OnContextPopup(this, X, Y); });
}

void TImage::Pinch(double Scale, double X, double Y)
{
    TForm* form = OwnerForm();
    if (form->TakesInput() && OnPinch) form->Dispatch([&] { OnPinch(this, Scale, X, Y); });
}

void TImage::FilesDropped(const std::vector<TChosenFile>& Files)
{
    TForm* form = OwnerForm();
    if (form->TakesInput() && OnFilesDropped) form->Dispatch([&] { OnFilesDropped(this, Files); });
}
