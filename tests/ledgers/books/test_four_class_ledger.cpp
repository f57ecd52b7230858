// The budget-unit four-class ledger: which cards each class and sub-class lists, class 3 running
// one balance through equipment and the other registers, furniture by the value it holds, item 45
// listing the press and public-security equipment, and class 4 by card number.

#include <gtest/gtest.h>

#include "LedgersDb.h"
#include "core/data/Refusal.h"
#include "core/util/Text.h"
#include "ledgers/books/logic/FourClassLedger.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

// One card for nearly every rule that places equipment in a class, and one card in each of the
// other registers. Names repeat the numbers, so a list of names tells which cards were taken.
class FourClassLedgerTest : public LedgersDb {
protected:
    void SetUp() override
    {
        LedgersDb::SetUp();
        // fixtureno, class11, classifyno, own code (in the reverse order of the numbers)
        const QList<QStringList> equipment{
            {u"G1"_s, u"03"_s, u"3001"_s}, {u"G2"_s, u"07"_s, u"4631001"_s}, {u"S1"_s, u"07"_s, u"4501"_s},
            {u"S2"_s, u"07"_s, u"7001"_s}, {u"S3"_s, u"07"_s, u"7071"_s},    {u"S4"_s, u"08"_s, u"6001"_s},
            {u"S5"_s, u"08"_s, u"7481"_s}, {u"S6"_s, u"09"_s, u"6101"_s},    {u"S7"_s, u"07"_s, u"4301"_s},
            {u"S8"_s, u"07"_s, u"4601"_s}, {u"S9"_s, u"07"_s, u"4641"_s},    {u"V1"_s, u"05"_s, u"5301"_s}};
        int n = 0;
        // The codes count down from Z for G1 to O for V1, so a ledger sorted by code instead of
        // fixtureno would come out reversed.
        for (const QStringList &e : equipment)
            add(u"apparatus"_s, {{"fixtureno", e.at(0)}, {"class11", e.at(1)}, {"classifyno", e.at(2)}, {"name", e.at(0)},
                                 {"code", QString(QChar(u'Z' - n++))}, {"sign", "0"}, {"num", 1}, {"price", 1000},
                                 {"optiondate", "2024-01-01"}});
        add(u"house"_s, {{"code", "H1"}, {"name", "H1"}, {"state", "0"}, {"buildarea", 10}, {"total", 100}});
        // The unit price of 100 and the value of 300 lie on either side of the threshold of 200
        // used below.
        add(u"fitment"_s, {{"fitmentno", "F1"}, {"name", "F1"}, {"sign", "0"}, {"dj", 100}, {"startnum", 3}, {"startprice", 300},
                           {"num", 3}, {"price", 300}});
        add(u"books"_s, {{"code", "T1"}, {"name", "T1"}, {"state", "0"}, {"price", 10}, {"kc_num", 1}, {"kc_total", 10}});
        add(u"relic"_s, {{"code", "W1"}, {"name", "W1"}, {"state", "0"}, {"price", 500}, {"kc_num", 1}, {"kc_total", 500}});
        add(u"things"_s, {{"code", "A1"}, {"name", "A1"}, {"state", "0"}, {"num", 1}, {"total", 20}});
        // The registered value of 10 and the present value of 300 differ, so the tests can tell
        // which is listed and which is held against the threshold.
        add(u"clothing"_s, {{"code", "C1"}, {"name", "C1"}, {"state", "0"}, {"price", 5}, {"kc_num", 2}, {"kc_total", 10},
                            {"total", 300}});
    }
    QStringList names(const QString &item, const std::function<void(DetailLedgerRequest &)> &set = {})
    {
        DetailLedgerRequest request;
        request.classItem = item;
        request.sort = LedgerSort::Number;
        // The default is an empty std::function, and calling one throws std::bad_function_call.
        if (set)
            set(request);
        QStringList listed;
        for (const QVariantMap &row : ledger(request)) {
            if (SqlText(row.value("name")) == u"合计："_s)
                break;
            listed << SqlText(row.value("name"));
        }
        return listed;
    }
    QList<QVariantMap> ledger(const DetailLedgerRequest &request)
    {
        // Runs the ledger anew for each request and returns all its rows, the total and the
        // fillers included; names cuts them off at the total.
        RunFourClassLedger(db(), session, session.unitScopeOfVisibleUnits(), request, run);
        const ListQuery list = DetailLedgerRows(run);
        return db().rows(list.sql, list.params);
    }
};

TEST_F(FourClassLedgerTest, EachClassListsItsOwnCards)
{
    struct Case {
        const char *item;
        QStringList names;
    };
    // class11 alone does not decide between classes 3 and 4: of the cards with 07, classifyno 7071
    // goes to class 3 and 7001 to class 4. The sub-classes 41 to 45 share out the six cards of
    // class 4, each card in one of them.
    const QList<Case> cases{
        {"01、房屋及建筑物类", {u"H1"_s}},
        {"02、交通运输工具类", {u"V1"_s}},
        {"03、通用设备类", {u"G1"_s, u"G2"_s, u"S3"_s, u"S5"_s, u"S9"_s, u"F1"_s, u"T1"_s, u"W1"_s, u"A1"_s, u"C1"_s}},
        // by card number, not the cards' own code column
        {"04、专用设备类", {u"S1"_s, u"S2"_s, u"S4"_s, u"S6"_s, u"S7"_s, u"S8"_s}},
        {"41、医疗卫生类", {u"S1"_s}},
        {"42、广播电视类", {u"S2"_s}},
        {"43、科研类", {u"S4"_s}},
        {"44、文化体育类", {u"S6"_s}},
        {"45、新闻出版、公安政法及其他类", {u"S7"_s, u"S8"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(names(QString::fromUtf8(c.item)), c.names);
    }
}

TEST_F(FourClassLedgerTest, ClassThreeRunsOneBalanceAndWeighsFurnitureByItsValue)
{
    DetailLedgerRequest request;
    request.classItem = u"03、通用设备类"_s;
    request.byThreshold = true;
    request.threshold = u"200"_s;
    // The book of unit price 10 and the animal worth 20 fall below 200 and drop out, which leaves
    // eight cards.
    const QList<QVariantMap> rows = ledger(request);
    QStringList listed;
    for (const QVariantMap &row : rows)
        listed << SqlText(row.value("name"));
    // the furniture of unit price 100 holds 300; the clothing's value is 300; books and relics by unit price
    EXPECT_EQ(listed.mid(0, 9), (QStringList{u"G1"_s, u"G2"_s, u"S3"_s, u"S5"_s, u"S9"_s, u"F1"_s, u"W1"_s, u"C1"_s, u"合计："_s}));
    // The total is the ninth row. Five pieces of equipment make 5000, the furniture 300, the relic
    // 500 and the clothing its registered 10, in all 5810. The quantity is 5 + 3 + 1 + 2 = 11, and
    // 11 fillers complete the page of 20.
    const QVariantMap &total = rows.at(8);
    EXPECT_DOUBLE_EQ(total.value("ye_total").toDouble(), 5000 + 300 + 500 + 10);
    EXPECT_EQ(total.value("jf_num").toString(), u"11"_s);
    EXPECT_EQ(rows.size(), 20);
    try {
        // A default request has no class. The refusal points to the field class6, where the
        // eleven-class ledger names class11.
        RunFourClassLedger(db(), session, session.unitScopeOfVisibleUnits(), DetailLedgerRequest{}, run);
        ADD_FAILURE() << "no refusal";
    } catch (const Refusal &r) {
        EXPECT_EQ(r.message(), u"请选择资产类别！"_s);
        EXPECT_EQ(r.field(), u"class6"_s);
    }
}

}  // namespace

}  // namespace quorin::ledgers::test
