/*
 * Parses the settings of a deliberate break, applies them to the second patch of a seam and
 * measures the join that results. The table from BreakSliders drives parsing, printing and the
 * slider values, so names, ranges and rest values stay in one place. LabJoinOf gathers the
 * unbroken join once; BrokenPatch works on a copy of its Bézier points, so one TLabJoin serves for
 * many settings, and MeasureLabSeam takes the result. HasSeam has to hold before LabJoinOf is
 * called, and BreakRefusal belongs before BrokenPatch, which silently skips a setting whose normal
 * is missing.
 */
#include "Continuity/JoinBreak.h"

#include "platform/convert.h"
#include "platform/double_text.h"

#include <algorithm>

#include <cstdio>

namespace {

// The second term is the part of pi that the nearest double leaves out, so the sum is closer to pi
// wherever Extended is wider than a double.
constexpr Extended kPi = Extended{3.141592653589793} + 1.2246467991473532e-16;
constexpr Extended kOneOver180 = Extended{1} / 180;

// The point of a Bézier net in the seam's own indices: a across the seam (0 the boundary), b along it.
TPoint3D& At(TBezierNet& net, TSeamFamily family, int a, int b)
{
    // The result refers into net, so assigning to it changes the net. For a seam between columns,
    // (a, b) = (1, 2) is net.B[2][1].
    return family == TSeamFamily::Rows ? net.B[static_cast<size_t>(a)][static_cast<size_t>(b)]
                                       : net.B[static_cast<size_t>(b)][static_cast<size_t>(a)];
}

// Returns p + s * d, stored.
TPoint3D Moved(const TPoint3D& p, Extended s, const TExtendedPoint& d)
{
    return {StoreDouble(p.X + s * d.X), StoreDouble(p.Y + s * d.Y), StoreDouble(p.Z + s * d.Z)};
}

// Returns a - b, widened before the subtraction so that the result isn't first rounded to a
// double.
TExtendedPoint Difference(const TPoint3D& a, const TPoint3D& b)
{
    return {Extended{a.X} - b.X, Extended{a.Y} - b.Y, Extended{a.Z} - b.Z};
}

// Returns p turned by the angle of cosine c and sine s about the axis through centre along unit k.
TPoint3D Turned(const TPoint3D& p, const TPoint3D& centre, const TExtendedPoint& k, Extended c, Extended s)
{
    // Rodrigues' formula: v cos + (k x v) sin + k (k . v)(1 - cos), with v taken from the centre.
    // With k = (0, 0, 1), v = (1, 0, 0), c = 0 and s = 1, kv is (0, 1, 0) and along is 0, so v
    // turns to (0, 1, 0). A k that isn't of unit length would distort the patch as well as turn
    // it.
    const TExtendedPoint v = Difference(p, centre);
    const TExtendedPoint kv = {k.Y * v.Z - k.Z * v.Y, k.Z * v.X - k.X * v.Z, k.X * v.Y - k.Y * v.X};
    const Extended along = (k.X * v.X + k.Y * v.Y + k.Z * v.Z) * (1 - c);
    return {StoreDouble(centre.X + (v.X * c + kv.X * s + k.X * along)),
            StoreDouble(centre.Y + (v.Y * c + kv.Y * s + k.Y * along)),
            StoreDouble(centre.Z + (v.Z * c + kv.Z * s + k.Z * along))};
}

// Returns the text of value as the report and --break write it: the shortest that reads back.
std::string ValueText(double value)
{
    return ShortestDoubleText(value);
}

} // namespace

// The order here is that of the sliders and of BreakText's output, not the order in which
// BrokenPatch applies the settings. ParseBreak keeps one flag per entry, by index, so its array of
// flags has to grow with this table.
const std::array<TBreakSlider, 5>& BreakSliders()
{
    static const std::array<TBreakSlider, 5> sliders = {{
        {"gap", "Gap", -1, 1, 0, "", true, "shape", "G0", &TBreakSettings::Gap},
        {"kink", "Kink", -30, 30, 0, " degrees", false, "G0", "G1", &TBreakSettings::Kink},
        {"speed", "Speed", 0.25, 4, 1, "", false, "G1, and G2 where the cross curvature is 0",
         "C1, and G2 where that curvature is not 0", &TBreakSettings::Speed},
        {"bend", "Bend", -1, 1, 0, "", true, "C1", "C2, G2", &TBreakSettings::Bend},
        {"drift", "Drift", -1, 1, 0, "", false, "C1, G2", "C2", &TBreakSettings::Drift},
    }};
    return sliders;
}

namespace {

// Returns 2^(1/25), from Newton's steps on x^25 = 2 in extended precision.
Extended TwentyFifthRootOfTwo()
{
    // The start is about 1.1e-4 below the root and each step roughly squares the error, so a few
    // steps reach extended precision. The fixed count needs no test for convergence.
    Extended x = 1.028;
    for (int step = 0; step < 8; ++step) {
        Extended power = 1; // x^24
        for (int n = 0; n < 24; ++n) power = power * x;
        x = x - Divide(power * x - 2, 25 * power);
    }
    return x;
}

} // namespace

double SliderValue(const TBreakSlider& slider, int position)
{
    const int m = std::clamp(position, 0, kSliderPositions - 1) - kSliderRest; // -50..50
    // Adding 50 keeps the dividend from going negative, so the integer division rounds down and r
    // stays in 0..24. For position 20, m = -30, q = 20 / 25 - 2 = -2 and r = 20, giving 2^(20/25)
    // / 4, about 0.435. The ends and the middle have r = 0 and come out as exactly 0.25, 4 and 1.
    if (slider.Value == &TBreakSettings::Speed) {
        // 4^(m/50) = 2^(m/25) = 2^q 2^(r/25), m = 25 q + r with 0 <= r < 25.
        const int q = (m + 50) / 25 - 2, r = m - 25 * q;
        const Extended root = TwentyFifthRootOfTwo();
        Extended value = 1;
        for (int n = 0; n < r; ++n) value = value * root;
        for (int n = 0; n < q; ++n) value = value * 2;
        for (int n = 0; n > q; --n) value = value / 2;
        return StoreDouble(value);
    }
    // Kink at position 75 has m = 25 and gives 30 * 25 / 50 = 15 degrees. Low isn't read, so a
    // range that isn't symmetric about 0 would need another formula.
    return StoreDouble(Divide(Extended{slider.High} * m, kSliderRest)); // the ranges are symmetric
}

std::string SliderText(const TBreakSlider& slider, double value)
{
    return RealToSignificant(value, 6) + slider.Unit;
}

bool TBreakSettings::Moved() const
{
    for (const auto& row : Moves)
        for (const TPoint3D& m : row)
            if (m.X != 0 || m.Y != 0 || m.Z != 0) return true;
    return false;
}

// Compares by value, so -0 equals 0 and the two count as the same setting.
bool TBreakSettings::operator==(const TBreakSettings& other) const
{
    if (Gap != other.Gap || Kink != other.Kink || Speed != other.Speed || Bend != other.Bend || Drift != other.Drift)
        return false;
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j) {
            const TPoint3D &a = Moves[i][j], &b = other.Moves[i][j];
            if (a.X != b.X || a.Y != b.Y || a.Z != b.Z) return false;
        }
    return true;
}

namespace {

// Returns whether name is that of a Bézier point's move: "bIJ", I and J from 0 to 3.
bool IsMoveName(const std::string& name)
{
    return name.size() == 3 && name[0] == 'b' && name[1] >= '0' && name[1] <= '3' && name[2] >= '0' && name[2] <= '3';
}

// Reads "bIJ=X/Y/Z" (name "bIJ", value "X/Y/Z") into settings' moves; returns "" or the error.
std::string ParseMove(const std::string& name, const std::string& value, TBreakSettings& settings, bool (&given)[4][4])
{
    const std::string form = "'--break bIJ=X/Y/Z' (I, J from 0 to 3; X, Y, Z from -" + ValueText(kLargestBezierMove) +
                             " to " + ValueText(kLargestBezierMove) + ")";
    // Relies on the caller having checked name with IsMoveName; otherwise these indices could
    // leave the 4 by 4 arrays.
    const size_t i = static_cast<size_t>(name[1] - '0'), j = static_cast<size_t>(name[2] - '0');
    double xyz[3] = {};
    size_t start = 0;
    for (int k = 0; k < 3; ++k) {
        // The first two numbers end at the next slash and the third takes the rest. "1/2" finds no
        // second slash and is refused, and so is "1/2/3/4", whose third part still holds one.
        const size_t end = k < 2 ? value.find('/', start) : value.size();
        const std::string part = end == std::string::npos ? "" : value.substr(start, end - start);
        const TDecimalScan scan = ScanDecimal(part);
        const std::optional<double> number = scan.End == part.size() && !part.empty() ? DecimalToDouble(part) : std::nullopt;
        if (end == std::string::npos || !number || (k == 2 && value.find('/', start) != std::string::npos))
            return form + " takes three numbers, not '" + name + "=" + value + "'";
        if (*number < -kLargestBezierMove || *number > kLargestBezierMove) return "'--break " + name + "=" + value + "' is out of " + form;
        xyz[k] = *number == 0 ? 0 : *number; // -0 is 0
        start = end + 1;
    }
    // A separate flag is needed because a move of 0/0/0 is legal and looks like no move in
    // settings. Settings change only after all three numbers have passed.
    if (given[i][j]) return "'--break' takes " + name + " once";
    given[i][j] = true;
    settings.Moves[i][j] = {xyz[0], xyz[1], xyz[2]};
    return "";
}

} // namespace

std::optional<TBreakSettings> ParseBreak(const std::string& text, std::string& error)
{
    bool moved[4][4] = {};
    TBreakSettings settings;
    bool given[5] = {};
    if (text.empty()) {
        error = "'--break' needs settings such as gap=0.2 or kink=10";
        return std::nullopt;
    }
    size_t start = 0;
    // The <= lets a trailing comma be seen: in "gap=1," start becomes 6, the text's size, and the
    // empty item is refused as an unknown name. After a last item without a comma, start is size +
    // 1 and the loop ends.
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, end - start);
        const size_t equals = item.find('=');
        const std::string name = item.substr(0, equals);
        int n = 0;
        while (n < 5 && BreakSliders()[static_cast<size_t>(n)].Name != name) ++n;
        // A move's name without "=" falls through to the unknown-name error below.
        if (n == 5 && IsMoveName(name) && equals != std::string::npos) {
            if (std::string fault = ParseMove(name, item.substr(equals + 1), settings, moved); !fault.empty()) {
                error = std::move(fault);
                return std::nullopt;
            }
            start = end + 1;
            continue;
        }
        if (n == 5) {
            error = "'--break' takes gap, kink, speed, bend and drift, not '" + item + "'";
            return std::nullopt;
        }
        const TBreakSlider& slider = BreakSliders()[static_cast<size_t>(n)];
        // A name without "=" gets an empty value, which is then reported as not being a number.
        const std::string value = equals == std::string::npos ? "" : item.substr(equals + 1);
        const TDecimalScan scan = ScanDecimal(value);
        const std::optional<double> number = scan.End == value.size() && !value.empty() ? DecimalToDouble(value) : std::nullopt;
        char range[80];
        std::snprintf(range, sizeof range, "from %s to %s", ValueText(slider.Low).c_str(), ValueText(slider.High).c_str());
        if (!number) {
            error = "'--break " + name + "=' takes a number " + range + ", not '" + value + "'";
            return std::nullopt;
        }
        if (*number < slider.Low || *number > slider.High) {
            error = "'--break " + name + "=" + value + "' is out of its range, " + range;
            return std::nullopt;
        }
        // Tested by flag, not by comparing with the rest value, so "gap=0,gap=0" is refused too.
        if (given[n]) {
            error = "'--break' takes " + name + " once";
            return std::nullopt;
        }
        given[n] = true;
        const double taken = number.value_or(0);
        settings.*slider.Value = taken == 0 ? 0 : taken; // -0 is 0
        start = end + 1;
    }
    return settings;
}

// Since ValueText's digits read back to the same double, ParseBreak restores equal settings from
// this text where the values are within range. At rest the text is empty, which ParseBreak
// refuses, so callers have to treat that case apart.
std::string BreakText(const TBreakSettings& settings)
{
    std::string out;
    for (const TBreakSlider& slider : BreakSliders())
        if (settings.*slider.Value != slider.Rest)
            out += (out.empty() ? "" : ",") + std::string(slider.Name) + "=" + ValueText(settings.*slider.Value);
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = 0; j < 4; ++j)
            if (const TPoint3D& m = settings.Moves[i][j]; m.X != 0 || m.Y != 0 || m.Z != 0)
                out += (out.empty() ? "b" : ",b") + std::to_string(i) + std::to_string(j) + "=" + ValueText(m.X) + "/" +
                       ValueText(m.Y) + "/" + ValueText(m.Z);
    return out;
}

std::optional<TLabSeam> ParseSeamAt(const std::string& text, std::string& error)
{
    int row = 0, column = 0, used = 0;
    char family[16] = {};
    // The widths keep the numbers within an int and the word within its array. %d would skip
    // blanks and accept signs, hence the search for them, and comparing used with the size refuses
    // trailing text. "2,3,rows" gives row 1, column 2 counted from 0.
    const bool read = std::sscanf(text.c_str(), "%9d,%9d,%15[a-z]%n", &row, &column, family, &used) == 3 &&
                      used == static_cast<int>(text.size()) && text.find_first_of(" +-\t") == std::string::npos;
    const std::string which = family;
    if (!read || row < 1 || column < 1 || (which != "rows" && which != "columns")) {
        error = "'--seam-at' takes ROW,COL,rows or ROW,COL,columns (patches counted from 1), not '" + text + "'";
        return std::nullopt;
    }
    return TLabSeam{which == "rows" ? TSeamFamily::Rows : TSeamFamily::Columns, {row - 1, column - 1}};
}

bool HasSeam(const TNet& net, const TLabSeam& seam)
{
    // The second patch has the larger index across the seam, so testing it against the upper
    // limits covers the first patch as well.
    const TSeamPlace next = SecondPatch(seam.Family, seam.Seam);
    return seam.Seam.Row >= 0 && seam.Seam.Column >= 0 && next.Row < net.PatchRows() && next.Column < net.PatchColumns();
}

TLabJoin LabJoinOf(const TNet& net, const TLabSeam& seam)
{
    TLabJoin join;
    join.Seam = seam;
    const TSeamPlace next = SecondPatch(seam.Family, seam.Seam);
    PatchNetOf(net, seam.Seam.Row, seam.Seam.Column, join.First);
    PatchNetOf(net, next.Row, next.Column, join.Second);
    join.SecondBezier = BezierFormOf(join.Second);
    join.Extent = DrawnExtent(net);
    const TBSplinePatch first(join.First), second(join.Second);
    // The sides hold the addresses of the two local patches, which therefore have to outlive every
    // use of sides here.
    const TSeamSides sides{&first, &second, seam.Seam};
    join.Unbroken = MeasureFamily(seam.Family, {sides}, join.Extent);
    TExtendedPoint n;
    // This has to follow MeasureFamily, whose result CommonNormal takes. Where it returns false, n
    // isn't used and the optional stays empty, which marks a crease.
    if (CommonNormal(sides, seam.Family, Real48(0.5), join.Unbroken, n)) join.Middle = n;
    for (int j = 0; j < 4; ++j)
        if (CommonNormal(sides, seam.Family, Real48(j / 3.0), join.Unbroken, n)) join.Columns[static_cast<size_t>(j)] = n;
    return join;
}

std::string BreakRefusal(const TLabJoin& join, const TBreakSettings& settings)
{
    if (settings.Gap != 0 && !join.Middle) return "the join has no normal at the seam's middle (a crease): gap needs one";
    // Bend moves a point in each of the four columns, so one missing normal is enough to refuse
    // it; the first such column is named.
    if (settings.Bend != 0)
        for (int j = 0; j < 4; ++j)
            if (!join.Columns[static_cast<size_t>(j)]) {
                char out[120];
                std::snprintf(out, sizeof out, "the join has no normal at %s = %d/3 (a crease): bend needs one",
                              join.Seam.Family == TSeamFamily::Rows ? "v" : "u", j);
                return out;
            }
    return "";
}

TBezierNet BrokenPatch(const TLabJoin& join, const TBreakSettings& settings)
{
    TBezierNet net = join.SecondBezier;
    const TSeamFamily f = join.Seam.Family;
    for (int b = 0; b < 4; ++b) { // Drift, with the unbroken b1 - b0
        // Drift has to come before Speed, which changes b1. With b0, b1, b2 at 0, 10, 20 on a
        // line, Drift 0.5 and Speed 2 give b2 = 25 and b1 = 20; in the other order b2 would be 30.
        const TExtendedPoint d = Difference(At(net, f, 1, b), At(net, f, 0, b));
        if (settings.Drift != 0) At(net, f, 2, b) = Moved(At(net, f, 2, b), settings.Drift, d);
    }
    for (int b = 0; b < 4; ++b) // Bend
        if (settings.Bend != 0 && join.Columns[static_cast<size_t>(b)])
            At(net, f, 2, b) = Moved(At(net, f, 2, b), settings.Bend, *join.Columns[static_cast<size_t>(b)]);
    for (int b = 0; b < 4; ++b) // Speed
        if (settings.Speed != 1)
            At(net, f, 1, b) = Moved(At(net, f, 0, b), settings.Speed, Difference(At(net, f, 1, b), At(net, f, 0, b)));
    if (settings.Kink != 0) {
        const Extended angle = kPi * settings.Kink * kOneOver180;
        const Extended c = Cosine(angle), s = Sine(angle);
        TBezierNet before = net;
        for (int b = 0; b < 4; ++b) {
            // The axis follows the boundary's direction at this column: the difference of its two
            // neighbours, or of the point and its single neighbour at the ends. Column 1 uses
            // points 2 and 0, column 0 uses 1 and 0.
            const TExtendedPoint d = Difference(At(before, f, 0, std::min(b + 1, 3)), At(before, f, 0, std::max(b - 1, 0)));
            const Extended length = SquareRoot(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
            // Where those boundary points coincide there is no direction to turn about, and
            // dividing by the length would fail, so the column stays unturned.
            if (length == 0) continue;
            const TExtendedPoint k = {Divide(d.X, length), Divide(d.Y, length), Divide(d.Z, length)};
            // Starting at 1 leaves the boundary row in place, so a kink opens no gap.
            for (int a = 1; a < 4; ++a) At(net, f, a, b) = Turned(At(before, f, a, b), At(before, f, 0, b), k, c, s);
        }
    }
    // All sixteen points take the same offset, so the patch shifts without changing shape.
    if (settings.Gap != 0 && join.Middle)
        for (int a = 0; a < 4; ++a)
            for (int b = 0; b < 4; ++b) At(net, f, a, b) = Moved(At(net, f, a, b), settings.Gap, *join.Middle);
    for (size_t i = 0; i < 4; ++i) // the moves by hand
        for (size_t j = 0; j < 4; ++j) {
            // Moves are indexed as the net itself is, by u and v, whatever the seam's family, so
            // At isn't used. The & binds to m alone; p is a copy of the point.
            const TPoint3D &m = settings.Moves[i][j], p = net.B[i][j];
            if (m.X != 0 || m.Y != 0 || m.Z != 0)
                net.B[i][j] = {StoreDouble(Extended{p.X} + m.X), StoreDouble(Extended{p.Y} + m.Y), StoreDouble(Extended{p.Z} + m.Z)};
        }
    return net;
}

TFamilyMeasure MeasureLabSeam(const TLabJoin& join, const TBezierNet& broken, Extended& extent, const TNet& net)
{
    const TBSplinePatch first(join.First);
    const TBezierPatch second(broken);
    // The extent is taken anew with the broken patch, not from join.Extent, and has to be set
    // before MeasureFamily reads it.
    extent = DrawnExtent(net, &second, SecondPatch(join.Seam.Family, join.Seam.Seam));
    return MeasureFamily(join.Seam.Family, {{&first, &second, join.Seam.Seam}}, extent);
}
