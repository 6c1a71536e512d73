// Runs the GUI tests inside one QApplication, on the offscreen platform unless told otherwise.
#include "platform/arith.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    InitFPU();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
