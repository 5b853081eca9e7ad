#include "shell/main_form.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bitloom"));
    QApplication::setApplicationVersion(QStringLiteral("1.01"));
    bitloom::TMainForm mainForm;
    mainForm.show();
    return QApplication::exec();
}
