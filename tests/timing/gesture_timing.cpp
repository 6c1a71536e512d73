// Time from a mouse move over the view's picture during a drag to the repainted picture, in the
// Windows program's own windows (under Wine, where Google Benchmark cannot be built): the
// wireframe, then Zebra of the design net and of the 10 x 10 wave. Each move
// turns the view by one degree (2 pixels) and back; the message returns once the drawing has
// repainted the window; the processor time the program used per move is given too (under load
// the wall-clock time says more about the load). Not a test: scripts/test-windows.sh prints its figures.
#include "ControlPanel/ControlPanel.h"
#include "Graph3d_2005/Draw3D.h"
#include "Interaction/Document.h"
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

// Drags over the picture: moves mouse moves, each turning the view by one degree and back, each
// drawing from scratch when fresh (as gui_bench's do); prints the figures under the name what;
// returns whether the moves turned the view.
bool TimeMoves(TDocument& document, int moves, bool fresh, const char* what)
{
    const HWND image = static_cast<TWinPeer*>(Draw3D->Image->Peer())->Handle();
    SendMessageW(image, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(250, 250));
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    const double processorBefore = ProcessorMs();
    for (int i = 0; i < moves; ++i) {
        if (fresh) document.DropKept();
        const Clock::time_point start = Clock::now();
        SendMessageW(image, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(i % 2 == 0 ? 252 : 250, 250));
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        HandleWaitingMessages();
    }
    const double processorPerMove = (ProcessorMs() - processorBefore) / moves;
    SendMessageW(image, WM_LBUTTONUP, 0, MAKELPARAM(250, 250));
    HandleWaitingMessages();
    const int alfa = Control_Panel->SpinEditAlfa->Value();
    std::sort(times.begin(), times.end());
    std::printf("%s: mouse move to repainted picture: median %.2f ms, min %.2f ms, max %.2f ms; processor %.2f ms a move"
                " (%d moves%s)\n", what, times[times.size() / 2], times.front(), times.back(), processorPerMove, moves,
                alfa == 30 || alfa == 29 ? "" : "; the moves did not turn the view");
    return alfa == 30 || alfa == 29;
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
    bool turned = TimeMoves(document, moves, false, "wireframe");
    TShadeSettings settings;
    settings.Mode = TShadeMode::Zebra;
    document.Shading().SetSettings(settings);
    turned = TimeMoves(document, std::max(2, moves / 8 * 2), true, "Zebra, design net") && turned;
    document.SetNetQuietly(WaveNet10x10());
    turned = TimeMoves(document, std::max(2, moves / 8 * 2), true, "Zebra, 10 x 10 wave") && turned;
    return turned ? 0 : 1;
}
