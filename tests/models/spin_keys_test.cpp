// The keys of a spin edit's text field: Up and Down step, Enter and every
// character that cannot be part of a number only beep, and the decimal
// separator is the system's at the time of the key.
#include "recording_backend.h"
#include "spin_cases.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A form whose spin edit notes its text at each OnChange and can be made to fault at one value.
// The note is taken before the throw, so a change that faults is listed too.
class TKeyForm : public TForm {
public:
    TKeyForm() : TForm("KeyForm", "Keys")
    {
        Angle = Add<TSpinEdit>("Angle", 5, 1, 89, 30);
        Angle->OnChange = [this](TControl*) {
            changes.push_back(Angle->Text());
            if (Angle->Value() == faultAt) throw std::runtime_error("Floating point overflow");
        };
    }
    TSpinEdit* Angle;
    std::vector<std::string> changes; // the text at each OnChange
    // Zero lies below the minimum 1, so no step lands on it and the default means no fault.
    int faultAt = 0;
};

class SpinKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        application.SetBackend(&backend);
        application.CreateForm(form);
        // Drops what setting up the form wrote down, so that a test can compare calls with exactly
        // what its own keys caused.
        backend.calls.clear();
    }
    // Declared before the application, so it is destroyed after it and the pointer given to
    // SetBackend stays valid throughout.
    RecordingBackend backend;
    TApplication application;
    TKeyForm* form = nullptr;
};

TEST_F(SpinKeys, UpAndDownStepAsTheArrowsDo)
{
    for (const StepCase& c : StepCases()) {
        form->Angle->SetTextQuietly(c.text);
        // Cleared after the text is set, so that the list holds only what the key's step causes.
        form->changes.clear();
        EXPECT_TRUE(form->Angle->KeyDown(c.direction > 0 ? TSpinEdit::TKey::Up : TSpinEdit::TKey::Down)) << c.text;
        EXPECT_EQ(form->Angle->Text(), c.after) << "'" << c.text << "' stepped " << c.direction;
        // This is the vector constructor with a count and a value: no entry or one entry of
        // c.after. It checks both how often OnChange ran and that the new text was in place by
        // then.
        EXPECT_EQ(form->changes, std::vector<std::string>(c.changes, c.after)) << "'" << c.text << "' stepped " << c.direction;
    }
    EXPECT_TRUE(backend.calls.empty()) << "no beep, no report";
}

TEST_F(SpinKeys, OtherKeysAreLeftToTheTextField)
{
    EXPECT_FALSE(form->Angle->KeyDown(TSpinEdit::TKey::Other));
    EXPECT_EQ(form->Angle->Text(), "30");
    EXPECT_TRUE(form->changes.empty());
    EXPECT_TRUE(backend.calls.empty()) << "no beep, no report";
}

TEST_F(SpinKeys, AFaultInTheStepOfAKeyIsReportedAndTheStepStays)
{
    form->faultAt = 35;
    // 30 + 5 = 35 sets off the fault. The exception does not leave KeyDown, which still says that
    // it used the key. The new text was set before OnChange ran and is not taken back.
    EXPECT_TRUE(form->Angle->KeyDown(TSpinEdit::TKey::Up));
    EXPECT_EQ(backend.calls, std::vector<std::string>{"report Patchjoin: Floating point overflow."});
    EXPECT_EQ(form->Angle->Text(), "35");
}

TEST_F(SpinKeys, EnterAndCharactersThatCannotBePartOfANumberBeep)
{
    for (const TypedCase& c : TypedCases()) {
        // Set anew for each character, because the table changes separator on the way: a comma is
        // refused while the separator is a full stop and taken once it is a comma. A separator
        // remembered from an earlier key would fail here.
        backend.decimalSeparator = c.separator; // what the system says at the time of the key
        backend.calls.clear();
        EXPECT_EQ(form->Angle->KeyTyped(c.typed), c.taken) << int(c.typed) << " with " << int(c.separator);
        EXPECT_EQ(backend.calls, c.taken ? std::vector<std::string>{} : std::vector<std::string>{"beep"}) << int(c.typed);
    }
    EXPECT_TRUE(form->changes.empty()) << "typing is the text field's; its change comes back as a new text";
}

TEST(SpinKeysAlone, WithoutAnApplicationTheSeparatorIsAFullStopAndNothingBeeps)
{
    TForm form("Form", "Form");
    TSpinEdit* spin = form.Add<TSpinEdit>("Spin", 5, 1, 89, 30);
    EXPECT_TRUE(spin->KeyTyped(U'.'));
    EXPECT_FALSE(spin->KeyTyped(U','));
    EXPECT_TRUE(spin->KeyDown(TSpinEdit::TKey::Up));
    EXPECT_EQ(spin->Text(), "35");
}

} // namespace
