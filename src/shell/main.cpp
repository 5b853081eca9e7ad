#include "shell/application.h"
#include "shell/main_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    bitloom::configureApplication(application);
    bitloom::TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
