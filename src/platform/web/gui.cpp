#include "platform/gui.h"

#include "webbackend.h"

int RunGuiApplication(int, char*[], void (*createForms)())
{
    // The page keeps the program between its events, long after main has returned: the
    // application and its window system live until the program ends, which ends the page's run.
    auto* backend = new TWebBackend;
    auto* application = new TApplication;
    // The program's file is a page; its name is the program's.
    const int status = application->Start(*backend, "patchjoin", createForms);
    // The address may hold a view to restore, once the forms are there.
    if (status == 0) backend->AddressShown();
    return status;
}
