// The program's start leaves its environment exactly as it was given, variable for variable and
// in the same order, once the window is shown: the window system and the style it chooses reach
// Qt as arguments, which win over QT_QPA_PLATFORM and QT_STYLE_OVERRIDE without their being
// dropped. Started the way main() starts, so it has a main of its own; run on an X server with
// a desktop's QT_STYLE_OVERRIDE, the user's QT_QPA_PLATFORM, or the user's -style.
#include "shell/app/application.h"
#include "shell/window_system/application_arguments.h"
#include "shell/look/application_style.h"
#include "shell/look/look_keeper.h"
#include "shell/window/main_form.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <unistd.h>

using namespace bitloom;

namespace {

QStringList environment()
{
    QStringList variables;
    for (char **variable = environ; *variable; ++variable)
        variables << QString::fromLocal8Bit(*variable);
    return variables;
}

} // namespace

class TestEnvironment : public QObject {
    Q_OBJECT

public:
    TestEnvironment(QStringList given, QString userStyle, QString madeByQt)
        : m_given(std::move(given)), m_userStyle(std::move(userStyle)), m_madeByQt(std::move(madeByQt))
    {}

private slots:
    void environmentStaysAsGiven()
    {
        TMainForm form(std::make_unique<test::ScriptedDialogs>());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QStringList now = environment();
        // Qt Test's own mark, set as the tests begin.
        now.removeOne(QStringLiteral("QT_QTESTLIB_RUNNING=1"));
        QCOMPARE(now, m_given);
    }

    // The choices hold over the environment's: Qt makes no other style than the one the program
    // keeps. Qt's arguments are not the program's.
    void qtTookTheChoices()
    {
        const QString kept = m_userStyle.isEmpty() ? QStringLiteral("fusion") : m_userStyle;
        QCOMPARE(m_madeByQt, kept);
        QCOMPARE(baseStyleName(), kept);
        if (qgetenv("QT_STYLE_OVERRIDE").isEmpty() && m_userStyle.isEmpty())
            QFAIL("run with a QT_STYLE_OVERRIDE or a -style, or this shows nothing");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(QCoreApplication::arguments().size(), 1);
    }

private:
    QStringList m_given;
    QString m_userStyle;
    QString m_madeByQt;
};

int main(int argc, char *argv[])
{
    const QStringList given = environment();
    QString userStyle;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-style") == 0)
            userStyle = QString::fromLocal8Bit(argv[i + 1]).toLower();
    ApplicationArguments arguments(argc, argv);
    QApplication application(arguments.argc(), arguments.argv());
    const QString madeByQt = QApplication::style()->name();
    configureApplication(application, arguments.userChoseStyle());
    TestEnvironment test(given, userStyle, madeByQt);
    return QTest::qExec(&test, QStringList{QCoreApplication::applicationFilePath()});
}

#include "tst_environment.moc"
