// Entry point of the widget tests: one QApplication on the offscreen platform
// for every test of the program.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    Q_INIT_RESOURCE(vant_icons);
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
