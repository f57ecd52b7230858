// The inventory check in the barred-unit table: U1's and BU's equipment and buildings, the sheet
// imports, the class error finder, the data-norm grids and the comparisons run with each extent
// of the scope. BU lies below U1, so every search over "the unit and the units below it" meets it.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "TransferDb.h"
#include "inventory/logic/ClassErrors.h"
#include "inventory/logic/DataNorms.h"
#include "inventory/logic/FinalAccounts.h"
#include "inventory/logic/ReportComparison.h"
#include "inventory/logic/SheetImport.h"
#include "office/SpreadsheetReader.h"

namespace quorin::inventory {

using assets::test::BarredUnitCase;
using assets::test::kBarredUnit;
using assets::test::ListedTexts;
using db::Database;

namespace {

using namespace Qt::StringLiterals;

// Five inventory operations are run as a table of cases against a database holding matching
// records for U1 and the barred unit. A case carries either a function that lists texts or one
// that writes; the other is left empty. SetUp seeds both units, and the single test hands the case
// and four table names to CheckBarredUnitCase. Sheets are built in memory by sheetOf, so the
// import cases need no workbook.
office::SheetData sheetOf(const QList<QVariantList> &rows)
{
    office::SheetData sheet;
    sheet.rows = rows;
    return sheet;
}

// A static inside the function is built on first use, so the list is ready whenever the
// instantiation at the end of the file asks for it.
const std::vector<BarredUnitCase> &cases()
{
    static const std::vector<BarredUnitCase> list{
        {"Excel数据导入", {}, [](const Database &db, const Session &session, const UnitScope &) {
             // The row has thirteen cells; those not set below stay null. The heading row goes in
             // front of it when the sheet is built.
             QVariantList row(13);
             row[0] = u"711701"_s;
             row[1] = u"NEW01"_s;
             row[2] = u"台式机"_s;
             row[6] = 1.0;
             row[7] = 10.0;
             row[9] = u"2024-01-01"_s;
             ImportInventorySheetData(db, session, SheetKind::Equipment, u"00001、办公室"_s,
                                      sheetOf({{u"分类号"_s, u"设备编号"_s, u"设备名称"_s}, row}));
         }},
        {"常用分类查错", [](const Database &db, const Session &session, const UnitScope &s) {
             ListedTexts texts;
             ScratchRun chosen;
             for (const ClassErrorRow &r : FindClassErrors(db, session, s, u"U1"_s, false, chosen))
                 texts << r.unitName << r.number << r.name;
             // The run handed to the search is ended here, after its rows have been copied into
             // texts.
             EndScratchRun(db, chosen);
             return texts;
         }, {}},
        {"专项数据浏览", [](const Database &db, const Session &, const UnitScope &s) {
             ListedTexts texts;
             const DataNormRows rows = LoadDataNorms(db, s, u"U1"_s);
             // Pointers let one loop gather all three grids, so a barred row in any of them ends
             // up in the texts.
             for (const QList<QStringList> *grid : {&rows.vehicles, &rows.buildings, &rows.land})
                 for (const QStringList &row : *grid)
                     texts << row;
             return texts;
         }, {}},
        {"与清查报表对比", [](const Database &db, const Session &session, const UnitScope &s) {
             // The sheet has a line for the barred unit as well. If that unit does not show in the
             // comparison, it is because of the scope and not for want of a report.
             ImportInventoryReports(db, session, sheetOf({{u"编码"_s}, {u"U1"_s, u"第一中学"_s}, {kBarredUnit, u"禁区中学"_s}}));
             ListedTexts texts;
             for (const UnitComparison &c : CompareWithInventoryReports(db, session, s, u"U1"_s, u"2024"_s))
                 texts << c.unitName << c.cards << c.others;
             return texts;
         }, {}},
        {"保存决算数", {}, [](const Database &db, const Session &, const UnitScope &s) {
             // Here the barred unit is the direct target, where the listing cases start from U1.
             // Date and row 6 match the figure 7 that SetUp stores for it, so a save that got
             // through would touch that record.
             SaveFinalAccounts(db, s, kBarredUnit, QDate(2024, 12, 31), {{6, u"1"_s}}, {});
         }},
    };
    return list;
}

}  // namespace

class BarredUnitOfInventory : public transfer::test::TransferDb, public ::testing::WithParamInterface<BarredUnitCase> {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        const Database &d = db();
        // The base SetUp must come first, since the seeding works on its database and session. The
        // session it returns replaces the earlier one and is the one the cases run with.
        session = assets::test::SeedBarredUnitWorld(d, session);
        // The two units get the same records, apart from the unit code and, for equipment and
        // buildings, the number and name. A difference in what is listed therefore comes from the
        // unit, and the texts BAR01 and 禁区台式机 give the barred one away.
        for (const QString &unit : {u"U1"_s, kBarredUnit}) {
            const bool barred = unit == kBarredUnit;
            const QString number = barred ? u"BAR01"_s : u"A01"_s;
            const QString name = barred ? u"禁区台式机"_s : u"样品台式机"_s;
            insert(d, u"apparatus"_s, {{u"fixtureno"_s, number}, {u"name"_s, name}, {u"class11"_s, u"07"_s},
                                       {u"classifyno"_s, u"53160102"_s}, {u"sign"_s, u"0"_s}, {u"num"_s, 1}, {u"price"_s, 100.0},
                                       {u"optiondate"_s, u"2020-02-01"_s}, {u"dwbm"_s, unit}});
            insert(d, u"house"_s, {{u"code"_s, number}, {u"name"_s, name}, {u"state"_s, u"0"_s}, {u"buildarea"_s, 10.0},
                                   {u"total"_s, 100.0}, {u"optiondate"_s, u"2020-02-01"_s}, {u"dwbm"_s, unit}});
            insert(d, u"n_czb_jss"_s, {{u"stimes"_s, u"2024-12-31"_s}, {u"srow"_s, 6.0}, {u"svalue"_s, 7.0}, {u"dwbm"_s, unit}});
        }
    }
    void TearDown() override
    {
        // The barred world is cleared while the database is still open, so this has to stand
        // before the base TearDown.
        assets::test::ClearBarredUnitWorld(db());
        TransferDb::TearDown();
    }
};

TEST_P(BarredUnitOfInventory, NoCheckOrComparisonReachesTheBarredUnit)
{
    assets::test::CheckBarredUnitCase(db(), session, GetParam(),
                                      {u"apparatus"_s, u"house"_s, u"temp_lsdate"_s, u"n_czb_jss"_s});
}

INSTANTIATE_TEST_SUITE_P(Inventory, BarredUnitOfInventory, ::testing::ValuesIn(cases()));

}  // namespace quorin::inventory
