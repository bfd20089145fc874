// The rule table: every rule has a stable id of its own, names the types it applies to, and has
// its row in the help manual's chapter 检查数据.
#include "checks/Rule.h"

#include <QFile>

#include <gtest/gtest.h>

#include <set>

namespace quvena::checks {
namespace {

TEST(RuleTable, EveryRuleIsNamedOnceAndListedInTheHelpManual) {
    QFile manual(QStringLiteral(QUVENA_SOURCE_FOLDER "/templates/help/index.html"));
    ASSERT_TRUE(manual.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(manual.readAll());
    std::set<QString> ids;
    for (const Rule& rule : allRules()) {
        EXPECT_TRUE(ids.insert(rule.id).second) << rule.id.toStdString();
        EXPECT_FALSE(rule.types.empty()) << rule.id.toStdString();
        EXPECT_TRUE(rule.run) << rule.id.toStdString();
        EXPECT_TRUE(help.contains(QStringLiteral("<tr><td>%1</td>").arg(rule.title))) << rule.id.toStdString();
        EXPECT_TRUE(help.contains(rule.description)) << rule.id.toStdString();
    }
}

} // namespace
} // namespace quvena::checks
