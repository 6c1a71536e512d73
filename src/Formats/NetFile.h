// Net files (.cpt): a control net as plain text, one row a line, a row's points separated by
// ";", a point's X, Y and Z by ","; "#" starts a comment to the end of the line; blank lines and
// blanks (spaces, tabs) around numbers are ignored; UTF-8 with or without a byte-order mark; a
// line ends at LF, CR LF or a lone CR. A number is an optional sign, digits with an optional "."
// and fraction (".5" and "5." too), an optional exponent; each is the 64-bit real nearest to
// its text (ties to even), the same on every platform. Every row has as many points as the
// first, from kMinNetSize to kMaxNetSize rows and columns.
#pragma once

#include "ControlPanel/Net.h"
#include "platform/shell.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// The largest net file read, in bytes.
inline constexpr size_t kMaxNetFileSize = 1 << 20;
static_assert(kMaxNetFileSize < kMostBytesHandedOver, "a file handed over as its bytes must show whether it is too large");
// The extension of net files, without its dot.
inline constexpr const char* kNetFileExtension = "cpt";

// What reading a net gives: the net, or where and why it was refused.
struct TNetReading {
    std::optional<TNet> Net;
    int Line = 0, Column = 0;   // 1-based, of the refused text (the column in characters, the
                                // byte-order mark not counted); 0 where the refusal has no place
    std::string Problem;        // what is wrong, e.g. "row 3 has 5 points, row 1 has 4"
};

// Returns the net that text holds, or the place and the problem that refuse it.
TNetReading ParseNet(std::string_view text);

// Returns the text of net in the file layout after a comment line naming its size, each number
// the shortest text that ParseNet reads back as the same real (a whole number without a point,
// "-0" for a negative zero), so that a net survives saving and loading bit for bit.
std::string NetText(const TNet& net);

// Returns the net in the file at path (UTF-8), or the refusal: also of a folder, a pipe or
// device (neither of them opened), a file larger than kMaxNetFileSize, or one that cannot be
// read. Never blocks on a FIFO; changes nothing.
TNetReading ReadNetFile(const std::string& path);

// Returns the net read from stream to its end (at most kMaxNetFileSize bytes are taken), or the refusal.
TNetReading ReadNetStream(std::FILE* stream);

// Returns what refuses a net with its place: "line 3, column 5: row 3 has 5 points, row 1 has
// 4" (without the line and column where there is none).
std::string NetProblem(const TNetReading& reading);

// Returns the message that refuses a net called name (quoted, control characters escaped):
// "cannot load net from 'name': " and NetProblem.
std::string NetRefusal(const std::string& name, const TNetReading& reading);

// Writes net to path (UTF-8) whole or not at all; returns the error message, or "".
std::string WriteNetFile(const TNet& net, const std::string& path);
