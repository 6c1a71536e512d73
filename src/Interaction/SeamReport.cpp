#include "Interaction/SeamReport.h"

#include "Seam/SeamTable.h"

#include <algorithm>
#include <cctype>
#include <sstream>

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

// Returns the places "(i, j)" in line, counted from 0, in their order.
std::vector<TSeamPlace> PlacesIn(const std::string& line)
{
    std::vector<TSeamPlace> places;
    for (size_t at = line.find('('); at != std::string::npos; at = line.find('(', at + 1)) {
        if (at + 1 >= line.size() || !std::isdigit(static_cast<unsigned char>(line[at + 1]))) continue;
        int i = 0, j = 0;
        char comma = 0, close = 0;
        std::istringstream in(line.substr(at + 1));
        if (in >> i >> comma >> j >> close && comma == ',' && close == ')' && i > 0 && j > 0) places.push_back({i - 1, j - 1});
    }
    return places;
}

// Returns the seam between the first two places, if they are neighbours down the rows or across the columns.
std::optional<TLabSeam> SeamBetween(const std::vector<TSeamPlace>& places)
{
    if (places.size() < 2) return std::nullopt;
    const TSeamPlace a = places[0], b = places[1];
    if (b.Row == a.Row + 1 && b.Column == a.Column) return TLabSeam{TSeamFamily::Rows, a};
    if (b.Row == a.Row && b.Column == a.Column + 1) return TLabSeam{TSeamFamily::Columns, a};
    return std::nullopt;
}

bool StartsWith(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

} // namespace

std::vector<std::optional<TLabSeam>> SeamsOfReportLines(const std::string& table)
{
    std::vector<std::optional<TLabSeam>> seams;
    std::optional<TLabSeam> section; // the one seam of the section, if it has one
    bool inFamily = false;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        if (StartsWith(line, "Between ")) {
            section.reset();
            inFamily = true;
        } else if (StartsWith(line, "Patch 1 at u = 1 against patch 2")) {
            section = TLabSeam{TSeamFamily::Rows, {0, 0}};
        } else if (StartsWith(line, "Patch 1 at v = 1 against patch 2")) {
            section = TLabSeam{TSeamFamily::Columns, {0, 0}};
        } else if (StartsWith(line, "The continuity lab's seam: ")) {
            section = SeamBetween(PlacesIn(line));
            inFamily = false;
        } else if (StartsWith(line, "The join is ")) {
            section.reset();
            inFamily = false;
        }
        if (section) seams.push_back(section);
        else if (inFamily) seams.push_back(SeamBetween(PlacesIn(line)));
        else seams.push_back(std::nullopt);
    }
    return seams;
}

TSeamReport_Form::TSeamReport_Form() : TForm("SeamReport_Form", "Seam report")
{
    SetBounds(120, 140, 0, 0);
    SetClosesOnEscape(true);
    SetKeptInFront(true);
    StaticText1 = Add<TStaticText>("StaticText1", "");
    StaticText1->SetFont({kMonospaceFamily, kFontHeight, TFont::TCharset::Default});
    StaticText1->OnLineClicked = [this](TControl*, int line) {
        if (line < static_cast<int>(seams_.size()) && seams_[static_cast<size_t>(line)] && OnSeamClicked)
            OnSeamClicked(*seams_[static_cast<size_t>(line)]);
    };
}

void TSeamReport_Form::ShowTable(const std::string& table)
{
    const auto [lines, columns] = TextExtent(table);
    const int width = columns * kCharWidth, height = lines * kLineHeight;
    SetClientWidth(width + 2 * kMargin);
    SetClientHeight(height + 2 * kMargin);
    StaticText1->SetBounds(kMargin, kMargin, width, height);
    StaticText1->SetCaption(table);
    seams_ = SeamsOfReportLines(table);
}

void TSeamReport_Form::ShowTableOf(const TNet& net)
{
    ShowTable(SeamTable(net));
}
