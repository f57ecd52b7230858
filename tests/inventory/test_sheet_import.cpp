// The inventory sheet import: equipment, furniture and building sheets (.xlsx and .xls) become
// numbered cards of the unit with their classes, status and exchange identifier; custodians join
// their list; a sheet is checked whole first, so a bad cell or a number the unit has already writes
// nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "Refusals.h"
#include "TransferDb.h"
#include "assets/equipment/logic/EquipmentRegister.h"
#include "inventory/logic/SheetImport.h"
#include "office/XlsxWriter.h"

using namespace quorin;
using namespace quorin::inventory;
using namespace Qt::StringLiterals;
using quorin::test::RefusalOf;

namespace {

// Writes small workbooks, imports them into the test database and compares the resulting cards and
// custodians, or the refusal text, with exact values. The equipment and building sheets are built
// in code from rows of cells, while the furniture sheet is a stored .xls, so both formats are
// read. Tests of accepted sheets follow a cell to its card field. Tests of refused ones also check
// that cards and custodians are as they were before, because a sheet has to go in whole or not at
// all.
const QString kDepartment = u"00001、办公室"_s;

// Each test gets a fresh fixture object, and with it an empty temporary directory and a file
// counter starting at 0.
class SheetImport : public transfer::test::TransferDb {
protected:
    void SetUp() override
    {
        TransferDb::SetUp();
        // Leaves one custodian whose code is the single character 7. A successful import pads it
        // to 00007 and a refused one leaves it alone, so the code shows whether the list was
        // touched.
        db().execute(u"delete from classify where classify='领/管员'"_s);
        insert(db(), u"classify"_s, {{u"classify"_s, u"领/管员"_s}, {u"code"_s, u"7"_s}, {u"name"_s, u"张三"_s}});
    }

    // An .xlsx of the rows (row 0 the heads); a QString cell is text, a double a number.
    QString workbook(const QList<QVariantList> &rows)
    {
        // The counter gives each workbook its own name, so a test can build several without
        // overwriting one it still uses.
        const QString path = m_dir.filePath(u"sheet%1.xlsx"_s.arg(++m_files));
        office::XlsxWriter writer(path);
        const int sheet = writer.addSheet(u"清查表"_s);
        // Cells never set are invalid QVariants and are skipped, so they are absent from the sheet
        // rather than written as empty text or 0.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                if (!rows.at(r).at(c).isNull())
                    writer.writeValue(sheet, r, c, rows.at(r).at(c));
        writer.save();
        return path;
    }
    // Three heads are enough for the import to accept the sheet, although the rows below run to 22
    // cells.
    static QVariantList equipmentHeads() { return {u"分类号"_s, u"设备编号"_s, u"设备名称"_s}; }
    // An equipment row: class, number, name, quantity, unit price, date, custodian.
    static QVariantList equipment(const QString &cls, const QString &number, double quantity, const QVariant &price,
                                  const QVariant &date, const QString &custodian = {})
    {
        // Positions count from 0, so 6, 7 and 9 are columns G, H and J, the letters the refusal
        // messages name for quantity, price and date. Moving a cell here means changing those
        // messages' expected letters.
        QVariantList row(22);
        row[0] = cls;
        row[1] = number;
        row[2] = u"台式机"_s;
        row[6] = quantity;
        row[7] = price;
        row[9] = date;
        row[12] = custodian;
        row[15] = u"京A12345"_s;
        return row;
    }
    SheetImportResult import(SheetKind kind, const QString &path, const QString &department = kDepartment)
    {
        return ImportInventorySheet(db(), session, {kind, department, path});
    }
    // Table and order are placed into the SQL text, since names can't be bound as parameters; pass
    // only fixed names.
    QList<QVariantMap> cards(const QString &table, const QString &order)
    {
        return db().rows(u"select * from %1 order by %2"_s.arg(table, order));
    }
    // Code and name are joined into one string, so a single comparison covers the padding, the
    // order and the names.
    QStringList custodians()
    {
        QStringList out;
        for (const QVariantMap &r : db().rows(u"select code, name from classify where classify='领/管员' order by code"_s))
            out << r.value(u"code"_s).toString() + r.value(u"name"_s).toString();
        return out;
    }

    QTemporaryDir m_dir;
    int m_files = 0;
};

TEST_F(SheetImport, EquipmentRowsBecomeNumberedCardsAndASecondImportIsRefused)
{
    // Quantity 3 in the first row and 1 in the second give 4 cards from 2 rows. The blanks around
    // A01 and 王五 must be trimmed, or the number would differ and the custodian would count twice.
    const QString path = workbook({
        equipmentHeads(),
        equipment(u"711701"_s, u" A01 "_s, 3, 5000.5, u"2024-03-15"_s, u"王五"_s),
        equipment(u"2001"_s, u"C01"_s, 1, 80.0, QDate(2023, 1, 2), u" 王五 "_s),
    });
    const SheetImportResult result = import(SheetKind::Equipment, path);
    EXPECT_EQ(result.rows, 2);
    EXPECT_EQ(result.cards, 4);
    EXPECT_EQ(result.custodians, 1);

    const auto rows = cards(u"apparatus"_s, u"id"_s);
    ASSERT_EQ(rows.size(), 4);
    QStringList numbers;
    for (const QVariantMap &c : rows) {
        numbers << c.value(u"fixtureno"_s).toString();
        EXPECT_EQ(c.value(u"dwbm"_s).toString(), u"U1"_s);
        EXPECT_TRUE(QRegularExpression(u"^[0-9A-F]{32}$"_s).match(c.value(u"vrk_guid"_s).toString()).hasMatch());
        EXPECT_EQ(c.value(u"sign"_s).toString(), u"0"_s);
        EXPECT_EQ(c.value(u"num"_s).toInt(), 1);
        EXPECT_EQ(c.value(u"office"_s).toString(), kDepartment);
        EXPECT_EQ(c.value(u"cp"_s).toString(), u"京A12345"_s);
    }
    // The first piece keeps the sheet's number and the further ones get -2 and -3. Ordering by id
    // shows that cards are written in sheet order.
    EXPECT_EQ(numbers, (QStringList{u"A01"_s, u"A01-2"_s, u"A01-3"_s, u"C01"_s}));
    // The third piece carries the full unit price; the price isn't divided among the pieces.
    EXPECT_DOUBLE_EQ(rows.at(2).value(u"price"_s).toDouble(), 5000.5);
    EXPECT_EQ(rows.at(0).value(u"class11"_s).toString(), u"07"_s);
    EXPECT_EQ(rows.at(0).value(u"class6"_s).toString(), u"03"_s);
    EXPECT_EQ(rows.at(3).value(u"class11"_s).toString(), u"03"_s);   // 20: a class of its own, not the row before's
    EXPECT_EQ(rows.at(0).value(u"buydate"_s).toString(), u"2024-03-15"_s);
    EXPECT_EQ(rows.at(3).value(u"optiondate"_s).toString(), u"2023-01-02"_s);   // a date cell
    // the list's codes are five characters long, the new custodian after the largest
    EXPECT_EQ(custodians(), (QStringList{u"00007张三"_s, u"00008王五"_s}));

    // the same sheet again: refused naming the row, nothing more written
    const Refusal again = RefusalOf([&] { import(SheetKind::Equipment, path); });
    // Row 2 is the first data row, because the heads count as row 1. The caption is read from the
    // card table, so renaming it there doesn't break this check.
    EXPECT_EQ(again.message(), u"第2行：%1 A01 已经存在，未导入任何数据。"_s.arg(
                                   equipment::EquipmentCardTable().captions().value(u"fixtureno"_s)));
    EXPECT_EQ(count(u"apparatus"_s), 4);
    EXPECT_EQ(custodians().size(), 2);
}

TEST_F(SheetImport, FurnitureXlsMakesOneCardPerRowAndBuildingsCountAnEmptyLentAreaAsNone)
{
    // The path is formed by joining adjacent string literals, so the macro has to expand to a
    // quoted literal.
    const SheetImportResult result = import(SheetKind::Furniture, QStringLiteral(QUORIN_INVENTORY_FIXTURES "/furniture.xls"));
    EXPECT_EQ(result.rows, 2);
    const auto furniture = cards(u"fitment"_s, u"fitmentno"_s);
    ASSERT_EQ(furniture.size(), 2);
    const QVariantMap &desk = furniture.at(0);
    // Unlike equipment, a furniture row of five pieces stays one card: the quantity is 5, the unit
    // price 300 and the starting value 5 × 300 = 1500.
    EXPECT_EQ(desk.value(u"num"_s).toInt(), 5);
    EXPECT_EQ(desk.value(u"startnum"_s).toInt(), 5);
    EXPECT_DOUBLE_EQ(desk.value(u"dj"_s).toDouble(), 300);
    EXPECT_DOUBLE_EQ(desk.value(u"startprice"_s).toDouble(), 1500);
    EXPECT_EQ(desk.value(u"buydate"_s).toString(), u"2024-03-15"_s);
    EXPECT_EQ(desk.value(u"abstract"_s).toString(), u"会议室"_s);
    EXPECT_EQ(desk.value(u"class6"_s).toString(), u"03"_s);
    EXPECT_EQ(desk.value(u"units"_s).toString(), u"张"_s);
    EXPECT_EQ(desk.value(u"dwbm"_s).toString(), u"U1"_s);
    EXPECT_EQ(desk.value(u"vrk_guid"_s).toString().size(), 32);
    // A furniture row without a class number is still imported, with the field left empty.
    EXPECT_EQ(furniture.at(1).value(u"classifyno"_s).toString(), QString());
    EXPECT_EQ(furniture.at(1).value(u"optiondate"_s).toString(), u"2023-12-01"_s);
    EXPECT_EQ(custodians(), (QStringList{u"00007张三"_s, u"00008李四"_s}));

    // The lent area is among the cells left unset, and the card must still show 0 for it.
    QVariantList building(14);
    building[0] = u"021001"_s;
    building[1] = u"F01"_s;
    building[2] = u"教学楼"_s;
    building[4] = 1200.5;
    building[5] = 1000.0;
    building[6] = u"2001-09-01"_s;
    building[7] = 3500000.0;
    building[9] = u"在用"_s;
    import(SheetKind::Building,
           workbook({{u"分类号"_s, u"房屋编号"_s, u"房屋名称"_s}, building}));
    const auto houses = cards(u"house"_s, u"code"_s);
    ASSERT_EQ(houses.size(), 1);
    EXPECT_DOUBLE_EQ(houses.at(0).value(u"lendarea"_s).toDouble(), 0);
    EXPECT_DOUBLE_EQ(houses.at(0).value(u"buildarea"_s).toDouble(), 1200.5);
    EXPECT_EQ(houses.at(0).value(u"buildyear"_s).toString(), u"2001-09-01"_s);
    EXPECT_EQ(houses.at(0).value(u"zd1"_s).toString(), u"房屋"_s);
    // The sheet's word 在用 is stored as status code 0.
    EXPECT_EQ(houses.at(0).value(u"state"_s).toString(), u"0"_s);
    EXPECT_EQ(houses.at(0).value(u"dwbm"_s).toString(), u"U1"_s);
}

TEST_F(SheetImport, ABadSheetOrCellIsRefusedAndWritesNothing)
{
    // A row that would import by itself and bring a new custodian. Placed ahead of the bad row in
    // most cases, it would leave a card behind if rows were written before the whole sheet was
    // checked.
    const QVariantList good = equipment(u"711701"_s, u"A01"_s, 1, 10.0, u"2024-01-01"_s, u"王五"_s);
    const QString damaged = m_dir.filePath(u"damaged.xlsx"_s);
    {
        // The bytes PK, 3, 4 open a ZIP file, so the file starts like an .xlsx but holds no
        // archive. The blank after \x04 ends the hex escape. The enclosing block closes the file,
        // which flushes it before the import reads it.
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("PK\x03\x04 not a workbook");
    }
    struct Case {
        const char *what;
        QList<QVariantList> rows;
        QString department;
        QString message;
    };
    // Most cases put the fault in row 3, below the good row, and the message must name that row.
    // For the card limit, 1 + 10000 = 10001 cards is one more than the 10000 allowed. A number
    // repeated within the sheet names both rows, unlike one already in the register.
    const QList<Case> cases = {
        {"no department", {equipmentHeads(), good}, QString(), u"请选择单位！"_s},
        {"A1 not the class head", {{u"编号"_s, u"设备编号"_s, u"设备名称"_s}, good}, kDepartment, u"第一行必须是分类号"_s},
        {"another kind's heads", {{u"分类号"_s, u"编号"_s, u"设备名称"_s}, good}, kDepartment,
         u"请确认导入的文档格式和我们提供的格式一致！！"_s},
        {"an impossible date", {equipmentHeads(), good, equipment(u"711701"_s, u"A02"_s, 1, 10.0, u"2006-02-31"_s)},
         kDepartment, u"第3行第J列：日期不是有效的日期：2006-02-31（2006年2月没有31日）"_s},
        {"a price that is no number", {equipmentHeads(), good, equipment(u"711701"_s, u"A02"_s, 1, u"十元"_s, u"2024-01-01"_s)},
         kDepartment, u"第3行第H列：单价不是有效的金额：十元"_s},
        {"a quantity that is no number", {equipmentHeads(), equipment(u"711701"_s, u"A02"_s, 1.5, 1.0, u"2024-01-01"_s)},
         kDepartment, u"第2行第G列：数量不是有效的整数：1.5"_s},
        {"more cards than one import takes (a row of pieces unfolds into a card each)",
         {equipmentHeads(), good, equipment(u"711701"_s, u"A02"_s, 10000, 1.0, u"2024-01-01"_s)}, kDepartment,
         u"第3行：表中的卡片超过一次可导入的10000张，请分成几个表导入"_s},
        {"a quantity of none (no card at all)", {equipmentHeads(), good, equipment(u"711701"_s, u"A02"_s, 0, 1.0, u"2024-01-01"_s)},
         kDepartment, u"第3行第G列：数量应为正整数：0"_s},
        {"a negative unit price", {equipmentHeads(), good, equipment(u"711701"_s, u"A02"_s, 1, -5.0, u"2024-01-01"_s)},
         kDepartment, u"第3行第H列：单价不能为负数：-5"_s},
        {"a class outside the mapping", {equipmentHeads(), good, equipment(u"501234"_s, u"A02"_s, 1, 1.0, u"2024-01-01"_s)},
         kDepartment, u"第3行第A列：分类号“501234”的前两位不在分类对照之内"_s},
        {"a number twice in the sheet", {equipmentHeads(), good, equipment(u"711701"_s, u"A01"_s, 1, 1.0, u"2024-01-01"_s)},
         kDepartment, u"第3行：%1 A01 与第2行重复，未导入任何数据。"_s.arg(
                          equipment::EquipmentCardTable().captions().value(u"fixtureno"_s))},
    };
    // All cases share one database. If one of them wrote A01, later sheets holding the good row
    // would clash with it. The trace names the failing case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = workbook(c.rows);
        EXPECT_EQ(RefusalOf([&] { import(SheetKind::Equipment, path, c.department); }).message(), c.message);
    }
    // Only the file name is looked for, so the rest of the message may change freely.
    EXPECT_TRUE(RefusalOf([&] { import(SheetKind::Equipment, damaged); }).message().contains(u"damaged.xlsx"_s));
    // Checked once after all the refusals, so a card left by any of them shows up here.
    EXPECT_EQ(count(u"apparatus"_s), 0);
    EXPECT_EQ(custodians(), QStringList{u"7张三"_s});   // not even the codes were padded
}

}  // namespace
