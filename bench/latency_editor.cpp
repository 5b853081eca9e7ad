// The editor's own window under the drawing-latency bench, with the program's application
// settings, a 96 x 80 image and the pen chosen. (On Xvfb with no desktop theme the style and the
// window system the program would choose before the application exists are Qt's own choice.)
#include "pen_target.h"

#include "shell/app/application.h"
#include "shell/window/main_form.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    bitloom::configureApplication(application);
    bitloom::TMainForm form;
    form.show();
    form.findChild<QLineEdit *>(QStringLiteral("Leveys"))->setText(QStringLiteral("96"));
    form.findChild<QLineEdit *>(QStringLiteral("Korkeus"))->setText(QStringLiteral("80"));
    form.findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    form.findChild<QToolButton *>(QStringLiteral("Pen"))->click();
    return bench::runPenTarget(argc, argv, form, *form.findChild<QWidget *>(QStringLiteral("Boxi")),
                               bitloom::ZoomFactor);
}
