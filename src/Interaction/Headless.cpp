/*
 * Builds the application, the forms and the document, then lets a caller set the inputs, the net
 * and the picture before fitting the window or clicking Start. The setters use the quiet calls of
 * the document and the edits, so a caller can combine several before one drawing. Math faults in
 * those two steps come back as text instead of exceptions.
 */
#include "Interaction/Headless.h"

#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/Document.h"
#include "platform/application.h"
#include "platform/arith.h"

THeadlessProgram::THeadlessProgram()
{
    InitFPU();
    application_ = std::make_unique<TApplication>();
    application_->CreateForm(Control_Panel);
    // Both globals are dereferenced here, so the forms have to exist by now.
    document_ = std::make_unique<TDocument>(*Control_Panel, *Draw3D);
}

THeadlessProgram::~THeadlessProgram()
{
    // Done by hand because the members' own order would destroy the document first; this way its
    // destructor runs after the application's.
    application_.reset();
    document_.reset();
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
    document_->SetShowNetQuietly(show);
}

void THeadlessProgram::SetShowSeam(bool show)
{
    document_->SetShowSeamQuietly(show);
}

void THeadlessProgram::SetSurface(TSurfaceDrawing* surface)
{
    document_->SetSurfaceQuietly(surface);
}

void THeadlessProgram::SetNet(const TNet& net)
{
    document_->SetNetQuietly(net);
}

void THeadlessProgram::SetPictureSize(int width, int height)
{
    Draw3D->PrepareImage(width, height);
    Draw3D->ClearImage(255, 255, 255);
}

std::string THeadlessProgram::FitWindow()
{
    try {
        document_->View().FitWindow();
    } catch (const EMathError& e) {
        // The unit is set up again so that later arithmetic does not start from the state the
        // fault left. Exceptions of other types pass through to the caller.
        InitFPU();
        return e.what();
    }
    return "";
}

std::string THeadlessProgram::ClickStart()
{
    try {
        Control_Panel->Start_Button->Click();
    } catch (const EMathError& e) {
        InitFPU();
        return e.what();
    }
    return "";
}

TControl_Panel& THeadlessProgram::Panel() const { return *Control_Panel; }

TDraw3D& THeadlessProgram::View() const { return *Draw3D; }

TDocument& THeadlessProgram::Document() const { return *document_; }

const TBitmap& THeadlessProgram::Picture() const { return Draw3D->Image->Bitmap(); }
