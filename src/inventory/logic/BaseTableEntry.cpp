/*
 * Turns typed grid rows into a stored draft, into asset cards or into a printed sheet, for three
 * kinds of base table that share one code path. The static layouts in baseTable tell the shared
 * code which grid column holds the quantity, price, value or date and which draft field a column
 * goes to. CheckBaseCell judges a single cell when it is entered and again for the whole row on
 * saving. The writers check and build everything in memory first, and only then open a writing
 * transaction, lock the draft and change tables, so a refused row leaves the stored draft as it
 * was.
 */
#include "inventory/logic/BaseTableEntry.h"

#include <QDate>
#include <cmath>

#include "assets/common/logic/Departments.h"
#include "assets/equipment/logic/Derivation.h"
#include "assets/equipment/logic/EquipmentRegister.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/Session.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "inventory/logic/NewCardRows.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// How KeepBaseDraft converts a cell: Text goes in trimmed, while Number and Integer pass through
// draftNumber, and Integer is then cut to a whole number. It has to agree with the column types
// declared in DeclareBaseTableTables.
enum class Stored { Text, Number, Integer };

// The most cards one row of a base table makes (equipment: one card each).
constexpr int kMostCardsOfARow = 10000;

struct DraftColumn {
    int column;        // in the grid
    QString field;     // in the draft table
    Stored stored = Stored::Text;
};

// The layout of one kind. The code that must know where a figure stands asks these members,
// because the same figure sits elsewhere in another kind: the date is column 4 for equipment and 6
// for vehicles.
struct BaseTable {
    QString draft;
    QString label;
    QStringList heads;
    int quantity;      // grid columns of the quantity, the unit price, the value 原值, the date and the state
    int unitPrice;
    int value;
    int date;
    int state;
    // Only grid columns with a draft field of their own. Equipment has none for the unit price,
    // furniture and vehicles none for the value; LoadBaseDraft works out the one left out.
    QList<DraftColumn> columns;
};

// The enum value is the index into the list, so the entries must stand in the order of
// BaseTableKind. The list is built on the first call and lives on, which lets callers hold the
// reference.
const BaseTable &baseTable(BaseTableKind kind)
{
    // The five numbers after the heads are quantity, unit price, value, date and state, in that
    // order. The field "price" differs between kinds: it takes the value (column 7) for equipment
    // but the unit price (column 6) for furniture.
    static const QList<BaseTable> tables{
        {u"lssj"_s, u"（仪器设备）"_s,
         {u"分类号"_s, u"财产编号"_s, u"财产名称"_s, u"型号规格"_s, u"购置日期"_s, u"数量"_s, u"单 价"_s, u"原值"_s, u"厂  家"_s,
          u"领管人"_s, u"已使用年限"_s, u"使用状况"_s, u"备注"_s},
         5, 6, 7, 4, 11,
         {{0, u"classifyno"_s}, {1, u"fixno"_s}, {2, u"name"_s}, {3, u"specify"_s}, {4, u"buydate"_s},
          {5, u"num"_s, Stored::Number}, {7, u"price"_s, Stored::Number}, {8, u"factory"_s}, {9, u"username"_s},
          {11, u"xz"_s}, {12, u"bz"_s}}},
        {u"jjlssj"_s, u"（家具类）"_s,
         {u"分类号"_s, u"财产编号"_s, u"财产名称"_s, u"型号规格"_s, u"购置日期"_s, u"数量"_s, u"单价"_s, u"原值"_s, u"使用状况"_s,
          u"领管人"_s, u"厂家"_s, u"备注"_s},
         5, 6, 7, 4, 8,
         {{0, u"classifyno"_s}, {1, u"fixno"_s}, {2, u"name"_s}, {3, u"specify"_s}, {4, u"buydate"_s},
          {5, u"num"_s, Stored::Number}, {6, u"price"_s, Stored::Number}, {8, u"xz"_s}, {9, u"username"_s},
          {10, u"factory"_s}, {11, u"bz"_s}}},
        {u"jtlssj"_s, u"（交通运输类）"_s,
         {u"分类号"_s, u"财产编号"_s, u"财产名称"_s, u"型号规格"_s, u"牌照号码"_s, u"排气量（升）"_s, u"购置日期"_s,
          u"已行驶里程（公里）"_s, u"数量"_s, u"单价"_s, u"原值"_s, u"使用状况"_s, u"领管员"_s, u"厂家"_s, u"备注"_s},
         8, 9, 10, 6, 11,
         {{0, u"flh"_s}, {1, u"bh"_s}, {2, u"mc"_s}, {3, u"xh"_s}, {4, u"pzh"_s}, {5, u"pql"_s}, {6, u"gzrq"_s},
          {7, u"yxslc"_s}, {8, u"sl"_s, Stored::Integer}, {9, u"dj"_s}, {11, u"syzk"_s}, {12, u"lyr"_s}, {13, u"cj"_s},
          {14, u"bz"_s}}},
    };
    return tables.at(int(kind));
}

QString draftCell(const BaseRow &row, int column)
{
    // QStringList::value gives an empty string past the end, so a row shorter than the heads reads
    // as having empty cells there.
    return row.value(column).trimmed();
}

// A row the clerk typed nothing into, passed over.
bool draftBlank(const BaseRow &row)
{
    for (const QString &cell : row)
        if (!cell.trimmed().isEmpty())
            return false;
    // Also reached by a row with no cells at all, which therefore counts as blank.
    return true;
}

// The row is counted from 1, as the clerk sees it; callers pass the list index plus one.
QString draftRowHead(int row)
{
    return u"第%1行："_s.arg(row);
}

// Carries no row number, since a check on entry concerns the cell in hand. The functions that go
// through whole rows catch it and put the row in front of the message.
Refusal cellRefusal(const QString &message)
{
    return Refusal(message, u"SGrid1"_s);
}

int twoDigits(const QString &classifyno)
{
    // Text that is not a number gives 0. That lies outside the ranges CheckBaseCell refuses for
    // equipment, so such a text is left for checkCatalogue to judge.
    return classifyno.left(2).toInt();
}

// Asks the classname table first and the class mapping second. Both must know the number, because
// cardsOfRow later takes class11 and class6 from the mapping.
void checkCatalogue(const db::Database &db, const QString &classifyno)
{
    if (db.scalar(u"select count(*) from classname where classifyno=?"_s, {classifyno}).toInt() == 0)
        throw cellRefusal(u"无此分类号"_s);
    // a number outside the class mapping would leave the card without its classes
    if (!equipment::DeriveClasses(classifyno).known())
        throw cellRefusal(u"分类号“%1”不在分类对照之内"_s.arg(classifyno));
}

double draftNumber(const QString &text, const QString &caption)
{
    return CheckedFigure(text, {u"SGrid1"_s, caption}, kAnyDecimals);
}

QString draftValue(const BaseRow &row, const BaseTable &t)
{
    const QString quantity = draftCell(row, t.quantity);
    const QString price = draftCell(row, t.unitPrice);
    if (quantity.isEmpty() || price.isEmpty())
        throw cellRefusal(u"数量或单价不能为空！"_s);
    bool ok1 = false;
    bool ok2 = false;
    const double q = quantity.toDouble(&ok1);
    const double p = price.toDouble(&ok2);
    // Two finite figures can still overflow when multiplied, such as 1e200 by 1e200, so it is the
    // product that is tested.
    if (!ok1 || !ok2 || !std::isfinite(q * p))
        throw cellRefusal(u"数量或单价出错！"_s);
    return NumberText(q * p);
}

// The writers take the unit from here. LoadBaseDraft asks scope.current() instead, because having
// no unit simply means an empty draft there.
QString draftOwner(const UnitScope &scope)
{
    return scope.requireCurrent();
}

// The draft is the operator's own for the unit, kept between sessions: one operator on two
// workstations replacing it at once would leave both their rows, so its writers go one at a time
// per unit and operator (the operator in the key's period place).
void lockDraft(const db::Database &db, const QString &draftTable, const QString &owner, const Session &session)
{
    // Called inside the writing transaction and before the delete, so that the replacing itself
    // falls under the lock.
    LockRun(db, RunKey{draftTable, {owner}, session.CurUserID});
}

// The card number of a row, a whole number.
qint64 propertyNumber(const BaseRow &row, int rowNumber)
{
    bool ok = false;
    const qint64 n = draftCell(row, 1).toLongLong(&ok);
    // An empty cell fails the conversion and is refused as well. The sign is tested only here;
    // CheckBaseCell asks no more than that the text is a whole number.
    if (!ok || n < 0)
        throw Refusal(draftRowHead(rowNumber) + u"财产编号“%1”应为整数"_s.arg(draftCell(row, 1)), u"SGrid1"_s);
    return n;
}

int wholeQuantity(const BaseRow &row, int column, int rowNumber)
{
    bool ok = false;
    const double q = draftCell(row, column).toDouble(&ok);
    // "5.0" passes and "2.5" does not. The upper bound is tested before the cast, so the value
    // fits an int, and it also limits how many cards the loop in cardsOfRow builds.
    if (!ok || q < 1 || q != std::floor(q) || q > kMostCardsOfARow)
        throw Refusal(draftRowHead(rowNumber) + u"数量“%1”应为1到%2之间的整数"_s.arg(draftCell(row, column)).arg(kMostCardsOfARow),
                      u"SGrid1"_s);
    return int(q);
}

// Furniture gives one card that carries the whole quantity; equipment and vehicles give one card
// per piece. The cards keep the row number they came from. Nothing is written here, so a refusal
// costs no more than the list built so far.
QList<NewCardRow> cardsOfRow(BaseTableKind kind, const BaseRow &row, int rowNumber, const QString &unit)
{
    const BaseTable &t = baseTable(kind);
    const QString classifyno = draftCell(row, 0);
    const QString date = CheckedBaseDate(draftCell(row, t.date));
    const QString state = draftCell(row, t.state);
    QList<NewCardRow> cards;
    if (kind == BaseTableKind::Furniture) {
        assets::CardValues card(&furniture::FurnitureCardTable());
        // The literal column numbers in this branch are those of the jjlssj layout in baseTable;
        // moving a column there means changing them here too.
        const int quantity = wholeQuantity(row, 5, rowNumber);
        const double unitPrice = draftNumber(draftCell(row, 6), u"单价"_s);
        // A typed value wins over the product. With the cell empty, 4 pieces at 250 give 1000.
        const double value = draftCell(row, 7).isEmpty() ? quantity * unitPrice : draftNumber(draftCell(row, 7), u"原值"_s);
        card.set(u"classifyno"_s, classifyno);
        card.set(card.table()->codeColumn, QString::number(propertyNumber(row, rowNumber)));
        card.set(u"name"_s, draftCell(row, 2));
        card.set(u"specify"_s, draftCell(row, 3));
        card.set(u"num"_s, quantity);
        card.set(u"startnum"_s, quantity);
        // On a furniture card "dj" is the price of one piece and "price" the total, whereas an
        // equipment card has the price of its single piece in "price".
        card.set(u"dj"_s, unitPrice);
        card.set(u"price"_s, value);
        card.set(u"startprice"_s, value);
        card.set(u"factory"_s, draftCell(row, 10));
        for (const QString &c : {u"buydate"_s, u"optiondate"_s, u"accountdate"_s})
            card.set(c, date);
        card.set(u"dutyman"_s, draftCell(row, 9));
        card.set(u"state"_s, state);
        card.set(u"units"_s, u"台/件"_s);
        card.set(u"office"_s, unit);
        card.set(u"abstract"_s, draftCell(row, 11));
        card.set(u"class6"_s, u"03"_s);
        card.set(u"sign"_s, equipment::DeriveSign(state));
        cards << NewCardRow{rowNumber, card};
        return cards;
    }
    const bool vehicles = kind == BaseTableKind::Vehicles;
    const equipment::EquipmentClasses classes = equipment::DeriveClasses(classifyno);
    // Tested again although CheckBaseCell has done so for these kinds, because the classes set on
    // the cards below come from this very result.
    if (!classes.known())
        throw Refusal(draftRowHead(rowNumber) + u"分类号“%1”不在分类对照之内"_s.arg(classifyno), u"SGrid1"_s);
    const int quantity = wholeQuantity(row, t.quantity, rowNumber);
    const double unitPrice = draftNumber(draftCell(row, t.unitPrice), u"单价"_s);
    const qint64 first = propertyNumber(row, rowNumber);
    for (int i = 0; i < quantity; ++i) {
        assets::CardValues card(&equipment::EquipmentCardTable());
        card.set(u"classifyno"_s, classifyno);
        // The pieces of a row are numbered onwards from the typed number: 100 with a quantity of 3
        // gives 100, 101 and 102.
        card.set(card.table()->codeColumn, QString::number(first + i));
        card.set(u"name"_s, draftCell(row, 2));
        card.set(u"specify"_s, draftCell(row, 3));
        card.set(u"num"_s, 1);
        // With a quantity of 1 the unit price is the card's whole price, so the value column is
        // not read for these kinds.
        card.set(u"price"_s, unitPrice);
        for (const QString &c : {u"buydate"_s, u"optiondate"_s, u"accountdate"_s})
            card.set(c, date);
        card.set(u"state"_s, state);
        card.set(u"office"_s, unit);
        card.set(u"class11"_s, classes.class11);
        card.set(u"class6"_s, classes.class6);
        card.set(u"sign"_s, equipment::DeriveSign(state));
        if (vehicles) {
            // The two grids differ in their later columns: maker, keeper and remark are 13, 12 and
            // 14 for vehicles, but 8, 9 and 12 for equipment.
            card.set(u"factory"_s, draftCell(row, 13));
            card.set(u"dutyman"_s, draftCell(row, 12));
            card.set(u"abstract"_s, draftCell(row, 14));
            card.set(u"pql"_s, draftCell(row, 5));
            card.set(u"zd3"_s, draftCell(row, 7));
            card.set(u"officeno"_s, unit);
            card.set(u"units"_s, u"辆"_s);
        } else {
            card.set(u"voucher"_s, QString());
            card.set(u"factory"_s, draftCell(row, 8));
            card.set(u"dutyman"_s, draftCell(row, 9));
            card.set(u"abstract"_s, draftCell(row, 12));
            card.set(u"units"_s, u"台/件"_s);
        }
        cards << NewCardRow{rowNumber, card};
    }
    return cards;
}

}  // namespace

void DeclareBaseTableTables(db::SchemaRegistry &r)
{
    // the drafts of the operators, each kept for the unit it was typed for
    const QString owner = u"inventory"_s;
    // These columns say whose row it is: djh takes the operator's CurUserID, dwbm the unit, and
    // rowno the place in the grid. LoadBaseDraft and the deletes select by the first two.
    const QString keys = u"id:id, djh:v20, dwbm:v50, rowno:i, "_s;
    r.table(u"lssj"_s,
            keys + u"classifyno:v50, fixno:v50, name:v200, specify:v200, buydate:v20, num:f, price:f, factory:v200,"
                   u"username:v50, xz:v50, bz:v200, bm:v200"_s,
            owner);
    r.table(u"jjlssj"_s,
            keys + u"classifyno:v50, fixno:v50, name:v200, specify:v200, buydate:v20, num:f, price:f, voucher:v50,"
                   u"factory:v200, username:v50, xz:v50, bm:v200, bz:v200"_s,
            owner);
    // Here dj is text and sl a whole number, which is why baseTable marks the first as
    // Stored::Text and the second as Stored::Integer. The field names must match that layout as
    // well.
    r.table(u"jtlssj"_s,
            keys + u"flh:v50, bh:v50, mc:v200, xh:v200, pzh:v50, pql:v20, gzrq:v20, yxslc:v50, sl:i, dj:v50, syzk:v50,"
                   u"lyr:v50, cj:v200, bm:v200, bz:v200"_s,
            owner);
}

QStringList BaseTableHeads(BaseTableKind kind)
{
    return baseTable(kind).heads;
}

int BaseValueColumn(BaseTableKind kind)
{
    return baseTable(kind).value;
}

QString BaseTableLabel(BaseTableKind kind)
{
    return baseTable(kind).label;
}

bool BaseCellTakes(BaseTableKind kind, int column, const QString &cellText, QChar key)
{
    if (kind == BaseTableKind::Vehicles)
        return column != 5 || key.isDigit() || key == u'.';
    if (column == 0 || column == 1) {
        const int limit = column == 0 ? 6 : 8;
        // The length is that of the text before the key is added, so with a limit of 6 the sixth
        // digit is taken and the seventh is not. QChar::isDigit also accepts digits of other
        // scripts; the test below 128 narrows it to 0 to 9.
        return key.isDigit() && key.unicode() < 128 && cellText.size() < limit;
    }
    return true;
}

QString CheckedBaseDate(const QString &text)
{
    static const QRegularExpression shape(u"^\\d{4}-\\d{2}-\\d{2}$"_s);
    const QString t = text.trimmed();
    // The pattern demands the full width, so "2024-2-9" fails. The conversion then refuses days
    // the calendar lacks: "2023-02-29" fails where "2024-02-29" passes. A year beginning with 0 is
    // turned away as well.
    if (!shape.match(t).hasMatch() || t.startsWith(u'0') || !QDate::fromString(t, u"yyyy-MM-dd"_s).isValid())
        throw cellRefusal(u"日期错误"_s);
    return t;
}

// The tests run from the top and the first one that fits the column decides. The row itself is not
// changed: the caller gets the text to show, which differs from the typed one only for the date
// (trimmed) and the value (computed).
QString CheckBaseCell(const db::Database &db, BaseTableKind kind, const BaseRow &row, int column)
{
    const BaseTable &t = baseTable(kind);
    const QString text = draftCell(row, column);
    const auto required = [&](const QString &message) {
        if (text.isEmpty())
            throw cellRefusal(message);
    };
    if (column == 0) {
        required(u"请输入分类号"_s);
        const int n = twoDigits(text);
        if (kind == BaseTableKind::Equipment) {
            // The first two digits decide: 01 to 03 and 85 to 92 are not equipment. A number such
            // as 900101 is refused here and belongs to furniture, which asks for exactly 90.
            if ((n >= 1 && n <= 3) || (n >= 85 && n <= 92))
                throw cellRefusal(u"非设备类"_s);
            checkCatalogue(db, text);
        } else if (kind == BaseTableKind::Furniture) {
            // No look into the catalogue for furniture: its card gets the fixed class6 "03" in
            // cardsOfRow and needs no derived classes.
            if (text.left(2) != u"90"_s)
                throw cellRefusal(u"非家具类"_s);
        } else {
            if (!text.startsWith(u'5'))
                throw cellRefusal(u"非交通类"_s);
            checkCatalogue(db, text);
        }
        return row.value(column);
    }
    if (column == 1) {
        required(kind == BaseTableKind::Vehicles ? u"请输入编号"_s : u"请输入财产编号"_s);
        bool ok = false;
        text.toLongLong(&ok);
        if (!ok)
            throw cellRefusal(u"财产编号应为整数"_s);
        return row.value(column);
    }
    if (column == 2) {
        required(kind == BaseTableKind::Vehicles ? u"请输入名称"_s : u"请输入财产名称"_s);
        return row.value(column);
    }
    // A vehicle's empty model passes here and is caught by requireKeyColumns when the whole row is
    // kept or saved.
    if (column == 3 && kind != BaseTableKind::Vehicles) {
        required(u"请输入型号规格"_s);
        return row.value(column);
    }
    if (column == t.date) {
        required(u"请输入购置日期"_s);
        return CheckedBaseDate(text);
    }
    if (column == t.quantity) {
        required(u"请输入数量"_s);
        // a row of none would make no card at all
        const double quantity = draftNumber(text, u"数量"_s);
        if (quantity < 1 || quantity != std::floor(quantity) || quantity > kMostCardsOfARow)
            throw cellRefusal(u"数量应为1到%1之间的整数"_s.arg(kMostCardsOfARow));
        return row.value(column);
    }
    if (column == t.unitPrice) {
        required(u"请输入单价"_s);
        // A price of zero is allowed.
        if (draftNumber(text, u"单价"_s) < 0)
            throw cellRefusal(u"单价不能为负数"_s);
        return row.value(column);
    }
    // Whatever stands in the cell is ignored and the product returned: 3 at 12.5 gives 37.5.
    // SaveBaseTableCards drops the result, so there the call only proves that both figures are
    // present and can be multiplied.
    if (column == t.value)
        return draftValue(row, t);
    // Columns without a rule, such as the maker or the remark, pass as typed.
    return row.value(column);
}

namespace {

// A row typed in part makes no card and no draft line without its class, name, model and fourth
// column (the date; the plate of a vehicle): refused naming the row and the first one missing,
// so that nothing the clerk typed is lost without a word.
void requireKeyColumns(const db::Database &db, BaseTableKind kind, const BaseRow &row, int rowNo)
{
    // The property number, column 1, is not demanded here, so a draft can be kept without it;
    // saving asks for it through CheckBaseCell.
    for (int column : {0, 2, 3, 4}) {
        if (!draftCell(row, column).isEmpty())
            continue;
        const QString head = baseTable(kind).heads.at(column);
        // Stands when CheckBaseCell has no complaint of its own, as with the empty model and plate
        // of a vehicle (columns 3 and 4). Otherwise the message of the cell check replaces it.
        QString message = u"请输入"_s + head;
        try {
            CheckBaseCell(db, kind, row, column);
        } catch (const Refusal &e) {
            message = e.message();
        }
        throw Refusal(draftRowHead(rowNo) + u"第%1列（%2）："_s.arg(column + 1).arg(head) + message, u"SGrid1"_s);
    }
}

}  // namespace

QStringList BaseTableUnits(const db::Database &db, const Session &session)
{
    return assets::DepartmentTexts(db, session.unitScope().current());
}

BaseDraft LoadBaseDraft(const db::Database &db, const Session &session, const UnitScope &scope, BaseTableKind kind)
{
    const BaseTable &t = baseTable(kind);
    BaseDraft draft;
    const QString unit = scope.current();
    if (unit.isEmpty())
        return draft;
    // Sorting by rowno gives back the order of the grid, and id settles ties.
    for (const QVariantMap &stored : db.rows(u"select * from "_s + t.draft + u" where djh=? and dwbm=? order by rowno, id"_s,
                                             {session.CurUserID, unit})) {
        // Sized to the heads with empty cells, so a column without a draft field stays empty
        // unless it is computed below.
        BaseRow row(t.heads.size());
        for (const DraftColumn &c : t.columns) {
            const QVariant v = stored.value(c.field);
            // A stored null becomes an empty cell instead of a 0.
            row[c.column] = c.stored == Stored::Text || v.isNull() ? v.toString() : NumberText(v.toDouble());
        }
        const double quantity = stored.value(kind == BaseTableKind::Vehicles ? u"sl"_s : u"num"_s).toDouble();
        // Replaces the text set in the loop with the quantity as a whole number.
        row[t.quantity] = QString::number(qint64(quantity));
        if (kind == BaseTableKind::Equipment) {
            const double value = stored.value(u"price"_s).toDouble();
            // The equipment draft stores the total, so the unit price is divided back out: 37.5
            // for 3 pieces shows 12.5. A quantity of zero leaves the cell empty instead of
            // dividing by it.
            row[t.unitPrice] = quantity != 0 ? NumberText(value / quantity) : QString();
        } else {
            const double unitPrice = stored.value(kind == BaseTableKind::Vehicles ? u"dj"_s : u"price"_s).toDouble();
            // These drafts store the unit price, so the value is always the product here.
            row[t.value] = NumberText(quantity * unitPrice);
        }
        draft.rows << row;
        // Taken from whichever row comes last, which is enough because KeepBaseDraft writes the
        // same unit text into all rows of a draft.
        draft.unit = stored.value(u"bm"_s).toString();
    }
    return draft;
}

// Asks less than saving does: the key columns must be filled and the figures readable, but a date,
// for example, goes in as typed without the calendar check. When all rows are blank, the old draft
// is still deleted and 0 returned.
int KeepBaseDraft(const db::Database &db, const Session &session, const UnitScope &scope, BaseTableKind kind,
                  const QList<BaseRow> &rows, const QString &unit)
{
    const BaseTable &t = baseTable(kind);
    const QString owner = draftOwner(scope);
    QList<QVariantList> kept;
    // The order of this list must match the order in which the values are appended for each row
    // below, with the furniture voucher last in both.
    QStringList fields{u"djh"_s, u"dwbm"_s, u"rowno"_s, u"bm"_s};
    for (const DraftColumn &c : t.columns)
        fields << c.field;
    if (kind == BaseTableKind::Furniture)
        fields << u"voucher"_s;
    for (int i = 0; i < rows.size(); ++i) {
        const BaseRow &row = rows.at(i);
        if (draftBlank(row))
            continue;
        requireKeyColumns(db, kind, row, i + 1);
        // The stored number counts kept rows only: with grid row 2 blank, rows 1 and 3 are stored
        // as 1 and 2. Messages keep the number of the grid.
        QVariantList values{session.CurUserID, owner, int(kept.size()) + 1, unit};
        for (const DraftColumn &c : t.columns) {
            const QString text = draftCell(row, c.column);
            try {
                if (c.stored == Stored::Text) {
                    values << text;
                } else if (c.column == t.value && text.isEmpty()) {
                    // Reached by equipment alone, the one layout that lists its value column among
                    // the stored ones. An empty value is filled in with quantity times unit price.
                    values << draftNumber(draftValue(row, t), t.heads.at(c.column));
                } else {
                    const double n = draftNumber(text, t.heads.at(c.column));
                    values << (c.stored == Stored::Integer ? QVariant(qint64(n)) : QVariant(n));
                }
            } catch (const Refusal &e) {
                throw Refusal(draftRowHead(i + 1) + e.message(), u"SGrid1"_s);
            }
        }
        // The furniture table has a voucher field but its grid no such column, so an empty text is
        // stored.
        if (kind == BaseTableKind::Furniture)
            values << QString();
        CheckRowValues(t.draft, fields, values, {});
        kept << values;
    }
    // From here on the old rows are replaced. Delete and insert share the transaction and the
    // commit comes last, so both take effect together.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    lockDraft(db, t.draft, owner, session);
    db.execute(u"delete from "_s + t.draft + u" where djh=? and dwbm=?"_s, {session.CurUserID, owner});
    if (!kept.isEmpty()) {
        db::BatchInsert batch = db.batchInsert(t.draft, fields);
        for (const QVariantList &values : kept)
            batch.add(values);
        batch.finish();
    }
    transaction.commit();
    return int(kept.size());
}

// Takes the same lock as KeepBaseDraft and SaveBaseTableCards, so that it cannot cut into a
// replacement under way.
void ClearBaseDraft(const db::Database &db, const Session &session, const UnitScope &scope, BaseTableKind kind)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    lockDraft(db, baseTable(kind).draft, draftOwner(scope), session);
    db.execute(u"delete from "_s + baseTable(kind).draft + u" where djh=? and dwbm=?"_s, {session.CurUserID, draftOwner(scope)});
    transaction.commit();
}

// All rows are checked and all cards built before the transaction opens; one bad cell in the last
// row therefore stops the cards of the rows before it too.
int SaveBaseTableCards(const db::Database &db, const Session &session, const UnitScope &scope, BaseTableKind kind,
                       const QList<BaseRow> &rows, const QString &unit)
{
    const QString owner = draftOwner(scope);
    if (unit.trimmed().isEmpty())
        throw Refusal(u"请选择单位！"_s, u"ComboBox3"_s);
    QList<NewCardRow> cards;
    for (int i = 0; i < rows.size(); ++i) {
        const BaseRow &row = rows.at(i);
        if (draftBlank(row))
            continue;
        requireKeyColumns(db, kind, row, i + 1);
        // every cell passes its check before anything is written
        for (int column = 0; column < row.size(); ++column) {
            try {
                CheckBaseCell(db, kind, row, column);
            } catch (const Refusal &e) {
                throw Refusal(draftRowHead(i + 1) + u"第%1列（%2）："_s.arg(column + 1).arg(baseTable(kind).heads.at(column)) +
                                  e.message(),
                              u"SGrid1"_s);
            }
        }
        cards << cardsOfRow(kind, row, i + 1, unit.trimmed());
    }
    // Equipment and vehicles share one card table; only furniture has its own.
    const assets::CardTable &table =
        kind == BaseTableKind::Furniture ? furniture::FurnitureCardTable() : equipment::EquipmentCardTable();
    db::Transaction transaction(db, db::TransactionStart::Writing);
    lockDraft(db, baseTable(kind).draft, owner, session);
    // The cards go in before the draft is deleted, in the same transaction, so the draft
    // disappears only together with the writing of its cards.
    const int written = InsertNewCardRows(db, scope, table, cards);
    db.execute(u"delete from "_s + baseTable(kind).draft + u" where djh=? and dwbm=?"_s, {session.CurUserID, owner});
    transaction.commit();
    return written;
}

// Prints the draft as stored, not what stands unsaved in the grid, since the rows come from
// LoadBaseDraft.
report::LaidOutDocument BaseDraftDocument(const db::Database &db, const Session &session, const UnitScope &scope,
                                          BaseTableKind kind)
{
    const BaseDraft draft = LoadBaseDraft(db, session, scope, kind);
    if (draft.rows.isEmpty())
        return {};
    const BaseTable &t = baseTable(kind);
    report::TableDesign design;
    design.title = u"资产清查基础清查表录入"_s;
    // Cuts off the brackets around the label: "（家具类）" becomes "家具类".
    design.subtitle = t.label.mid(1, t.label.size() - 2);
    design.unitLeft = (kind == BaseTableKind::Vehicles ? u"填置单位："_s : u"单位："_s) + draft.unit;
    design.unitRight = u"填置日期：{date}"_s;
    design.paper.orientation = QPageLayout::Landscape;
    design.totalCaption.clear();
    // A column of -1 marks a head with no grid column behind it; it is printed with empty cells.
    QList<std::pair<QString, int>> printed;   // head, grid column
    if (kind == BaseTableKind::Vehicles)
        printed = {{u"分类号"_s, 0}, {u"编号"_s, 1},   {u"名称"_s, 2},       {u"型号规格"_s, 3}, {u"牌照号码"_s, 4},
                   {u"排气量"_s, 5}, {u"已行驶里程"_s, 7}, {u"购置日期"_s, 6}, {u"数量"_s, 8},     {u"单价"_s, 9},
                   {u"使用状况"_s, 11}, {u"备注"_s, 14}};
    else if (kind == BaseTableKind::Equipment)
        printed = {{u"分类号"_s, 0}, {u"财产编号"_s, 1}, {u"财产名称"_s, 2}, {u"数量"_s, 5}, {u"单价"_s, 6},
                   {u"型号规格"_s, 3}, {u"厂家"_s, 8},   {u"购置日期"_s, 4}, {u"凭证号"_s, -1}, {u"领用人"_s, 9},
                   {u"现状"_s, 11},  {u"备注"_s, 12}};
    else
        printed = {{u"分类号"_s, 0}, {u"财产编号"_s, 1}, {u"财产名称"_s, 2}, {u"数量"_s, 5}, {u"单价"_s, 6},
                   {u"型号规格"_s, 3}, {u"厂家"_s, 10},  {u"购置日期"_s, 4}, {u"凭证号"_s, -1}, {u"领用人"_s, 9},
                   {u"现状"_s, 8},   {u"备注"_s, 11}};
    QStringList fields;
    const double width = design.paper.contentWidth() / printed.size();
    for (int i = 0; i < printed.size(); ++i) {
        fields << u"c%1"_s.arg(i);
        const bool figure = printed.at(i).second == t.quantity || printed.at(i).second == t.unitPrice;
        design.columns << report::tableColumn(printed.at(i).first, fields.last(), width,
                                              figure ? Qt::AlignRight : Qt::AlignLeft);
    }
    report::ReportTable data(fields);
    double quantity = 0;
    double amount = 0;
    for (const BaseRow &row : draft.rows) {
        QVariantList values;
        for (const auto &[head, column] : printed)
            values << (column < 0 ? QString() : row.value(column));
        data.appendRow(values);
        quantity += draftCell(row, t.quantity).toDouble();
        // The value column has no printed column of its own, so the sum at the foot is the one
        // place where it shows.
        amount += draftCell(row, t.value).toDouble();
    }
    report::ReportLayout layout = report::tableReport(design);
    // Two rows of labels are added under the existing summary. The second starts at y + 9 and is 7
    // high, ending at y + 16, so the height of y + 18 holds both with 2 to spare.
    const double y = layout.summary.height + 2;
    const double contentWidth = layout.paper.contentWidth();
    layout.summary.height = y + 18;
    layout.summary.add(report::Element::label({0, y, contentWidth / 2, 7}, u"合计数量："_s + NumberText(quantity)));
    layout.summary.add(report::Element::label({contentWidth / 2, y, contentWidth / 2, 7},
                                              u"合计金额："_s + report::formatValue(amount, 2)));
    for (int i = 0; i < 3; ++i)
        layout.summary.add(report::Element::label({i * contentWidth / 3, y + 9, contentWidth / 3, 7},
                                                  QStringList{u"制表："_s, u"审核："_s, u"负责："_s}.at(i)));
    return report::layoutReport(layout, data);
}

}  // namespace quorin::inventory
