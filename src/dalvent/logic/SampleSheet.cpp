/*
 * Writes the current unit's asset cards into one workbook sheet, a row per card. An ordered list
 * of selections pairs a register and a query condition with a layout and a type code. The export
 * runs the selections in turn, and each card the query hands back is checked for a usable date and
 * then laid out through a small cell writer. One row counter runs through all the selections, so
 * their rows follow on without gaps. Saving comes after the last card, so a refusal part-way ends
 * the export before it.
 */
#include "dalvent/logic/SampleSheet.h"

#include <QList>

#include "assets/common/logic/ExchangeCards.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/UnitScope.h"
#include "core/util/Text.h"
#include "dalvent/logic/CardPackage.h"
#include "dalvent/logic/PackageValues.h"
#include "office/XlsxWriter.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

namespace {

// (the sheet takes no relics)
using Sheet = PackageCategory;

// The layout and the register are separate choices: the equipment register feeds three layouts
// (Equipment, EquipmentTen and Vehicles), so neither can be worked out from the other.
struct SheetSelection {
    Sheet sheet;
    QString kind;
    QString type;   // column 2
    SqlCondition condition;
};

// The order of this list is the order of the rows in the sheet.
QList<SheetSelection> sheetSelections()
{
    const AssetKind &equipment = KindOf(u"equipment"_s);
    // equipment, furniture, buildings and vehicles: the cards held on the books (idle ones
    // included); books, bedding and clothing, land: every card still on the register but disposed
    // of, as the card package takes them
    const auto held = [](const AssetKind &k) { return SqlCondition{k.heldCondition({}), {}}; };
    const auto notDisposed = [](const AssetKind &k) { return SqlCondition{k.notDisposedCondition({}), {}}; };
    // The fragment opens with " and" because it extends a condition that already stands. The class
    // is bound as a parameter, and it is joined ahead of the held condition so that placeholders
    // and values keep the same order.
    const auto ofClass = [&](const QString &class11) {
        return SqlCondition{u" and %1=?"_s.arg(equipment.elevenClassColumn), {class11}};
    };
    QList<SheetSelection> all;
    for (const QString &class11 : PackageEquipmentClasses())
        all << SheetSelection{Sheet::Equipment, equipment.key, class11, ofClass(class11) + held(equipment)};
    all << SheetSelection{Sheet::EquipmentTen, equipment.key, u"10"_s, ofClass(u"10"_s) + held(equipment)};
    all << SheetSelection{Sheet::Furniture, u"furniture"_s, u"11"_s, held(KindOf(u"furniture"_s))};
    all << SheetSelection{Sheet::Buildings, u"buildings"_s, u"02"_s, held(KindOf(u"buildings"_s))};
    // Vehicles are read from the equipment register by their class; only the layout sets them
    // apart.
    all << SheetSelection{Sheet::Vehicles, equipment.key, u"05"_s, ofClass(u"05"_s) + held(equipment)};
    all << SheetSelection{Sheet::Books, u"books"_s, u"10"_s, notDisposed(KindOf(u"books"_s))};
    all << SheetSelection{Sheet::Clothing, u"clothing"_s, u"11"_s, notDisposed(KindOf(u"clothing"_s))};
    all << SheetSelection{Sheet::Land, u"land"_s, u"01"_s, notDisposed(KindOf(u"land"_s))};
    return all;
}

// One row of the sheet: its cells by the sheet's column number (2 to 73).
class SheetRow {
public:
    // Keeps a reference to the writer, so a row must not outlive it.
    SheetRow(office::XlsxWriter &writer, int sheet, int row) : m_writer(writer), m_sheet(sheet), m_row(row) {}
    // Rows and columns count from 1 here and from 0 in the writer: column 2 of row 2 goes to index
    // 1, 1.
    void text(int column, const QString &value) { m_writer.writeString(m_sheet, m_row - 1, column - 1, value); }
    void number(int column, double value) { m_writer.writeNumber(m_sheet, m_row - 1, column - 1, value); }
    // Leaves a text cell holding the formatted number, where number() leaves a numeric one.
    void figure(int column, double value) { text(column, NumberText(value)); }

private:
    office::XlsxWriter &m_writer;
    int m_sheet;
    int m_row;
};

// Columns that no branch writes stay empty, so a new layout has to be checked against every
// condition below.
void writeCard(SheetRow &cells, const SheetSelection &s, const assets::ExchangeCard &card, qint64 day)
{
    const Sheet k = s.sheet;
    const bool equipmentLike = EquipmentLike(k);
    const bool modelled = equipmentLike || k == Sheet::Vehicles;
    cells.text(2, s.type);
    cells.text(3, card.classCode);
    cells.text(4, PackageMeasure(k, card));
    cells.text(5, card.number);
    cells.text(6, card.name);
    if (modelled)
        cells.text(7, card.model);
    cells.number(8, static_cast<double>(day));
    cells.text(9, u"0"_s);
    cells.text(10, QString::number(YearsTo2007(card.acquired)));
    cells.text(11, k == Sheet::Buildings ? u"1"_s : u"01"_s);
    cells.text(12, u"02"_s);
    if (modelled || k == Sheet::Buildings) {
        cells.text(13, card.address);
        cells.text(14, card.keeper);
    } else if (k == Sheet::Books) {
        cells.text(13, GbkMid(card.department, 7, 50));
        cells.text(14, card.keeper);
    }
    // a book is listed at the price of one volume, the others at their value
    const double price = k == Sheet::Books ? card.unitPrice : card.value;
    // Columns 16 and 18 carry the same amount and must change together. For three volumes at 20
    // each, a book shows 20 in both, and the 3 goes to column 50.
    cells.figure(16, price);
    // The four letters as text, not an empty cell.
    cells.text(17, u"NULL"_s);
    cells.figure(18, price);
    if (k == Sheet::Land) {
        cells.text(19, card.certifiedArea);
        cells.text(24, u"01"_s);
        cells.text(25, u"03"_s);
        cells.text(34, card.certifiedArea);
    }
    // Column 34 changes its source with the layout: the certified area for land, the count for
    // buildings.
    if (k == Sheet::Buildings) {
        cells.text(26, u"01"_s);
        cells.figure(34, card.count);
        cells.figure(52, card.count);
    }
    if (k != Sheet::Buildings && k != Sheet::Land)
        cells.text(27, u"01"_s);
    if (equipmentLike || k == Sheet::Buildings || k == Sheet::Books)
        cells.text(28, u".00"_s);
    if (k == Sheet::Equipment)
        cells.text(29, card.outlay);
    if (k == Sheet::Clothing || k == Sheet::Land)
        cells.text(39, u"01"_s);
    if (k == Sheet::Vehicles) {
        cells.text(41, u"01"_s);
        cells.text(42, u"保密"_s);
        cells.text(44, card.keeper);
        cells.text(48, u"2"_s);
        cells.text(49, u"01"_s);
    }
    // A card of this layout shows 1 whatever its own count is; the layouts named in neither branch
    // leave the column empty.
    if (k == Sheet::EquipmentTen)
        cells.text(50, u"1"_s);
    else if (k == Sheet::Furniture || k == Sheet::Books || k == Sheet::Clothing)
        cells.figure(50, card.count);
    cells.text(70, u"0"_s);
    if (k != Sheet::Land)
        cells.text(73, card.remark);
}

}  // namespace

int WriteSampleSheet(const db::Database &main, const Session &session, const QString &path)
{
    const UnitScope scope = session.unitScope();
    // Comes before the writer is made, so that a session without a current unit is refused first.
    scope.requireCurrent();
    office::XlsxWriter writer(path);
    const int sheet = writer.addSheet(u"Sheet1"_s);
    int row = 2;
    for (const SheetSelection &s : sheetSelections()) {
        const AssetKind &k = KindOf(s.kind);
        assets::ForEachExchangeCard(main, scope, s.kind, s.condition, {}, [&](const assets::ExchangeCard &card) {
            // Checked before the row is begun; the refusal leaves through the card loop and skips
            // the save.
            const std::optional<qint64> day = PackageDateNumber(card.acquired);
            if (!day)
                throw Refusal(u"%1“%2”的日期“%3”不是有效日期，样表未保存。"_s.arg(k.brief(), card.number, card.acquired));
            SheetRow cells(writer, sheet, row);
            writeCard(cells, s, card, *day);
            ++row;
        });
    }
    // Also reached when no card matched: the workbook then holds an empty sheet and the result is
    // 0.
    writer.save();
    // The counter starts at 2 and ends one past the last row, so after three cards it stands at 5
    // and gives 3.
    return row - 2;
}

}  // namespace quorin::dalvent
