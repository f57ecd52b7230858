#pragma once
// The world of the finance exchange tests: the registers' tables (their logic's declarations, no
// register window), the finance set's report tables and this module, emptied before each test.
// Three units: the own unit U1 第一中学 (its cover in fmb, a reporting unit), and below it in the
// unit library U2 第二中学 (reporting) and U3 第三中学 (a summary unit). The session is the asset
// tests' operator 张三 of U1.

#include <QString>
#include <QStringList>

#include "AssetsDb.h"

namespace quorin::financeexchange::test {

// The units' fixed facts.
struct WorldUnit {
    QString code;
    QString name;
    QString levelCode;
    QString guid;
    QString flag;   // "填报" or "汇总"
};
const QList<WorldUnit> &WorldUnits();

class FinanceWorld : public assets::test::AssetsDb {
public:
    // Adds the register tables, the finance set's tables and this module to the program's
    // modules, once.
    static void addFinanceModules();

protected:
    void SetUp() override;

    // The three units in fmb and hzfmb, in place of what those held.
    static void seedUnits();
};

}  // namespace quorin::financeexchange::test
