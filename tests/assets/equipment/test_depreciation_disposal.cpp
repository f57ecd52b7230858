// The disposal of a card and its value adjustment.
#include <functional>

#include "EquipmentDb.h"
#include "Refusals.h"
#include "assets/equipment/logic/Disposal.h"
#include "core/util/Text.h"

using namespace quorin;
using namespace quorin::equipment;
using quorin::equipment::test::EquipmentDb;
using quorin::test::RefusalOf;

namespace {

using CardDisposal = EquipmentDb;

// Takes a table out of the way for the length of a test step, to make a command fail half way.
class TableAway {
public:
    // Both %1 take the same argument, giving dfixlose and dfixlose_away for example. While the
    // object lives, a statement that names the table fails.
    TableAway(const db::Database &db, const QString &table) : m_db(db), m_table(table)
    {
        m_db.execRaw(QStringLiteral("alter table %1 rename to %1_away").arg(m_table));
    }
    // The destructor puts the name back even when the block is left by an exception, so later
    // statements find the table again.
    ~TableAway() { m_db.execRaw(QStringLiteral("alter table %1_away rename to %1").arg(m_table)); }

private:
    const db::Database &m_db;
    QString m_table;
};

// Writes one dfixlose row. The name is 设备 followed by the number, which lets a test search by
// name, as with 设备P3. The last four values are QVariants so that a caller can choose between a
// null column and an empty string.
void addOffer(const db::Database &db, const char *number, const char *unit, const char *code, const QVariant &state,
              const QVariant &yl1, const QVariant &yl3, const QVariant &hdbz)
{
    db.execute(QStringLiteral("insert into dfixlose (fixtureno, name, dwbm, code, state, yl1, yl3, hdbz) values (?, ?, ?, ?, ?, ?, ?, ?)"),
               {QString::fromLatin1(number), QStringLiteral("设备") + QString::fromLatin1(number), QString::fromLatin1(unit),
                QString::fromUtf8(code), state, yl1, yl3, hdbz});
}

// A disposal the checks let through: scrapped, taken back by 办公室, document F1, 2024-06-30.
EquipmentDisposal scrapping()
{
    EquipmentDisposal d;
    d.manner = QStringLiteral("报废");
    d.account = QStringLiteral("办公室");
    d.fileno = QStringLiteral("F1");
    d.optiondate = QStringLiteral("2024-06-30");
    return d;
}

}  // namespace

TEST_F(CardDisposal, OffersOfTheCurrentUnitThatMayBeUsed)
{
    // P1 has empty strings in yl1, yl3 and hdbz where P2 has nulls; both have to be offered.
    const QVariant null;
    addOffer(db(), "P1", "U1", "设备", QStringLiteral("待报废"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""));
    addOffer(db(), "P2", "U1", "设备", QStringLiteral("待报损"), null, null, null);
    // P3 and P4 both have yl1 filled, and yl3 decides: 审批通过 is offered, 等待主管审核 is not.
    addOffer(db(), "P3", "U1", "设备", QStringLiteral("等待"), QStringLiteral("D01"), QStringLiteral("审批通过"), null);
    addOffer(db(), "P4", "U1", "设备", QStringLiteral("待报废"), QStringLiteral("D02"), QStringLiteral("等待主管审核"), null);
    // P5 to P8 each fail one condition: hdbz is set, the unit is U2, the code is 家具, the state is
    // 报废 instead of a waiting one.
    addOffer(db(), "P5", "U1", "设备", QStringLiteral("待报废"), null, null, QStringLiteral("1"));
    addOffer(db(), "P6", "U2", "设备", QStringLiteral("待报废"), null, null, null);
    addOffer(db(), "P7", "U1", "家具", QStringLiteral("待报废"), null, null, null);
    addOffer(db(), "P8", "U1", "设备", QStringLiteral("报废"), null, null, null);

    auto numbers = [](const QList<QVariantMap> &rows) {
        QStringList n;
        for (const QVariantMap &r : rows)
            n << r.value(QStringLiteral("fixtureno")).toString();
        return n;
    };
    EXPECT_EQ(numbers(DisposalOffers(db(), session.unitScope())), (QStringList{"P1", "P2", "P3"}));
    EXPECT_EQ(numbers(DisposalOffers(db(), session.unitScope(), OfferSearch::Number, QStringLiteral("P2"))), QStringList{"P2"});
    EXPECT_EQ(numbers(DisposalOffers(db(), session.unitScope(), OfferSearch::Name, QStringLiteral("设备P3"))), QStringList{"P3"});
    // P4 exists in U1 under this number, but a search narrows the usable offers and does not bring
    // back one whose approval is pending.
    EXPECT_TRUE(DisposalOffers(db(), session.unitScope(), OfferSearch::Number, QStringLiteral("P4")).isEmpty());
}

TEST_F(CardDisposal, DisposalMarksTheCardAndItsRowsOfItsUnit)
{
    const int id = storeCard(QStringLiteral("S0001"), QStringLiteral("U1"));
    // These two values go into the stored row and not into the CardValues below. Finding them in
    // fixlose, field1 as office_2, shows that DisposeCard reads the stored card.
    db().execute(QStringLiteral("update apparatus set field1='后勤', glclass='一般' where id=?"), {id});
    // The code S0001 stands in both U1 and U2, so the unit alone separates the rows. The two U1
    // records differ in classify, and both have to be marked.
    const QString record = QStringLiteral("insert into bdk (type, classify, code, dwbm, sign) values ('设备', ?, 'S0001', ?, '0')");
    db().execute(record, {QStringLiteral("修改"), QStringLiteral("U1")});
    db().execute(record, {QStringLiteral("调整"), QStringLiteral("U1")});
    db().execute(record, {QStringLiteral("修改"), QStringLiteral("U2")});
    const QString base = QStringLiteral("insert into zjbase (classify, drinum, dwbm, zjstate) values ('设备', 'S0001', ?, '在提')");
    db().execute(base, {QStringLiteral("U1")});
    db().execute(base, {QStringLiteral("U2")});
    addOffer(db(), "S0001", "U1", "设备", QStringLiteral("待报废"), QVariant(), QVariant(), QVariant());
    // Already used before the disposal. The pending U1 offer joins it at 已待报废 with hdbz 1, which
    // makes the count of 2 below.
    addOffer(db(), "S0001", "U1", "设备", QStringLiteral("已待报废"), QVariant(), QVariant(), QStringLiteral("1"));
    addOffer(db(), "S0001", "U2", "设备", QStringLiteral("待报废"), QVariant(), QVariant(), QVariant());

    assets::CardValues card = NewEquipmentCard();
    card.set(QStringLiteral("id"), id);
    EquipmentDisposal d;
    // The manner goes in as 调拔 and is expected in the state column as 调拨, so the two spellings
    // must not be compared literally.
    d.manner = QStringLiteral("调拔");
    d.account = QStringLiteral("财务处");
    d.fileno = QStringLiteral("财资〔2024〕12号");
    d.optiondate = QStringLiteral("2024-06-30");
    // The text becomes the number 300 in czje. pgjeText stays empty, which is stored as 0 and not
    // refused.
    d.czjeText = QStringLiteral("300");
    d.abstract = QStringLiteral("设备处置");
    DisposeCard(db(), session, session.unitScope(), card, d);

    const QVariantMap lose = db().row(QStringLiteral("select * from fixlose"));
    const struct {
        const char *column;
        QVariant value;
    } expected[] = {
        {"fixtureno", QStringLiteral("S0001")}, {"name", QStringLiteral("小轿车")},     {"classifyno", QStringLiteral("531101")},
        {"class11", QStringLiteral("05")},      {"class6", QStringLiteral("03")},       {"glclass", QStringLiteral("一般")},
        {"office", QStringLiteral("00001、办公室")}, {"office_2", QStringLiteral("后勤")}, {"state", QStringLiteral("调拨")},
        {"account", QStringLiteral("财务处")},  {"fileno", QStringLiteral("财资〔2024〕12号")},
        {"optiondate", QStringLiteral("2024-06-30")}, {"optioner", QStringLiteral("张三")}, {"dwbm", QStringLiteral("U1")},
        {"dwname", QStringLiteral("第一中学")}, {"abstract", QStringLiteral("设备处置")}, {"num", 1}, {"price", 1000.0},
        {"pgje", 0.0},                          {"czje", 300.0},
    };
    for (const auto &e : expected) {
        const QVariant v = lose.value(QString::fromLatin1(e.column));
        // The type of the expected value picks the comparison, so numbers match whether the engine
        // returns 1 or 1.0.
        if (e.value.typeId() == QMetaType::QString)
            EXPECT_EQ(v.toString(), e.value.toString()) << e.column;
        else
            EXPECT_DOUBLE_EQ(v.toDouble(), e.value.toDouble()) << e.column;
    }

    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("sign='1'")), 1);
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("dwbm='U1' and sign='1'")), 2);
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("dwbm='U2' and sign='0'")), 1);
    // The base goes to 报损 although the manner is 调拨, so this state does not repeat the manner.
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("dwbm='U1' and zjstate='报损'")), 1);
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("dwbm='U2' and zjstate='在提'")), 1);
    EXPECT_EQ(count(QStringLiteral("dfixlose"), QStringLiteral("dwbm='U1' and state='已待报废' and hdbz='1'")), 2);
    EXPECT_EQ(count(QStringLiteral("dfixlose"), QStringLiteral("dwbm='U2' and state='待报废'")), 1);

    // The same disposal again has to be refused before a second fixlose row is written, which the
    // count after it checks.
    EXPECT_EQ(RefusalOf([&] { DisposeCard(db(), session, session.unitScope(), card, d); }).message(), QStringLiteral("该设备已经处置，不能重复处置！"));
    EXPECT_EQ(count(QStringLiteral("fixlose")), 1);
}

// The undo of an equipment disposal writes back what the disposal changed and only that: the card
// is live again, a base at 停提 returns to 停提, a declaration used before stays used.
TEST_F(CardDisposal, UndoRestoresWhatTheDisposalChanged)
{
    const int id = storeCard(QStringLiteral("S0002"), QStringLiteral("U1"));
    db().execute(QStringLiteral("insert into bdk (type, classify, code, dwbm, sign) values ('设备', '修改', 'S0002', 'U1', '0')"));
    // An undo that simply wrote 在提 would be caught here, because the earlier state was 停提.
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, dwbm, zjstate) values ('设备', 'S0002', 'U1', '停提')"));
    addOffer(db(), "S0002", "U1", "设备", QStringLiteral("待报废"), QVariant(), QVariant(), QVariant());
    // After the disposal both offers read 已待报废 with hdbz 1, so the undo cannot tell them apart by
    // these columns and has to know which one was changed.
    addOffer(db(), "S0002", "U1", "设备", QStringLiteral("已待报废"), QVariant(), QVariant(), QStringLiteral("1"));
    // Turns the columns a disposal changes into comparable text. QVariantMap sorts its keys, so an
    // offer gives hdbz first and state last, as in hdbz,state=1|已待报废; a row with one column
    // repeats its value, as in sign=0|0. The offers are ordered because two rows could otherwise
    // come back in either sequence.
    auto snapshot = [] {
        QStringList rows;
        for (const char *sql : {"select sign from apparatus", "select sign from bdk", "select zjstate from zjbase",
                                "select state, hdbz from dfixlose order by state"}) {
            for (const QVariantMap &row : db().rows(QString::fromLatin1(sql)))
                rows << QStringList(row.keys()).join(QLatin1Char(',')) + QLatin1Char('=') + row.values().constFirst().toString()
                            + QLatin1Char('|') + row.values().constLast().toString();
        }
        return rows;
    };
    const QStringList before = snapshot();
    assets::CardValues card = NewEquipmentCard();
    card.set(QStringLiteral("id"), id);
    EquipmentDisposal d;
    d.manner = QStringLiteral("报废");
    d.account = QStringLiteral("财务处");
    d.fileno = QStringLiteral("F-2");
    d.optiondate = QStringLiteral("2024-06-30");
    DisposeCard(db(), session, session.unitScope(), card, d);
    // Without this check the equality after the undo would also hold for a disposal that changed
    // nothing.
    EXPECT_NE(snapshot(), before);

    UndoCardDisposal(db(), session, db().scalar(QStringLiteral("select id from fixlose")).toInt());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(count(QStringLiteral("fixlose")), 0);
    EXPECT_EQ(RefusalOf([&] { UndoCardDisposal(db(), session, 1); }).message(), QStringLiteral("该处置记录已不存在，请重新查询！"));
}

TEST_F(CardDisposal, RefusalsAndAFailureHalfWayLeaveEverythingAsItWas)
{
    const int inUse = storeCard(QStringLiteral("S0002"), QStringLiteral("U1"));
    // The last case expects this card to be refused as 盘盈/盘亏 with an otherwise good disposal; 2 is
    // the sign DeriveSign gives for 有帐无物(盘亏).
    const int lost = storeCard(QStringLiteral("S0003"), QStringLiteral("U1"), QStringLiteral("2"));
    // The card gets a row in bdk, zjbase and dfixlose, so that the failure test below can see a
    // write left behind in each of them.
    db().execute(QStringLiteral("insert into bdk (type, classify, code, dwbm, sign) values ('设备', '修改', 'S0002', 'U1', '0')"));
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, dwbm, zjstate) values ('设备', 'S0002', 'U1', '在提')"));
    addOffer(db(), "S0002", "U1", "设备", QStringLiteral("待报废"), QVariant(), QVariant(), QVariant());

    const EquipmentDisposal good = scrapping();
    // Id 0 belongs to no stored card. An empty change leaves the disposal good, so in the first
    // and last case the card alone causes the refusal.
    const struct {
        int id;
        const char *change;   // which part of the disposal is spoiled
        const char16_t *message;
    } cases[] = {
        {0, "", u"请先定位要处置的设备！"},
        {inUse, "account", u"请选择回收部门！"},
        {inUse, "fileno", u"请输入批文号！"},
        {inUse, "manner", u"请选择处置方式：调拨、出售、报废或报损！"},
        {inUse, "pgje", u"输入金额有误!"},
        {lost, "", u"盘盈/盘亏资产，不能作处置！"},
    };
    for (const auto &c : cases) {
        assets::CardValues card = NewEquipmentCard();
        card.set(QStringLiteral("id"), c.id);
        EquipmentDisposal d = good;
        const QString change = QString::fromLatin1(c.change);
        // A single blank counts as no 批文号, 捐赠 is not one of the four manners, and 1,000 is refused
        // as an amount because of its comma.
        if (change == QLatin1String("account"))
            d.account.clear();
        else if (change == QLatin1String("fileno"))
            d.fileno = QStringLiteral(" ");
        else if (change == QLatin1String("manner"))
            d.manner = QStringLiteral("捐赠");
        else if (change == QLatin1String("pgje"))
            d.pgjeText = QStringLiteral("1,000");
        EXPECT_EQ(RefusalOf([&] { DisposeCard(db(), session, session.unitScope(), card, d); }).message(), QString::fromUtf16(c.message)) << c.change << c.id;
    }

    assets::CardValues card = NewEquipmentCard();
    card.set(QStringLiteral("id"), inUse);
    {
        // The failure comes after the writes to the other tables, so they have to be rolled back.
        // The block ends before the counts because the last of them reads dfixlose under its own
        // name.
        TableAway away(db(), QStringLiteral("dfixlose"));   // the last step fails
        // Stays empty when nothing is thrown, so a disposal that succeeds here fails the
        // startsWith check.
        QString failure;
        try {
            DisposeCard(db(), session, session.unitScope(), card, good);
        } catch (const db::DbError &e) {
            failure = e.message();
        }
        // A storage failure arrives as db::DbError, not as a Refusal. The text after the line
        // break is left open.
        EXPECT_TRUE(failure.startsWith(QStringLiteral("数据存储错误，请重试\n"))) << failure;
    }
    EXPECT_EQ(count(QStringLiteral("fixlose")), 0);
    EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("sign='1'")), 0);
    EXPECT_EQ(count(QStringLiteral("bdk"), QStringLiteral("sign='1'")), 0);
    EXPECT_EQ(count(QStringLiteral("zjbase"), QStringLiteral("zjstate='在提'")), 1);
    EXPECT_EQ(count(QStringLiteral("dfixlose"), QStringLiteral("state='待报废'")), 1);

    // The same disposal goes through once the table is back, so the failed attempt may leave
    // neither the card marked as disposed nor the connection in a state that blocks a new try.
    EXPECT_NO_THROW(DisposeCard(db(), session, session.unitScope(), card, good));
}

TEST_F(CardDisposal, ValueAdjustmentRecordsTheChangeAndSpreadsTheNewValue)
{
    const int id = storeCard(QStringLiteral("T0001"), QStringLiteral("U1"));
    // The figures agree with each other: jz 810 is source 1000 less ljzj 190.
    db().execute(QStringLiteral("insert into zjbase (classify, drinum, dwbm, source, ljzj, czl, zjns, monthzj, jz) "
                                "values ('设备', 'T0001', 'U1', 1000, 190, 5, 10, 24, 810)"));
    assets::CardValues card = NewEquipmentCard();
    card.set(QStringLiteral("id"), id);

    // The braces give the new value, the memo and the date. 2022-12-01 lies in the same year as
    // 2022-05-01, the date recorded as olddate below, and is refused; the 2024 date passes.
    EXPECT_EQ(RefusalOf([&] { AdjustCardValue(db(), session, session.unitScope(), card, {QStringLiteral("1200"), QString(), QStringLiteral("2022-12-01")}); })
                  .message(),
              QStringLiteral("本年度录入的数据,不能调整,只要修改即可!"));
    const Refusal noNumber =
        RefusalOf([&] { AdjustCardValue(db(), session, session.unitScope(), card, {QStringLiteral("12o0"), QString(), QStringLiteral("2024-06-30")}); });
    EXPECT_EQ(noNumber.message(), QStringLiteral("金额输入有误!"));
    EXPECT_EQ(noNumber.field(), QStringLiteral("price"));
    EXPECT_EQ(count(QStringLiteral("bdk")), 0);

    EXPECT_EQ(AdjustCardValue(db(), session, session.unitScope(), card, {QStringLiteral("1200"), QStringLiteral("评估增值"), QStringLiteral("2024-06-30")}),
              QStringLiteral("完成调整"));

    const QVariantMap b = db().row(QStringLiteral("select * from bdk"));
    EXPECT_EQ(b.value("type").toString(), QStringLiteral("设备"));
    EXPECT_EQ(b.value("classify").toString(), QStringLiteral("调整"));
    EXPECT_EQ(b.value("sj").toString(), QStringLiteral("2024-06-30"));
    EXPECT_EQ(b.value("code").toString(), QStringLiteral("T0001"));
    EXPECT_EQ(b.value("olddate").toString(), QStringLiteral("2022-05-01"));
    EXPECT_DOUBLE_EQ(b.value("oldtotal").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(b.value("newtotal").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(b.value("total").toDouble(), 200);
    EXPECT_EQ(b.value("memo").toString(), QStringLiteral("评估增值"));
    EXPECT_EQ(b.value("class11").toString(), QStringLiteral("05"));
    EXPECT_EQ(b.value("dwbm").toString(), QStringLiteral("U1"));
    EXPECT_EQ(b.value("dwname").toString(), QStringLiteral("第一中学"));
    // The record starts at 0; a disposal of the card later sets it to 1.
    EXPECT_EQ(b.value("sign").toString(), QStringLiteral("0"));

    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select price from apparatus")).toDouble(), 1200);
    const QVariantMap z = db().row(QStringLiteral("select * from zjbase"));
    EXPECT_DOUBLE_EQ(z.value("source").toDouble(), 1200);
    // The accumulated 190 stays, and the net value follows the new price: 1200 - 190 = 1010.
    EXPECT_DOUBLE_EQ(z.value("jz").toDouble(), 1010);
    // The new value less 5 percent is spread over the months that remain: 1200 * 0.95 = 1140, 10
    // years * 12 - 24 = 96 months, and 1140 / 96 = 11.875. Both monthly columns receive it.
    EXPECT_DOUBLE_EQ(z.value("bqyjzj").toDouble(), 11.875);
    EXPECT_DOUBLE_EQ(z.value("monthzje").toDouble(), 11.875);
}

// Amounts, dates and texts of a disposal or an adjustment that cannot be stored are refused with
// the field to correct, before anything is written, in the same words on every engine.
TEST_F(CardDisposal, FiguresDatesAndTextsThatCannotBeStoredAreRefused)
{
    const int id = storeCard(QStringLiteral("S0009"), QStringLiteral("U1"));
    assets::CardValues card = NewEquipmentCard();
    card.set(QStringLiteral("id"), id);
    const EquipmentDisposal good = scrapping();
    // 400 nines exceed the range of a double, which ends near 1.8e308, as 1e309 does; neither may
    // reach the table as infinity.
    const QString huge(400, QLatin1Char('9'));
    // Each case spoils one field. 300.001 has a third decimal, February 2024 has 29 days, and the
    // long texts are one character past their limits of 100 and 50.
    const struct {
        std::function<void(EquipmentDisposal &)> spoil;
        QString message;
        const char *field;
    } cases[] = {
        {[&](EquipmentDisposal &d) { d.pgjeText = huge; }, QStringLiteral("输入金额有误!"), "pgje"},
        {[](EquipmentDisposal &d) { d.pgjeText = QStringLiteral("1e309"); }, QStringLiteral("输入金额有误!"), "pgje"},
        {[](EquipmentDisposal &d) { d.czjeText = QStringLiteral("300.001"); }, QStringLiteral("输入金额有误!"), "czje"},
        {[](EquipmentDisposal &d) { d.optiondate = QStringLiteral("2024-02-30"); },
         QStringLiteral("处置日期不是有效的日期：2024-02-30（2024年2月没有30日）"), "optiondate"},
        {[](EquipmentDisposal &d) { d.optiondate.clear(); }, QStringLiteral("请输入处置日期！"), "optiondate"},
        {[](EquipmentDisposal &d) { d.fileno = QString(101, QChar(u'文')); },
         QStringLiteral("批文号不能超过100个字符（现有101个字符）"), "fileno"},
        {[](EquipmentDisposal &d) { d.voucher = QString(51, QLatin1Char('V')); },
         QStringLiteral("单据号不能超过50个字符（现有51个字符）"), "voucher"},
    };
    for (const auto &c : cases) {
        EquipmentDisposal d = good;
        c.spoil(d);
        const Refusal r = RefusalOf([&] { DisposeCard(db(), session, session.unitScope(), card, d); });
        EXPECT_EQ(r.message(), c.message);
        EXPECT_EQ(r.field(), QString::fromLatin1(c.field));
        // Were the card marked by one case, the next would be refused as already disposed and hide
        // its own message.
        EXPECT_EQ(count(QStringLiteral("fixlose")), 0) << c.message;
        EXPECT_EQ(count(QStringLiteral("apparatus"), QStringLiteral("sign='0'")), 1) << c.message;
    }

    // The 20 nines are finite as a double, so their size rules them out and not the conversion.
    // Month 13 and 明天 get different explanations, one for the month and one for the form.
    const struct {
        const char *value;
        const char *date;
        const char *message;
        const char *field;
    } adjustments[] = {
        {"1e309", "2024-06-30", "金额输入有误!", "price"},
        {"-5", "2024-06-30", "金额输入有误!", "price"},
        {"1200.001", "2024-06-30", "金额输入有误!", "price"},
        {"99999999999999999999", "2024-06-30", "金额输入有误!", "price"},
        {"1200", "2024-13-45", "调整日期不是有效的日期：2024-13-45（月份应为01至12）", "tzdate"},
        {"1200", "明天", "调整日期不是有效的日期：明天（应为YYYY-MM-DD）", "tzdate"},
    };
    for (const auto &a : adjustments) {
        const Refusal r = RefusalOf([&] {
            AdjustCardValue(db(), session, session.unitScope(), card, {QString::fromUtf8(a.value), QString(), QString::fromUtf8(a.date)});
        });
        EXPECT_EQ(r.message(), QString::fromUtf8(a.message)) << a.value;
        EXPECT_EQ(r.field(), QString::fromLatin1(a.field)) << a.value;
        EXPECT_EQ(count(QStringLiteral("bdk")), 0) << a.value;
        EXPECT_DOUBLE_EQ(storedCard(QStringLiteral("S0009")).value("price").toDouble(), 1000) << a.value;
    }
}
