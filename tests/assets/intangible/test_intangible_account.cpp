// The intangible-asset property account: each live asset with its items' values added, the
// conditions and their refusals, the grand total, the printed columns of tempwx and the A3
// landscape report laid out.

#include <gtest/gtest.h>

#include "IntangibleDb.h"
#include "assets/intangible/logic/IntangibleAccount.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"

namespace quorin::intangible::test {

namespace {

// Runs the property account for a request, then reads its rows and lays out the report.
// RunIntangibleAccount() returns the grand total and leaves its result under the ScratchRun, from
// which IntangibleAccountRows() makes the query, so it has to run before rows are read. The report
// is put together from the columns tempwx provides, the heading texts and these rows. Within a
// test the same run serves one request after another, and TearDown() ends it.
class IntangibleAccountTest : public IntangibleDb {
protected:
    // A new one for each test, as gtest builds the fixture anew. A later request within the test
    // replaces the rows of the one before.
    ScratchRun run;

    void SetUp() override
    {
        IntangibleDb::SetUp();
        // The higher number is stored first, so the order of registration and the order by number
        // differ and can be told apart.
        storeAsset(QStringLiteral("ZC20240002"), 1000, QStringLiteral("专利权"), QStringLiteral("信息中心"), QStringLiteral("2024-02-01"));
        storeAsset(QStringLiteral("ZC20240001"), 300, QStringLiteral("著作权"), QStringLiteral("教务处"), QStringLiteral("2024-05-01"));
        // Disposed of, like its item F3 below. If the two were counted, the unfiltered total would
        // be 700 + 80 = 780 higher.
        storeAsset(QStringLiteral("ZC20230009"), 700, QStringLiteral("专利权"), QStringLiteral("信息中心"), QStringLiteral("2023-01-01"),
                   QStringLiteral("2"));
        // The two items raise this asset from 1000 to 1000 + 100 + 50 = 1150.
        storeItem(QStringLiteral("ZC20240002"), QStringLiteral("F1"), 100);
        storeItem(QStringLiteral("ZC20240002"), QStringLiteral("F2"), 50);
        storeItem(QStringLiteral("ZC20230009"), QStringLiteral("F3"), 80, QStringLiteral("2"));
    }
    // gtest calls this after a failed assertion too, so the run is ended in that case as well.
    void TearDown() override { EndScratchRun(db(), run); }
    void storeAsset(const QString &number, double value, const QString &type, const QString &department, const QString &date,
                    const QString &sign = QStringLiteral("0"))
    {
        db().execute(QStringLiteral("insert into wxzc (code, fixtureno, name, wxname, classifyno, price, sign, office2, optiondate) "
                                    "values (?, ?, '资产', ?, '17000000', ?, ?, ?, ?)"),
                     {number, number, type, value, sign, department, date});
    }
    void storeItem(const QString &asset, const QString &number, double value, const QString &sign = QStringLiteral("0"))
    {
        db().execute(QStringLiteral("insert into wxfj (code, fixtureno, specify, name, price, sign) values (?, ?, ?, '升级', ?, ?)"),
                     {asset, asset, number, value, sign});
    }
    // number -> value of the account's rows, in their order
    QStringList listed()
    {
        // An entry such as ZC20240001=300 joins number and value, so one comparison covers the
        // choice of assets, their order and the items' values added.
        QStringList rows;
        const ListQuery list = IntangibleAccountRows(run);
        for (const QVariantMap &row : db().rows(list.sql, list.params))
            rows << SqlText(row.value("code")) + QLatin1Char('=') + NumberText(row.value("price").toDouble());
        return rows;
    }
};

TEST_F(IntangibleAccountTest, EachLiveAssetIsListedWithItsItemsValues)
{
    IntangibleAccountRequest request;
    request.byNumber = true;
    // 1150 for ZC20240002 with its items + 300 for ZC20240001 = 1450.
    const double total = RunIntangibleAccount(db(), session, session.unitScope(), request, run);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("ZC20240001=300"), QStringLiteral("ZC20240002=1150")}));
    // 150 above the plain sum of the assets
    EXPECT_DOUBLE_EQ(total, 1450);
    EXPECT_EQ(IntangibleAccountStatusText(total), QStringLiteral("总计金额： 1450元."));
    // in the order of registration without the number order
    request.byNumber = false;
    // The same run is used again, so the rows of the first account must be gone, or each asset
    // would be listed twice.
    RunIntangibleAccount(db(), session, session.unitScope(), request, run);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("ZC20240002=1150"), QStringLiteral("ZC20240001=300")}));
}

TEST_F(IntangibleAccountTest, TheConditionsNarrowTheAccountAndRefuseWhatIsMissing)
{
    struct Case {
        const char *what;
        // Switches a condition on and fills in its values; the loop applies it to a fresh request.
        std::function<void(IntangibleAccountRequest &)> set;
        QStringList rows;
        double total;
    };
    const QList<Case> cases{
        {"one department", [](IntangibleAccountRequest &r) { r.byDepartment = true; r.department = QStringLiteral("教务处"); },
         {QStringLiteral("ZC20240001=300")}, 300},
        {"one type", [](IntangibleAccountRequest &r) { r.byType = true; r.type = QStringLiteral("专利权"); },
         {QStringLiteral("ZC20240002=1150")}, 1150},
        {"a period with both days in it",
         [](IntangibleAccountRequest &r) {
             r.byPeriod = true;
             r.startDate = QStringLiteral("2024-01-01");
             // This is the very day of ZC20240001. If the end day were left out, the total would
             // be 1150 and not 1450.
             r.endDate = QStringLiteral("2024-05-01");
         },
         {QStringLiteral("ZC20240001=300"), QStringLiteral("ZC20240002=1150")}, 1450},
        {"a start after the end",
         [](IntangibleAccountRequest &r) {
             // Turned round, the period is no reason for a refusal: the account is simply empty
             // and its total 0.
             r.byPeriod = true;
             r.startDate = QStringLiteral("2024-06-01");
             r.endDate = QStringLiteral("2024-01-01");
         },
         {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        IntangibleAccountRequest request;
        // Set for every case, so that the expected rows have one fixed order.
        request.byNumber = true;
        c.set(request);
        EXPECT_DOUBLE_EQ(RunIntangibleAccount(db(), session, session.unitScope(), request, run), c.total);
        EXPECT_EQ(listed(), c.rows);
    }
    IntangibleAccountRequest noDepartment;
    // The condition is on but no department is named. That is refused and not taken as all
    // departments.
    noDepartment.byDepartment = true;
    EXPECT_THROW(RunIntangibleAccount(db(), session, session.unitScope(), noDepartment, run), Refusal);
    IntangibleAccountRequest noType;
    noType.byType = true;
    // EXPECT_THROW does not show the message, so it is read in a catch here. FAIL() marks the test
    // as failed if the call returns.
    try {
        RunIntangibleAccount(db(), session, session.unitScope(), noType, run);
        FAIL() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), QStringLiteral("请选择类别！"));
    }
}

TEST_F(IntangibleAccountTest, TheReportPrintsTheChosenColumnsOfTempwxOnA3Landscape)
{
    IntangibleAccountRequest request;
    request.byNumber = true;
    const double total = RunIntangibleAccount(db(), session, session.unitScope(), request, run);
    // Of the chosen fields only those with a row in tempwx come back, as the emptied table at the
    // end of this test shows.
    const QList<PrintedColumn> columns =
        PrintedAccountColumns(db(), {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("bz"), QStringLiteral("price")});
    ASSERT_EQ(columns.size(), 4);
    EXPECT_EQ(columns.at(0).caption, QStringLiteral("编号"));
    EXPECT_EQ(columns.at(2).caption, QStringLiteral("价值"));   // tempwx's order, not the chosen one
    // The heading takes finished texts: department and period are printed although the request set
    // neither condition.
    AccountHeading heading{QStringLiteral("单位：第一中学"), QStringLiteral("部门:信息中心"),
                           QStringLiteral("时间：2024-01-01至2024-12-31"), IntangibleAccountStatusText(total)};
    const report::ReportLayout layout = IntangibleAccountLayout(columns, heading);
    EXPECT_EQ(layout.paper.size, QPageSize::A3);
    EXPECT_EQ(layout.paper.orientation, QPageLayout::Landscape);
    const ListQuery list = IntangibleAccountRows(run);
    // The rows are handed over with IntangibleAccountFields() and not just the four chosen fields;
    // the layout alone decides which columns are printed.
    const report::LaidOutDocument document =
        report::layoutReport(layout, report::ReportTable::fromMaps(db().rows(list.sql, list.params), IntangibleAccountFields()));
    const QString text = document.toPlainText();
    // 1,150.00 is one asset with its items and 1,450.00 the sum of the page, both grouped, while
    // the status text keeps its plain 1450.
    for (const char16_t *expected : {u"无形资产财产帐", u"单位：第一中学", u"部门:信息中心", u"时间：2024-01-01至2024-12-31", u"编号",
                                     u"名称", u"价值", u"摘要", u"ZC20240002", u"1,150.00", u"总计金额： 1450元.",
                                     u"本页合计数量：", u"本页合计金额：", u"1,450.00", u"第.1.页", u"打印时间："})
        EXPECT_TRUE(text.contains(QString::fromUtf16(expected))) << QString::fromUtf16(expected).toStdString() << "\n"
                                                                << text.toStdString();
    // This caption belongs to none of the four chosen columns.
    EXPECT_FALSE(text.contains(QStringLiteral("资产类型")));
    // an emptied column table prints no columns, only the bands (its rows put back for the tests after)
    const QList<QVariantMap> kept = db().rows(QStringLiteral("select field1, field2, field3, xh from tempwx"));
    db().execute(QStringLiteral("delete from tempwx"));
    // EXPECT_TRUE and not ASSERT_TRUE, so a failure still goes on to the loop that puts the rows
    // back.
    EXPECT_TRUE(PrintedAccountColumns(db(), IntangibleAccountFields()).isEmpty());
    for (const QVariantMap &row : kept)
        db().execute(QStringLiteral("insert into tempwx (field1, field2, field3, xh) values (?, ?, ?, ?)"),
                     {row.value("field1"), row.value("field2"), row.value("field3"), row.value("xh")});
}

}  // namespace

}  // namespace quorin::intangible::test
