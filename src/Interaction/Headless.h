// The program without a window system, as the renderer, the tests, the
// benchmarks and the fuzzer start it.
#pragma once

#include "ControlPanel/DesignInputs.h"
#include "ControlPanel/Net.h"

#include <memory>
#include <string>

class TApplication;
class TBitmap;
class TControl_Panel;
class TDocument;
class TDraw3D;
class TSurfaceDrawing;

// The program started without a window system: the floating-point unit set up, an application
// object, the forms built as at start-up and the document made right after them, as main makes
// it. The forms live in the program's globals, so one such program exists at a time.
class THeadlessProgram {
public:
    THeadlessProgram();
    ~THeadlessProgram();
    THeadlessProgram(const THeadlessProgram&) = delete;
    THeadlessProgram& operator=(const THeadlessProgram&) = delete;

    // Fills in the panel's five inputs without running their handlers.
    void SetInputs(const TPanelInputs& inputs);
    // Shows the control net over the patches from the next drawing on, or not, drawing nothing now.
    void SetShowNet(bool show);
    // Shows the seams and their curvature combs from the next drawing on, or not, drawing nothing now.
    void SetShowSeam(bool show);
    // Makes surface draw the surface from the next drawing on (null: the document's own
    // shading, the wireframe unless chosen), drawing nothing now. The caller keeps it alive.
    void SetSurface(TSurfaceDrawing* surface);
    // Makes net the current net from the next drawing on, drawing nothing now.
    void SetNet(const TNet& net);
    // Gives the view a fresh white width x height picture, drawing nothing.
    void SetPictureSize(int width, int height);
    // Writes the world window that Fit view sets for the current net, angles and picture into
    // the panel's edits, drawing nothing; returns the fault's message, or "" when it was written.
    std::string FitWindow();
    // Clicks Start; returns the fault's message, or "" when the drawing ran to its end.
    // After a fault the floating-point unit is set up again.
    std::string ClickStart();
    // Returns the control panel.
    TControl_Panel& Panel() const;
    // Returns the view window.
    TDraw3D& View() const;
    // Returns the document: the current net, the view's window, the pointer and the commands.
    TDocument& Document() const;
    // Returns the view's bitmap.
    const TBitmap& Picture() const;

private:
    std::unique_ptr<TApplication> application_;
    std::unique_ptr<TDocument> document_;
};
