// The two angles as a user types and steps them: each change draws, leaving limits the value.
#include "qt_panel.h"

#include <QApplication>
#include <QClipboard>

#include <langinfo.h>
#include <locale.h>

namespace {

TEST_F(QtPanel, TypingIntoTheSelectedAngleDrawsAtEveryCharacterAndLeavingLimitsIt)
{
    Retype(Control_Panel->SpinEditAlfa, "120");
    EXPECT_EQ(log.Alfas(), (std::vector<double>{1, 12, 120}));
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Tab);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "89");
    EXPECT_EQ(log.Alfas(), (std::vector<double>{1, 12, 120, 89}));
    EXPECT_EQ(log.paints.back().beta, 20);
}

TEST_F(QtPanel, AnEmptyAngleDrawsWithOneAndStaysEmpty)
{
    Click(Control_Panel->SpinEditBeta);
    QTest::keyClick(Editor(Control_Panel->SpinEditBeta), Qt::Key_A, Qt::ControlModifier);
    Key(Control_Panel->SpinEditBeta, Qt::Key_Backspace);
    ASSERT_EQ(log.paints.size(), 1u);
    EXPECT_EQ(log.paints[0].beta, 1);
    Key(Control_Panel->SpinEditBeta, Qt::Key_Tab);
    EXPECT_EQ(Shown(Control_Panel->SpinEditBeta), "");
    EXPECT_EQ(log.paints.size(), 1u);
}

// Returns the decimal separator of the locale that the environment names, as the C library's own
// locale data has it (not Qt's): "," under LC_ALL=de_DE.UTF-8, as the comma-locale run sets it.
std::string EnvironmentsDecimalSeparator()
{
    const locale_t locale = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (!locale) return ".";
    const std::string separator = nl_langinfo_l(RADIXCHAR, locale);
    freelocale(locale);
    return separator;
}

// Neither a typed decimal separator nor a pasted text is refused; what is no whole number draws
// with the lower limit and stays as it is, and a pasted "$" text is read as hexadecimal.
TEST_F(QtPanel, TheDecimalSeparatorAndPastedTextAreTakenAsTheyAre)
{
    const std::string separator = EnvironmentsDecimalSeparator();
    const std::string decimal = "4" + separator + "5";
    Retype(Control_Panel->SpinEditAlfa, decimal.c_str());
    EXPECT_EQ(log.Alfas(), (std::vector<double>{4, 1, 1}));
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Tab);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), decimal) << "1 is within the limits";
    // The other of the two usual separators is no separator here: it only beeps.
    QTest::keyClicks(Editor(Control_Panel->SpinEditAlfa), separator == "," ? "." : ",");
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), decimal);

    QApplication::clipboard()->setText("$1E");
    Click(Control_Panel->SpinEditAlfa);
    QTest::keyClick(Editor(Control_Panel->SpinEditAlfa), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Editor(Control_Panel->SpinEditAlfa), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "$1E");
    EXPECT_EQ(log.Alfas(), (std::vector<double>{4, 1, 1, 30}));
    EXPECT_EQ(beeps, 1);
}

TEST_F(QtPanel, StepsUpStopAt89WithoutDrawing)
{
    Retype(Control_Panel->SpinEditAlfa, "85");
    log.paints.clear();
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Up);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "89");
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Up);
    QTest::mouseClick(dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer())->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "89");
    EXPECT_EQ(log.Alfas(), std::vector<double>{89});
    QTest::mouseClick(dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer())->DownButton(), Qt::LeftButton);
    EXPECT_EQ(log.Alfas(), (std::vector<double>{89, 84}));
}

TEST_F(QtPanel, HoldingAnArrowRepeatsTheStepUntilReleased)
{
    TSpinEditWidget* alfa = dynamic_cast<TSpinEditWidget*>(Control_Panel->SpinEditAlfa->Peer());
    QTest::mousePress(alfa->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "35") << "the press steps at once";
    EXPECT_TRUE(alfa->UpButton()->isDown());
    // A busy machine may run two repeats between looks: wait for 45 or more, not for 45 itself.
    EXPECT_TRUE(QTest::qWaitFor([] { return std::stoi(Shown(Control_Panel->SpinEditAlfa)) >= 45; }, 10000));
    QTest::mouseRelease(alfa->UpButton(), Qt::LeftButton);
    EXPECT_FALSE(alfa->Repeating());
    EXPECT_FALSE(alfa->UpButton()->isDown());
    // Every repeat stepped by 5 and drew once: 35, 40, 45 and on to what is shown.
    const std::vector<double> alfas = log.Alfas();
    ASSERT_GE(alfas.size(), 3u);
    for (size_t i = 0; i < alfas.size(); ++i) EXPECT_EQ(alfas[i], 35 + 5.0 * i) << "paint " << i;
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), std::to_string(static_cast<int>(alfas.back())));
}

TEST_F(QtPanel, KeysThatCannotBePartOfANumberOnlyBeep)
{
    Click(Control_Panel->SpinEditAlfa);
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Return);
    Key(Control_Panel->SpinEditAlfa, Qt::Key_Enter);
    QTest::keyClicks(Editor(Control_Panel->SpinEditAlfa), "x ");
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "30");
    EXPECT_TRUE(log.paints.empty());
    QTest::keyClicks(Editor(Control_Panel->SpinEditAlfa), "-");
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(Shown(Control_Panel->SpinEditAlfa), "30-");
}

} // namespace
