/*
 * Starts the program, with the order as the point: the arguments and the style are settled before
 * QApplication is made, and the arguments are declared first because QApplication needs them for
 * its whole life.
 */
#include "shell/platform/application.h"
#include "shell/platform/application_style.h"
#include "shell/platform/window_system.h"
#include "shell/window/main_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    bitloom::WindowSystemArguments arguments(argc, argv);
    bitloom::chooseApplicationStyle(arguments.argc(), arguments.argv());
    QApplication application(arguments.argc(), arguments.argv());
    bitloom::putBackStyleOverride();
    bitloom::configureApplication(application);
    bitloom::TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
