// The category summary on the small unit of DepartmentWorld.h with the standard items, worked by
// hand: every line in its order for the whole unit, one department, no items at all, the refusal
// without a department; the multi-department shares listed and printed.

#include <gtest/gtest.h>

#include "AnalysesWorldDb.h"
#include "DepartmentWorld.h"
#include "analyses/logic/CategorySummary.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "report/LaidOutDocument.h"

namespace quorin::analyses::test {

namespace {

// Checks the summary by kind of asset against figures worked by hand, from the run that fills the
// scratch rows to the list and the printed page. The helper lines() runs the summary into the
// fixture's run and returns its rows as text; the run has to come before the list or the document
// is read. The shared-use list needs no run and works from the unit scope alone.
class CategorySummary : public AnalysesWorldDb {
protected:
    void SetUp() override
    {
        AnalysesWorldDb::SetUp();
        SeedDepartmentWorld(db());
        SeedStandardItems(db());
        // With no where clause, this puts the whole seeded land table in department 00001 under
        // class code 011001; the whole-unit test expects its 1000 and 50000 on the land line.
        db().execute(QStringLiteral("update earth set zd2='00001.办公室', classifyno='011001'"));
    }
    void TearDown() override { DropScratchRun(db(), run); }

    // Gives each row as item|quantity|value, such as 轿车   (辆)|1|200000. The item is trimmed, so
    // padding in the stored name cannot fail a comparison. A second call reuses run and then lists
    // the newer result alone.
    QStringList lines(const char *department, double *value = nullptr)
    {
        const double v = RunCategorySummary(db(), session, session.unitScope(), QString::fromUtf8(department),
                                            QStringLiteral("2020-12-31"), run);
        if (value)
            *value = v;
        QStringList out;
        for (const QVariantMap &row : CategorySummaryList(run).rows(db()))
            out << row.value(QStringLiteral("xm")).toString().trimmed() + QLatin1Char('|')
                    + NumberText(RoundTo(row.value(QStringLiteral("n19")).toDouble(), 6)) + QLatin1Char('|')
                    + NumberText(RoundTo(row.value(QStringLiteral("t19")).toDouble(), 6));
        return out;
    }

    ScratchRun run;
};

TEST_F(CategorySummary, EveryLineOfTheWholeUnitInItsOrder)
{
    double value = 0;
    // The car's 200000 stands under the vehicles and again under the other equipment but counts
    // once: 50000 + 100000 + 212300 + 950 = 363250. The quantity 10 is 6 pieces of equipment and 4
    // of furniture, without the land and building areas.
    EXPECT_EQ(lines("00000.全单位", &value),
              (QStringList{"总    计|10|363250",
                           "一、土地类   (平方米)|1000|50000",
                           "二、房屋建筑物类   (平方米)|100|100000",
                           "办公用房   (平方米)|100|100000",
                           "特殊用房   (平方米)|0|0",
                           "生活、娱乐用房   (平方米)|0|0",
                           "其它用房   (平方米)|0|0",
                           "三、交通工具类   (台)|1|200000",
                           "轿车   (辆)|1|200000",
                           "客车   (辆)|0|0",
                           "载货汽车   (辆)|0|0",
                           "越野车   (辆)|0|0",
                           "其他车辆|0|0",
                           "四、设备、仪器仪表、器械类|6|212300",
                           "计算机   (台)|3|8300",
                           "通信设备   (台)|1|3000",
                           "枪支警械   (支)|1|1000",
                           "其它类   (台)|1|200000",
                           "五、文体用品类   (件)|0|0",
                           "六、家具用具类   (张、台)|4|950",
                           "床类   (张)|0|0",
                           "台桌类   (张)|0|0",
                           "椅凳类   (把)|0|0",
                           "柜箱架类   (个)|0|0",
                           "其它类   (件)|4|950"}));
    EXPECT_EQ(value, 363250.0);
    EXPECT_EQ(CategorySummaryStatusText(value), QStringLiteral("  价值量总计：  363250"));
}

TEST_F(CategorySummary, OneDepartmentAndNoItems)
{
    // 00002: the furniture, the communication equipment and the gun
    EXPECT_EQ(lines("00002.财务处").first(), QStringLiteral("总    计|6|4950"));
    // without items: the headings, the "other" lines and the total; no land line
    db().execute(QStringLiteral("delete from xmname"));
    // Equipment and furniture keep their figures, as cards without an item fall to the "other"
    // lines: 212300 + 950 = 213250. The land's 50000 and the building's 100000 find no line and
    // leave the total.
    const QStringList bare = lines("00000.全单位");
    // (the office building H1 is of 023: no "other" building)
    EXPECT_EQ(bare, (QStringList{"总    计|10|213250", "二、房屋建筑物类   ()|0|0", "其它用房   (平方米)|0|0",
                                 "三、交通工具类   (台)|0|0", "其他车辆|0|0", "四、设备、仪器仪表、器械类|6|212300",
                                 "其它类   (台)|6|212300", "六、家具用具类   (张、台)|4|950", "其它类   (件)|4|950"}));
    // no department chosen
    try {
        RunCategorySummary(db(), session, session.unitScope(), QString(), QStringLiteral("2020-12-31"), run);
        // Reached just when nothing was thrown; without it a missing refusal would pass the test.
        ADD_FAILURE() << "not refused";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("请选择要统计的部门"));
        EXPECT_EQ(r.field(), QStringLiteral("office"));
    }
}

TEST_F(CategorySummary, ThePrintedSummaryAndTheSharedUseList)
{
    // Called for the rows it leaves in run, which the document below prints.
    lines("00001.办公室");
    const QString page =
        CategorySummaryDocument(db(), run, QStringLiteral("2020-12-31"), QStringLiteral("00001.办公室")).toPlainText();
    for (const char16_t *part : {u"固 定 资 产 汇 总 表", u"（按资产类别汇总)", u"日期：2020-12-31", u"编制单位:办公室", u"项     目",
                                 u"注:本表合计数量不含房屋及土地", u"轿车"})
        EXPECT_TRUE(page.contains(QString::fromUtf16(part))) << page.toStdString();

    // Inserts one department's share of an asset priced at 8000 and works out its amount from the
    // ratio: 0.75 gives 6000, which the page shows as 6,000.00.
    const auto share = [this](const char *no, const char *dwbm, const char *department, const char *code, double ratio) {
        assets::test::InsertRow(db(), QStringLiteral("bmmore"), {{"fixtureno", no}, {"dwbm", dwbm}, {"name", "共用设备"},
                                                                 {"classify", "711001"}, {"price", 8000}, {"bmname", department},
                                                                 {"bmbh", code}, {"zybl", ratio}, {"zyzj", 8000 * ratio}});
    };
    share("A1", "U1", "办公室", "00001", 0.75);
    share("A1", "U1", "财务处", "00002", 0.25);
    // This row is of U9, outside the session's units, so its department must not be listed.
    share("X9", "U9", "外单位部门", "00009", 1);
    const ListQuery list = SharedUseList(session.unitScope());
    QStringList listed;
    for (const QVariantMap &row : list.rows(db()))
        listed << row.value(QStringLiteral("bmname")).toString();
    EXPECT_EQ(listed, (QStringList{"办公室", "财务处"}));
    const QString printed = SharedUseDocument(db(), session.unitScope()).toPlainText();
    for (const char16_t *part : {u"资产多部门使用列表", u"占用比率", u"6,000.00", u"打印时间："})
        EXPECT_TRUE(printed.contains(QString::fromUtf16(part))) << printed.toStdString();
}

}  // namespace

}  // namespace quorin::analyses::test
