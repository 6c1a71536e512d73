#include "platform/gui.h"

#include "webbackend.h"

#include "platform/arith.h"

int RunGuiApplication(int, char*[], void (*createForms)())
{
    InitFPU();
    // The page keeps the program between its events, long after main has returned: the
    // application and its window system live until the program ends, which ends the page's run.
    auto* backend = new TWebBackend;
    auto* application = new TApplication;
    // The program's file is a page; its name is the program's.
    application->SetTitleFromPath("patchjoin");
    application->SetBackend(backend);
    createForms();
    application->Run();
    return 0;
}
