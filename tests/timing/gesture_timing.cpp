// Time from a mouse move over the view's picture during a drag to the repainted picture, in the
// Windows program's own windows (under Wine, where Google Benchmark cannot be built): of the
// design net turned, in the wireframe and in Zebra (and Zebra of the 10 x 10 wave, as gui_bench's
// QtMouseMoveZebraDesign and QtMouseMoveZebra10x10), then of the 32 x 32 net (841 patches) of the
// benchmarks turned and one of its points dragged, as gui_bench's BM_Turn_32x32 and BM_Drag_32x32. Each turning move turns the
// view by one degree (2 pixels) and back, each dragging move moves the point 3 pixels and back;
// the message returns once the drawing has repainted the window; the processor time the program
// used per move is given too (under load the wall-clock time says more about the load). Not a
// test: scripts/test-windows.sh prints its figures.
#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/Document.h"
#include "Overlays/NetOverlay.h"
#include "platform/application.h"
#include "platform/arith.h"
#include "platform/win32/peers.h"
#include "platform/win32/win32backend.h"

#include "wave_net.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Handles the messages that wait, as the event loop would between the user's moves.
void HandleWaitingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Returns the processor time the process has used so far, in milliseconds.
double ProcessorMs()
{
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ms = [](const FILETIME& t) { return ((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
}

// Returns the times of the moves of a drag over the picture, pressed at (x, y) and moved by dx
// pixels and back, moves times; released where the last move went.
struct TMoves {
    std::vector<double> Times; // sorted, in milliseconds
    double ProcessorPerMove = 0;
};

TMoves TimeMoves(HWND image, int x, int y, int dx, int moves)
{
    using Clock = std::chrono::steady_clock;
    TMoves t;
    SendMessageW(image, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    HandleWaitingMessages();
    const double processorBefore = ProcessorMs();
    for (int i = 0; i < moves; ++i) {
        const Clock::time_point start = Clock::now();
        SendMessageW(image, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(i % 2 == 0 ? x + dx : x, y));
        t.Times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        HandleWaitingMessages();
    }
    t.ProcessorPerMove = (ProcessorMs() - processorBefore) / moves;
    SendMessageW(image, WM_LBUTTONUP, 0, MAKELPARAM(moves % 2 == 1 ? x + dx : x, y));
    HandleWaitingMessages();
    std::sort(t.Times.begin(), t.Times.end());
    return t;
}

// Prints what the moves took, with note after the count of moves.
void Print(const char* what, const TMoves& t, const std::string& note)
{
    std::printf("%s: median %.2f ms, min %.2f ms, max %.2f ms; processor %.2f ms a move (%zu moves%s)\n", what,
                t.Times[t.Times.size() / 2], t.Times.front(), t.Times.back(), t.ProcessorPerMove, t.Times.size(),
                note.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    const int moves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    InitFPU();
    SetProcessDPIAware();
    TWin32Backend backend;
    TApplication application;
    application.SetBackend(&backend);
    application.CreateForm(Control_Panel);
    TDocument document(*Control_Panel, *Draw3D);
    HandleWaitingMessages();
    const HWND image = static_cast<TWinPeer*>(Draw3D->Image->Peer())->Handle();
    const TMoves turns = TimeMoves(image, 250, 250, 2, moves);
    const int alfa = Control_Panel->SpinEditAlfa->Value();
    const bool turned = alfa == 30 || alfa == 29;
    Print("mouse move to repainted picture", turns, turned ? "" : "; the moves did not turn the view");

    // Zebra, of the design net and of the 10 x 10 wave; an even number of moves ends where they began.
    const int zebraMoves = std::max(2, moves / 8 * 2);
    TShadeSettings zebra;
    zebra.Mode = TShadeMode::Zebra;
    document.Shading().SetSettings(zebra);
    Print("Zebra, design net, mouse move to repainted picture", TimeMoves(image, 250, 250, 2, zebraMoves), "");
    document.SetNetQuietly(WaveNet10x10());
    Print("Zebra, 10 x 10 wave, mouse move to repainted picture", TimeMoves(image, 250, 250, 2, zebraMoves), "");
    document.Shading().SetSettings(TShadeSettings{});

    // The 32 x 32 net, fit and drawn as loading it leaves it.
    const int bigMoves = std::max(1, moves / 10);
    ShowWaveNet32x32(document, false, false);
    HandleWaitingMessages();
    const TMoves bigTurns = TimeMoves(image, 250, 250, 2, bigMoves);
    Print("32 x 32 net turned, mouse move to repainted picture", bigTurns, "");
    ShowWaveNet32x32(document, true, false);
    HandleWaitingMessages();
    TPixelPlace place;
    bool dragged = NetPointPlace(*Draw3D, document.Net().At(kDraggedRow, kDraggedColumn), place);
    if (dragged) {
        // The messages carry whole pixels: the press lands within a pixel of the point.
        const TPoint3D before = document.Net().At(kDraggedRow, kDraggedColumn);
        const TMoves drags = TimeMoves(image, static_cast<int>(StoreDouble(place.X)), static_cast<int>(StoreDouble(place.Y)), 3,
                                       bigMoves | 1);
        const TPoint3D after = document.Net().At(kDraggedRow, kDraggedColumn);
        dragged = after.X != before.X || after.Y != before.Y || after.Z != before.Z;
        Print("point of the 32 x 32 net dragged, mouse move to repainted picture", drags,
              dragged ? "" : "; the press did not grab the point");
    }
    return turned && dragged ? 0 : 1;
}
