// The disposal of an intangible asset: the asset, its items and the disposal row marked with the
// kind's code, the value lowered by the amount (to two decimals), and the refusals, among them an
// amount above the asset's value.

#include <gtest/gtest.h>

#include "IntangibleDb.h"
#include "assets/intangible/logic/IntangibleDisposal.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"

namespace quorin::intangible::test {

namespace {

// Exercises the disposal of one intangible asset against a real database. Each test starts from a
// single asset worth 1000 with two items, builds a request through disposal() and passes it to
// DisposeIntangible, either directly or through refusalOf(), which turns a thrown Refusal into
// text. The stored rows are then read back from wxzc, wxfj and wxbs. An accepted disposal changes
// the sign of the asset, so a test that disposes more than once has to reset the rows in between.
class IntangibleDisposalTest : public IntangibleDb {
protected:
    int asset = 0;

    void SetUp() override
    {
        IntangibleDb::SetUp();
        db().execute(QStringLiteral("insert into wxzc (code, fixtureno, name, wxname, classifyno, price, sign, voucher, dutyman) "
                                    "values ('ZC20240001', 'ZC20240001', '计算机软件', '著作权', '17000000', 1000, '0', '记-1', '王五')"));
        // The query has no where clause, so the asset just inserted must be the only row of wxzc.
        asset = db().scalar(QStringLiteral("select id from wxzc")).toInt();
        for (const char *item : {"F1", "F2"})
            db().execute(QStringLiteral("insert into wxfj (code, fixtureno, specify, name, price, sign) values ('ZC20240001', 'ZC20240001', ?, '升级', 10, '0')"),
                         {QString::fromLatin1(item)});
    }
    // Builds a complete request from the two things the tests vary. The appraisal pgje and the
    // proceeds czje are not set here; the first test expects them to be stored as 0.
    IntangibleDisposal disposal(const QString &kind, const QString &amount)
    {
        IntangibleDisposal d;
        d.assetId = asset;
        d.state = kind;
        d.office = QStringLiteral("00001、办公室");
        d.voucher = QStringLiteral("记-1");
        d.total = amount;
        d.fileno = QStringLiteral("财资〔2024〕7号");
        d.dutyman = QStringLiteral("王五");
        d.optiondate = QStringLiteral("2024-06-30");
        return d;
    }
    // Gives "message/field" for a refusal and "disposed" otherwise, so one comparison checks both
    // the wording and the field. Other exceptions are not caught and fail the test.
    QString refusalOf(const IntangibleDisposal &d)
    {
        try {
            DisposeIntangible(db(), session, d);
        } catch (const Refusal &r) {
            return r.message() + QLatin1Char('/') + r.field();
        }
        return QStringLiteral("disposed");
    }
};

TEST_F(IntangibleDisposalTest, AmortisingTheWholeValueMarksAssetItemsAndRowAndLeavesNothing)
{
    const int id = DisposeIntangible(db(), session, disposal(QStringLiteral("摊销"), QStringLiteral("1000")));
    const QVariantMap stored = db().row(QStringLiteral("select * from wxzc"));
    EXPECT_EQ(SqlText(stored.value("sign")), QStringLiteral("2"));
    EXPECT_EQ(SqlText(stored.value("state")), QStringLiteral("摊销"));
    EXPECT_EQ(QString::number(stored.value("price").toDouble(), 'f', 2), QStringLiteral("0.00"));
    EXPECT_EQ(count(QStringLiteral("wxfj"), QStringLiteral("sign='2'")), 2);
    const QVariantMap row = db().row(QStringLiteral("select * from wxbs where id=?"), {id});
    EXPECT_EQ(SqlText(row.value("sign")), QStringLiteral("2"));
    EXPECT_EQ(SqlText(row.value("state")), QStringLiteral("摊销"));
    EXPECT_EQ(SqlText(row.value("code")), QStringLiteral("ZC20240001"));
    EXPECT_EQ(SqlText(row.value("wxname")), QStringLiteral("著作权"));
    EXPECT_EQ(SqlText(row.value("classify")), QStringLiteral("17000000"));
    EXPECT_EQ(SqlText(row.value("office")), QStringLiteral("00001、办公室"));
    EXPECT_EQ(SqlText(row.value("fileno")), QStringLiteral("财资〔2024〕7号"));
    EXPECT_EQ(SqlText(row.value("optiondate")), QStringLiteral("2024-06-30"));
    EXPECT_DOUBLE_EQ(row.value("total").toDouble(), 1000);
    // empty appraisal and proceeds are 0
    EXPECT_DOUBLE_EQ(row.value("pgje").toDouble(), 0);
    EXPECT_DOUBLE_EQ(row.value("czje").toDouble(), 0);
    // once disposed of, it is not disposed of again
    EXPECT_EQ(refusalOf(disposal(QStringLiteral("投入"), QStringLiteral("0"))), QStringLiteral("该无形资产已经处置，不能重复处置！/code"));
}

TEST_F(IntangibleDisposalTest, EachKindWritesItsCodeAndPartOfTheValueStays)
{
    struct Case {
        const char *kind;
        const char *sign;
    };
    for (const Case &c : {Case{"投入", "1"}, Case{"捐赠", "3"}, Case{"转让", "4"}}) {
        SCOPED_TRACE(c.kind);
        // Every round disposes of the same asset. Without the reset of both tables the second kind
        // would be refused as already disposed of, and the value would no longer start at 1000.
        db().execute(QStringLiteral("update wxzc set sign='0', state='', price=1000"));
        db().execute(QStringLiteral("update wxfj set sign='0'"));
        DisposeIntangible(db(), session, disposal(QString::fromUtf8(c.kind), QStringLiteral("333.33")));
        const QVariantMap stored = db().row(QStringLiteral("select * from wxzc"));
        EXPECT_EQ(SqlText(stored.value("sign")), QString::fromLatin1(c.sign));
        // 1000 - 333.33 = 666.67.
        EXPECT_DOUBLE_EQ(stored.value("price").toDouble(), 666.67);
        EXPECT_EQ(count(QStringLiteral("wxfj"), QStringLiteral("sign=?"), {QString::fromLatin1(c.sign)}), 2);
    }
}

TEST_F(IntangibleDisposalTest, ADisposalIsRefusedAsTheWindowSaysAndNothingIsWritten)
{
    struct Case {
        const char *what;
        // Alters one field of an otherwise complete request.
        std::function<void(IntangibleDisposal &)> change;
        QString expected;
    };
    // The limits shown: a lone blank counts as no approval number, "1,0" is not read as a number,
    // and 1000.01 is one fen above the asset's 1000.
    const QList<Case> cases{
        {"no asset located", [](IntangibleDisposal &d) { d.assetId = 0; }, QStringLiteral("请先定位要处置的无形资产！/code")},
        {"no receiving department", [](IntangibleDisposal &d) { d.office.clear(); }, QStringLiteral("请选择回收部门！/office")},
        {"no approval number", [](IntangibleDisposal &d) { d.fileno = QStringLiteral(" "); }, QStringLiteral("请输入批文号！/fileno")},
        {"an amount that is none", [](IntangibleDisposal &d) { d.total = QStringLiteral("abc"); }, QStringLiteral("输入金额有误!/total")},
        {"an appraisal that is none", [](IntangibleDisposal &d) { d.pgje = QStringLiteral("1,0"); }, QStringLiteral("输入金额有误!/pgje")},
        {"negative proceeds", [](IntangibleDisposal &d) { d.czje = QStringLiteral("-5"); }, QStringLiteral("输入金额有误!/czje")},
        {"more than the asset is worth", [](IntangibleDisposal &d) { d.total = QStringLiteral("1000.01"); },
         QStringLiteral("输入金额有误!/total")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // 500 lies within the asset's 1000, so a refusal comes from what change() sets.
        IntangibleDisposal d = disposal(QStringLiteral("摊销"), QStringLiteral("500"));
        c.change(d);
        EXPECT_EQ(refusalOf(d), c.expected);
    }
    // The seven refusals share one asset, so a partial write by one of them would show in these
    // counts.
    EXPECT_EQ(count(QStringLiteral("wxbs")), 0);
    EXPECT_EQ(count(QStringLiteral("wxzc"), QStringLiteral("sign='0' and price=1000")), 1);
    EXPECT_EQ(count(QStringLiteral("wxfj"), QStringLiteral("sign='0'")), 2);
}

}  // namespace

}  // namespace quorin::intangible::test
