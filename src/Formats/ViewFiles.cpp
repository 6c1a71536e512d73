#include "Formats/ViewFiles.h"

#include "Graph3d_2005/Draw3D.h"
#include "Interaction/ViewCommands.h"
#include "Outputs/DrawnPolylines.h"
#include "Outputs/ImageFiles.h"
#include "Outputs/OutputFile.h"
#include "Outputs/PictureFormat.h"
#include "platform/application.h"
#include "Outputs/Quoted.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// Stands in for the view's observer while it lives, and puts the old one back.
class TWatchedDrawing {
public:
    TWatchedDrawing(TDraw3D& view, TDrawObserver* observer) : view_(view), old_(view.Observer()) { view_.SetObserver(observer); }
    ~TWatchedDrawing() { view_.SetObserver(old_); }
    TWatchedDrawing(const TWatchedDrawing&) = delete;
    TWatchedDrawing& operator=(const TWatchedDrawing&) = delete;

private:
    TDraw3D& view_;
    TDrawObserver* old_;
};

// Raises the error whose message the error box shows (it adds the full stop) unless message is "".
void Refuse(const std::string& message)
{
    if (!message.empty()) throw std::runtime_error(message);
}

} // namespace

const TFileKind& NetFileKind()
{
    static const TFileKind kind{"Control nets", {kNetFileExtension}};
    return kind;
}

const TFileKind& PictureFileKind()
{
    static const TFileKind kind = [] {
        TFileKind k{"Pictures", {}};
        for (const TPictureFormat& format : PictureFormats()) k.Extensions.push_back(format.name);
        return k;
    }();
    return kind;
}

bool IsNetFileName(const std::string& name)
{
    const std::string extension = std::string(".") + kNetFileExtension;
    if (name.size() <= extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

const TChosenFile* FirstNetFile(const std::vector<TChosenFile>& files)
{
    const auto net = std::find_if(files.begin(), files.end(), [](const TChosenFile& f) { return IsNetFileName(f.Name); });
    return net == files.end() ? nullptr : &*net;
}

TNetReading ReadChosenNet(const TChosenFile& file)
{
    if (!file.Contents) return ReadNetFile(file.Path);
    if (file.Contents->size() > kMaxNetFileSize) return {std::nullopt, 0, 0, "the file is larger than 1 MiB"};
    return ParseNet(*file.Contents);
}

std::string NoNetFileDropped(const std::vector<TChosenFile>& files)
{
    return "cannot load net from " + Quoted(files.front().Name) + ": not a net file (." + kNetFileExtension + ")";
}

std::string ArgumentsIgnored(const std::vector<std::string>& arguments)
{
    std::string names;
    for (size_t i = 1; i < arguments.size(); ++i) names += (i > 1 ? ", " : "") + Quoted(arguments[i]);
    return "patchjoin opens one net file, " + Quoted(arguments.front()) + "; ignored: " + names;
}

std::string NoPictureFormat(const std::string& name)
{
    return "cannot save the picture as " + Quoted(name) + ": the name must end in " + FormatList(".");
}

// --- The view's commands ---

TShell* TViewGestures::Shell() const
{
    return Application ? Application->Backend() : nullptr;
}

template <class T>
std::function<void(const T&)> TViewGestures::Entry(std::function<void(const T&)> handler)
{
    return [this, handler](const T& value) {
        if (view_.TakesInput()) view_.Dispatch([&] { handler(value); });
    };
}

void TViewGestures::LoadNet()
{
    if (TShell* shell = Shell())
        shell->ChooseFileToOpen(NetFileKind(), Entry<TChosenFile>([this](const TChosenFile& file) { OpenNet(file); }));
}

void TViewGestures::OpenNet(const TChosenFile& file)
{
    const TNetReading reading = ReadChosenNet(file);
    if (!reading.Net) Refuse(NetRefusal(file.Name, reading));
    ReplaceNet(*reading.Net);
    FitWindow();
    Draw();
}

void TViewGestures::FilesDropped(const std::vector<TChosenFile>& files)
{
    if (files.empty()) return;
    const TChosenFile* net = FirstNetFile(files);
    if (!net) Refuse(NoNetFileDropped(files));
    OpenNet(*net);
}

void TViewGestures::OpenStartArguments(const std::vector<std::string>& arguments)
{
    if (arguments.empty()) return;
    view_.Dispatch([&] { OpenNet({arguments.front(), arguments.front(), std::nullopt}); });
    if (arguments.size() > 1) view_.Dispatch([&] { Refuse(ArgumentsIgnored(arguments)); });
}

void TViewGestures::SaveNet()
{
    if (TShell* shell = Shell())
        shell->ChooseFileToSave(NetFileKind(), kSuggestedNetName,
                                Entry<std::string>([this](const std::string& name) { SaveNetAs(name); }));
}

void TViewGestures::SaveNetAs(const std::string& name)
{
    TShell* shell = Shell();
    if (shell && shell->SavesByDownload()) return shell->Download(name, NetText(net_));
    Refuse(WriteNetFile(net_, name));
}

void TViewGestures::SavePicture()
{
    if (TShell* shell = Shell())
        shell->ChooseFileToSave(PictureFileKind(), kSuggestedPictureName,
                                Entry<std::string>([this](const std::string& name) { SavePictureAs(name); }));
}

void TViewGestures::SavePictureAs(const std::string& name)
{
    const TPictureFormat* format = FormatOfFile(name);
    if (!format) Refuse(NoPictureFormat(name));
    const std::string bytes = PictureFile(*format);
    TShell* shell = Shell();
    if (shell && shell->SavesByDownload()) return shell->Download(name, bytes);
    Refuse(WriteWholeFile(name, bytes));
}

std::string TViewGestures::PictureFile(const TPictureFormat& format)
{
    std::optional<TDrawnPolylines> polylines;
    {
        TWatchedDrawing watched(view_, format.needsVectors ? &polylines.emplace() : view_.Observer());
        Draw();
    }
    return format.bytes({view_.Image->Bitmap(), polylines ? &*polylines : nullptr});
}

void TViewGestures::CopyPicture()
{
    TShell* shell = Shell();
    if (!shell) return;
    const TBitmap& picture = view_.Image->Bitmap();
    if (!shell->CopyPicture(picture, PngBytes(picture))) Refuse("cannot copy the picture: the clipboard cannot take it");
}
