// The shell's services on the page: the browser's file chooser, downloads, the clipboard and the
// address. The page's script (page.js) does the browser's part; the answers come back through
// events.cpp. Bytes cross as a pointer and a length: files and pictures hold NUL bytes.
#include "webbackend.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

EM_JS(void, js_choose_file, (const void* backend, const char* accept, int limit),
      { Page.chooseFile(backend, UTF8ToString(accept), limit); });
EM_JS(void, js_ask_save_name, (const void* backend, const char* suggested),
      { Page.askSaveName(backend, UTF8ToString(suggested)); });
EM_JS(void, js_download, (const char* name, const char* bytes, int length),
      { Page.download(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length)); });
EM_JS(void, js_copy_picture, (const char* png, int length, const char* fallbackName),
      { Page.copyPicture(HEAPU8.slice(png, png + length), UTF8ToString(fallbackName)); });
EM_JS(void, js_copy_text, (const char* text, int length),
      { Page.copyText(new TextDecoder().decode(HEAPU8.subarray(text, text + length))); });
EM_JS(void, js_show_fragment, (const char* fragment), { Page.showFragment(UTF8ToString(fragment)); });
// The page allocates the texts it returns (malloc); Taken frees them.
EM_JS(char*, js_address, (), { return allocateUTF8(Page.address()); });
EM_JS(char*, js_watch_address, (const void* backend), { return allocateUTF8(Page.watchAddress(backend)); });
EM_JS(void, js_console_line, (const char* line), { console.warn(UTF8ToString(line)); });
EM_JS(void, js_show_hint, (const char* line), { Page.hint(UTF8ToString(line)); });

namespace {

// Returns the accept list of a file input for kind: ".cpt,.txt".
std::string AcceptOf(const TFileKind& kind)
{
    std::string accept;
    for (const std::string& extension : kind.Extensions) accept += (accept.empty() ? "." : ",.") + extension;
    return accept;
}

// Returns the text that the page allocated, freeing it.
std::string Taken(char* text)
{
    std::string taken(text);
    free(text);
    return taken;
}

} // namespace

void TWebBackend::ChooseFileToOpen(const TFileKind& kind, std::function<void(const TChosenFile&)> chosen)
{
    fileChosen_ = std::move(chosen);
    js_choose_file(this, AcceptOf(kind).c_str(), static_cast<int>(kMostBytesHandedOver));
}

void TWebBackend::ChooseFileToSave(const TFileKind& /*kind*/, const std::string& suggestedName,
                                   std::function<void(const std::string&)> chosen)
{
    saveNameChosen_ = std::move(chosen);
    js_ask_save_name(this, suggestedName.c_str());
}

void TWebBackend::Download(const std::string& name, const std::string& bytes)
{
    js_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

bool TWebBackend::CopyPicture(const TBitmap& /*bitmap*/, const std::string& png)
{
    js_copy_picture(png.data(), static_cast<int>(png.size()), kPictureDownloadName);
    return true;
}

bool TWebBackend::CopyText(const std::string& text)
{
    js_copy_text(text.data(), static_cast<int>(text.size()));
    return true;
}

void TWebBackend::ShowFragment(const std::string& fragment) { js_show_fragment(fragment.c_str()); }

std::string TWebBackend::Address() const { return Taken(js_address()); }

void TWebBackend::ConsoleLine(const std::string& line) { js_console_line(line.c_str()); }

void TWebBackend::ShowHint(const std::string& line) { js_show_hint(line.c_str()); }

void TWebBackend::FileChosen(const std::string& name, std::string contents)
{
    if (!fileChosen_) return;
    // The answer is taken once: the handler may ask again.
    const auto chosen = std::exchange(fileChosen_, nullptr);
    const TChosenFile file{name, "", std::move(contents)};
    Deliver([&] { chosen(file); });
}

void TWebBackend::SaveNameChosen(const std::string& name)
{
    if (!saveNameChosen_) return;
    const auto chosen = std::exchange(saveNameChosen_, nullptr);
    Deliver([&] { chosen(name); });
}

void TWebBackend::AddressShown()
{
    AddressChanged(Taken(js_watch_address(this)));
}

void TWebBackend::AddressChanged(const std::string& fragment)
{
    Deliver([&] { application_->OpenLink(fragment); });
}
