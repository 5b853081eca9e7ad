/*
 * Starts the editor and runs it until the event loop ends.
 */
#include "shell/app/application.h"
#include "shell/window_system/application_arguments.h"
#include "shell/window/main_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Declared before the QApplication to outlive it, as that keeps using argc and argv.
    bitloom::ApplicationArguments arguments(argc, argv);
    QApplication application(arguments.argc(), arguments.argv());
    bitloom::configureApplication(application, arguments.userChoseStyle());
    bitloom::TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
