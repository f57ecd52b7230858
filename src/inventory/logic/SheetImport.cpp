/*
 * Turns the rows of a stocktaking sheet into cards held in memory, then writes them together with
 * the custodians they name. ImportInventorySheet opens the workbook and hands its first sheet to
 * ImportInventorySheetData, which checks the department, has ReadInventorySheetRows build the
 * cards and checks those against the database before its transaction opens. SheetRow does the cell
 * reading for the three row builders, one for each kind of sheet. Problems travel as thrown
 * Refusal objects, so a bad cell ends the run before the first write.
 */
#include "inventory/logic/SheetImport.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <cmath>

#include "assets/buildings/logic/HouseCards.h"
#include "assets/common/logic/Departments.h"
#include "assets/equipment/logic/Derivation.h"
#include "assets/equipment/logic/EquipmentRegister.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "inventory/logic/NewCardRows.h"
#include "office/SpreadsheetReader.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// The value of classify.classify that marks the custodian entries; reading, padding and inserting
// in addCustodians all select by it.
const QString kCustodians = u"领/管员"_s;
constexpr int kCustodianCodeLength = 5;

// Column letters of a sheet, A = 0.
constexpr int col(char letter)
{
    // Takes capital letters only: col('A') is 0 and col('M') is 12.
    return letter - 'A';
}

// The reverse of col for a single letter, so it holds for columns 0 to 25: 6 gives "G".
QString columnLetter(int column)
{
    return QString(QChar(u'A' + column));
}

// A cell of one data row, read and checked; a problem names the row and the column.
class SheetRow {
public:
    // Keeps a reference to the sheet, which must therefore outlive the row object.
    SheetRow(const office::SheetData &sheet, int index) : m_sheet(sheet), m_index(index) {}

    // Indexes start at 0 and spreadsheet rows at 1, so the first data row, index 1, is reported as
    // row 2.
    int number() const { return m_index + 1; }
    QString text(int column) const { return SheetCellText(m_sheet.cell(m_index, column)); }
    QString trimmed(int column) const { return text(column).trimmed(); }

    // Being noreturn, it lets the catch blocks below end in a call to it without returning a value
    // of their own.
    [[noreturn]] void refuse(int column, const QString &problem) const
    {
        // Column and problem are filled in by one arg call, so a "%" sequence typed into a cell
        // and quoted in the problem is not taken for a placeholder. Index 4 and column 6 give
        // "第5行第G列：…".
        throw Refusal(u"第%1行第%2列：%3"_s.arg(number()).arg(columnLetter(column), problem));
    }

    // Accepts a whole number from 1 to 100000, judged by value and not by spelling: "3" and "3.0"
    // both give 3, while "2.5", "0", "100001" and an empty cell are refused.
    int count(int column, const QString &caption) const
    {
        const QString t = trimmed(column);
        bool ok = false;
        // The conversion also accepts texts such as "inf" and "nan", which is why finiteness is
        // tested before the comparisons.
        const double value = t.toDouble(&ok);
        if (!ok || !std::isfinite(value) || value != std::floor(value) || std::fabs(value) > 100000)
            refuse(column, u"%1不是有效的整数：%2"_s.arg(caption, t));
        // a row of none would make no card at all
        if (value < 1)
            refuse(column, u"%1应为正整数：%2"_s.arg(caption, t));
        // The value is whole and at most 100000 here, so the conversion to int loses nothing.
        return int(value);
    }

    // Amounts and areas of a card are never negative.
    double amount(int column, const QString &caption, bool emptyIsZero = false) const
    {
        // An empty cell gives 0 only when the caller asks for it; otherwise it goes on to
        // CheckedAmount like any other text.
        const QString t = trimmed(column);
        if (t.isEmpty() && emptyIsZero)
            return 0;
        double value = 0;
        try {
            value = CheckedAmount(t, {QString(), caption});
        } catch (const Refusal &e) {
            // The check knows the caption but not the place, so its message is thrown again with
            // row and column added.
            refuse(column, e.message());
        }
        return notNegative(column, caption, value);
    }

    // The counterpart of amount for values checked by CheckedFigure with kAnyDecimals; the
    // building areas are read through it.
    double figure(int column, const QString &caption, bool emptyIsZero = false) const
    {
        const QString t = trimmed(column);
        if (t.isEmpty() && emptyIsZero)
            return 0;
        double value = 0;
        try {
            value = CheckedFigure(t, {QString(), caption}, kAnyDecimals);
        } catch (const Refusal &e) {
            refuse(column, e.message());
        }
        return notNegative(column, caption, value);
    }

    // Hands the value back so that amount and figure can end with it. The cell is read again for
    // the message, which then quotes the text of the sheet and not the converted number.
    double notNegative(int column, const QString &caption, double value) const
    {
        if (value < 0)
            refuse(column, u"%1不能为负数：%2"_s.arg(caption, trimmed(column)));
        return value;
    }

    // An empty date is refused too. The text CheckedDate returns is what goes into the card's date
    // columns.
    QString date(int column, const QString &caption) const
    {
        try {
            return CheckedDate(trimmed(column), {QString(), caption}, EmptyDate::Refused);
        } catch (const Refusal &e) {
            refuse(column, e.message());
        }
    }

private:
    const office::SheetData &m_sheet;
    int m_index;
};

// A sheet has one date column while a card has several, so the same date is written to each column
// named.
void setDates(assets::CardValues &card, const QString &date, const QStringList &columns)
{
    for (const QString &c : columns)
        card.set(c, date);
}

// The custodians of the rows: the list's codes are padded to five characters, and the names it
// does not hold yet are added after its largest code. Returns the entries added.
int addCustodians(const db::Database &db, const QStringList &names)
{
    // The largest code that reads as a number; entries whose code is not numeric are passed over,
    // and an empty list starts numbering at 1.
    int highest = 0;
    QSet<QString> known;
    for (const QVariantMap &entry :
         db.rows(u"select code, name from classify where classify=?"_s, {kCustodians})) {
        // The code is kept exactly as stored, because the update below finds the entry by it; the
        // name is trimmed to compare with the trimmed names of the sheet.
        const QString code = entry.value(u"code"_s).toString();
        known.insert(entry.value(u"name"_s).toString().trimmed());
        if (!code.isEmpty() && code.size() < kCustodianCodeLength)
            db.execute(u"update classify set code=? where classify=? and code=?"_s,
                       {code.rightJustified(kCustodianCodeLength, u'0'), kCustodians, code});
        bool ok = false;
        // Leading zeros do not matter to the conversion: "00012" and "12" both count as 12.
        const int n = code.trimmed().toInt(&ok);
        if (ok && n > highest)
            highest = n;
    }
    int added = 0;
    for (const QString &name : names) {
        if (name.isEmpty() || known.contains(name))
            continue;
        // Remembered at once, so a name that comes twice in the list is added once.
        known.insert(name);
        ++highest;
        // With 12 as the largest code the next entry gets "00013". Padding never shortens, so a
        // number above 99999 keeps all its digits.
        db.execute(u"insert into classify (classify, fieldname, code, name, bz) values (?, ?, ?, ?, 0)"_s,
                   {kCustodians, u"username"_s, QString::number(highest).rightJustified(kCustodianCodeLength, u'0'),
                    name});
        ++added;
    }
    return added;
}

// Builds the values all pieces share once, then copies them into one card for each piece. The
// caller has already compared the quantity with the room left under kMaxSheetCards.
QList<NewCardRow> equipmentRow(const SheetRow &r, const QString &department)
{
    const int quantity = r.count(col('G'), u"数量"_s);
    const QString classifyno = r.text(col('A'));
    const equipment::EquipmentClasses classes = equipment::DeriveClasses(classifyno);
    if (!classes.known())
        r.refuse(col('A'), u"分类号“%1”的前两位不在分类对照之内"_s.arg(classifyno));
    const double price = r.amount(col('H'), u"单价"_s);
    const QString date = r.date(col('J'), u"日期"_s);
    const QString number = r.trimmed(col('B'));
    assets::CardValues base(&equipment::EquipmentCardTable());
    base.set(u"classifyno"_s, classifyno);
    base.set(u"class11"_s, classes.class11);
    base.set(u"class6"_s, classes.class6);
    // Card columns and the sheet letters they come from, copied without trimming. Cells that need
    // a check or trimming are read separately around this table.
    const QList<QPair<QString, char>> texts = {
        {u"name"_s, 'C'}, {u"specify"_s, 'D'}, {u"specs"_s, 'E'}, {u"factory"_s, 'F'}, {u"zd3"_s, 'K'},
        {u"state"_s, 'L'}, {u"pql"_s, 'N'},    {u"cp"_s, 'P'},      {u"lx"_s, 'Q'},      {u"fdjh"_s, 'R'},
        {u"cjh"_s, 'S'},   {u"ys"_s, 'T'},     {u"cpxh"_s, 'U'},    {u"zd2"_s, 'V'},
    };
    for (const auto &[column, letter] : texts)
        base.set(column, r.text(col(letter)));
    // Trimmed like the name ReadInventorySheetRows collects from the same column, so the card and
    // the custodian list hold the same text.
    base.set(u"dutyman"_s, r.trimmed(col('M')));
    base.set(u"abstract"_s, r.trimmed(col('O')));
    // The quantity is spread over the cards, so each one counts a single piece at the unit price.
    base.set(u"num"_s, 1);
    base.set(u"price"_s, price);
    base.set(u"units"_s, u"台"_s);
    base.set(u"sign"_s, u"0"_s);
    base.set(u"office"_s, department);
    setDates(base, date, {u"optiondate"_s, u"accountdate"_s, u"buydate"_s});
    QList<NewCardRow> cards;
    for (int i = 1; i <= quantity; ++i) {
        assets::CardValues card = base;
        // The first piece keeps the number of the sheet and the others get a suffix from 2: "A10"
        // with quantity 3 gives "A10", "A10-2" and "A10-3".
        card.set(card.table()->codeColumn, i == 1 ? number : u"%1-%2"_s.arg(number).arg(i));
        // All pieces carry the number of the one sheet row they came from.
        cards << NewCardRow{r.number(), card};
    }
    return cards;
}

// Unlike equipment, a furniture row stays one card whatever its quantity. Current and starting
// figures (num and startnum, price and startprice) begin equal.
NewCardRow furnitureRow(const SheetRow &r, const QString &department)
{
    assets::CardValues card(&furniture::FurnitureCardTable());
    const int quantity = r.count(col('G'), u"数量"_s);
    card.set(u"classifyno"_s, r.text(col('A')));
    card.set(card.table()->codeColumn, r.trimmed(col('B')));
    card.set(u"name"_s, r.text(col('C')));
    card.set(u"specify"_s, r.text(col('D')));
    card.set(u"specs"_s, r.text(col('E')));
    card.set(u"factory"_s, r.text(col('F')));
    card.set(u"num"_s, quantity);
    card.set(u"startnum"_s, quantity);
    card.set(u"dj"_s, r.amount(col('H'), u"单价"_s));
    // The total value is taken from the sheet, not worked out from quantity and unit price. Here
    // price holds that total and dj the unit price, whereas an equipment card keeps the unit price
    // in price.
    const double value = r.amount(col('I'), u"价值"_s);
    card.set(u"price"_s, value);
    card.set(u"startprice"_s, value);
    setDates(card, r.date(col('J'), u"日期"_s), {u"optiondate"_s, u"accountdate"_s, u"buydate"_s});
    card.set(u"zd3"_s, r.text(col('K')));
    card.set(u"state"_s, r.text(col('L')));
    card.set(u"dutyman"_s, r.trimmed(col('M')));
    card.set(u"abstract"_s, r.trimmed(col('N')));
    card.set(u"units"_s, u"张"_s);
    card.set(u"sign"_s, u"0"_s);
    card.set(u"class6"_s, u"03"_s);
    card.set(u"office"_s, department);
    return {r.number(), card};
}

// Buildings have their own column layout: the custodian is in K, not M, and the date also fills
// buildyear where the other kinds fill buydate.
NewCardRow buildingRow(const SheetRow &r, const QString &department)
{
    assets::CardValues card(&buildings::HouseCardTable());
    card.set(u"classifyno"_s, r.text(col('A')));
    card.set(u"code"_s, r.trimmed(col('B')));
    card.set(u"name"_s, r.text(col('C')));
    card.set(u"buildarea"_s, r.figure(col('E'), u"建筑面积"_s));
    card.set(u"usearea"_s, r.figure(col('F'), u"使用面积"_s));
    setDates(card, r.date(col('G'), u"日期"_s), {u"optiondate"_s, u"accountdate"_s, u"buildyear"_s});
    card.set(u"total"_s, r.amount(col('H'), u"价值"_s));
    card.set(u"zd3"_s, r.text(col('I')));
    card.set(u"usestate"_s, r.text(col('J')));
    card.set(u"dutyman"_s, r.trimmed(col('K')));
    card.set(u"housecard"_s, r.text(col('L')));
    // The lent area may be left blank and then counts as 0; the other two areas pass a blank on to
    // CheckedFigure.
    card.set(u"lendarea"_s, r.figure(col('M'), u"出借面积"_s, true));
    card.set(u"abstract"_s, r.text(col('N')));
    card.set(u"office"_s, department);
    card.set(u"floor"_s, u"1"_s);
    card.set(u"state"_s, u"0"_s);
    card.set(u"engrossarea"_s, 0.0);
    card.set(u"zd1"_s, u"房屋"_s);
    return {r.number(), card};
}

// Must name the same table the row builder of the kind uses, since the cards are checked and
// inserted with it.
const assets::CardTable &tableOf(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Equipment:
        return equipment::EquipmentCardTable();
    case SheetKind::Furniture:
        return furniture::FurnitureCardTable();
    case SheetKind::Building:
        break;
    }
    return buildings::HouseCardTable();
}

}  // namespace

// The order matters: the reader compares the first entry with B1 and the second with C1.
QStringList SheetHeads(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Equipment:
        return {u"设备编号"_s, u"设备名称"_s};
    case SheetKind::Furniture:
        return {u"家具编号"_s, u"家具名称"_s};
    case SheetKind::Building:
        break;
    }
    return {u"房屋编号"_s, u"房屋名称"_s};
}

QStringList ImportDepartments(const db::Database &db, const Session &session)
{
    return assets::DepartmentTexts(db, session.unitScope().current());
}

QString SheetCellText(const QVariant &cell)
{
    switch (cell.typeId()) {
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding, so a stored 0.1+0.2 reads "0.3" and a
        // whole 12 reads "12". Values from 1e15 up come out in exponent form.
        return QString::number(cell.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return cell.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        // The time of day is dropped, so a date cell stored with a time still passes as a plain
        // date.
        return cell.toDateTime().date().toString(Qt::ISODate);
    case QMetaType::Bool:
        return cell.toBool() ? u"TRUE"_s : u"FALSE"_s;
    default:
        return cell.isValid() ? cell.toString() : QString();
    }
}

SheetRows ReadInventorySheetRows(SheetKind kind, const QString &department, const office::SheetData &sheet,
                                 const std::function<void(int)> &progress)
{
    // The heads are compared before any row is read, so a sheet of another kind is refused as a
    // whole and not by a confusing cell problem.
    if (SheetCellText(sheet.cell(0, 0)).trimmed() != u"分类号"_s)
        throw Refusal(u"第一行必须是分类号"_s);
    const QStringList heads = SheetHeads(kind);
    if (SheetCellText(sheet.cell(0, 1)).trimmed() != heads.at(0) || SheetCellText(sheet.cell(0, 2)).trimmed() != heads.at(1))
        throw Refusal(u"请确认导入的文档格式和我们提供的格式一致！！"_s);

    SheetRows result;
    QSet<QString> custodians;
    // Has to match the letter from which the row builders fill dutyman.
    const int custodianColumn = kind == SheetKind::Building ? col('K') : col('M');
    // Row 0 holds the heads. The first row with both A and B blank ends the data, and rows below
    // it are not read; a row with just one of them blank is still read.
    for (int index = 1; index < sheet.rowCount(); ++index) {
        const SheetRow row(sheet, index);
        if (row.trimmed(col('A')).isEmpty() && row.trimmed(col('B')).isEmpty())
            break;
        switch (kind) {
        // Comparing with the room left avoids building the copies first: with 9998 cards made, a
        // row of 3 pieces is refused because only 2 fit.
        case SheetKind::Equipment:
            // a row of several pieces becomes a card for each: counted before they are made
            if (const int pieces = row.count(col('G'), u"数量"_s); pieces > kMaxSheetCards - result.cards.size())
                throw Refusal(u"第%1行：表中的卡片超过一次可导入的%2张，请分成几个表导入"_s.arg(row.number())
                                  .arg(kMaxSheetCards));
            result.cards << equipmentRow(row, department);
            break;
        case SheetKind::Furniture:
            result.cards << furnitureRow(row, department);
            break;
        case SheetKind::Building:
            result.cards << buildingRow(row, department);
            break;
        }
        // Reached by furniture and buildings, which add one card a row; equipment was already held
        // to the limit above.
        if (result.cards.size() > kMaxSheetCards)
            throw Refusal(u"第%1行：表中的卡片超过一次可导入的%2张，请分成几个表导入"_s.arg(row.number())
                              .arg(kMaxSheetCards));
        const QString custodian = row.trimmed(custodianColumn);
        // The set answers whether a name was seen, and the list keeps the order in which new codes
        // will be given out.
        if (!custodian.isEmpty() && !custodians.contains(custodian)) {
            custodians.insert(custodian);
            result.custodians << custodian;
        }
        ++result.rows;
        // Calling an empty std::function would throw, and the callback is optional.
        if (progress)
            progress(result.rows);
    }
    return result;
}

// Runs from the cheapest check to the writing: department, cells, then the finished cards against
// the database. Nothing is written until all of them have passed.
SheetImportResult ImportInventorySheetData(const db::Database &db, const Session &session, SheetKind kind,
                                           const QString &department, const office::SheetData &sheet,
                                           const std::function<void(int)> &progress)
{
    if (department.trimmed().isEmpty())
        throw Refusal(u"请选择单位！"_s, u"ComboBox3"_s);
    const UnitScope scope = session.unitScope();
    const QString unit = scope.requireCurrent();
    if (!assets::FindDepartment(db, unit, department))
        throw Refusal(u"所选部门不属于本单位，请重新选择！"_s, u"ComboBox3"_s);
    const SheetRows rows = ReadInventorySheetRows(kind, department, sheet, progress);
    const assets::CardTable &table = tableOf(kind);
    CheckNewCardRows(db, table, unit, rows.cards);

    SheetImportResult result;
    result.rows = rows.rows;
    // Custodians and cards share this transaction, so new names do not stay in the list without
    // the cards that brought them.
    db::Transaction tx(db, db::TransactionStart::Writing);
    result.custodians = addCustodians(db, rows.custodians);
    result.cards = InsertNewCardRows(db, scope, table, rows.cards);
    tx.commit();
    return result;
}

// A workbook without sheets is raised as an OfficeError too, so it leaves by the same catch and
// callers have only Refusal to handle.
office::SheetData FirstSheetOf(const QString &path)
{
    try {
        const auto reader = office::SpreadsheetReader::open(path);
        if (reader->sheetNames().isEmpty())
            throw office::OfficeError(u"对不起,无法打开文件,请确认文件存在或已经关闭."_s);
        return reader->sheet(0);
    } catch (const office::OfficeError &e) {
        throw Refusal(e.message());
    }
}

SheetImportResult ImportInventorySheet(const db::Database &db, const Session &session, const SheetImportRequest &request,
                                       const std::function<void(int)> &progress)
{
    // Tested here as well because the workbook is opened before ImportInventorySheetData is
    // entered; a missing department is thus reported without reading the file.
    if (request.department.trimmed().isEmpty())
        throw Refusal(u"请选择单位！"_s, u"ComboBox3"_s);
    return ImportInventorySheetData(db, session, request.kind, request.department, FirstSheetOf(request.path), progress);
}

}  // namespace quorin::inventory
