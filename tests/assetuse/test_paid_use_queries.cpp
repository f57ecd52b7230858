// The paid-use and income queries over two listed units and one unlisted: the modes of the
// paid-use form, its relabelled and hidden columns, the contract register and the income handed
// over, on both engines.

#include <gtest/gtest.h>

#include "AssetUseDb.h"
#include "QtPrint.h"
#include "assetuse/logic/PaidUse.h"

namespace quorin::assetuse {
namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

// Takes one field out of every row and keeps the rows' order, so a caller that does not sort the
// result also tests the order of the query. A row without the field still gives an entry, an empty
// string, and so still counts in the size checks.
QStringList valuesOf(const QList<QVariantMap> &rows, const QString &field)
{
    QStringList values;
    for (const QVariantMap &row : rows)
        values << row.value(field).toString();
    return values;
}

class PaidUseQueries : public test::AssetUseDb {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the choices and inserts below work on its
        // database and its chosen units.
        AssetUseDb::SetUp();
        // A1 and A2 are the window's chosen units; B9 is chosen in another window only
        choose({u"A1"_s, u"A2"_s});
        chooseInOtherWindow({u"B9"_s});
        // Each contract has its own number, so an expected list of numbers names exact rows. C1 to
        // C4 spread four contract types over the two chosen units; C9 repeats the type of C1 for
        // B9, so it would show up in the lease mode if the unit filter were lost.
        const struct {
            const char *unit, *ntype, *djh;
        } contracts[] = {{"A1", "出租", "C1"}, {"A2", "出借", "C2"}, {"A1", "对外投资", "C3"},
                         {"A2", "担保", "C4"}, {"B9", "出租", "C9"}};
        for (const auto &c : contracts)
            InsertRow(db(), u"zc_dwsy_dj"_s,
                      {{u"dwbm"_s, QString::fromUtf8(c.unit)}, {u"ntype"_s, QString::fromUtf8(c.ntype)},
                       {u"djh"_s, QString::fromUtf8(c.djh)}, {u"total"_s, 100}});
        // The numbers come out as DA1 and DB9. A2 has no declaration, so DA1 alone is the expected
        // list for the chosen units.
        for (const char *unit : {"A1", "B9"})
            InsertRow(db(), u"zc_dwsy"_s, {{u"dwbm"_s, QString::fromUtf8(unit)}, {u"ntype"_s, u"担保"_s},
                                            {u"djh"_s, u"D"_s + QString::fromUtf8(unit)}});
        // A2 goes in before A1 while the test expects A1 first, so the expected order has to come
        // from the query and not from the order of insertion. The code repeats the unit, which
        // lets the test read the unit straight from the result.
        for (const auto &[unit, ntype] : {std::pair{"A2", "担保"}, std::pair{"A1", "出租出借"}, std::pair{"B9", "担保"}})
            InsertRow(db(), u"zc_dwsy_mx"_s, {{u"dwbm"_s, QString::fromUtf8(unit)}, {u"ntype"_s, QString::fromUtf8(ntype)},
                                               {u"code"_s, QString::fromUtf8(unit)}});
        // S2 is inserted before S1 although its unit name 单位B sorts after 单位A. The name 单位0 of the
        // unlisted B9 would sort ahead of both, so a leaked S0 would stand at the head of the
        // list.
        const struct {
            const char *unit, *ntype, *djh, *dwname;
        } incomes[] = {{"A2", "使用", "S2", "单位B"}, {"A1", "使用", "S1", "单位A"}, {"A1", "处置", "S3", "单位A"},
                       {"B9", "使用", "S0", "单位0"}};
        for (const auto &i : incomes)
            InsertRow(db(), u"czsysj_lose"_s,
                      {{u"dwbm"_s, QString::fromUtf8(i.unit)}, {u"ntype"_s, QString::fromUtf8(i.ntype)},
                       {u"sj_djh"_s, QString::fromUtf8(i.djh)}, {u"dwname"_s, QString::fromUtf8(i.dwname)}});
    }
};

TEST_F(PaidUseQueries, EachModeListsItsContractsOfTheListedUnitsOnly)
{
    // The three flags are compared with the mode's own description, while the contract numbers are
    // compared with what the query returns. The lease mode takes two contract types, 出租 (C1) and
    // 出借 (C2); the approval and asset modes return no contracts at all.
    const struct {
        PaidUseMode mode;
        QStringList contracts;
        bool declarations, contractPage, assetsOnly;
    } cases[] = {
        {PaidUseMode::LeaseLend, {u"C1"_s, u"C2"_s}, false, true, false},
        {PaidUseMode::Investment, {u"C3"_s}, false, true, false},
        {PaidUseMode::Guarantee, {u"C4"_s}, false, true, false},
        {PaidUseMode::Approval, {}, true, false, false},
        {PaidUseMode::Assets, {}, false, false, true},
    };
    for (const auto &c : cases) {
        const PaidUseModeInfo &info = PaidUseModeOf(c.mode);
        const PaidUseLists lists = PaidUseStatistics(db(), session, chosen, c.mode);
        QStringList contracts = valuesOf(lists.contracts, u"djh"_s);
        // Sorted because this test checks which contracts a mode returns, not their order.
        contracts.sort();
        EXPECT_EQ(contracts, c.contracts) << info.modeText;
        EXPECT_EQ(info.declarations, c.declarations) << info.modeText;
        EXPECT_EQ(info.contracts, c.contractPage) << info.modeText;
        EXPECT_EQ(info.assets, c.assetsOnly) << info.modeText;
        // declarations of every type and the assets by type, whatever the mode
        EXPECT_EQ(valuesOf(lists.declarations, u"djh"_s), QStringList{u"DA1"_s}) << info.modeText;
        EXPECT_EQ(valuesOf(lists.assets, u"code"_s), (QStringList{u"A1"_s, u"A2"_s})) << info.modeText;
    }
    // Without a mode all contract types come back together: C1 to C4 make four, and C9 stays out
    // with its unit.
    EXPECT_EQ(valuesOf(PaidUseContracts(db(), session, chosen), u"djh"_s).size(), 4);

    // a unit the operator is barred from stays out even when it is listed
    choose({u"A1"_s, u"A2"_s, u"BU"_s});
    InsertRow(db(), u"zc_dwsy_dj"_s, {{u"dwbm"_s, u"BU"_s}, {u"ntype"_s, u"出租"_s}, {u"djh"_s, u"CB"_s}});
    // The count first has to rise to five. This proves that CB is found while BU is open to the
    // operator, so the drop after the next insert can be put down to the bar alone.
    EXPECT_EQ(valuesOf(PaidUseContracts(db(), session, chosen), u"djh"_s).size(), 5);
    // Neither the session nor the choice is changed here, so the query has to take the new row
    // into account on its next call.
    db().execute(u"insert into userright (code, userright, office) values (?, ?, 'F')"_s, {session.CurUserID, u"BU"_s});
    EXPECT_EQ(valuesOf(PaidUseContracts(db(), session, chosen), u"djh"_s).size(), 4);

    // a window with an empty choice sees nothing
    choose({});
    const PaidUseLists none = PaidUseStatistics(db(), session, chosen, PaidUseMode::LeaseLend);
    // An empty choice must not turn into a missing unit filter, which would bring in the rows of
    // every unit. All three lists are checked because each reads a table of its own.
    EXPECT_TRUE(none.contracts.isEmpty() && none.declarations.isEmpty() && none.assets.isEmpty());
}

TEST_F(PaidUseQueries, ContractColumnsAreRelabelledAndHiddenPerModeAndShownAgainOnTheNextRun)
{
    // Collects the titles of the visible columns among seven fields, in the order of the column
    // list. Columns outside these seven are left out, so changing them does not disturb this test,
    // but moving one of the seven does.
    const auto shown = [](PaidUseMode mode) {
        QStringList titles;
        for (const GridColumn &column : PaidUseContractColumns(mode))
            if (column.visible && QStringList{u"czname"_s, u"total"_s, u"db_tz_total"_s, u"db_tz_qx"_s, u"db_fs"_s,
                                              u"tz_bl"_s, u"isdb"_s}
                                      .contains(column.field))
                titles << column.shownTitle();
        return titles;
    };
    // The order of the cases matters: each asks for its columns after the one before. Of the seven
    // fields the lease mode shows two, the investment mode five and the guarantee mode six, so a
    // column left visible from the guarantee case would lengthen the last list.
    const struct {
        PaidUseMode mode;
        QStringList titles;
    } cases[] = {
        {PaidUseMode::LeaseLend, {u"租(借)用单位"_s, u"合同/协议金额"_s}},
        {PaidUseMode::Investment, {u"被投资单位"_s, u"预计年均收益"_s, u"投资总收益"_s, u"投资年限(担保期)"_s, u"股权比例"_s}},
        {PaidUseMode::Guarantee,
         {u"被担保单位"_s, u"担保收益金额"_s, u"担保金额"_s, u"投资年限(担保期)"_s, u"担保方式"_s, u"是否互为担保"_s}},
        // after the guarantee mode, the lease mode hides the same columns as the first time
        {PaidUseMode::LeaseLend, {u"租(借)用单位"_s, u"合同/协议金额"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shown(c.mode), c.titles) << PaidUseModeOf(c.mode).modeText;
}

TEST_F(PaidUseQueries, IncomeHandedOverIsListedPerModeByUnitName)
{
    const struct {
        QString mode;
        QStringList numbers;
    } cases[] = {{u"使用"_s, {u"S1"_s, u"S2"_s}}, {u"处置"_s, {u"S3"_s}}, {u"其他"_s, {}}};
    // The result is not sorted here, so S1 before S2 checks the order by unit name. A mode without
    // rows gives an empty list and not an error.
    for (const auto &c : cases)
        EXPECT_EQ(valuesOf(IncomeHandovers(db(), session, chosen, c.mode), u"sj_djh"_s), c.numbers) << c.mode;
}

}  // namespace
}  // namespace quorin::assetuse
