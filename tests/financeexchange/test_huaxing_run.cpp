// The 华星 conversion against a target of the tests' own: steps 1 and 2, and the rows a unit's
// conversion gathers before they are written.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "HuaxingTarget.h"
#include "core/data/Refusal.h"
#include "core/settings/Settings.h"
#include "financeexchange/logic/HuaxingSetup.h"
#include "financeexchange/logic/HuaxingTables.h"
#include "financeexchange/logic/HuaxingValues.h"

using namespace quorin;
using namespace quorin::financeexchange;
using namespace Qt::StringLiterals;

namespace {

class HuaxingRun : public quorin::financeexchange::test::HuaxingTarget {};

}  // namespace

TEST_F(HuaxingRun, SetupConnectsClearsAndDerivesClassCodes)
{
    // step 1 reaches the target the way the form's settings name it
    db::Database connected = ConnectHuaxing(targetSettings(), {});
    EXPECT_TRUE(connected.tableExists(u"t_zckp"_s));
    HuaxingSettings wrong = targetSettings();
    wrong.accountSet += u"_none"_s;
    EXPECT_THROW(ConnectHuaxing(wrong, {}), db::DbError);

    // leftovers of an earlier conversion, in a conversion table and in an exchange table the target has
    target().execute(u"insert into t_zckp(f_bm, f_dwbm, f_je) values (?, ?, ?)"_s, {u"0201001-1"_s, u"001"_s, 12.5});
    target().execute(u"insert into t_fgdw(f_bm, f_mc) values (?, ?)"_s, {u"001"_s, u"单位"_s});
    target().execute(u"insert into GD_AssetCard_H(f_id) values (?)"_s, {u"G1"_s});
    ASSERT_FALSE(target().tableExists(u"GLOBALID_JQ"_s));
    // step 2 completes although the "_JQ" tables are missing, and twice in a row
    InitialiseHuaxing(connected);
    InitialiseHuaxing(connected);
    for (const QString &table : {u"t_zckp"_s, u"t_fgdw"_s, u"GD_AssetCard_H"_s})
        EXPECT_EQ(countOf(table), 0) << table.toStdString();

    struct Case {
        const char *code, *want;
    };
    const Case cases[] = {
        {"010200", "0102"},     {"010203", "010203"}, {"000000", ""},     {"01020300", "010203"},
        {"0102000000", "0102"}, {"1000000", "1"},      {"0100", "0100"},  {"1000", "100"},
        {"0000", ""},           {"", ""},
    };
    // the target's function and the conversion's own computation agree
    for (const Case &c : cases) {
        EXPECT_EQ(connected.scalar(u"select get_bmbm(?)"_s, {QString::fromLatin1(c.code)}).toString(), QString::fromLatin1(c.want))
            << c.code;
        EXPECT_EQ(GetBmbm(QString::fromLatin1(c.code)), QString::fromLatin1(c.want)) << c.code;
    }
}

TEST_F(HuaxingRun, RowsAreCheckedAgainstTheTargetBeforeTheyAreWritten)
{
    InitialiseHuaxing(target());
    struct Case {
        const char *table, *column;
        QVariant value;
        const char *refusal;   // null: accepted
    };
    const Case cases[] = {
        {"t_zckp", "f_bm", QString(200, u'码'), nullptr},
        {"t_zckp", "f_bm", QString(201, u'x'), "超出长度200"},
        // the target counts characters: one outside the basic plane is one, not two
        {"t_zckp", "f_bm", QString::fromStdU32String(std::u32string(200, U'\U00020000')), nullptr},
        {"t_zckp", "f_je", u"12.50"_s, nullptr},
        {"t_zckp", "f_je", u"十二"_s, "不是数值"},
        {"t_zckp", "f_je", u"inf"_s, "不是数值"},
        {"t_zckp", "f_bf", u"1.5"_s, "不是整数"},
        {"t_zckp", "f_none", u"x"_s, "不是该表的列"},
    };
    for (const Case &c : cases) {
        HxRows rows;
        rows.add(u"t_zckp"_s, {{u"f_bm"_s, u"B1"_s}});
        rows.add(QString::fromLatin1(c.table), {{QString::fromLatin1(c.column), c.value}});
        if (!c.refusal) {
            EXPECT_NO_THROW(rows.checkAgainst(target())) << c.column;
            continue;
        }
        try {
            rows.checkAgainst(target());
            ADD_FAILURE() << "accepted " << c.column;
        } catch (const Refusal &r) {
            // the message names table, row and column
            EXPECT_TRUE(r.message().contains(QString::fromUtf8(c.refusal))) << r.message().toStdString();
            EXPECT_TRUE(r.message().contains(u"t_zckp第2行的"_s + QString::fromLatin1(c.column))) << r.message().toStdString();
        }
    }

    // a unit record the target cannot take names the cover
    HxRows unit;
    unit.add(u"t_fgdw"_s, {{u"f_mc"_s, QString(201, u'名')}});
    try {
        unit.checkAgainst(target());
        ADD_FAILURE() << "a name longer than the target takes";
    } catch (const Refusal &r) {
        EXPECT_TRUE(r.message().startsWith(u"封面信息错误！华星表t_fgdw第1行的f_mc超出长度200"_s)) << r.message().toStdString();
    }

    // rows naming different columns go in together; what a row does not name is NULL
    HxRows rows;
    rows.add(u"T_OptComp"_s, {{u"F_OPTID"_s, u"001"_s}, {u"f_compid"_s, u"01"_s}});
    rows.add(u"t_zckp"_s, {{u"f_bm"_s, u"B1"_s}, {u"f_je"_s, 3.5}});
    rows.add(u"t_zckp"_s, {{u"f_bm"_s, u"B2"_s}, {u"f_bf"_s, 1}});
    {
        db::Transaction tx(target(), db::TransactionStart::Writing);
        rows.write(target());
        tx.commit();
    }
    const QList<QVariantMap> written = target().rows(u"select f_bm, f_je, f_bf from t_zckp order by f_bm"_s);
    ASSERT_EQ(written.size(), 2);
    EXPECT_DOUBLE_EQ(written[0].value(u"f_je"_s).toDouble(), 3.5);
    EXPECT_TRUE(written[0].value(u"f_bf"_s).isNull());
    EXPECT_TRUE(written[1].value(u"f_je"_s).isNull());
    EXPECT_EQ(written[1].value(u"f_bf"_s).toInt(), 1);
    EXPECT_EQ(target().scalar(u"select f_compid from t_optcomp"_s).toString(), u"01"_s);
}

TEST(HuaxingSettingsFile, EmptyServerShowsTheDefaultsAndThePasswordIsNeverWritten)
{
    QTemporaryDir dir;
    const QString hx = u"HXSOFT"_s;
    ASSERT_TRUE(WriteIniStr(dir.path(), hx, u"IP"_s, QString()));
    ASSERT_TRUE(WriteIniStr(dir.path(), hx, u"tablename"_s, u"hx9"_s));
    ASSERT_TRUE(WriteIniStr(dir.path(), hx, u"password"_s, u"old1"_s));
    ASSERT_TRUE(WriteIniStr(dir.path(), hx, u"省区划代码"_s, u"45"_s));
    HuaxingSettings s = ReadHuaxingSettings(dir.path());
    EXPECT_EQ(s.server, u"."_s);
    EXPECT_EQ(s.accountSet, u"HxJcZcTz001"_s);
    EXPECT_EQ(s.user, u"sa"_s);
    EXPECT_EQ(s.password, u"old1"_s);   // an older installation's password still opens the target
    EXPECT_EQ(HomeRegionText(s), u"45 岭东省"_s);
    EXPECT_EQ(HomeFinanceRegionText(s), u"       岭东省"_s);

    s.server = u"db2:5433"_s;
    s.user = u"hx"_s;
    s.password = u"typed"_s;
    ASSERT_TRUE(WriteHuaxingSettings(dir.path(), s));
    const HuaxingSettings back = ReadHuaxingSettings(dir.path());
    EXPECT_EQ(back.server, u"db2:5433"_s);
    EXPECT_EQ(back.accountSet, u"HxJcZcTz001"_s);
    EXPECT_EQ(back.user, u"hx"_s);
    EXPECT_TRUE(back.password.isEmpty());
    EXPECT_EQ(back.provinceCode, u"45"_s);
    const db::ConnectionConfig c = HuaxingConnectionOf(back, u"typed"_s);
    EXPECT_EQ(c.host, u"db2"_s);
    EXPECT_EQ(c.port, 5433);
    EXPECT_EQ(c.password, u"typed"_s);
}
