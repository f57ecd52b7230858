// The row seals of the annual report tables. Every expected seal is the MD5 of GBK bytes written
// out here by hand (the Chinese words as their GBK byte codes), so neither the composition nor the
// encoding is taken from the code under test.

#include <QCryptographicHash>

#include "AnnualWorkbenchDb.h"
#include "core/data/RowSeals.h"
#include "core/db/Database.h"

namespace quorin::annualworkbench::test {
namespace {

using namespace Qt::StringLiterals;

// GBK bytes of the words the cases use.
const QByteArray kLiquidAssets = QByteArray::fromHex("c1f7b6afd7cab2fa");   // 流动资产
// The words and the two concatenated texts below are namespace-scope constants, initialised in the
// order they are written. Each word must therefore stand above any text that joins it, or that
// text would be built from an empty array.
const QByteArray kLiabilities = QByteArray::fromHex("b8bad5ae");            // 负债
const QByteArray kNetAssets = QByteArray::fromHex("bebbd7cab2fa");          // 净资产
const QByteArray kHouses = QByteArray::fromHex("b7bfcedd");                 // 房屋
const QByteArray kLand = QByteArray::fromHex("cdc1b5d8");                   // 土地
const QByteArray kVehicles = QByteArray::fromHex("b3b5c1be");               // 车辆
const QByteArray kUnitName = QByteArray::fromHex("caa1b2c6d5feccfc");       // 省财政厅
const QByteArray kOfficeLand = QByteArray::fromHex("b0ecb9abd3c3b5d8");     // 办公用地
// Mixed text shows the widths: each Chinese character takes two GBK bytes and each ASCII digit
// one, so this card is 2 + 2 + 3 = 7 bytes.
const QByteArray kLandCard = QByteArray::fromHex("cdc1d6a4303031");         // 土证001
const QByteArray kOfficeBuilding = QByteArray::fromHex("b0ecb9abc2a5");     // 办公楼
const QByteArray kHouseCard = QByteArray::fromHex("b7bfd6a437");            // 房证7
const QByteArray kCar = QByteArray::fromHex("bdceb3b5");                    // 轿车
const QByteArray kOffice = QByteArray::fromHex("b0ecb9abcad2");             // 办公室
const QByteArray kLicensed = QByteArray::fromHex("d5fdb0e6c8edbcfe");       // 正版软件
const QByteArray kYes = QByteArray::fromHex("cac7");                        // 是
const QByteArray kComputer = QByteArray::fromHex("bcc6cbe3bbfa");           // 计算机
const QByteArray kInUse = QByteArray::fromHex("d4dad3c3");                  // 在用
const QByteArray kGeneralEquipment = QByteArray::fromHex("cda8d3c3c9e8b1b8");   // 通用设备

// toHex writes 32 lower-case digits. The case matters, because a stored seal is compared as text
// and an upper-case copy of the right digest is expected to fail.
QString Md5(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Rows carry only the unit's code in comid. The name is handed to the seal functions as a separate
// argument, so a renamed unit can break a seal without any change to the row.
const QString kUnit = u"U001"_s;
const QString kName = u"省财政厅"_s;

// A balance-sheet line: amounts with trailing zeros, a fraction of zero, a negative one and an
// empty one; group 4 holds figures the seal does not cover.
QVariantMap BalanceRow()
{
    // The amounts are chosen for how they turn into text: 1200.50 is sealed as 1200.5, 3000.0 as
    // 3000 and -5.0 as -5, while the invalid ends_2 adds nothing at all, not even a zero.
    return {{u"comid"_s, kUnit},       {u"name_1"_s, u"流动资产"_s}, {u"arow_1"_s, 1},
            {u"begins_1"_s, 1200.50},  {u"ends_1"_s, 3000.0},       {u"name_2"_s, u"负债"_s},
            {u"arow_2"_s, 20},         {u"begins_2"_s, 0.25},       {u"ends_2"_s, QVariant()},
            {u"name_3"_s, u"净资产"_s}, {u"arow_3"_s, 40},          {u"begins_3"_s, -5.0},
            {u"ends_3"_s, 100.125},    {u"name_4"_s, u"合计"_s},    {u"arow_4"_s, 46},
            {u"begins_4"_s, 9.5},      {u"ends_4"_s, 7.0}};
}
// The unit code comes once, then for each of groups 1 to 3 the name, the marker, the line number,
// the beginning and the end. Nothing separates the figures: group 2 reads 20 then 0.25, and since
// its end is empty the name of group 3 follows directly.
const QByteArray kBalanceBytes = "U001" + kLiquidAssets + "#|#|#" + "1" + "1200.5" + "3000" + kLiabilities + "#|#|#" +
                                 "20" + "0.25" + kNetAssets + "#|#|#" + "40" + "-5" + "100.125";

// Cost and remark are in the row but not in the sealed text, which lets the cases below change the
// cost and expect the seal to hold.
QVariantMap LandRow()
{
    return {{u"comid"_s, kUnit},          {u"gdcode"_s, u"TD01"_s},    {u"gdname"_s, u"办公用地"_s},
            {u"groundcard"_s, u"土证001"_s}, {u"groundcost"_s, 500.0}, {u"remark"_s, u"无"_s}};
}
// The unit code appears twice, before the unit's name and again after the land code. Both are
// needed, as the digest covers the whole text and dropping either gives another seal.
const QByteArray kLandBytes = "U001" + kUnitName + "TD01" + "U001" + kOfficeLand + "&|&" + kLandCard;

// One case of the composition test: a table, a row of it and the exact bytes its seal must digest.
// The unit name is not part of the case, because the test passes kName for all of them.
struct Composition {
    const char *what;
    SealedTable table;
    QVariantMap row;
    QByteArray bytes;   // the text digested, written out by hand
};

// Besides the sealed columns, the detail rows carry an amount or area that is missing from their
// bytes, such as buildarea 800 or price 4999.9, so a composition that took in too much would fail.
// The disposal row has no comid, and neither unit code nor unit name is in its text.
QList<Composition> Compositions()
{
    // Two fixed-asset figures are worth tracing: 1500000.10 must come out as 1500000.1, not in
    // exponent form, and the empty total_3 leaves the text ending in the line number 4. Each sum
    // of bytes needs a QByteArray among its first two operands, since C++ cannot add two string
    // literals.
    return {
        {"balance sheet", SealedTable::BalanceSheet, BalanceRow(), kBalanceBytes},
        {"fixed assets", SealedTable::FixedAssets,
         {{u"comid"_s, kUnit}, {u"name_1"_s, u"房屋"_s}, {u"arow_1"_s, 2}, {u"total_1"_s, 1500000.10},
          {u"name_2"_s, u"土地"_s}, {u"arow_2"_s, 3}, {u"total_2"_s, 12.0}, {u"name_3"_s, u"车辆"_s},
          {u"arow_3"_s, 4}, {u"total_3"_s, QVariant()}},
         "U001" + kHouses + "$|$|$" + "2" + "1500000.1" + kLand + "$|$|$" + "3" + "12" + kVehicles + "$|$|$" + "4"},
        {"disposals", SealedTable::Disposals,
         {{u"资产编号"_s, u"ZC-01"_s}, {u"资产类别"_s, u"通用设备"_s}, {u"购买日期"_s, u"2010-05-01"_s},
          {u"账面价值"_s, 10.5}},
         "ZC-01" + kGeneralEquipment + "|" + "2010-05-01"},
        {"land", SealedTable::Land, LandRow(), kLandBytes},
        {"buildings", SealedTable::Buildings,
         {{u"comid"_s, kUnit}, {u"hscode"_s, u"FW07"_s}, {u"hsname"_s, u"办公楼"_s}, {u"housecard"_s, u"房证7"_s},
          {u"buildarea"_s, 800.0}},
         "U001" + kUnitName + "FW07" + "U001" + kOfficeBuilding + "&|&" + kHouseCard},
        {"vehicles", SealedTable::Vehicles,
         {{u"comid"_s, kUnit}, {u"dvcode"_s, u"CL01"_s}, {u"dvname"_s, u"轿车"_s}, {u"buydate"_s, u"2012-03-04"_s},
          {u"usedep"_s, u"办公室"_s}, {u"moneys"_s, 200000.0}},
         "U001" + kUnitName + "CL01" + "U001" + kCar + "&|&" + "2012-03-04" + kOffice},
        {"software", SealedTable::Software,
         {{u"comid"_s, kUnit}, {u"code"_s, u"RJ01"_s}, {u"name"_s, u"正版软件"_s}, {u"shifdlgm"_s, u"是"_s},
          {u"total"_s, 3000.0}},
         "U001" + kUnitName + "RJ01" + "U001" + kLicensed + "&|&" + kYes},
        // the equipment composition starts with the unit's name, not its code
        {"equipment", SealedTable::Equipment,
         {{u"comid"_s, kUnit}, {u"fixtureno"_s, u"SB01"_s}, {u"NAME"_s, u"计算机"_s}, {u"voucher"_s, u"P9"_s},
          {u"BUYDATE"_s, u"2011-01-02"_s}, {u"Usedirection"_s, u"在用"_s}, {u"price"_s, 4999.9}},
         kUnitName + "SB01" + "U001" + kComputer + "&|&" + "P9" + "2011-01-02" + kInUse},
    };
}

// Each case is checked in both directions, computing a seal and accepting a stored one, and then
// the table's name is turned back into its enum value.
TEST(AnnualRowSeals, EachCompositionDigestsItsHandWrittenGbkText)
{
    for (const Composition &c : Compositions()) {
        SCOPED_TRACE(c.what);
        // A copy, because the case is const and the row gains its seal column further down.
        QVariantMap row = c.row;
        // The seal is computed while the row still has no xa_sh, so its result cannot depend on a
        // seal already stored.
        const QString seal = RowSeal(c.table, row, kName, SealMarkers::defaults());
        EXPECT_EQ(seal, Md5(c.bytes));
        // The stored seal is the digest of the hand-written bytes, not the value RowSeal just
        // returned. RowSealHolds is thus tested against an independent figure.
        row.insert(u"xa_sh"_s, Md5(c.bytes));
        EXPECT_TRUE(RowSealHolds(c.table, row, kName, SealMarkers::defaults()));
        // The round trip goes through upper case to show that the lookup of a table name ignores
        // case.
        EXPECT_EQ(SealedTableOf(SealedTableName(c.table).toUpper()), c.table);
    }
    // A name that belongs to no sealed table gives an empty optional, which callers have to check
    // before they use the value.
    EXPECT_FALSE(SealedTableOf(u"dwtz"_s).has_value());
}

// Each case seals an intact row, changes one thing and asks whether the seal still holds. The seal
// itself comes from RowSeal here, so these cases test what is covered, while the composition test
// above settles the exact text.
TEST(AnnualRowSeals, AChangeOutsideTheCompositionKeepsTheSealAndOneInsideBreaksIt)
{
    struct Change {
        const char *what;
        SealedTable table;
        QVariantMap row;
        // An empty column name means that the row stays as it was sealed and only the unit name
        // differs.
        QString column;
        QVariant value;   // an invalid value removes the column
        QString unitName;
        bool holds;
    };
    const QVariantMap balance = BalanceRow();
    const QVariantMap land = LandRow();
    // Some cases turn on the text of a figure: 1200.5000 and 1200.50 are the same double and give
    // the same text, whereas 0.0 in place of an empty end adds a figure where there was none. The
    // two xa_sh cases leave the sealed columns alone and replace the stored seal itself.
    const QList<Change> changes = {
        {"group 4 beginning", SealedTable::BalanceSheet, balance, u"begins_4"_s, 1.0e6, kName, true},
        {"group 4 end and name", SealedTable::BalanceSheet, balance, u"name_4"_s, u"总计"_s, kName, true},
        {"same amount, other zeros", SealedTable::BalanceSheet, balance, u"begins_1"_s, 1200.5000, kName, true},
        {"group 1 beginning", SealedTable::BalanceSheet, balance, u"begins_1"_s, 1200.51, kName, false},
        {"group 3 line number", SealedTable::BalanceSheet, balance, u"arow_3"_s, 41, kName, false},
        {"group 2 name", SealedTable::BalanceSheet, balance, u"name_2"_s, u"负债合计"_s, kName, false},
        {"unit code", SealedTable::BalanceSheet, balance, u"comid"_s, u"U002"_s, kName, false},
        {"empty end becomes zero", SealedTable::BalanceSheet, balance, u"ends_2"_s, 0.0, kName, false},
        {"empty seal", SealedTable::BalanceSheet, balance, u"xa_sh"_s, u""_s, kName, false},
        {"upper-case seal", SealedTable::BalanceSheet, balance, u"xa_sh"_s, Md5(kBalanceBytes).toUpper(), kName,
         false},
        {"land book value", SealedTable::Land, land, u"groundcost"_s, 1.0, kName, true},
        {"land certificate", SealedTable::Land, land, u"groundcard"_s, u"土证002"_s, kName, false},
        {"unit renamed", SealedTable::Land, land, QString(), QVariant(), u"省财政厅机关"_s, false},
    };
    const SealMarkers markers = SealMarkers::defaults();
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        QVariantMap row = c.row;
        // Sealing has to come before the change below. In the other order the seal would be made
        // for the changed row and every case would hold.
        row.insert(u"xa_sh"_s, RowSeal(c.table, row, kName, markers));
        if (!c.column.isEmpty())
            row.insert(c.column, c.value);
        // The check takes the case's unit name while the seal was made with kName. For the renamed
        // unit that is the only difference, and the land text contains the name, so the seal
        // breaks.
        EXPECT_EQ(RowSealHolds(c.table, row, c.unitName, markers), c.holds);
    }
}

// The sizes are taken in Latin-1 bytes because each marker byte goes into the digest: five for the
// two sheet markers, three for the detail marker and one for the disposals separator.
TEST(AnnualRowSeals, MarkersAreSettingsOverOurDefaults)
{
    const SealMarkers d = SealMarkers::defaults();
    EXPECT_EQ(d.balance.toLatin1().size(), 5);
    EXPECT_EQ(d.assets.toLatin1().size(), 5);
    // With equal markers, a balance sheet and a fixed-asset row could not be told apart by their
    // marker bytes.
    EXPECT_NE(d.balance, d.assets);
    EXPECT_EQ(d.details.toLatin1().size(), 3);
    EXPECT_EQ(d.separator.toLatin1().size(), 1);

    // Only the separator is changed, so a different digest below can come from nothing else.
    SealMarkers other = d;
    other.separator = u"~"_s;
    const QVariantMap row{{u"资产编号"_s, u"A"_s}, {u"资产类别"_s, u"B"_s}, {u"购买日期"_s, u"C"_s}};
    // The asset number A and the category B are joined directly, then come the separator and the
    // date C. The unit name is passed empty, as the disposals text does not use it.
    EXPECT_EQ(RowSeal(SealedTable::Disposals, row, {}, other), Md5("AB~C"));
}

// A suite of its own, since GoogleTest does not allow TEST and TEST_F to share a suite name and
// AnnualRowSeals is already used with plain TEST.
class AnnualRowSealsDb : public AnnualWorkbenchDb {};

// Amounts come back from each engine as it stores them; the seal of the stored row must be the
// hand-worked one, and stay so when only uncovered columns change.
TEST_F(AnnualRowSealsDb, StoredRowsSealAsHandWorkedOnBothEngines)
{
    // Cleared first, so the two rows inserted next are the only unit records the name lookup can
    // find.
    db().execute(u"delete from hzfmb_nb"_s);
    db().execute(u"insert into hzfmb_nb (dwdm, a7, nd, a1) values (?,?,?,?)"_s, {kUnit, kUnit, u"2013"_s, kName});
    // The same unit under another name in 2014. A lookup that ignored the year could return this
    // name and give the land row a different seal.
    db().execute(u"insert into hzfmb_nb (dwdm, a7, nd, a1) values (?,?,?,?)"_s, {kUnit, kUnit, u"2014"_s, u"别名"_s});
    EXPECT_EQ(SealUnitName(db(), kUnit, u"2013"_s), kName);

    // The column list leaves out ends_2, so it is stored as null and must add nothing to the
    // sealed text. Whole amounts are passed as integers and have to read back as 3000 and -5
    // whatever numeric type the engine returns.
    db().execute(u"insert into n_zcfzb (comid, sb_year, name_1, arow_1, begins_1, ends_1, name_2, arow_2, begins_2,"
                 " name_3, arow_3, begins_3, ends_3, begins_4, ends_4, xa_sh) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"_s,
                 {kUnit, u"2013"_s, u"流动资产"_s, 1, 1200.50, 3000, u"负债"_s, 20, 0.25, u"净资产"_s, 40, -5,
                  100.125, 9.5, 7, Md5(kBalanceBytes)});
    db().execute(u"insert into n_tgroundmxb (comid, sbnd, gdcode, gdname, groundcard, groundcost, xa_sh)"
                 " values (?,?,?,?,?,?,?)"_s,
                 {kUnit, u"2013"_s, u"TD01"_s, u"办公用地"_s, u"土证001"_s, 500, Md5(kLandBytes)});

    const SealMarkers markers = SealMarkers::defaults();
    // The row and the unit name are read again on each call, so the updates below take effect. The
    // row count is tested first, which keeps rows[0] from being reached on an empty result.
    auto holds = [&](const QString &table, SealedTable sealed) {
        // A placeholder can stand for a value but not for a table name, so the name is joined into
        // the statement; the callers below pass fixed literals.
        const auto rows = db().rows(u"select * from "_s + table + u" where comid=?"_s, {kUnit});
        return rows.size() == 1 && RowSealHolds(sealed, rows[0], SealUnitName(db(), kUnit, u"2013"_s), markers);
    };
    EXPECT_TRUE(holds(u"n_zcfzb"_s, SealedTable::BalanceSheet));
    EXPECT_TRUE(holds(u"n_tgroundmxb"_s, SealedTable::Land));

    // These columns lie outside both compositions, group 4 of the balance sheet and the land cost,
    // so the seals stored at the start must still match.
    db().execute(u"update n_zcfzb set begins_4=?, ends_4=? where comid=?"_s, {123456.78, 0, kUnit});
    db().execute(u"update n_tgroundmxb set groundcost=? where comid=?"_s, {1, kUnit});
    EXPECT_TRUE(holds(u"n_zcfzb"_s, SealedTable::BalanceSheet));
    EXPECT_TRUE(holds(u"n_tgroundmxb"_s, SealedTable::Land));

    // Each update breaks one seal. The balance row fails on 1200.49 against 1200.5, and the land
    // row fails on the new unit name; the balance text holds only the unit's code, so the renaming
    // alone would not affect it.
    db().execute(u"update n_zcfzb set begins_1=? where comid=?"_s, {1200.49, kUnit});
    db().execute(u"update hzfmb_nb set a1=? where dwdm=? and nd=?"_s, {u"省财政厅机关"_s, kUnit, u"2013"_s});
    EXPECT_FALSE(holds(u"n_zcfzb"_s, SealedTable::BalanceSheet));
    EXPECT_FALSE(holds(u"n_tgroundmxb"_s, SealedTable::Land));
}

}  // namespace
}  // namespace quorin::annualworkbench::test
