// controls_lab: the platform's controls on their own, on the window system the build is for, for
// the end-to-end tests that drive them as a user would (tests/gui/controls_lab_test.py under
// Xvfb for Qt and Wine, tests/web/lab.test.js in Chromium). Two windows:
//   "Controls lab": a slider "Depth" (0..100 by 5, starting at 50) and the value it shows;
//   "Typed keys": a window with no control that takes the focus, as the view; '+' and F are
//   bound by their codes, every other key by the character it types.
// Every event is written to the standard output, one line each ("slider 55", "code +",
// "typed 0031 1"), which the tests read.
#include "platform/application.h"
#include "platform/gui.h"
#include "platform/slider.h"

#include <cstdio>
#include <string>

namespace {

// Writes one line of what happened, at once.
void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Returns c as UTF-8.
std::string Utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) s += static_cast<char>(c);
    else if (c < 0x800) s += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    else if (c < 0x10000)
        s += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    else
        s += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
              static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
    return s;
}

class TLabForm;
class TKeysForm;
TLabForm* LabForm = nullptr;
TKeysForm* KeysForm = nullptr;

class TKeysForm : public TForm {
public:
    TKeysForm() : TForm("KeysForm", "Typed keys")
    {
        SetBounds(400, 40, 320, 120);
        Shown = Add<TStaticText>("TypedText", "Type here");
        Shown->SetBounds(10, 10, 290, 40);
        Shown->SetFont({"MS Sans Serif", 24});
        OnKeyDown = [this](TControl*, TKeyCode key, TShiftState) {
            if (key != TKeyCode::Plus && key != TKeyCode::F) return false;
            Say(key == TKeyCode::Plus ? "code +" : "code F");
            return true;
        };
        OnKeyTyped = [this](TControl*, char32_t c, TShiftState) {
            char code[16];
            std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
            Say("typed " + std::string(code) + " " + Utf8(c));
            typed_ += Utf8(c);
            Shown->SetCaption(typed_);
            return true;
        };
        OnCreate = [](TControl*) { Say("ready"); };
    }
    TStaticText* Shown;

private:
    std::string typed_;
};

class TLabForm : public TForm {
public:
    TLabForm() : TForm("LabForm", "Controls lab")
    {
        SetBounds(40, 40, 340, 130);
        auto* name = Add<TStaticText>("DepthName", "Depth:");
        name->SetBounds(10, 14, 60, 16);
        Depth = Add<TSlider>("Depth", 0, 100, 5, 50);
        Depth->SetCaption("Depth");
        Depth->SetBounds(70, 8, 200, 32);
        Depth->SetTabOrder(0);
        Shown = Add<TStaticText>("DepthValue", "50");
        Shown->SetBounds(280, 14, 40, 16);
        Depth->OnChange = [this](TControl*) {
            Say("slider " + std::to_string(Depth->Value()));
            Shown->SetCaption(std::to_string(Depth->Value()));
        };
    }
    TSlider* Depth;
    TStaticText* Shown;
};

} // namespace

int main(int argc, char* argv[])
{
    return RunGuiApplication(argc, argv, [] {
        Application->CreateForm(LabForm);
        Application->CreateForm(KeysForm);
    });
}
