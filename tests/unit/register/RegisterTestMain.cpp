// main() of the register tests. With --take URL COUNT it is one desk of the concurrency case
// instead: it takes COUNT numbers from the register at URL and prints their serials. With
// --push URL it pushes the waiting documents of its data folder into the register at URL and
// prints how many went in.
#include "office/Settings.h"
#include "register/Register.h"
#include "register/RegisterError.h"
#include "register/RegisterLocation.h"
#include "register/WaitingDocuments.h"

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

int pushWaiting(const QString& url) {
    quvena::office::Settings settings;
    settings.registerDatabase = url;
    const quvena::registry::PushOutcome outcome = quvena::registry::pushWaitingDocuments(settings);
    for (const QString& line : quvena::registry::pushSummary(outcome))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    std::printf("%d\n", int(outcome.registered.size()));
    return outcome.allRegistered() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--take")
        return takeNumbers(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());
    if (argc == 3 && QByteArray(argv[1]) == "--push")
        return pushWaiting(QString::fromLocal8Bit(argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
