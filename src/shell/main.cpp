#include "shell/platform/application.h"
#include "shell/platform/application_style.h"
#include "shell/platform/window_system.h"
#include "shell/window/main_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    const bitloom::WindowSystemChoice windowSystem = bitloom::chooseWindowSystem(argc, argv);
    bitloom::chooseApplicationStyle(argc, argv);
    QApplication application(argc, argv);
    windowSystem.putBackEnvironment();
    bitloom::putBackStyleOverride();
    bitloom::configureApplication(application);
    bitloom::TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
