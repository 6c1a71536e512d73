// _patchjoin: the renderer's drawing, nets and files for Python. The package patchjoin
// (patchjoin/__init__.py) wraps it: it turns keywords into the renderer's options, warnings into
// Python warnings and faults into exceptions. Every call holds the GIL from start to end and the
// drawing never hands it back, so one drawing runs at a time, as the program's forms are globals.
#include "RenderDrawing.h"
#include "RenderOptions.h"

#include "ControlPanel/Net.h"
#include "ControlPanel/Surface.h"
#include "Formats/NetFile.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/Headless.h"
#include "Outputs/DrawnPolylines.h"
#include "Outputs/ObserverList.h"
#include "Outputs/OutputFile.h"
#include "Outputs/PictureFormat.h"
#include "platform/arith.h"
#include "platform/bitmap.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace py = pybind11;

namespace {

// The points a drawing evaluates, X, Y and Z each, in the order the points CSV lists them.
class TPointsRecorder : public TDrawObserver {
public:
    void PointEvaluated(const TPoint3D& P, double, double) override
    {
        coordinates_.insert(coordinates_.end(), {P.X, P.Y, P.Z});
    }
    // Returns the coordinates recorded so far, three a point.
    const std::vector<double>& Coordinates() const { return coordinates_; }

private:
    std::vector<double> coordinates_;
};

// A drawn picture: the bitmap as far as it was drawn, and what drew it, to draw it again for
// a format that needs its isolines as vectors (recording them on every drawing would slow a
// large net's by half).
class TPicture {
public:
    TPicture(const TBitmap& bitmap, std::vector<std::string> args, std::optional<TNet> net)
        : bitmap_(bitmap), args_(std::move(args)), net_(std::move(net))
    {
    }
    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    // Returns the pixels as rows of R, G, B bytes, the top row first.
    py::array_t<uint8_t> Rgb() const
    {
        py::array_t<uint8_t> rgb({Height(), Width(), 3});
        auto out = rgb.mutable_unchecked<3>();
        for (int y = 0; y < Height(); ++y) {
            const uint8_t* row = bitmap_.ScanLine(y); // B, G, R
            for (int x = 0; x < Width(); ++x)
                for (int c = 0; c < 3; ++c) out(y, x, c) = row[3 * x + 2 - c];
        }
        return rgb;
    }
    // Returns the file of the picture in the format named (as --format takes it), as the renderer writes it.
    py::bytes Bytes(const std::string& formatName);

private:
    TBitmap bitmap_;
    std::vector<std::string> args_;
    std::optional<TNet> net_;
    std::optional<TDrawnPolylines> polylines_; // once a format needed them
};

// What one drawing gives: the picture, the renderer's warnings, the faults (none when it ran
// to its end: the window's that could not be fit, the drawing's) and, when asked for, the
// evaluated points.
struct TDrawing {
    TPicture picture;
    std::vector<std::string> warnings, faults;
    std::optional<py::array_t<double>> points;
};

// Returns the options that args give, as the renderer's command line takes them, or raises ValueError.
TRenderOptions ParsedOptions(const std::vector<std::string>& args)
{
    std::string error;
    TRenderOptions options = ParseRenderOptions(args, error);
    if (!error.empty()) throw py::value_error(error);
    return options;
}

// Returns the points as an array of (patches, lines, points of a line, 3) where they make whole
// patches, else as (points, 3).
py::array_t<double> PointsArray(const std::vector<double>& coordinates, int patches)
{
    const py::ssize_t points = static_cast<py::ssize_t>(coordinates.size() / 3);
    const py::ssize_t perPatch = 2 * kGridSize * kGridSize;
    std::vector<py::ssize_t> shape{points, 3};
    if (points == patches * perPatch) shape = {patches, 2 * kGridSize, kGridSize, 3};
    py::array_t<double> array(shape);
    std::copy(coordinates.begin(), coordinates.end(), array.mutable_data());
    return array;
}

// Returns the drawing of net (null: the design net) with the renderer's options args; records
// the isolines into polylines when given.
TDrawing Draw(const std::vector<std::string>& args, const TNet* net, bool withPoints, TDrawnPolylines* polylines = nullptr)
{
    const TRenderOptions options = ParsedOptions(args);
    if (options.help || options.seam || options.seamJson || options.net || options.points)
        throw py::value_error("the options of a drawing take no --help, --seam, --seam-json, --net or --points");
    if (const std::string refusal = LabRefusal(options, net ? *net : DesignNet()); !refusal.empty())
        throw py::value_error(refusal);
    THeadlessProgram program;
    TObserverList observers;
    TPointsRecorder points;
    if (polylines) observers.Add(*polylines);
    if (withPoints) observers.Add(points);
    program.View().SetObserver(&observers);
    std::vector<std::string> warnings, faults;
    for (TRenderNote& note : ApplyRenderOptions(program, options, net))
        (note.fault ? faults : warnings).push_back(std::move(note.text));
    if (const std::string fault = program.ClickStart(); !fault.empty()) faults.push_back(fault + ".");
    program.View().SetObserver(nullptr);
    TDrawing drawing{TPicture(program.Picture(), args, net ? std::optional<TNet>(*net) : std::nullopt),
                     std::move(warnings), std::move(faults), std::nullopt};
    if (withPoints) {
        const TNet& drawn = net ? *net : DesignNet();
        drawing.points = PointsArray(points.Coordinates(), drawn.PatchRows() * drawn.PatchColumns());
    }
    return drawing;
}

py::bytes TPicture::Bytes(const std::string& formatName)
{
    const TPictureFormat* format = FormatNamed(formatName);
    if (!format) throw py::value_error("format takes " + FormatList("") + ", not '" + formatName + "'");
    // The renderer's own rule for the format and the options (a picture of pixels has no SVG).
    std::vector<std::string> withFormat = args_;
    withFormat.insert(withFormat.end(), {"--format", format->name});
    ParsedOptions(withFormat);
    if (format->needsVectors && !polylines_) Draw(args_, net_ ? &*net_ : nullptr, false, &polylines_.emplace());
    return py::bytes(format->bytes(TDrawnPicture{bitmap_, polylines_ ? &*polylines_ : nullptr}));
}

// Returns how the renderer's command line takes the option name: "flag" alone, "value" with a
// value, "unknown" not at all.
std::string OptionKind(const std::string& name)
{
    std::string error;
    ParseRenderOptions({name}, error);
    if (error.rfind("unknown option", 0) == 0) return "unknown";
    return error.find("needs a value") != std::string::npos ? "value" : "flag";
}

// Returns the net of the points, an array of rows x columns x 3 finite reals, or raises ValueError.
TNet NetOfArray(const py::array_t<double, py::array::c_style | py::array::forcecast>& points)
{
    if (points.ndim() != 3 || points.shape(2) != 3)
        throw py::value_error("points: a net is an array of rows x columns x 3 coordinates");
    const py::ssize_t rows = points.shape(0), columns = points.shape(1);
    for (const auto& [count, what] : {std::pair{rows, "rows"}, {columns, "columns"}})
        if (count < kMinNetSize || count > kMaxNetSize)
            throw py::value_error("points: a net has " + std::to_string(kMinNetSize) + " to " +
                                  std::to_string(kMaxNetSize) + " " + what + ", not " + std::to_string(count));
    TNet net(static_cast<int>(rows), static_cast<int>(columns));
    auto in = points.unchecked<3>();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double x = in(r, c, 0), y = in(r, c, 1), z = in(r, c, 2);
            if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
                throw py::value_error("points: the point in row " + std::to_string(r) + ", column " + std::to_string(c) +
                                      " is not finite");
            net.At(r, c) = TPoint3D{x, y, z};
        }
    return net;
}

// Returns the points of net as an array of rows x columns x 3.
py::array_t<double> ArrayOfNet(const TNet& net)
{
    py::array_t<double> array({net.Rows(), net.Columns(), 3});
    auto out = array.mutable_unchecked<3>();
    for (int r = 0; r < net.Rows(); ++r)
        for (int c = 0; c < net.Columns(); ++c) {
            const TPoint3D& p = net.At(r, c);
            out(r, c, 0) = p.X;
            out(r, c, 1) = p.Y;
            out(r, c, 2) = p.Z;
        }
    return array;
}

// Returns the net in the file at path, or raises ValueError with the renderer's refusal.
TNet LoadNet(const py::bytes& path)
{
    const std::string name = path;
    TNetReading reading = ReadNetFile(name);
    if (!reading.Net) throw py::value_error(NetRefusal(name, reading));
    return std::move(*reading.Net);
}

// Writes net to the file at path whole, or raises ValueError with the writer's message.
void SaveNet(const TNet& net, const py::bytes& path)
{
    if (const std::string error = WriteNetFile(net, path); !error.empty()) throw py::value_error(error);
}

// Writes bytes to the file at path whole or not at all, as the renderer writes its files, or raises ValueError.
void WriteFile(const py::bytes& path, const py::bytes& bytes)
{
    if (const std::string error = WriteWholeFile(path, bytes); !error.empty()) throw py::value_error(error);
}

// Returns the name of the picture format that the file name's extension selects, or None.
std::optional<std::string> FormatOfName(const py::bytes& path)
{
    const TPictureFormat* format = FormatOfFile(path);
    return format ? std::optional<std::string>(format->name) : std::nullopt;
}

// Returns the seam report that the renderer's options args (with --seam or --seam-json) ask for
// of net (null: the design net), and the fault's message ("" when none); raises ValueError for
// options the renderer refuses.
std::pair<std::string, std::string> SeamReport(const std::vector<std::string>& args, const TNet* net)
{
    const TRenderOptions options = ParsedOptions(args);
    if (!options.seam && !options.seamJson) throw py::value_error("a seam report takes --seam or --seam-json");
    const TNet& measured = net ? *net : DesignNet();
    if (const std::string refusal = LabRefusal(options, measured); !refusal.empty()) throw py::value_error(refusal);
    try {
        return {SeamReportOf(options, measured), ""};
    } catch (const EMathError& e) {
        InitFPU();
        return {"", e.what()};
    }
}

} // namespace

PYBIND11_MODULE(_patchjoin, m)
{
    m.doc() = "The drawing, the nets and the files of patchjoin-render; use the package patchjoin.";

    py::class_<TNet>(m, "_Net")
        .def_static("design", [] { return DesignNet(); }, "Returns the design net.")
        .def_static("from_array", &NetOfArray, "Returns the net of an array of rows x columns x 3 finite reals.")
        .def_static("load", &LoadNet, "Returns the net in a net file (.cpt), or raises ValueError.")
        .def("save", &SaveNet, "Writes the net to a net file whole, or raises ValueError.")
        .def("array", &ArrayOfNet, "Returns the points as a new array of rows x columns x 3.")
        .def("text", &NetText, "Returns the net in the layout of a net file.")
        .def_property_readonly("rows", &TNet::Rows)
        .def_property_readonly("columns", &TNet::Columns)
        .def("__eq__", [](const TNet& a, const TNet& b) { return a == b; });

    py::class_<TPicture>(m, "_Picture")
        .def_property_readonly("width", &TPicture::Width)
        .def_property_readonly("height", &TPicture::Height)
        .def("rgb", &TPicture::Rgb, "Returns the pixels as a new array of height x width x 3 bytes R, G, B.")
        .def("bytes", &TPicture::Bytes, "Returns the picture's file in a format (png, bmp, svg) as the renderer writes it.");

    m.def(
        "draw",
        [](const std::vector<std::string>& args, const TNet* net, bool points) {
            TDrawing d = Draw(args, net, points);
            return py::make_tuple(std::move(d.picture), d.warnings, d.faults,
                                  d.points ? py::object(*d.points) : py::object(py::none()));
        },
        py::arg("args"), py::arg("net").none(true), py::arg("points"),
        "Draws as patchjoin-render with the options args draws; returns (picture, warnings, faults, points or None).");
    m.def("option_kind", &OptionKind, "Returns 'flag', 'value' or 'unknown': how patchjoin-render takes the option.");
    m.def("format_of_name", &FormatOfName, "Returns the picture format that a file name's extension selects, or None.");
    m.def("format_list", &FormatList, "Returns the formats' names as a list for messages, each after the prefix.");
    m.def("write_file", &WriteFile, "Writes bytes to a file whole or not at all, or raises ValueError.");
    m.def("seam_report", &SeamReport, py::arg("args"), py::arg("net").none(true),
          "Returns (the seam report that the options args, with --seam or --seam-json, ask for, the fault or '').");
}
