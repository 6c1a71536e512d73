#include "Interaction/SeamReport.h"

#include "Seam/SeamTable.h"

#include <algorithm>

namespace {

// The monospace font's cell, with room to spare for the families that stand in for it.
const int kFontHeight = 13, kCharWidth = 8, kLineHeight = 16;
// The margin around the text.
const int kMargin = 8;

// Returns the number of lines of text and the number of characters (UTF-8 lead bytes) of its longest.
std::pair<int, int> TextExtent(const std::string& text)
{
    int lines = 1, longest = 0, current = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) {
            longest = std::max(longest, ++current);
        }
    }
    if (!text.empty() && text.back() == '\n') --lines;
    return {lines, longest};
}

} // namespace

TSeamReport_Form::TSeamReport_Form() : TForm("SeamReport_Form", "Seam report")
{
    SetBounds(120, 140, 0, 0);
    SetClosesOnEscape(true);
    SetKeptInFront(true);
    StaticText1 = Add<TStaticText>("StaticText1", "");
    StaticText1->SetFont({kMonospaceFamily, kFontHeight, TFont::TCharset::Default});
}

void TSeamReport_Form::ShowTable(const std::string& table)
{
    const auto [lines, columns] = TextExtent(table);
    const int width = columns * kCharWidth, height = lines * kLineHeight;
    SetClientWidth(width + 2 * kMargin);
    SetClientHeight(height + 2 * kMargin);
    StaticText1->SetBounds(kMargin, kMargin, width, height);
    StaticText1->SetCaption(table);
}

void TSeamReport_Form::ShowTableOf(const TNet& net)
{
    ShowTable(SeamTable(net));
}
