/*
 * Runs the tests without a GUI; googletest takes its own options from the arguments before Qt sees
 * them.
 */
#include "harness/Harness.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tolvex"));
    harness::install();
    return RUN_ALL_TESTS();
}
