// Which names of Qt's font list stand for a family: the check by which the window decides whether
// Arial is installed.
#include "shell/controls/fonts.h"

#include <QTest>

using namespace bitloom;

// Runs one table of names through bitloom::namesFamily. Qt Test calls the _data slot first and
// then the test slot once per row, so a new case needs only a new row.
class TestFonts : public QObject {
    Q_OBJECT

private slots:
    void namesFamily_data()
    {
        // QFETCH looks these columns up by name and checks their type, so a change here must be
        // made in namesFamily() too.
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("names");
        // clang-format off
        QTest::newRow("the name itself") << "Arial" << "Arial" << true;
        QTest::newRow("one of several foundries") << "Arial [Monotype]" << "Arial" << true;
        QTest::newRow("another foundry") << "Arial [TMC]" << "Arial" << true;
        QTest::newRow("in another case") << "arial" << "Arial" << true;
        QTest::newRow("in another case, with its foundry") << "ARIAL [Monotype]" << "Arial" << true;
        // A space alone does not end the family's name; only a bracketed foundry may follow it.
        QTest::newRow("a family of its own that begins alike") << "Arial Black" << "Arial" << false;
        QTest::newRow("the same, with a foundry") << "Arial Narrow [Monotype]" << "Arial" << false;
        QTest::newRow("a name that only begins alike") << "Arialic" << "Arial" << false;
        QTest::newRow("a shorter name") << "Aria" << "Arial" << false;
        QTest::newRow("another family with a foundry") << "Liberation Sans [1ASC]" << "Arial" << false;
        // The family has a space of its own: cutting the listed name at its first space would
        // leave "Liberation" and fail here.
        QTest::newRow("Liberation Sans with its foundry") << "Liberation Sans [1ASC]" << "Liberation Sans" << true;
        QTest::newRow("Liberation Sans Narrow") << "Liberation Sans Narrow [1ASC]" << "Liberation Sans" << false;
        QTest::newRow("a bracket that is no foundry") << "Arial [Monotype" << "Arial" << false;
        // An empty string is a prefix of "Arial", so a prefix test the wrong way round would
        // accept it.
        QTest::newRow("nothing") << "" << "Arial" << false;
        // clang-format on
    }

    void namesFamily()
    {
        QFETCH(QString, listed);
        QFETCH(QString, family);
        QFETCH(bool, names);
        // The qualifier is needed, as the slot of the same name hides the free function inside the
        // class.
        QCOMPARE(bitloom::namesFamily(listed, family), names);
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
