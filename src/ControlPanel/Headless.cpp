/*
 * Runs the control panel from code instead of by hand: the constructor creates the application and
 * the panel, the setters put inputs into it, and ClickStart draws through the same button handler
 * a user reaches. Panel, View and Picture hand out references into that state, which is held in
 * the globals Control_Panel and Draw3D, so they are good only while the program object lives.
 */
#include "Headless.h"

#include "ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
#include "ViewGestures.h"
#include "platform/application.h"
#include "platform/arith.h"

THeadlessProgram::THeadlessProgram()
{
    InitFPU();
    application_ = std::make_unique<TApplication>();
    application_->CreateForm(Control_Panel);
}

THeadlessProgram::~THeadlessProgram()
{
    // The application goes first, while both globals are still set; nulling them afterwards leaves
    // no pointer to the old forms.
    application_.reset();
    Control_Panel = nullptr;
    Draw3D = nullptr;
}

void THeadlessProgram::SetInputs(const TPanelInputs& inputs)
{
    Control_Panel->EditX1->SetTextQuietly(inputs.X1);
    Control_Panel->EditX2->SetTextQuietly(inputs.X2);
    Control_Panel->EditY1->SetTextQuietly(inputs.Y1);
    Control_Panel->SpinEditAlfa->SetTextQuietly(inputs.Alfa);
    Control_Panel->SpinEditBeta->SetTextQuietly(inputs.Beta);
}

void THeadlessProgram::SetShowNet(bool show)
{
    Control_Panel->Gestures->SetShowNetQuietly(show);
}

void THeadlessProgram::SetShowSeam(bool show)
{
    Control_Panel->Gestures->SetShowSeamQuietly(show);
}

void THeadlessProgram::SetSurface(TSurfaceDrawing* surface)
{
    Control_Panel->Gestures->SetSurfaceQuietly(surface);
}

void THeadlessProgram::SetNet(const TNet& net)
{
    Control_Panel->Gestures->SetNetQuietly(net);
}

// Returns an empty string when the click ends without an EMathError, otherwise its text; other
// exceptions pass through to the caller.
std::string THeadlessProgram::ClickStart()
{
    try {
        Control_Panel->Start_Button->Click();
    } catch (const EMathError& e) {
        // Sets the floating-point state up again after the fault, so a later click starts as the
        // first did.
        InitFPU();
        return e.what();
    }
    return "";
}

TControl_Panel& THeadlessProgram::Panel() const { return *Control_Panel; }

TDraw3D& THeadlessProgram::View() const { return *Draw3D; }

const TBitmap& THeadlessProgram::Picture() const { return Draw3D->Image->Bitmap(); }
