#include "app/GuardedApplication.h"
#include "office/OfficeError.h"

#include <QEventLoop>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using quvena::office::OfficeError;
using quvena::office::OfficeLoss;

// An office that ends while a dialog's button does its work, or a failure of our own, ends that
// click's work; the program and its event loop go on, and the next click works again.
TEST(GuardedApplication, AFailureInAButtonsWorkEndsThatWorkAndTheProgramGoesOn) {
    ASSERT_NE(dynamic_cast<quvena::app::GuardedApplication*>(QCoreApplication::instance()), nullptr);
    QPushButton button(QStringLiteral("确定"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        if (clicks == 1)
            throw OfficeError(QStringLiteral("办公软件已结束"), OfficeLoss::Ended);
        if (clicks == 2)
            throw std::logic_error("not an office failure");
    });
    button.show();
    for (int click = 0; click < 3; ++click)
        QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 3);
}

TEST(GuardedApplication, AFailureInATimersWorkLeavesTheEventLoopRunning) {
    QEventLoop loop;
    bool later = false;
    QTimer::singleShot(0, [] { throw OfficeError(QStringLiteral("办公软件没有响应"), OfficeLoss::NoAnswer); });
    QTimer::singleShot(20, [&] {
        later = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(later);
}
