#include "picture_peers.h"

#include "dropped_files.h"
#include "text.h"

#include "platform/menus.h"

#include <cmath>
#include <utility>

TPanelPeer::TPanelPeer(TPanel& panel, HWND parent, TFonts& fonts) : TWinPeer(panel, fonts)
{
    window_.Create(nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, WS_EX_CONTROLPARENT, parent, this,
                   [this](UINT m, WPARAM w, LPARAM l) -> LRESULT {
                       if (m != WM_ERASEBKGND) return window_.Default(m, w, l);
                       const HDC dc = reinterpret_cast<HDC>(w);
                       RECT r;
                       GetClientRect(Handle(), &r);
                       FillWith(dc, r, COLOR_BTNFACE);
                       DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
                       return 1;
                   });
}

namespace {

// Returns the modifier keys held at a mouse message (its wParam's MK_ flags; Alt asked of the keyboard).
TShiftState ShiftOf(WPARAM keys)
{
    return {(keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0, GetKeyState(VK_MENU) < 0};
}

// Returns the place of a mouse message's lParam: client pixels, negative left of or above the window.
POINT PlaceOf(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

TImagePeer::TImagePeer(TImage& image, HWND parent, TFonts& fonts) : TWinPeer(image, fonts), image_(image)
{
    window_.Create(nullptr, WS_CHILD | WS_CLIPSIBLINGS, 0, parent, this,
                   [this](UINT m, WPARAM w, LPARAM l) { return Message(m, w, l); });
    // Files dropped from other programs (Explorer, the file manager through Wine) come as WM_DROPFILES.
    DragAcceptFiles(Handle(), TRUE);
}

bool TImagePeer::IsImage(HWND window)
{
    return dynamic_cast<TImagePeer*>(TWinPeer::Of(window)) != nullptr;
}

namespace {

// Returns the system's cursor that shows cursor.
HCURSOR SystemCursor(TCursor cursor)
{
    const LPCWSTR id = cursor == TCursor::Grab   ? reinterpret_cast<LPCWSTR>(IDC_HAND)
                       : cursor == TCursor::Move ? reinterpret_cast<LPCWSTR>(IDC_SIZEALL)
                                                 : reinterpret_cast<LPCWSTR>(IDC_ARROW);
    return LoadCursorW(nullptr, id);
}

} // namespace

void TImagePeer::Sync()
{
    SyncCommon();
    if (image_.Cursor() == shown_) return;
    shown_ = image_.Cursor();
    // Windows asks again (WM_SETCURSOR) only at the next move, and never while the mouse is captured.
    POINT pointer;
    if (GetCapture() == Handle() || (GetCursorPos(&pointer) && WindowFromPoint(pointer) == Handle())) SetCursor(SystemCursor(shown_));
}

LRESULT TImagePeer::Message(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT) break;
        SetCursor(SystemCursor(image_.Cursor()));
        return TRUE;
    case WM_ERASEBKGND:
        return 1; // the paint covers everything
    case WM_PAINT: {
        PAINTSTRUCT ps;
        Paint(BeginPaint(Handle(), &ps));
        EndPaint(Handle(), &ps);
        return 0;
    }
    case WM_LBUTTONDOWN: return Button(TMouseButton::mbLeft, true, wParam, lParam);
    case WM_MBUTTONDOWN: return Button(TMouseButton::mbMiddle, true, wParam, lParam);
    case WM_RBUTTONDOWN: return Button(TMouseButton::mbRight, true, wParam, lParam);
    case WM_LBUTTONUP: return Button(TMouseButton::mbLeft, false, wParam, lParam);
    case WM_MBUTTONUP: return Button(TMouseButton::mbMiddle, false, wParam, lParam);
    case WM_RBUTTONUP:
        // The default then asks for the context menu (WM_CONTEXTMENU), as a right click does.
        Button(TMouseButton::mbRight, false, wParam, lParam);
        return window_.Default(message, wParam, lParam);
    case WM_MOUSEMOVE:
        // Windows keeps one move in the queue, at the latest place: those that came while a
        // drawing ran give one drawing.
        last_ = PlaceOf(lParam);
        image_.MouseMove(ShiftOf(wParam), last_.x, last_.y);
        return 0;
    case WM_CAPTURECHANGED:
        // A box or a menu took the mouse mid-drag: the drag ends where the mouse was last.
        if (held_) {
            held_ = 0;
            image_.MouseUp(lastButton_, ShiftOf(0), last_.x, last_.y);
        }
        return 0;
    case WM_MOUSEWHEEL: {
        POINT place = PlaceOf(lParam); // on the screen
        ScreenToClient(Handle(), &place);
        image_.MouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), ShiftOf(GET_KEYSTATE_WPARAM(wParam)), place.x, place.y);
        return 0;
    }
    case WM_CONTEXTMENU: {
        if (lParam == -1) return 0; // the keyboard's: the form had the key already
        POINT place = PlaceOf(lParam); // on the screen
        ScreenToClient(Handle(), &place);
        image_.ContextPopup(place.x, place.y);
        return 0;
    }
    case WM_DROPFILES:
        Dropped(reinterpret_cast<HDROP>(wParam));
        return 0;
    case kMenuClosed:
        if (TPopupMenu* menu = std::exchange(menu_, nullptr)) {
            const std::vector<TMenuPath> paths = menu->Paths();
            if (wParam > 0 && wParam <= paths.size()) menu->ChooseAt(paths[wParam - 1]);
            else menu->Dismiss();
        }
        return 0;
    }
    return window_.Default(message, wParam, lParam);
}

LRESULT TImagePeer::Button(TMouseButton button, bool down, WPARAM wParam, LPARAM lParam)
{
    last_ = PlaceOf(lParam);
    lastButton_ = button;
    if (down) {
        // The mouse stays with the image until the last button is let go, wherever it moves.
        if (held_++ == 0) SetCapture(Handle());
        image_.MouseDown(button, ShiftOf(wParam), last_.x, last_.y);
        return 0;
    }
    if (held_ > 0 && --held_ == 0 && GetCapture() == Handle()) ReleaseCapture();
    image_.MouseUp(button, ShiftOf(wParam), last_.x, last_.y);
    return 0;
}

void TImagePeer::Dropped(HDROP drop)
{
    // While a common dialog holds the forms back (their windows disabled), a drop is no more
    // taken than a click.
    const bool takes = IsWindowEnabled(GetAncestor(Handle(), GA_ROOT));
    const std::vector<TChosenFile> files = takes ? DroppedFiles(drop) : std::vector<TChosenFile>{};
    DragFinish(drop);
    if (!files.empty()) image_.FilesDropped(files);
}

namespace {

// Fills menu with items, numbering them from next on in the order of TPopupMenu::Paths (a
// submenu's items right after it): separators, submenus (popup menus of their own), check marks,
// radio bullets, each key text after a tab. Returns the next number unused.
UINT AddMenuItems(HMENU menu, const std::vector<TMenuItem>& items, UINT next)
{
    for (const TMenuItem& item : items) {
        const UINT id = next++;
        std::wstring text = Wide(item.Caption);
        if (!item.KeyText.empty()) text += L"\t" + Wide(item.KeyText);
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        info.fType = item.Separator ? MFT_SEPARATOR : item.IsRadio() ? MFT_RADIOCHECK : MFT_STRING;
        info.fState = (item.Checked ? MFS_CHECKED : 0) | (item.Enabled ? 0 : MFS_GRAYED);
        info.wID = id;
        info.dwTypeData = text.data();
        if (item.IsSubmenu()) {
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = CreatePopupMenu(); // destroyed with menu
            next = AddMenuItems(info.hSubMenu, item.Items, next);
        }
        InsertMenuItemW(menu, GetMenuItemCount(menu), TRUE, &info);
    }
    return next;
}

} // namespace

void TImagePeer::ShowPopupMenu(TPopupMenu& menu, double X, double Y)
{
    const HMENU popup = CreatePopupMenu();
    if (!popup) return;
    // Item n of the walk down the tree has the command n + 1: a flat menu's items their index + 1.
    AddMenuItems(popup, menu.Items(), 1);
    POINT place{static_cast<LONG>(std::floor(X)), static_cast<LONG>(std::floor(Y))};
    ClientToScreen(Handle(), &place);
    // The menu takes the keys only while its window is in front; a message afterwards lets it
    // close properly (as TrackPopupMenu asks).
    const HWND form = GetAncestor(Handle(), GA_ROOT);
    SetForegroundWindow(form);
    const UINT chosen = static_cast<UINT>(
        TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, place.x, place.y, 0, form, nullptr));
    PostMessageW(form, WM_NULL, 0, 0);
    DestroyMenu(popup);
    // Passed on once the handler that opened the menu has ended.
    menu_ = &menu;
    PostMessageW(Handle(), kMenuClosed, chosen, 0);
}

void TImagePeer::Repaint()
{
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void TImagePeer::Paint(HDC dc)
{
    RECT inside;
    GetClientRect(Handle(), &inside);
    if (image_.HasPicture() && image_.Bitmap().Width() > 0 && image_.Bitmap().Height() > 0) {
        // The bitmap's rows are already a top-down 24-bit DIB: B, G, R a pixel, rows padded to 4 bytes.
        const TBitmap& bitmap = image_.Bitmap();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = bitmap.Width();
        info.bmiHeader.biHeight = -bitmap.Height();
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        StretchDIBits(dc, 0, 0, bitmap.Width(), bitmap.Height(), 0, 0, bitmap.Width(), bitmap.Height(),
                      bitmap.ScanLine(0), &info, DIB_RGB_COLORS, SRCCOPY);
        ExcludeClipRect(dc, 0, 0, bitmap.Width(), bitmap.Height());
    }
    FillWith(dc, inside, COLOR_BTNFACE); // an image without picture shows its panel
}
