// The spin-edit rules as tables that both routes to them share: a step by the model's Step and by
// the Up and Down keys, a typed character by Typable and by the key that reaches the text field.
#pragma once

#include <string>
#include <vector>

// A step of an angle's spin edit (1..89, step 5) from a text.
struct StepCase {
    std::string text;
    int direction; // 1 up, -1 down
    std::string after;
    int changes; // OnChange events: 1, or 0 when the text stays
};

// Returns the steps that cover the middle, both limits, no number and numbers outside the range.
inline const std::vector<StepCase>& StepCases()
{
    static const std::vector<StepCase> cases = {
        {"30", 1, "35", 1}, {"30", -1, "25", 1}, {"85", 1, "89", 1}, {"89", 1, "89", 0},
        {"5", -1, "1", 1},  {"1", -1, "1", 0},   {"", 1, "6", 1},    {"", -1, "1", 1},
        {"120", -1, "89", 1}, {"-40", 1, "1", 1}, {"089", 1, "89", 1}, {"2147483647", 1, "89", 1},
    };
    return cases;
}

// A character typed into a spin edit while the system's decimal separator is `separator`.
struct TypedCase {
    char32_t separator;
    char32_t typed;
    bool taken; // else refused (with a beep where there is an application)
};

// Returns digits, signs, the separator of the moment and the control characters (taken), and
// letters, blanks, the other separator, Enter and other symbols (refused).
inline std::vector<TypedCase> TypedCases()
{
    std::vector<TypedCase> cases;
    for (char32_t c : std::u32string(U"0123456789+-.\b\x01\x16\x18\x7f")) cases.push_back({U'.', c, true});
    for (char32_t c : std::u32string(U"aZx$ ,e\r\n/*")) cases.push_back({U'.', c, false});
    cases.push_back({U',', U',', true});
    cases.push_back({U',', U'.', false});
    cases.push_back({U'\u066B', U'\u066B', true});
    return cases;
}
