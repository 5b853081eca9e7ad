#include "shell/platform/application.h"
#include "shell/window/main_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    bitloom::configureApplication(application);
    bitloom::TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
