// The stamping before upload: every table of the upload gets the unit's identity and year in one
// transaction, rows of other units stay theirs, and what stops it writes nothing.
#include <gtest/gtest.h>

#include "Refusals.h"
#include "TransferDb.h"
#include "core/db/Schema.h"
#include "transfer/logic/UploadStamp.h"

using namespace quorin;
using namespace quorin::transfer;
using quorin::test::RefusalOf;

namespace {

class UploadStamp : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        db().execute(QStringLiteral("delete from fmb"));
        db().execute(QStringLiteral("delete from classify where classify<>'单位'"));
        insert(db(), QStringLiteral("fmb"), {{QStringLiteral("dwdm"), QStringLiteral("U1")}, {QStringLiteral("updwdm"), QStringLiteral("P0")},
                                             {QStringLiteral("a1"), QStringLiteral("第一中学")}, {QStringLiteral("nd"), QStringLiteral("2019")}});
    }
    // One row of the unit with an old name and year, one of no unit and one of another unit in
    // every stamped table.
    void seedEveryTable()
    {
        for (const QString &t : StampedCardTables() + StampedStatisticsTables()) {
            for (const QVariant &unit : {QVariant(QStringLiteral("U1")), QVariant(), QVariant(QStringLiteral("U2"))})
                insert(db(), t, {{QStringLiteral("dwbm"), unit}, {QStringLiteral("dwname"), QStringLiteral("旧名")},
                                 {QStringLiteral("updwdm"), QStringLiteral("OLD")}, {QStringLiteral("nd"), QStringLiteral("2019")}});
        }
    }
    StampResult stamp(QStringList *steps = nullptr)
    {
        StampRequest request;
        request.year = QStringLiteral("2024");
        if (steps)
            request.progress = [steps](const QString &s) { *steps << s; };
        return StampUnitTables(db(), session, request);
    }
};

TEST_F(UploadStamp, EveryTableOfTheUnitCarriesItsIdentityAndYear)
{
    seedEveryTable();
    QStringList steps;
    const StampResult result = stamp(&steps);
    EXPECT_EQ(result.tables, 36);
    EXPECT_EQ(steps.size(), 36);
    EXPECT_EQ(steps.at(2), QStringLiteral("正在更新数据accessory......"));
    EXPECT_EQ(steps.at(25), QStringLiteral("正在更新数据fmb......"));

    for (const QString &t : StampedCardTables()) {
        SCOPED_TRACE(t.toStdString());
        // the unit's row and the row of no unit are the unit's now, with its parent code (the
        // departments of the code list are left out of the count)
        const QString seeded = t == QStringLiteral("classify") ? QStringLiteral(" and classify is null") : QString();
        EXPECT_EQ(count(t, QStringLiteral("dwbm='U1' and dwname='第一中学' and updwdm='P0' and nd='2024'") + seeded), 2);
        // another unit's row is left as it was
        EXPECT_EQ(count(t, QStringLiteral("dwbm='U2' and dwname='旧名' and updwdm='OLD' and nd='2019'")), 1);
    }
    for (const QString &t : StampedStatisticsTables()) {
        SCOPED_TRACE(t.toStdString());
        // the statistics keep their parent code
        EXPECT_EQ(count(t, QStringLiteral("dwbm='U1' and dwname='第一中学' and updwdm='OLD' and nd='2024'")), 2);
        EXPECT_EQ(count(t, QStringLiteral("dwbm='U2' and nd='2019'")), 1);
    }
    EXPECT_EQ(count(QStringLiteral("fmb"), QStringLiteral("dwdm='U1' and updwdm='P0' and a1='第一中学' and nd='2024'")), 1);
}

TEST_F(UploadStamp, OnlyTheFirstCoverRowNamesTheUnitAndOtherCoversKeepTheirs)
{
    insert(db(), QStringLiteral("fmb"), {{QStringLiteral("dwdm"), QStringLiteral("U2")}, {QStringLiteral("a1"), QStringLiteral("第二中学")},
                                         {QStringLiteral("nd"), QStringLiteral("2019")}});
    insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("code"), QStringLiteral("A1")}});
    stamp();
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwbm='U1' and dwname='第一中学'")), 1);
    EXPECT_EQ(count(QStringLiteral("fmb"), QStringLiteral("dwdm='U2' and a1='第二中学' and nd='2019'")), 1);
}

TEST_F(UploadStamp, ASubordinateUnitsClerkStampsItsOwnUnitAndLeavesTheRest)
{
    insert(db(), QStringLiteral("hzfmb"), {{QStringLiteral("dwdm"), QStringLiteral("U2")}, {QStringLiteral("updwdm"), QStringLiteral("U1")},
                                           {QStringLiteral("a1"), QStringLiteral("第二中学")}});
    for (const QVariant &unit : {QVariant(QStringLiteral("U1")), QVariant(QStringLiteral("U2")), QVariant()})
        insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("dwbm"), unit}, {QStringLiteral("dwname"), QStringLiteral("旧名")}});
    session.chooseDefaultUnit(QStringLiteral("U2"), QStringLiteral("第二中学"));
    const StampResult result = stamp();
    EXPECT_EQ(result.unitCode, QStringLiteral("U2"));
    EXPECT_EQ(result.unitName, QStringLiteral("第二中学"));
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwbm='U2' and dwname='第二中学' and updwdm='U1' and nd='2024'")), 1);
    // the bureau's row and the row of no unit are not the school's to claim
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwbm='U1' and dwname='旧名'")), 1);
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwbm is null and dwname='旧名'")), 1);
    // the own cover keeps its year
    EXPECT_EQ(count(QStringLiteral("fmb"), QStringLiteral("dwdm='U1' and nd='2019'")), 1);

    // a unit the library does not know is named in the refusal, and nothing is written
    session.chooseDefaultUnit(QStringLiteral("U7"), QStringLiteral("第七中学"));
    EXPECT_EQ(RefusalOf([&] { stamp(); }).message(), QStringLiteral("单位U7不在单位库中，请先在单位库中登记该单位。"));
}

TEST_F(UploadStamp, WhatStopsTheStampingWritesNothing)
{
    insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("code"), QStringLiteral("A1")}});
    struct Case {
        const char *name;
        std::function<void()> arrange;
        QString message;
    };
    const QList<Case> cases = {
        {"no cover row", [&] { db().execute(QStringLiteral("delete from fmb")); }, QStringLiteral("请先填写单位基本信息表!!")},
        {"cover without a code", [&] { db().execute(QStringLiteral("update fmb set dwdm=''")); },
         QStringLiteral("请填写好单位基本信息表中的各个项")},
        {"operator barred from the unit",
         [&] {
             session.BarredUnits = {QStringLiteral("U1")};
         },
         QStringLiteral("无权操作该单位的数据：U1 第一中学。")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        insert(db(), QStringLiteral("apparatus"), {{QStringLiteral("code"), QStringLiteral("A1")}});
        c.arrange();
        EXPECT_EQ(RefusalOf([&] { stamp(); }).message(), c.message);
        EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("dwbm is null")), 1);
    }
}

TEST_F(UploadStamp, AFailingTableLeavesEveryTableAsItWas)
{
    seedEveryTable();
    // a table the stamping reaches late fails: nothing before it stays stamped
    db().execute(QStringLiteral("drop table gyzcgl"));
    EXPECT_THROW(stamp(), db::DbError);
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("nd='2024'")), 0);
    EXPECT_EQ(count(QStringLiteral("fmb"), QStringLiteral("nd='2019'")), 1);
    db::SchemaRegistry::instance().ensureSchema(db());
}

}  // namespace
