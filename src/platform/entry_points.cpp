// The models' direct-input entry points: the picture's pointer and wheel, a form's keys, the
// popup menu's report, each run inside the form's Dispatch and dropped while the error box is open.
#include "input.h"

#include "forms.h"
#include "menus.h"

#include <algorithm>

double PageWheelDelta(double deltaY, int deltaMode)
{
    // A browser's deltaY is positive toward the user; pixels come 100 to the notch.
    const double notches = deltaMode == 0 ? deltaY / 100 : deltaY;
    return -notches * kWheelNotch;
}

bool TForm::KeyDown(TKeyCode Key, TShiftState Shift)
{
    if (!TakesInput()) return true;
    bool used = false;
    if (OnKeyDown) Dispatch([&] { used = OnKeyDown(this, Key, Shift); });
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

int TPopupMenu::Add(TMenuItem item)
{
    items_.push_back(std::move(item));
    return static_cast<int>(items_.size()) - 1;
}

int TPopupMenu::IndexOf(const std::string& caption) const
{
    const auto at = std::find_if(items_.begin(), items_.end(), [&](const TMenuItem& i) { return i.Caption == caption; });
    return at == items_.end() ? -1 : static_cast<int>(at - items_.begin());
}

void TPopupMenu::Popup(TControl& control, double X, double Y)
{
    if (OnPopup) OnPopup();
    shownAt_ = &control;
    if (!control.Peer()) return;
    showing_ = true;
    control.Peer()->ShowPopupMenu(*this, X, Y);
}

void TPopupMenu::Choose(int index)
{
    showing_ = false;
    if (!shownAt_ || index < 0 || index >= static_cast<int>(items_.size())) return;
    TForm* form = shownAt_->OwnerForm();
    const TMenuItem& item = items_[static_cast<size_t>(index)];
    if (!form->TakesInput() || !item.Enabled || !item.OnClick) return;
    const std::function<void()> click = item.OnClick; // the handler may change the items
    form->Dispatch(click);
}

void TPopupMenu::Dismiss()
{
    showing_ = false;
}
