// main() of the register tests. With --take URL COUNT it is one desk of the concurrency case
// instead: it takes COUNT numbers from the register at URL and prints their serials.
#include "register/Register.h"
#include "register/RegisterError.h"
#include "register/RegisterLocation.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

int takeNumbers(const QString& url, int count) {
    try {
        quvena::registry::Register reg(quvena::registry::parseRegisterLocation(url));
        for (int i = 0; i < count; ++i) {
            const auto number =
                reg.takeNumber(QStringLiteral("华信验字"), 2027, {QStringLiteral("并发公司%1").arg(i), QString()},
                               QStringLiteral("desk"));
            std::printf("%d\n", number.serial);
            std::fflush(stdout);
        }
        return 0;
    } catch (const quvena::registry::RegisterError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--take")
        return takeNumbers(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
