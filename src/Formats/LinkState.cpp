/*
 * Turns the view's state into the text of an address fragment and back. Writing joins name=value
 * parts with "&" and leaves out optional settings that need no mention; reading splits the text
 * again and gives the parts to TakePart, which checks a value before it sets a field. A refused
 * part becomes a line for the console and the reading goes on, so one bad part does not spoil the
 * others. The net travels as its size and the raw bits of its coordinates in base64url, which
 * brings back exactly the same numbers.
 */
#include "Formats/LinkState.h"

#include "Outputs/Quoted.h"
#include "platform/double_text.h"
#include "platform/utf8.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace {

// A character's place here is its 6-bit value, for AppendBase64Url by index and for Base64UrlBytes
// by search, so the order must stay or existing links decode to other nets.
constexpr char kBase64Url[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr const char* kHex = "0123456789ABCDEF";

// Returns whether c stands for itself in a fragment's value: the characters no address escapes.
bool Unreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Escapes the bytes of an edit's text that are not unreserved, so a typed "&" or "%" cannot be
// taken for the fragment's own. Reading them as unsigned char keeps both hex indexes within 0..15:
// "é" (C3 A9) becomes "%C3%A9".
std::string PercentEncoded(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
        if (Unreserved(c)) out += static_cast<char>(c);
        else out += {'%', kHex[c >> 4], kHex[c & 15]};
    return out;
}

// Returns -1 for a character that is no hex digit. Small letters are read too, though
// PercentEncoded writes capitals.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Returns whether text is UTF-8 without control characters: what an edit can hold.
bool IsEditText(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8CharacterLength(text, i);
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The controls U+0080 to U+009F are two bytes, C2 and then 80 to 9F, hence the look at the
        // next byte. The test for length 0 comes first, so that byte is read only within a whole
        // character.
        if (length == 0 || c < 0x20 || c == 0x7F || (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)) return false;
        i += length;
    }
    return true;
}

// Returns the text that the percent-encoded value stands for, or nothing where an escape is broken.
std::optional<std::string> PercentDecoded(std::string_view value)
{
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        // Both digits must be there: in "%4" the last index needed is 2 and the size is 2, so the
        // escape is broken.
        if (i + 2 >= value.size()) return std::nullopt;
        const int high = HexValue(value[i + 1]), low = HexValue(value[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Three bytes make 24 bits and four characters. A shorter last group of n bytes is filled up with
// zero bits and gives n + 1 characters, with no "=" after them. A net has 24 bytes a point, so its
// groups are all full.
void AppendBase64Url(std::string& out, const std::vector<uint8_t>& bytes)
{
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? bytes[i + k] : 0);
        for (size_t k = 0; k < n + 1; ++k) out += kBase64Url[(group >> (18 - 6 * k)) & 63];
    }
}

// Returns the bytes that text encodes in base64url without padding, or nothing.
std::optional<std::vector<uint8_t>> Base64UrlBytes(std::string_view text)
{
    // One character left after the groups of four carries 6 bits, too few for a byte.
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        const char* at = std::strchr(kBase64Url, c);
        // strchr also finds the terminating zero of the alphabet, so a zero character in text has
        // to be refused by itself.
        if (c == '\0' || !at) return std::nullopt;
        group = group << 6 | static_cast<uint32_t>(at - kBase64Url);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<uint8_t>(group >> bits));
            // Keeps just the bits not yet written out, so group stays within 12 bits and holds
            // only the left-over ones after the loop.
            group &= (1u << bits) - 1;
        }
    }
    if (group != 0) return std::nullopt; // bits left over must be zero: one text for each net
    return bytes;
}

// The refusal of a link's net text that is no net's at all.
constexpr const char* kNoLinkNet = "the link holds no net";

// Sets side to the side (rows or columns, what names) that text gives; returns why it is none a
// net may have ("": it is one).
std::string NetSide(std::string_view text, const char* what, int& side)
{
    // Two digits at most keep the sum below from overflowing, and refusing a leading zero leaves
    // one spelling for each size: "4" is read, "04" is not.
    if (text.empty() || text.size() > 2 || text[0] == '0') return kNoLinkNet;
    side = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return kNoLinkNet;
        side = side * 10 + (c - '0');
    }
    if (side < kMinNetSize) return std::string("a net needs at least 4 ") + what;
    if (side > kMaxNetSize) return std::string("a net has at most 32 ") + what;
    return "";
}

double DoubleAt(const std::vector<uint8_t>& bytes, size_t at)
{
    uint64_t bits = 0;
    // The first byte is the lowest, so the text does not depend on the machine's byte order: 1.0
    // lies as six bytes 00, then F0, then 3F.
    for (int k = 7; k >= 0; --k) bits = bits << 8 | bytes[at + static_cast<size_t>(k)];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Writes the bits of value, not its digits, lowest byte first, as DoubleAt reads them back;
// nothing is rounded.
void AppendDouble(std::vector<uint8_t>& bytes, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int k = 0; k < 8; ++k) bytes.push_back(static_cast<uint8_t>(bits >> (8 * k)));
}

} // namespace

bool TurnsAboutModelByDefault(const TNet& net)
{
    return !(net == DesignNet());
}

// Points go row by row as X, Y, Z, the order NetLinkTextProblem reads. A 4 by 4 net has 16 * 24 =
// 384 bytes, so its text is "4x4." and 512 characters.
std::string NetLinkText(const TNet& net)
{
    std::vector<uint8_t> bytes;
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 0; c < net.Columns(); ++c)
            for (double v : {net.At(r, c).X, net.At(r, c).Y, net.At(r, c).Z}) AppendDouble(bytes, v);
    std::string text = std::to_string(net.Rows()) + "x" + std::to_string(net.Columns()) + ".";
    AppendBase64Url(text, bytes);
    return text;
}

bool ParseNetLinkText(std::string_view text, TNet& net)
{
    return NetLinkTextProblem(text, net).empty();
}

std::string NetLinkTextProblem(std::string_view text, TNet& net)
{
    const size_t x = text.find('x'), dot = text.find('.');
    // The base64url text may hold an "x" of its own, so the first one counts only if it comes
    // before the dot.
    if (x == std::string_view::npos || dot == std::string_view::npos || dot < x) return kNoLinkNet;
    int rows = 0, columns = 0;
    if (std::string why = NetSide(text.substr(0, x), "rows", rows); !why.empty()) return why;
    if (std::string why = NetSide(text.substr(x + 1, dot - x - 1), "columns", columns); !why.empty()) return why;
    const std::optional<std::vector<uint8_t>> bytes = Base64UrlBytes(text.substr(dot + 1));
    // The sides are checked by now, which keeps the product small, and DoubleAt relies on this
    // size check because it tests no bounds itself.
    if (!bytes || bytes->size() != static_cast<size_t>(rows * columns) * 24) return kNoLinkNet;
    TNet read(rows, columns);
    for (int r = 0, at = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c, at += 24) {
            TPoint3D& P = read.At(r, c);
            P = {DoubleAt(*bytes, static_cast<size_t>(at)), DoubleAt(*bytes, static_cast<size_t>(at) + 8),
                 DoubleAt(*bytes, static_cast<size_t>(at) + 16)};
            // Eight arbitrary bytes can also spell an infinity or a NaN, which no net may take in.
            if (!std::isfinite(P.X) || !std::isfinite(P.Y) || !std::isfinite(P.Z)) return "number out of range";
        }
    // Assigned only once every point has passed, so a refused text leaves the caller's net as it
    // was.
    net = read;
    return "";
}

namespace {

// The parts of a fragment, in the order LinkFragment writes them.
enum class TPart { Alfa, Beta, X1, X2, Y1, ShowNet, ShowSeam, Net, SeamAt, Break, ShowBezier, CombScale, Shade, Stripes, Follow, Isolines, Range, FollowWindow, Turn, Legend, Axes, Count };
// Each name stands at the index of its TPart, since PartNamed turns the index straight into the
// enum. A new part goes into both lists at the same place.
constexpr std::array<const char*, static_cast<size_t>(TPart::Count)> kPartNames = {
    "alfa", "beta", "x1", "x2", "y1", "shownet", "showseam", "net", "seamat", "break", "bezier", "combscale",
    "shade", "stripes", "follow", "isolines", "range", "followwindow", "turn", "legend", "axes"};

// Returns whether value is a lab part's text: not empty, letters, digits and ". , = + - /" only.
bool IsLabText(std::string_view value)
{
    // Long enough for the five settings and the sixteen Bézier points moved by hand ("b12=X/Y/Z").
    if (value.empty() || value.size() > 2000) return false;
    // Neither "&" nor "%" is among these characters, so LinkFragment can write such a value
    // unescaped and TakePart can store it undecoded.
    for (const char c : value)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ',' ||
              c == '=' || c == '+' || c == '-' || c == '/'))
            return false;
    return true;
}

// Returns the part called name, or Count.
TPart PartNamed(std::string_view name)
{
    for (size_t i = 0; i < kPartNames.size(); ++i)
        if (name == kPartNames[i]) return static_cast<TPart>(i);
    return TPart::Count;
}

// Returns the field of state that an edit's part sets, or null for the other parts.
std::string* EditText(TLinkState& state, TPart part)
{
    switch (part) {
    case TPart::Alfa: return &state.Inputs.Alfa;
    case TPart::Beta: return &state.Inputs.Beta;
    case TPart::X1: return &state.Inputs.X1;
    case TPart::X2: return &state.Inputs.X2;
    case TPart::Y1: return &state.Inputs.Y1;
    default: return nullptr;
    }
}

// Sets the part of state that value gives; returns why it cannot, or "".
std::string TakePart(TLinkState& state, TPart part, std::string_view value)
{
    // The text is not checked for being a number, and an empty value is taken too: "x1=" sets the
    // edit's text to "".
    if (std::string* text = EditText(state, part)) {
        const std::optional<std::string> decoded = PercentDecoded(value);
        if (!decoded) return "a broken %-escape";
        if (!IsEditText(*decoded)) return "no text an edit holds";
        *text = *decoded;
        return "";
    }
    // The reason is also kept in the state, beyond the line for the console; a net that is taken
    // sets it to "".
    if (part == TPart::Net) return state.NetRefused = NetLinkTextProblem(value, state.Net);
    if (part == TPart::Shade) {
        // Only the spelling is checked here, not whether a mode of that name exists.
        if (value.empty() || value.size() > 16 || !std::all_of(value.begin(), value.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            return "no mode's name";
        state.Shade = value;
        return "";
    }
    if (part == TPart::Stripes) {
        const bool digits = !value.empty() && value.size() <= 2 && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
        const int n = digits ? std::stoi(std::string(value)) : 0;
        // An empty value gives n = 0 and stops at the first test, so value[0] is read only where
        // there is one. "12" gives 12, while "08" is refused for its leading zero.
        if (n < 2 || n > 64 || value[0] == '0') return "no whole number from 2 to 64";
        state.Stripes = n;
        return "";
    }
    if (part == TPart::Follow) {
        if (value != "model" && value != "view") return "neither model nor view";
        state.StripesFollowModel = value == "model";
        return "";
    }
    if (part == TPart::Turn) {
        if (value != "model" && value != "origin") return "neither model nor origin";
        state.TurnAboutModel = value == "model";
        return "";
    }
    if (part == TPart::Range) {
        const std::optional<double> r = DecimalToDouble(value);
        // Written as !(*r > 0) so that a NaN, which compares false with everything, is refused as
        // well.
        if (!r || !(*r > 0) || !std::isfinite(*r)) return "no positive finite number";
        state.Range = *r;
        return "";
    }
    if (part == TPart::SeamAt || part == TPart::Break || part == TPart::CombScale) {
        if (!IsLabText(value)) return "no setting of the continuity lab";
        (part == TPart::SeamAt ? state.SeamAt : part == TPart::Break ? state.Break : state.CombScale) = std::string(value);
        return "";
    }
    // The parts left are switches. The last arm below takes whatever no earlier test names, so a
    // new part without its own branch would set ShowBezier.
    if (value != "0" && value != "1") return "neither 0 nor 1";
    (part == TPart::ShowNet    ? state.ShowNet
     : part == TPart::ShowSeam ? state.ShowSeam
     : part == TPart::Isolines ? state.Isolines
     : part == TPart::FollowWindow ? state.PictureFollows
     : part == TPart::Legend   ? state.ShowLegend
     : part == TPart::Axes     ? state.ShowAxes
                               : state.ShowBezier) = value == "1";
    return "";
}

} // namespace

// The five edits' texts are written even when empty; the other parts appear only where the tests
// below call for them. A part left out keeps the value TLinkState starts with when the link is
// read, so a test here and that starting value must agree.
std::string LinkFragment(const TLinkState& state)
{
    const TPanelInputs& in = state.Inputs;
    std::string fragment;
    for (const auto& [name, text] : {std::pair{"alfa", &in.Alfa}, {"beta", &in.Beta}, {"x1", &in.X1}, {"x2", &in.X2}, {"y1", &in.Y1}})
        fragment += (fragment.empty() ? "" : "&") + std::string(name) + "=" + PercentEncoded(*text);
    if (state.ShowNet) fragment += "&shownet=1";
    if (state.ShowSeam) fragment += "&showseam=1";
    if (!(state.Net == DesignNet())) fragment += "&net=" + NetLinkText(state.Net);
    if (!state.SeamAt.empty()) fragment += "&seamat=" + state.SeamAt;
    if (!state.Break.empty()) fragment += "&break=" + state.Break;
    if (state.ShowBezier) fragment += "&bezier=1";
    if (!state.CombScale.empty()) fragment += "&combscale=" + state.CombScale;
    if (!state.Shade.empty()) fragment += "&shade=" + PercentEncoded(state.Shade);
    if (state.Stripes != 12) fragment += "&stripes=" + std::to_string(state.Stripes);
    if (state.StripesFollowModel) fragment += "&follow=model";
    if (state.Isolines) fragment += "&isolines=1";
    if (state.Range) fragment += "&range=" + ShortestDoubleText(*state.Range);
    if (state.PictureFollows) fragment += "&followwindow=1";
    // Three cases: an unset choice writes nothing, while a set one is written either way, so that
    // "origin" chosen is not lost as if nothing had been chosen.
    if (state.TurnAboutModel) fragment += *state.TurnAboutModel ? "&turn=model" : "&turn=origin";
    if (state.ShowLegend) fragment += "&legend=1";
    if (state.ShowAxes) fragment += "&axes=1";
    return fragment;
}

// Adds its lines to ignored without clearing it. A leading "#" must be gone already: "#alfa=45"
// would be an unknown name here.
TLinkState ParseLinkFragment(std::string_view fragment, std::vector<std::string>& ignored)
{
    TLinkState state;
    std::array<bool, kPartNames.size()> seen{};
    while (!fragment.empty()) {
        // Without a further "&", find gives npos and the minimum takes the rest of the text; the
        // same guard below keeps remove_prefix within bounds.
        const size_t end = std::min(fragment.find('&'), fragment.size());
        const std::string_view part = fragment.substr(0, end);
        fragment.remove_prefix(std::min(end + 1, fragment.size()));
        if (part.empty()) continue;
        const size_t equals = part.find('=');
        const TPart which = PartNamed(part.substr(0, equals));
        // Count is one past the end of seen, so an unknown name has to be settled before seen is
        // looked at. The split is at the first "=", so later ones stay in the value: "seamat=a=b"
        // gives "a=b".
        std::string why = equals == std::string_view::npos ? "no value"
                          : which == TPart::Count           ? "unknown name"
                          : seen[static_cast<size_t>(which)] ? "given before"
                                                              : TakePart(state, which, part.substr(equals + 1));
        // Only a part that was taken counts as given: after a refused "beta=%4" a later "beta=30"
        // is still read, but after "beta=30" a second beta is ignored.
        if (which != TPart::Count && why.empty()) seen[static_cast<size_t>(which)] = true;
        if (!why.empty()) ignored.push_back("patchjoin: link part " + Quoted(std::string(part.substr(0, 80))) + " ignored: " + why);
    }
    return state;
}

std::vector<std::string> LinkConsoleLines(const std::vector<std::string>& ignored)
{
    if (ignored.size() <= kMostLinkConsoleLines) return ignored;
    // One line is held back for the summary, so the limit holds with it included. With one part
    // over the limit, the summary therefore speaks of 2 more.
    std::vector<std::string> lines(ignored.begin(), ignored.begin() + (kMostLinkConsoleLines - 1));
    lines.push_back("patchjoin: and " + std::to_string(ignored.size() - lines.size()) + " more link parts ignored");
    return lines;
}
