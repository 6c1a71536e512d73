// The program's two windows on Qt's offscreen platform, as start-up leaves them, and what the
// tests do with them: key and mouse events as a user gives them, the texts shown, the paints.
#pragma once

#include "ControlPanel/ControlPanel.h"
#include "ControlPanel/Surface.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/Document.h"
#include "platform/qt/qtbackend.h"
#include "platform/qt/widgets.h"

#include <QImage>
#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Records every paint of the view's image: the angles and EditY2 as they were then.
class PaintLog : public QObject {
public:
    struct Paint {
        double alfa, beta;
        std::string editY2;
    };
    std::vector<Paint> paints;
    // Returns the horizontal angle of every paint, in order.
    std::vector<double> Alfas() const;

protected:
    bool eventFilter(QObject*, QEvent* event) override;
};

// Both windows created through the Qt backend, the panel active; reports, beeps and the
// halt are caught instead of shown or done.
class QtPanel : public ::testing::Test {
protected:
    void SetUp() override;

    // Returns the widget that shows control.
    static QWidget* Widget(TControl* control) { return dynamic_cast<QWidget*>(control->Peer()); }
    // Returns the line edit of a spin edit.
    static QLineEdit* Editor(TSpinEdit* spin) { return dynamic_cast<TSpinEditWidget*>(spin->Peer())->Editor(); }
    // Returns the widget that takes the focus and the keys for control.
    static QWidget* FocusTarget(TControl* control);
    // Clicks the control with the mouse, as the user gives it the focus.
    static void Click(TControl* control) { QTest::mouseClick(FocusTarget(control), Qt::LeftButton); }
    // Replaces the whole text of an edit by typing, after clicking into it.
    static void Retype(TControl* control, const char* text);
    // Presses and releases key in control.
    static void Key(TControl* control, Qt::Key key) { QTest::keyClick(FocusTarget(control), key); }
    // Returns the text that an edit or a spin edit shows.
    static std::string Shown(TControl* control);

    TQtBackend backend;
    TApplication application;
    std::unique_ptr<TDocument> document;
    std::vector<std::string> reports;
    int beeps = 0;
    PaintLog log;
};

// Returns how many of the view's bitmap pixels differ from shown, where the bitmap sits inset
// pixels in from the top-left corner and the far edges hide as many of its last columns and rows.
int DifferingFromBitmap(const QImage& shown, int inset);

// Returns how many pixels of the view's bitmap are not white.
int NonWhitePixels();
