#include "app/ui/CorvessaMain.h"
#include "app/ui/selfcheck/SaveRun.h"
#include "app/ui/selfcheck/SlideImportRun.h"
#include "app/ui/selfcheck/UiSelfTest.h"

// corvessa exactly as the program starts, with the walk through its windows, a slide import or a save scheduled
// once it runs.
int main(int argc, char *argv[])
{
    return CorvessaMain(argc, argv, [](CCorvessaApp &app) {
        CorvUiSelfTest::ScheduleFromEnvironment(app);
        CorvSlideImportRun::ScheduleFromEnvironment(app);
        CorvSaveRun::ScheduleFromEnvironment(app);
    });
}
