// The main of every test program. Window tests get a QApplication on the offscreen platform
// unless another one is asked for; the core tests need only the event loop.
#ifdef PLOTAR_TEST_WIDGETS
#include <QApplication>
#else
#include <QCoreApplication>
#endif

#include "controls/handler.h"

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv)
{
#ifdef PLOTAR_TEST_WIDGETS
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    // Qt's application object takes the user's locale for the C library; number texts are
    // always read and written with ".".
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    // A second handler on a slot, an undeclared menu item: fail the test that did it.
    plotar::SetModelFaultReporter([](const QString& fault) { ADD_FAILURE() << fault.toStdString(); });
    return RUN_ALL_TESTS();
}
