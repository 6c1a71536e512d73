#include "Seam/SeamJson.h"

#include "Seam/SeamTable.h"
#include "platform/double_text.h"

namespace {

// Returns x as a JSON number: the shortest text of its 64-bit real.
std::string Number(Extended x)
{
    return ShortestDoubleText(StoreDouble(x));
}

// Returns text as a JSON string (the report's texts hold no character that needs an escape).
std::string Text(const std::string& text)
{
    return "\"" + text + "\"";
}

// Returns the JSON of where figure lies, on family's seams (patches counted from 1), or null
// where it is 0 and lies nowhere.
std::string Spot(TSeamFamily family, const TSeamFigure& figure)
{
    if (figure.Largest == 0) return "null";
    const TSeamPlace first = figure.At.Seam, second = SecondPatch(family, first);
    return "{\"along\": " + ShortestDoubleText(figure.At.Grid / 20.0) + ", \"grid\": " + std::to_string(figure.At.Grid) +
           ", \"first_patch\": [" + std::to_string(first.Row + 1) + ", " + std::to_string(first.Column + 1) +
           "], \"second_patch\": [" + std::to_string(second.Row + 1) + ", " + std::to_string(second.Column + 1) + "]}";
}

// Returns the JSON of one figure: its order, name, size ("null" where it has none), largest
// value, tolerance, whether it counts as zero and where it lies.
std::string FigureJson(TSeamFamily family, int order, const char* quantity, const std::string& size,
                       const TSeamFigure& figure, const char* unit)
{
    return std::string("        {\"order\": ") + std::to_string(order) + ", \"quantity\": " + Text(quantity) +
           ", \"unit\": " + Text(unit) + ", \"largest_size\": " + size + ", \"largest_difference\": " +
           Number(figure.Largest) + ", \"tolerance\": " + Number(figure.Tolerance) +
           ", \"zero\": " + (figure.Zero ? "true" : "false") + ", \"at\": " + Spot(family, figure) + "}";
}

// Returns the JSON of one family's figures.
std::string FamilyJson(const TFamilyMeasure& f)
{
    const char* names[] = {"position", "1st derivative", "2nd derivative", "3rd derivative"};
    std::string out = "    {\"family\": " + Text(f.Family == TSeamFamily::Rows ? "rows" : "columns") +
                      ", \"across\": " + Text(AcrossName(f.Family)) + ", \"along\": " + Text(AlongName(f.Family)) +
                      ", \"seams\": " + std::to_string(f.Seams) + ",\n      \"parametric\": [\n";
    for (int k = 0; k < 4; ++k) {
        const TSeamFigure& figure = f.Parametric[static_cast<size_t>(k)];
        out += FigureJson(f.Family, k, names[k], Number(figure.LargestLength), figure, "length");
        out += k < 3 ? ",\n" : "\n";
    }
    out += "      ],\n      \"geometric\": [\n";
    out += FigureJson(f.Family, 0, "gap", "null", f.Geometric[0], "length") + ",\n";
    out += FigureJson(f.Family, 1, "angle of the normals", "null", f.Geometric[1], "radians") + ",\n";
    out += FigureJson(f.Family, 2, "normal curvature across", Number(f.Geometric[2].LargestLength), f.Geometric[2],
                      "1/length") + "\n";
    out += "      ],\n      \"limit_normals\": " + std::to_string(f.LimitNormals) + ", \"no_normal\": " +
           std::to_string(f.NoNormal) + ", \"points\": " + std::to_string(21 * f.Seams) + ",\n      \"c\": " +
           std::to_string(f.C) + ", \"g\": " + std::to_string(f.G) + ", \"verdict\": " + Text(SeamVerdict({f})) + "}";
    return out;
}

} // namespace

std::string SeamJsonOf(const std::vector<TFamilyMeasure>& families, Extended extent, int rows, int columns)
{
    int c = 3, g = 2;
    for (const TFamilyMeasure& f : families) c = std::min(c, f.C), g = std::min(g, f.G);
    std::string out = "{\"report\": \"patchjoin seams\", \"version\": 1,\n  \"net\": {\"rows\": " + std::to_string(rows) +
                      ", \"columns\": " + std::to_string(columns) + "}, \"extent\": " + Number(extent) +
                      ",\n  \"families\": [";
    for (const TFamilyMeasure& f : families) out += (&f == &families.front() ? "\n" : ",\n") + FamilyJson(f);
    out += families.empty() ? "],\n" : "\n  ],\n";
    if (families.empty()) return out + "  \"c\": null, \"g\": null, \"verdict\": null}\n";
    return out + "  \"c\": " + std::to_string(c) + ", \"g\": " + std::to_string(g) + ", \"verdict\": " +
           Text(SeamVerdict(families)) + "}\n";
}

std::string SeamJson(const TNet& net)
{
    const TNetMeasure measure = MeasureNet(net);
    return SeamJsonOf(measure.Families, measure.Extent, net.Rows(), net.Columns());
}
