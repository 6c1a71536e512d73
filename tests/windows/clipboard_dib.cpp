// Writes the picture on the clipboard (CF_DIB) to the file named by its argument as a BMP
// file, as another program pasting it would take it; exit code 1 when the clipboard holds none.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int wmain(int argc, wchar_t* argv[])
{
    if (argc != 2 || !OpenClipboard(nullptr)) return 2;
    std::string dib;
    if (const HANDLE block = GetClipboardData(CF_DIB))
        if (const void* at = GlobalLock(block)) {
            dib.assign(static_cast<const char*>(at), GlobalSize(block));
            GlobalUnlock(block);
        }
    CloseClipboard();
    if (dib.size() < sizeof(BITMAPINFOHEADER)) return 1;
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    // A BMP file is the packed DIB after a file header that says where the pixels begin.
    const DWORD stride = (header.biWidth * header.biBitCount / 8 + 3) & ~3u;
    const DWORD pixels = stride * static_cast<DWORD>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    dib.resize(header.biSize + pixels);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + header.biSize;
    file.bfSize = static_cast<DWORD>(sizeof file + dib.size());
    FILE* out = _wfopen(argv[1], L"wb");
    if (!out) return 2;
    const bool written = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(dib.data(), 1, dib.size(), out) == dib.size();
    return std::fclose(out) == 0 && written ? 0 : 2;
}
