#include "Formats/NetFile.h"

#include "Outputs/OutputFile.h"
#include "Outputs/Quoted.h"
#include "platform/double_text.h"
#include "platform/file_names.h"
#include "platform/stream_input.h"
#include "platform/utf8.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Why a text holds no net, and at which byte; thrown by the parser, caught by ParseNet.
struct TRefusal {
    size_t offset;
    std::string problem;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Returns the length of the character that starts at byte i, or 0 where the bytes are no text:
// a NUL, or no UTF-8.
size_t CharacterLength(std::string_view s, size_t i)
{
    return s[i] == 0 ? 0 : Utf8CharacterLength(s, i);
}

// Returns the offset of the first byte of text that is no text (see CharacterLength), or npos.
size_t FirstNonText(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharacterLength(text, i);
        if (n == 0) return i;
        i += n;
    }
    return std::string_view::npos;
}

// Returns the length of the line break at i: 2 for CR LF, 1 for a lone CR or LF, else 0.
size_t LineBreakAt(std::string_view text, size_t i)
{
    if (i >= text.size()) return 0;
    if (text[i] == '\n') return 1;
    if (text[i] != '\r') return 0;
    return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
}

// Returns the 1-based line and column (in characters, the byte-order mark not counted) of a byte.
std::pair<int, int> PlaceOf(std::string_view text, size_t offset)
{
    int line = 1, column = 1;
    size_t i = text.substr(0, 3) == kByteOrderMark ? 3 : 0;
    while (i < offset) {
        if (const size_t lineBreak = LineBreakAt(text, i)) {
            ++line;
            column = 1;
            i += lineBreak;
        } else {
            column += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
            ++i;
        }
    }
    return {line, column};
}

// Returns "n points", "1 point".
std::string Points(size_t n)
{
    return std::to_string(n) + (n == 1 ? " point" : " points");
}

// Reads the rows of a text that holds only characters, refusing with TRefusal what is no net.
class TNetParser {
public:
    explicit TNetParser(std::string_view text) : text_(text) {}
    // Returns the net of the whole text.
    TNet Parse();

private:
    void ParseLine(size_t i, size_t end);
    void CheckRowLength(size_t count, size_t firstExtra, size_t afterLast) const;
    TPoint3D ParsePoint(size_t& i, size_t end);
    double ParseNumber(size_t& i, size_t end);
    void Expect(char c, size_t& i, size_t end, const char* problem);
    void SkipBlanks(size_t& i, size_t end) const
    {
        while (i < end && IsBlank(text_[i])) ++i;
    }

    std::string_view text_;
    std::vector<TPoint3D> points_; // row by row
    size_t rows_ = 0, columns_ = 0;
};

TNet TNetParser::Parse()
{
    size_t i = text_.substr(0, 3) == kByteOrderMark ? 3 : 0;
    for (;;) {
        size_t end = i;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
        const size_t comment = text_.substr(i, end - i).find('#');
        ParseLine(i, comment == std::string_view::npos ? end : i + comment);
        if (end == text_.size()) break;
        i = end + LineBreakAt(text_, end);
    }
    if (rows_ == 0) throw TRefusal{std::string_view::npos, "the file holds no net"};
    if (rows_ < kMinNetSize) throw TRefusal{std::string_view::npos, "a net needs at least 4 rows"};
    if (columns_ < kMinNetSize) throw TRefusal{std::string_view::npos, "a net needs at least 4 columns"};
    TNet net(static_cast<int>(rows_), static_cast<int>(columns_));
    for (size_t k = 0; k < points_.size(); ++k)
        net.At(static_cast<int>(k / columns_), static_cast<int>(k % columns_)) = points_[k];
    return net;
}

// Reads the row between i and end (the line without its comment), if there is one.
void TNetParser::ParseLine(size_t i, size_t end)
{
    SkipBlanks(i, end);
    if (i == end) return;
    if (rows_ == kMaxNetSize) throw TRefusal{i, "a net has at most 32 rows"};
    size_t count = 0, firstExtra = 0, afterLast = 0;
    for (;;) {
        SkipBlanks(i, end);
        // The first row sets the columns; a later row too long is named against it when it ends.
        if (rows_ == 0 && count == kMaxNetSize) throw TRefusal{i, "a net has at most 32 columns"};
        if (rows_ > 0 && count == columns_) firstExtra = i;
        const TPoint3D point = ParsePoint(i, end);
        if (rows_ == 0 || count < columns_) points_.push_back(point);
        ++count;
        afterLast = i;
        SkipBlanks(i, end);
        if (i == end) break;
        if (text_[i] != ';') throw TRefusal{i, "expected ';' or the end of the line"};
        ++i;
    }
    if (rows_ == 0) columns_ = count;
    CheckRowLength(count, firstExtra, afterLast);
    ++rows_;
}

// Refuses a row of count points unless it has as many as the first row: at its first point too
// many, or after its last point where it has too few.
void TNetParser::CheckRowLength(size_t count, size_t firstExtra, size_t afterLast) const
{
    if (count == columns_) return;
    throw TRefusal{count > columns_ ? firstExtra : afterLast,
                   "row " + std::to_string(rows_ + 1) + " has " + Points(count) + ", row 1 has " + std::to_string(columns_)};
}

// Reads "X, Y, Z" from i on.
TPoint3D TNetParser::ParsePoint(size_t& i, size_t end)
{
    TPoint3D point;
    point.X = ParseNumber(i, end);
    Expect(',', i, end, "expected ','");
    point.Y = ParseNumber(i, end);
    Expect(',', i, end, "expected ','");
    point.Z = ParseNumber(i, end);
    return point;
}

// Reads the number after the blanks at i.
double TNetParser::ParseNumber(size_t& i, size_t end)
{
    SkipBlanks(i, end);
    const std::string_view rest = text_.substr(i, end - i);
    const TDecimalScan scan = ScanDecimal(rest);
    if (scan.End == 0) throw TRefusal{i, "expected a number"};
    if (scan.ExponentDigitsMissing) throw TRefusal{i + scan.End, "expected the exponent's digits"};
    const std::optional<double> value = DecimalToDouble(rest.substr(0, scan.End));
    if (!value) throw TRefusal{i, "number out of range"};
    i += scan.End;
    return *value;
}

// Steps over the blanks at i and the character c after them, or refuses with problem.
void TNetParser::Expect(char c, size_t& i, size_t end, const char* problem)
{
    SkipBlanks(i, end);
    if (i == end || text_[i] != c) throw TRefusal{i, problem};
    ++i;
}

// Returns a reading refused without a place.
TNetReading Refused(std::string problem)
{
    return {std::nullopt, 0, 0, std::move(problem)};
}

// Returns a reading refused at a byte of text.
TNetReading RefusedAt(std::string_view text, size_t offset, std::string problem)
{
    if (offset == std::string_view::npos) return Refused(std::move(problem));
    const auto [line, column] = PlaceOf(text, offset);
    return {std::nullopt, line, column, std::move(problem)};
}

// Returns the refusal of a file that could not be read for the reason errno gave.
TNetReading Unreadable(int error)
{
    return Refused(std::string("cannot read: ") + std::strerror(error));
}

// Reads stream to its end, but no more than limit bytes, into text; returns 0 or the errno of a failed read.
int ReadAtMost(std::FILE* stream, size_t limit, std::string& text)
{
    char buffer[65536];
    while (text.size() < limit) {
        const size_t n = std::fread(buffer, 1, std::min(sizeof buffer, limit - text.size()), stream);
        text.append(buffer, n);
        if (std::ferror(stream) && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitForInput(stream)) {
            // A pipe or terminal set not to block has nothing yet: wait for it, then read on.
            std::clearerr(stream);
            errno = 0;
            continue;
        }
        if (n == 0) return std::ferror(stream) ? (errno != 0 ? errno : EIO) : 0;
    }
    return 0;
}

#ifdef _WIN32
// Returns the file at path (UTF-8) opened for reading, or null after setting refusal: a folder, a
// device or a file that cannot be opened.
std::FILE* OpenRegular(const std::string& path, TNetReading& refusal)
{
    const std::filesystem::path name = PathOf(path);
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (error) refusal = Refused("cannot read: " + error.message());
    else if (std::filesystem::is_directory(status)) refusal = Refused("is a folder");
    else if (!std::filesystem::is_regular_file(status)) refusal = Refused("is not a regular file");
    else if (std::FILE* stream = OpenFile(path, "rb")) return stream;
    else refusal = Unreadable(errno);
    return nullptr;
}
#else
// Returns the refusal of a file of this status that is no regular file, or "".
std::string NotRegular(const struct stat& status)
{
    if (S_ISDIR(status.st_mode)) return "is a folder";
    return S_ISREG(status.st_mode) ? "" : "is not a regular file";
}

// Returns the file at path opened for reading, or null after setting refusal. The type is
// checked before opening, so that no device is opened, and again after (without blocking on a
// pipe put there in between).
std::FILE* OpenRegular(const std::string& path, TNetReading& refusal)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return refusal = Unreadable(errno), nullptr;
    if (std::string problem = NotRegular(status); !problem.empty()) return refusal = Refused(problem), nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refusal = Unreadable(errno), nullptr;
    std::FILE* stream = nullptr;
    if (::fstat(fd, &status) != 0) refusal = Unreadable(errno);
    else if (std::string problem = NotRegular(status); !problem.empty()) refusal = Refused(problem);
    else if (!(stream = ::fdopen(fd, "rb"))) refusal = Unreadable(errno);
    if (!stream) ::close(fd);
    return stream;
}
#endif

} // namespace

TNetReading ParseNet(std::string_view text)
{
    if (text.size() > kMaxNetFileSize) return Refused("the file is larger than 1 MiB");
    if (const size_t bad = FirstNonText(text); bad != std::string_view::npos)
        return RefusedAt(text, bad, "not a text file");
    try {
        return {TNetParser(text).Parse(), 0, 0, ""};
    } catch (const TRefusal& refusal) {
        return RefusedAt(text, refusal.offset, refusal.problem);
    }
}

std::string NetText(const TNet& net)
{
    std::string text = "# patchjoin net: " + std::to_string(net.Rows()) + " rows by " +
                       std::to_string(net.Columns()) + " columns of points X, Y, Z\n";
    for (int r = 0; r < net.Rows(); ++r) {
        for (int c = 0; c < net.Columns(); ++c) {
            const TPoint3D& p = net.At(r, c);
            text += (c > 0 ? "; " : "") + ShortestDoubleText(p.X) + ", " + ShortestDoubleText(p.Y) + ", " +
                    ShortestDoubleText(p.Z);
        }
        text += "\n";
    }
    return text;
}

TNetReading ReadNetFile(const std::string& path)
{
    TNetReading refusal;
    std::FILE* stream = OpenRegular(path, refusal);
    if (!stream) return refusal;
    TNetReading reading = ReadNetStream(stream);
    std::fclose(stream);
    return reading;
}

TNetReading ReadNetStream(std::FILE* stream)
{
    std::string text;
    errno = 0;
    if (const int error = ReadAtMost(stream, kMaxNetFileSize + 1, text); error != 0) return Unreadable(error);
    return ParseNet(text);
}

std::string NetProblem(const TNetReading& reading)
{
    if (reading.Line == 0) return reading.Problem;
    return "line " + std::to_string(reading.Line) + ", column " + std::to_string(reading.Column) + ": " + reading.Problem;
}

std::string NetRefusal(const std::string& name, const TNetReading& reading)
{
    return "cannot load net from " + Quoted(name) + ": " + NetProblem(reading);
}

std::string WriteNetFile(const TNet& net, const std::string& path)
{
    return WriteWholeFile(path, NetText(net));
}
