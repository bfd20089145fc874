/*
 * Joins the counting dialog host to the tools' fixture, so that tests open real dialogs and work
 * them by object name. Lookups first run pending deletions, so a dialog that has just closed is no
 * longer found.
 */
#pragma once

#include "CountingDialogHost.h"
#include "ToolsFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace quvena::testing {

// The tools' fixture with the real dialogs behind env.dialogs.
struct GuiFixture {
    // The order matters: f takes the host's address, so the host is built first and destroyed
    // last.
    CountingDialogHost host;
    ToolsFixture f{&host};

    GuiFixture() { host.setEnvironment(&f.env); }
    ~GuiFixture() {
        // Runs before the members go, while the environment behind the dialogs still exists.
        qDeleteAll(QApplication::topLevelWidgets());
        settle();
    }

    // Runs what the dialogs left for later (their deletion after closing).
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The open top-level window of that objectName, or null.
    static QWidget* window(const QString& objectName) {
        settle();
        QWidget* found = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == objectName && !widget->isHidden()) {
                EXPECT_EQ(found, nullptr) << "two windows named " << objectName.toStdString();
                found = widget;
            }
        return found;
    }
    // Counts hidden windows too, so 0 means deleted and not merely hidden.
    static int windowCount(const QString& objectName) {
        settle();
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->objectName() == objectName;
        return count;
    }

    // A null dialog or missing child is reported as a failure, and null is returned.
    template <class Child> static Child* child(QWidget* dialog, const QString& objectName) {
        Child* found = dialog ? dialog->findChild<Child*>(objectName) : nullptr;
        EXPECT_NE(found, nullptr) << objectName.toStdString();
        return found;
    }
    static void click(QWidget* dialog, const QString& button) {
        if (auto* found = child<QAbstractButton>(dialog, button))
            found->click();
    }
};

} // namespace quvena::testing
