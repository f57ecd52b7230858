// The unit covers of an offline package: one library row per unit with its coded texts, the
// unit's former cards and report rows replaced (accessories and change records kept), parents
// linked, codes that would merge two units refused; the department and staff lists.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "DiskFull.h"
#include "LostConnection.h"
#include "FinanceWorld.h"
#include "OfflineFixture.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/UnitScope.h"
#include "core/db/Failures.h"
#include "financeexchange/logic/OfflineReceive.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;
using quorin::test::DatabaseContents;

namespace {

class OfflineUnits : public FinanceWorld {
protected:
    using Cover = QHash<QString, QString>;
    static Cover cover(const QString &level, const QString &code, const QString &name, const QString &upper)
    {
        return CoverValues(level, code, name, {{u"FINANCESTDCODE"_s, upper}});
    }
    OfflinePackage package(const QList<Cover> &covers)
    {
        return FetchOfflinePackage(MakeOfflinePackage(
            m_dir.path(), {TaskTable(u"sys_orgunit.data"_s, TaskKind::Cover, covers)}, {},
            u"p%1.dzp"_s.arg(++m_packages)));
    }
    QString unitsText()
    {
        QStringList units;
        for (const QVariantMap &row : db().rows(u"select dwdm, updwdm from hzfmb order by dwdm"_s))
            units << row.value(u"dwdm"_s).toString() + u'>' + row.value(u"updwdm"_s).toString();
        return units.join(u' ');
    }
    int count(const QString &table, const QString &unit)
    {
        return db().scalar(u"select count(*) from %1 where dwbm=?"_s.arg(table), {unit}).toInt();
    }

    QTemporaryDir m_dir;
    int m_packages = 0;
};

}  // namespace

TEST_F(OfflineUnits, Covers)
{
    db().execute(u"insert into jc_financesattach (rwid, rwid1, stdcode, stdname) values ('3', '7', '07', 'X')"_s);
    db().execute(u"insert into jc_industrysort (rwid, stdcode, stdname) values ('12', '12', '教育')"_s);
    Cover first = cover(u"110101"_s, u"A1"_s, u"一号单位"_s, u"110100"_s);
    first.insert({{u"ZICGLBFID"_s, u"2"_s}, {u"CAIWZDID"_s, u"1"_s}, {u"DANWCGZKID"_s, u"1"_s},
                  {u"YUSJCID"_s, u"7"_s}, {u"SUOSCZGXID"_s, u"abc"_s}, {u"HANGYFLID"_s, u"12"_s},
                  {u"OPERATOR"_s, u"王五"_s}, {u"BIANZRS"_s, u"30"_s}, {u"DANWDZ"_s, u"岭东路1号"_s}});
    const OfflinePackage p = package({first, cover(u"110100"_s, u"B2"_s, u"二号单位"_s, u"999"_s)});

    // the former rows of the unit: a card and a report row go, an accessory stays
    const AssetKind &equipment = KindOf(u"equipment"_s);
    const AssetKind &accessories = KindOf(u"accessories"_s);
    assets::test::InsertRow(db(), equipment.table, {{equipment.unitColumn, u"A1-6"_s}, {equipment.codeColumn, u"1"_s}});
    assets::test::InsertRow(db(), accessories.table,
                            {{accessories.unitColumn, u"A1-6"_s}, {accessories.codeColumn, u"1"_s}});
    db().execute(u"insert into n_czb_gzbb (dwbm, biaoshi, pxl) values ('A1-6', '行政负债', 5)"_s);

    for (int run = 0; run < 2; ++run) {
        const ReceiveResult result = ReceiveUnitCovers(db(), session, p);
        EXPECT_EQ(result.units, 2);
    }
    EXPECT_EQ(unitsText(), u"A1-6>B2-6 B2-6>U1 U2>U1 U3>U1"_s);
    const QVariantMap row = db().row(u"select * from hzfmb where xx_1='110101'"_s);
    const QList<QPair<QString, QString>> expected = {
        {u"dwdm"_s, u"A1-6"_s},
        {u"a7"_s, u"A1-6"_s},
        {u"a1"_s, u"一号单位"_s},
        {u"a3"_s, u"王五"_s},
        {u"a4"_s, u"岭东路1号"_s},
        {u"a9"_s, u"02      事业单位资产管理办法"_s},
        {u"a10"_s, u"0106     检查机关"_s},
        {u"a11"_s, u"4       县级"_s},
        {u"a12"_s, u"01      行政单位"_s},
        {u"a13"_s, u"7      X"_s},
        {u"a14"_s, u"30"_s},
        {u"a16"_s, QString(7, u' ')},
        {u"yl1"_s, u"01      行政单位财务管理制度"_s},
        {u"xx_2"_s, u"01      垂管单位"_s},
        {u"xx_3"_s, u"12     教育"_s},
        {u"xx_4"_s, u"110100"_s},
        {u"vrk_guid"_s, u"g-110101"_s},
    };
    for (const auto &[column, value] : expected)
        EXPECT_EQ(row.value(column).toString(), value) << column.toStdString();
    EXPECT_EQ(count(equipment.table, u"A1-6"_s), 0);
    EXPECT_EQ(count(u"n_czb_gzbb"_s, u"A1-6"_s), 0);
    EXPECT_EQ(count(accessories.table, u"A1-6"_s), 1);
}

TEST_F(OfflineUnits, AUnitNamingItselfTakesTheOwnUnitAndAUnitGivenTwiceItsLastRecord)
{
    const QList<Cover> covers = {cover(u"330303"_s, u"C3"_s, u"三号单位"_s, u"330303"_s),
                                 cover(u"440404"_s, u"E5"_s, u"四号单位（旧）"_s, {}),
                                 cover(u"440404"_s, u"D4"_s, u"四号单位"_s, u"330303"_s)};
    EXPECT_EQ(ReceiveUnitCovers(db(), session, package(covers)).units, 2);
    EXPECT_EQ(unitsText(), u"C3-6>U1 D4-6>C3-6 U2>U1 U3>U1"_s);
    EXPECT_EQ(db().scalar(u"select a1 from hzfmb where xx_1='440404'"_s).toString(), u"四号单位"_s);
}

TEST_F(OfflineUnits, Refusals)
{
    struct Case {
        const char *what;
        QList<Cover> covers;
        QString message;
    };
    Cover noClass = cover(u"110101"_s, u"A1"_s, u"一号单位"_s, {});
    noClass.insert(u"DANWFLID"_s, QString());
    db().execute(u"insert into hzfmb (dwdm, xx_1, a1) values ('C3-6', '330303', '库中单位')"_s);
    const QString before = unitsText();
    const QList<Case> cases = {
        {"two units of one code",
         {cover(u"110101"_s, u"A1"_s, u"一号单位"_s, {}), cover(u"220202"_s, u"A1"_s, u"二号单位"_s, {})},
         u"数据包中的单位一号单位（A1-6，110101）与二号单位（A1-6，220202）的单位编码相同，未导入任何单位。"_s},
        {"a code of another library unit",
         {cover(u"110101"_s, u"B1"_s, u"一号单位"_s, {}), cover(u"440404"_s, u"C3"_s, u"四号单位"_s, {})},
         u"数据包中的单位四号单位（C3-6，440404）与单位库中的单位库中单位（C3-6，330303）的单位编码相同，未导入任何单位。"_s},
        {"a class of no number", {noClass}, u"sys_orgunit.data 第2条的DANWFLID不是整数："_s},
        {"a name longer than the library keeps", {cover(u"110101"_s, u"A1"_s, QString(201, u'名'), {})},
         u"表sys_orgunit.data第2行：STDNAME不能超过200个字符（现有201个字符）"_s},
    };
    for (const Case &c : cases) {
        try {
            ReceiveUnitCovers(db(), session, package(c.covers));
            ADD_FAILURE() << c.what;
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
        EXPECT_EQ(unitsText(), before) << c.what;
    }
    // a library unit the cover would replace by its level code, barred for the operator, stays
    db().execute(u"insert into userright (code, office, userright) values (?, 'F', 'C3-6')"_s, {session.CurUserID});
    session.loadBarredUnits(db());
    try {
        ReceiveUnitCovers(db(), session, package({cover(u"330303"_s, u"D4"_s, u"三号单位"_s, {})}));
        ADD_FAILURE() << "replaced a barred unit";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"无权操作该单位的数据：库中单位（C3-6，330303）。"_s);
    }
    EXPECT_EQ(unitsText(), before);
    db().execute(u"delete from userright where office='F'"_s);
    session.loadBarredUnits(db());

    // within the whole run, the refusal says which steps were done before it
    try {
        ReceiveOfflinePackage(db(), session, package(cases[0].covers));
        ADD_FAILURE() << "the run went on";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), cases[0].message + u"\n接收单位封面时出错，数据包的数据都没有导入，单位库保持原样。"_s);
    }
}

// A connection lost while the run shows a step that writes nothing is told as that step's failure,
// not as the next step's, whose first statement would meet it; nothing of the package is received.
// The operator reads the failure and the step in Chinese; the database's own text, where there is
// one, stays below them as the detail, marked as what the database returned.
TEST_F(OfflineUnits, AConnectionLostInAStepIsToldAsThatStep)
{
    const OfflinePackage p = package({cover(u"110101"_s, u"A1"_s, u"一号单位"_s, {})});
    const QStringList before = DatabaseContents(db());
    db::Database other = database().openAnother();
    for (const QString &caption : {u"正在准备部门信息"_s, u"正在准备人员信息"_s}) {
        SCOPED_TRACE(caption.toStdString());
        quorin::test::ConnectionLoss loss(db(), other);
        try {
            ReceiveOfflinePackage(db(), session, p, [&](const ReceiveProgress &progress) {
                if (progress.caption == caption)
                    loss.lose();
            });
            ADD_FAILURE() << "received with the connection lost";
        } catch (const Refusal &e) {
            const auto [told, detail] = db::splitFailureText(e.message());
            if (db().engine() == db::Engine::PostgreSQL)
                EXPECT_TRUE(told.startsWith(db::connectionLostText())) << e.message().toStdString();
            EXPECT_TRUE(told.endsWith(u"\n%1时出错，数据包的数据都没有导入，单位库保持原样。"_s.arg(caption.mid(2))))
                << e.message().toStdString();
            EXPECT_TRUE(detail.isEmpty() || detail.startsWith(db::replyMark())) << e.message().toStdString();
        }
        EXPECT_EQ(DatabaseContents(db()), before);
    }
    other.close();
}

TEST_F(OfflineUnits, CodeLists)
{
    db().execute(u"delete from classify where classify='领/管员'"_s);
    // departments of code 0012 of another unit and of no unit, and the package unit's former name
    db().execute(u"insert into classify (classify, fieldname, code, name, dwbm, bz) values"
                 u" ('单位', 'office', '0012', '旧财务科', 'A1-6', 0), ('单位', 'office', '0012', '他单位财务科', 'U2', 0),"
                 u" ('单位', 'office', '0012', '通用财务科', '', 0)"_s);
    const QStringList columns = {u"G_ID"_s, u"RWID"_s, u"STDCODE"_s, u"STDNAME"_s};
    const OfflinePackage p = FetchOfflinePackage(MakeOfflinePackage(
        m_dir.path(),
        {TaskTable(u"sys_orgunit.data"_s, TaskKind::Cover, {cover(u"110101"_s, u"A1"_s, u"一号单位"_s, {})}),
         {u"JC_BM.data"_s, columns, {{u"g1"_s, u"1"_s, u"0012"_s, u"财务科"_s}, {u"g2"_s, u"2"_s, u"0013"_s, u"后勤"_s}}},
         {u"JC_ZY.data"_s, columns, {{u"g3"_s, u"3"_s, u"01"_s, u"李四"_s}}}}));
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(ReceiveCodeList(db(), session, p, OfflineCodeList::Departments).codes, 2);
        EXPECT_EQ(ReceiveCodeList(db(), session, p, OfflineCodeList::Staff).codes, 1);
    }
    QStringList rows;
    for (const QVariantMap &row :
         db().rows(u"select classify, fieldname, code, name, bz, up, coalesce(dwbm, '') as dwbm from classify"
                   u" where classify in ('单位', '领/管员') and code in ('0012','0013','01') order by classify, code, dwbm"_s))
        rows << QStringList{row.value(u"classify"_s).toString(), row.value(u"fieldname"_s).toString(),
                            row.value(u"code"_s).toString(), row.value(u"name"_s).toString(),
                            row.value(u"bz"_s).toString(), row.value(u"up"_s).toString(), row.value(u"dwbm"_s).toString()}
                    .join(u'|');
    EXPECT_EQ(rows, (QStringList{u"单位|office|0012|通用财务科|0||"_s, u"单位|office|0012|财务科|0|00000|A1-6"_s,
                                 u"单位|office|0012|他单位财务科|0||U2"_s, u"单位|office|0013|后勤|0|00000|A1-6"_s,
                                 u"领/管员|username|01|李四|0|00000.本级单位|"_s}));

    // a package unit the operator is barred from: refused by name, no department written or removed
    db().execute(u"insert into hzfmb (dwdm, xx_1, a1) values ('A1-6', '110101', '一号单位')"_s);
    db().execute(u"insert into userright (code, office, userright) values (?, 'F', 'A1-6')"_s, {session.CurUserID});
    session.loadBarredUnits(db());
    const QStringList before = DatabaseContents(db());
    try {
        ReceiveCodeList(db(), session, p, OfflineCodeList::Departments);
        ADD_FAILURE() << "received the departments of a barred unit";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"无权操作该单位的数据：一号单位（A1-6，110101）。"_s);
    }
    EXPECT_EQ(DatabaseContents(db()), before);

    // a list of no unit has no unit to belong to
    const OfflinePackage noCover = FetchOfflinePackage(MakeOfflinePackage(
        m_dir.path(), {{u"JC_BM.data"_s, columns, {{u"g1"_s, u"1"_s, u"0014"_s, u"办公室"_s}}}}, {}, u"n.dzp"_s));
    try {
        ReceiveCodeList(db(), session, noCover, OfflineCodeList::Departments);
        ADD_FAILURE() << "received departments of no unit";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"数据包中没有单位封面，部门不能归属任何单位，未导入任何部门。"_s);
    }
    EXPECT_EQ(DatabaseContents(db()), before);
}

// The departments belong to the units the covers make, which replace the library's units of their
// level codes: a cover that would replace a unit the operator is barred from refuses the department
// step as it refuses the covers step, and nothing is written.
TEST_F(OfflineUnits, TheDepartmentsOfACoverReplacingABarredUnitAreRefused)
{
    db().execute(u"insert into hzfmb (dwdm, xx_1, a1) values ('D5', '550505', '库中单位')"_s);
    db().execute(u"insert into userright (code, office, userright) values (?, 'F', 'D5')"_s, {session.CurUserID});
    session.loadBarredUnits(db());
    const OfflinePackage p = FetchOfflinePackage(MakeOfflinePackage(
        m_dir.path(),
        {TaskTable(u"sys_orgunit.data"_s, TaskKind::Cover, {cover(u"550505"_s, u"B5"_s, u"五号单位"_s, {})}),
         {u"JC_BM.data"_s, {u"G_ID"_s, u"RWID"_s, u"STDCODE"_s, u"STDNAME"_s}, {{u"g1"_s, u"1"_s, u"0013"_s, u"后勤"_s}}}}));
    const QStringList before = DatabaseContents(db());
    const QString refusal = u"无权操作该单位的数据：库中单位（D5，550505）。"_s;
    for (const auto &receive : std::initializer_list<std::function<void()>>{
             [&] { ReceiveUnitCovers(db(), session, p); },
             [&] { ReceiveCodeList(db(), session, p, OfflineCodeList::Departments); }}) {
        try {
            receive();
            ADD_FAILURE() << "received for a barred unit";
        } catch (const Refusal &e) {
            EXPECT_EQ(e.message(), refusal);
        }
        EXPECT_EQ(DatabaseContents(db()), before);
    }
}

// A list entry is received data: a name longer than the list keeps refuses the list, and none of it
// is written.
TEST_F(OfflineUnits, CodeListValuesThatDoNotFit)
{
    const QStringList columns = {u"G_ID"_s, u"RWID"_s, u"STDCODE"_s, u"STDNAME"_s};
    const OfflinePackage p = FetchOfflinePackage(MakeOfflinePackage(
        m_dir.path(), {{u"JC_BM.data"_s, columns,
                        {{u"g1"_s, u"1"_s, u"0012"_s, u"财务科"_s}, {u"g2"_s, u"2"_s, u"0013"_s, QString(201, u'科')}}}}));
    const int before = db().scalar(u"select count(*) from classify"_s).toInt();
    try {
        ReceiveCodeList(db(), session, p, OfflineCodeList::Departments);
        ADD_FAILURE() << "the list was received";
    } catch (const Refusal &e) {
        EXPECT_EQ(e.message(), u"表JC_BM.data第3行：STDNAME不能超过200个字符（现有201个字符）"_s);
    }
    EXPECT_EQ(db().scalar(u"select count(*) from classify"_s).toInt(), before);
}

}  // namespace quorin::financeexchange::test
