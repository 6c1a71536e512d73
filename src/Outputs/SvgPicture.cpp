#include "Outputs/SvgPicture.h"

#include "platform/convert.h"

#include <string>

namespace {

// Returns a coordinate with six decimals: far below a pixel, and "." whatever the locale.
std::string Coordinate(Extended value)
{
    return RealToText(value, 0, 6);
}

// Returns the colour as "#rrggbb".
std::string HexColour(uint8_t R, uint8_t G, uint8_t B)
{
    const char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (uint8_t c : {R, G, B}) text += {digits[c >> 4], digits[c & 15]};
    return text;
}

} // namespace

std::string SvgText(const TDrawnPolylines& drawn, int width, int height)
{
    const std::string w = std::to_string(width), h = std::to_string(height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "\" height=\"" + h +
                      "\" viewBox=\"0 0 " + w + " " + h + "\">\n"
                      "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n"
                      // Pixel (column, row) of the bitmap is the unit square at (column, row): the
                      // place a vertex rounds to is that square's centre, half a unit further on.
                      "<g fill=\"none\" stroke-width=\"1\" stroke-linejoin=\"round\" stroke-linecap=\"round\""
                      " transform=\"translate(0.5 0.5)\">\n";
    for (const TDrawnPolyline& line : drawn.Polylines()) {
        svg += "<polyline stroke=\"" + HexColour(line.R, line.G, line.B) + "\" points=\"";
        for (size_t i = 0; i < line.vertices.size(); ++i)
            svg += (i ? " " : "") + Coordinate(line.vertices[i].X) + "," + Coordinate(line.vertices[i].Y);
        svg += "\"/>\n";
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

