// menu_sampler: a window whose picture opens a small menu with every kind of item, on the window
// system it is built for. The end-to-end tests of the menus drive it as a user would (a right
// click or Shift+F10 opens the menu) and read the choice from the window's caption:
// "Menu sampler: CAPTION; checked: CAPTION, ..." after each item chosen.
//
//   Surface         >  Wireframe (radio, checked)
//   Show net      N    Shaded (radio)
//   Fit view      F    ----
//   ----               Mesh lines (check)
//   Undo     Ctrl+Z    Lit from  >  Left (radio, checked)
//   (disabled)                      Right (radio)
//                      Curvature (radio, disabled)
//
// (The disabled items come last: Qt's keys pass over them, Win32's stop on them.)
#include "platform/application.h"
#include "platform/gui.h"
#include "platform/menus.h"

#include <string>
#include <vector>

namespace {

class TSamplerForm;
TSamplerForm* Sampler = nullptr;

class TSamplerForm : public TForm {
public:
    TSamplerForm() : TForm("Sampler", "Menu sampler")
    {
        SetBounds(42, 85, 300, 260);
        SetColor(TColor::clWhite);
        SetClientWidth(300);
        SetClientHeight(240);
        Image = Add<TImage>("Image");
        Image->SetBounds(0, 0, 300, 240);
        TBitmap& bitmap = Image->Bitmap();
        bitmap.SetPixelFormat(TPixelFormat::pf24bit);
        bitmap.SetWidth(300);
        bitmap.SetHeight(240);
        for (int row = 0; row < 240; ++row)
            for (int byte = 0; byte < 300 * 3; ++byte) bitmap.ScanLine(row)[byte] = 0xF0;
        BuildMenu();
        Image->OnContextPopup = [this](TControl*, double x, double y) { menu_.Popup(*Image, x, y); };
        // The keys the menu shows beside its items are the window's own: the menu only shows them.
        OnKeyDown = [this](TControl*, TKeyCode key, TShiftState shift) {
            if ((key == TKeyCode::F10 && shift.Shift) || key == TKeyCode::Menu) menu_.Popup(*Image, 20, 20);
            else if (key == TKeyCode::F && !shift.Ctrl) Report("Fit view (key)");
            else return false;
            return true;
        };
    }
    TImage* Image;

private:
    void BuildMenu()
    {
        const auto report = [this](const char* caption) { return [this, caption] { Report(caption); }; };
        std::vector<TMenuItem> lit = {MenuRadioItem("Left", 1, report("Left")), MenuRadioItem("Right", 1, report("Right"))};
        lit[0].Checked = true;
        std::vector<TMenuItem> surface = {MenuRadioItem("Wireframe", 1, report("Wireframe")),
                                          MenuRadioItem("Shaded", 1, report("Shaded")), MenuSeparator(),
                                          MenuCheckItem("Mesh lines", report("Mesh lines")), Submenu("Lit from", lit),
                                          MenuRadioItem("Curvature", 1, report("Curvature"))};
        surface[0].Checked = true;
        surface[5].Enabled = false;
        menu_.Add(Submenu("Surface", surface));
        menu_.Add(MenuCheckItem("Show net", report("Show net"), "N"));
        menu_.Add(MenuCommand("Fit view", report("Fit view"), "F"));
        menu_.Add(MenuSeparator());
        TMenuItem undo = MenuCommand("Undo", report("Undo"), "Ctrl+Z");
        undo.Enabled = false;
        menu_.Add(undo);
    }

    // Says in the caption what was chosen and which items are checked now.
    void Report(const std::string& chosen)
    {
        std::string checked;
        for (const TMenuPath& path : menu_.Paths())
            if (menu_.At(path)->Checked) checked += (checked.empty() ? "" : ", ") + menu_.At(path)->Caption;
        SetCaption("Menu sampler: " + chosen + "; checked: " + checked);
    }

    TPopupMenu menu_;
};

} // namespace

int main(int argc, char* argv[])
{
    return RunGuiApplication(argc, argv, [] { Application->CreateForm(Sampler); });
}
