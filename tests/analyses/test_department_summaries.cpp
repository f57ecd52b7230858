// The department tables on the small unit of DepartmentWorld.h, worked by hand: every group of
// every department and the total row, the "of which" groups outside the row totals, the
// thresholds of the ledger summary, and the printed tables.

#include <gtest/gtest.h>

#include "AnalysesWorldDb.h"
#include "DepartmentWorld.h"
#include "analyses/logic/DepartmentSummaries.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "report/LaidOutDocument.h"

namespace quorin::analyses::test {

namespace {

class DepartmentSummaries : public AnalysesWorldDb {
protected:
    void SetUp() override
    {
        AnalysesWorldDb::SetUp();
        SeedDepartmentWorld(db());
    }
    void TearDown() override { DropScratchRun(db(), run); }

    // "name figures..." of the rows of the list, these fields
    QStringList lines(const ListQuery &list, const QString &nameField, const QStringList &fields) const
    {
        QStringList out;
        for (const QVariantMap &row : list.rows(db())) {
            QStringList cells{row.value(nameField).toString()};
            for (const QString &f : fields)
                cells << NumberText(RoundTo(row.value(f).toDouble(), 6));
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }

    ScratchRun run;
};

TEST_F(DepartmentSummaries, TheDepartmentSummaryByGroup)
{
    RunDepartmentSummary(db(), session, session.unitScope(), run);
    QStringList fields = DepartmentSummaryFields().mid(1);
    fields.removeAll(QStringLiteral("hj_num"));
    // td fw jt cz jj bg jsj zb tx qt (quantity, value), hj_total
    EXPECT_EQ(lines(DepartmentSummaryList(run), QStringLiteral("office"), fields),
              (QStringList{"全单位 1000 50000 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 2000 52000",
                           "办公室 0 0 110 105000 1 200000 0 0 0 0 3 9300 3 9300 0 0 0 0 10 500 314800",
                           "财务处 0 0 0 0 0 0 1 1000 4 950 0 0 0 0 1 3000 1 3000 0 0 4950",
                           "合 计 1000 50000 110 105000 1 200000 1 1000 4 950 3 9300 3 9300 1 3000 1 3000 11 2500 371750"}));
}

TEST_F(DepartmentSummaries, TheLedgerSummaryBySixClassGroup)
{
    RunLedgerSummary(db(), session, session.unitScope(), run);
    // fw yq jj sx ts (quantity, value), then relics and other assets always 0, and the row total
    EXPECT_EQ(lines(LedgerSummaryList(run), QStringLiteral("name"),
                    {"fwsl", "fwje", "yqsl", "yqje", "jjsl", "jjje", "sxsl", "sxje", "tssl", "tsje", "wwje", "tdje", "hj"}),
              (QStringList{"办公室 110 105000 0 0 2 9000 1 200000 10 500 0 0 114500",
                           "财务处 0 0 2 4000 3 900 0 0 0 0 0 0 4900",
                           " 合 计 110 105000 2 4000 5 9900 1 200000 10 500 0 0 119400"}));
}

TEST_F(DepartmentSummaries, ThePrintedTables)
{
    RunDepartmentSummary(db(), session, session.unitScope(), run);
    QString page = DepartmentSummaryDocument(db(), run, QStringLiteral("U1")).toPlainText();
    for (const char16_t *part : {u"资产部门汇总表", u"单位：第一中学", u"房屋构筑物", u"其中通迅设备", u"合计金额", u"合 计",
                                 u"371,750.00", u"打印时间："})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << page.toStdString();
    ScratchRun ledger;
    RunLedgerSummary(db(), session, session.unitScope(), ledger);
    page = LedgerSummaryDocument(db(), ledger, QStringLiteral("U1")).toPlainText();
    for (const char16_t *part : {u"固定资产台帐汇总表", u"编制单位：第一中学", u"日期:", u"其中：交通运输工具", u"119,400.00"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << page.toStdString();
    DropScratchRun(db(), ledger);
}

}  // namespace

}  // namespace quorin::analyses::test
