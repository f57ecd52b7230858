#pragma once
// A card register as data: the table its cards live in, the kind its change records, depreciation
// rows and disposals carry, its code and unit columns and how far a code must be unique, and its
// columns (kind, caption, decimals, whether a change is recorded), with the rows that hang on a card
// (its companions). The card store, the disposal and its undo, the editors' field lists and the
// refusals all read the register from here, so a new register is a definition, not a copy of the
// saving steps of another.
//
// CardValues is the one representation of a card's values: every column of the definition with a
// value of its kind (text, a double for amounts and areas, an int for counts, ISO date text), read
// from a stored row or checked from what the operator typed.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "assets/common/logic/ChangeRecord.h"
#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"

namespace quorin::assets {

// What a column holds, which decides how a typed text is checked and stored.
enum class ColumnKind {
    Text,       // text within the column's length
    Amount,     // money: a non-negative amount with the column's decimals
    Area,       // a non-negative figure (areas, quantities measured)
    Count,      // a non-negative whole number (storeys, sets, seats)
    Date,       // a calendar date, stored as "YYYY-MM-DD"
    CodeList,   // text chosen from one of the code lists of classify
};

struct CardColumn {
    QString name;                 // lower case
    ColumnKind kind = ColumnKind::Text;
    QString caption;              // what the editor's label calls it; refusals and grids use it
    int decimals = kMoneyDecimals;   // Amount and Area: the decimals a value may have
    QString codeList;             // CodeList: the classify list the choices come from ("房屋结构")
    bool emptyIsZero = true;      // Amount, Area, Count: empty text stores 0 (else it is refused)
    std::optional<WatchedField> change;   // set when a modification records a change of it

    bool recorded() const { return change.has_value(); }
    bool numeric() const { return kind == ColumnKind::Amount || kind == ColumnKind::Area || kind == ColumnKind::Count; }
};

// Column builders, so a definition reads as a table.
CardColumn TextColumn(const QString &name, const QString &caption);
CardColumn AmountColumn(const QString &name, const QString &caption, int decimals = kMoneyDecimals);
CardColumn AreaColumn(const QString &name, const QString &caption, int decimals = kAnyDecimals);
CardColumn CountColumn(const QString &name, const QString &caption);
CardColumn DateColumn(const QString &name, const QString &caption);
CardColumn CodeListColumn(const QString &name, const QString &caption, const QString &codeList);
// The same column with its change recorded under the label ("名称：" gives "原名称：" / " 新名称："),
// compared as its kind says.
CardColumn Recorded(CardColumn column, const QString &label, ChangeEffect effect = ChangeEffect::None);
// The same column with the change record's own wording.
CardColumn Recorded(CardColumn column, const WatchedField &field);

// A table whose rows hang on a card by its code (and unit). What the kit does with them:
enum CompanionUse : unsigned {
    FollowsCode = 1,        // a code change re-keys them (and their name column follows a new name)
    DeletedWithCard = 2,    // deleting the card deletes them
    DisposedWithCard = 4,   // disposing of the card marks them; the undo restores what it marked
};

struct CardCompanion {
    QString table;
    QString codeColumn;                 // the card's code in the companion ("code", "drinum", "housecode")
    QString nameColumn;                 // follows a new name when set ("driname")
    QString kindColumn;                 // the register's rows only, when set: kindColumn = kindValue
    QString kindValue;
    QString reKeyCondition;             // program text, and-ed to the re-key ("classify='修改'")
    QString unitColumn = QStringLiteral("dwbm");
    // Rows not yet stamped with a unit count as the card unit's (rooms, expansions and condition
    // records are listed so by their forms), for re-keying, disposal and undo alike.
    bool unstampedBelong = false;
    unsigned uses = FollowsCode;
    // DisposedWithCard: the column set and its value. The undo writes back what each row held.
    QString disposedColumn;
    QString disposedValue;
    QString liveValue;                  // what an undo writes where a disposal left no trail
    QString disposalCondition;          // program text: which rows the disposal marks ("state='0'")
    QStringList onlyForManners;         // the manners that mark it; empty for every manner
    bool marksPartialDisposal = false;  // a disposal of part of a batch card marks it too
    QString disposalDateColumn;         // also set to the disposal date when given (expansions' buildyear)
    QStringList keyColumns = {QStringLiteral("id")};   // how the undo finds a row again
};

// The companions every register builds the same way, from its kind and the uses it gives them.
// The change records of its cards (bdk: number in code, kind in type); following a new number,
// only the modification records move along.
CardCompanion ChangeRecordCompanion(const QString &kind, unsigned uses);
// Its depreciation base (zjbase) or accrual history (fqzj): number and name in drinum and driname,
// kind in classify.
CardCompanion DepreciationCompanion(const QString &table, const QString &kind, unsigned uses = FollowsCode);
// Its cards' pictures (vrk_tpgl: number in code, kind in classify).
CardCompanion PictureCompanion(const QString &kind);
// The companion marked by a disposal as well: the column set to disposedValue on the rows that do
// not hold it yet; an undo writes back what each row held, liveValue where no trail was left.
CardCompanion MarkedOnDisposal(CardCompanion companion, const QString &column, const QString &disposedValue,
                               const QString &liveValue);
// The change records a disposal marks (sign '1', '0' when undone), for the manners given (all
// when none).
CardCompanion DisposedChangeRecords(const QString &kind, const QStringList &onlyForManners = {});
// The depreciation base a disposal stops (zjstate '报损', '在提' when undone), found again by its
// kind, number and unit; a disposal of part of a batch card stops it too.
CardCompanion DisposedDepreciationBase(const QString &kind, unsigned uses = FollowsCode);

// The quantity a batch card holds (like items under one number). A disposal takes a share of it
// into its row, at the card's unit price: the card keeps the rest and stays on the books, and only
// the last of it disposes of the card (its state column marked, its manner column given the
// manner word). The undo gives the row's quantity and value back to the card, whatever was
// disposed of or taken away since.
struct DisposedQuantity {
    QString count;                       // card and disposal column of the quantity ("num")
    QString value;                       // card and disposal column of the value ("price")
    QString unitPrice;                   // card column of the unit price ("dj")
    QString cardId = QStringLiteral("id");   // the disposal column that keeps the card's id (none: empty)
    QString mannerColumn;                // card column given the manner word when nothing is left
    QString liveManner;                  // written there by the undo of a disposal that left no trail
    QString noCountMessage;              // the card holds no quantity
    QString tooManyMessage;              // more than the card holds
};

// The disposal record of a register: its table and what it copies from the card.
struct DisposalDefinition {
    QString table;                                  // "fixlose", "qtlose"
    QString codeColumn;                             // the card's code in it ("code", "fixtureno")
    // The row's own auto-numbered key. A register whose disposal rows keep the card's id in "id"
    // (every disposal of one card carrying it) names its own key column here.
    QString rowKey = QStringLiteral("id");
    QList<QPair<QString, QString>> copiedColumns;   // disposal column <- card column
    // Columns every disposal row of the register gets with the same value: the register's kind
    // where several registers share one disposal table ("classify" = "02").
    QList<QPair<QString, QVariant>> fixedColumns;
    // Cards in any status but disposed ('1') may go, idle or not yet accepted ones too, and a card
    // that keeps items keeps its status; otherwise only live cards ('0').
    bool anyUndisposedStatus = false;
    // The operator need not name a receiving department or an approval number.
    bool receiverAndApprovalOptional = false;
    FieldCaptions captions;                         // the disposal form's labels of the typed columns
    QString goneMessage;                            // the card is gone
    QString alreadyDisposedMessage;                 // disposed of already
    QString noCardMessage;                          // nothing picked
    std::optional<DisposedQuantity> quantity;       // batch cards disposed of in part
};

struct CardTable {
    QString table;                  // "house", "apparatus"
    QString changeKind;             // bdk.type, zjbase.classify, fqzj.classify: "房屋", "设备"
    QString codeColumn;             // the card's number
    QString nameColumn = QStringLiteral("name");
    QString classColumn = QStringLiteral("classifyno");
    QString unitColumn = QStringLiteral("dwbm");
    QString unitNameColumn;         // stamped beside the unit when set ("dwname")
    QString secondLevelColumn = QStringLiteral("field1");   // the second-level department a change record names
    QString stateColumn;            // live "0", disposed "1": "state" or "sign"
    QString rowCondition;           // program text: the register's rows of a shared table ("zd1='构筑物'")
    QStringList insertStamps;       // columns only an insert writes: operator and the register's marks
    // The code is unique per unit among the rows of the whole table (registers sharing a table
    // share the scope); the unique key of the upgrade step holds it across workstations.
    bool codeUniquePerUnit = true;
    // Codes any number of cards may carry (a register's "no number yet"), left out of the rule.
    QStringList sharedCodes;
    QString duplicateCodeMessage;   // "该房屋编号已经存在，请重新输入！"
    QString goneMessage;            // "该房屋已不存在，请重新查询！"
    QString storageFailure = QStringLiteral("数据存储错误，请重试");
    QString updateFailure;          // a modification's own head, when it has one
    QList<CardColumn> columns;      // the columns the operator fills, in the editor's order
    QList<CardCompanion> companions;
    // The change record's first two memo lines; its rows are the recorded columns, in column order
    // or in changeOrder when that names them.
    ChangeTable changes;
    QStringList changeOrder;
    std::optional<DisposalDefinition> disposal;

    const CardColumn *column(const QString &name) const;
    QStringList columnNames() const;
    FieldCaptions captions() const;
    FieldName field(const QString &column) const;
    // The change table of the recorded columns (or `changes` when it has rows of its own).
    ChangeTable changeTable() const;
    // The companions with that use.
    QList<CardCompanion> companionsFor(CompanionUse use) const;
};

// The values of one card by column, each of its column's kind. Columns of the row that the
// definition does not name are kept as read (the unit, the id, the derived columns).
class CardValues {
public:
    CardValues() = default;
    explicit CardValues(const CardTable *table) : m_table(table) {}

    // A stored row (any case of column names): numbers as doubles or ints, dates as their day.
    static CardValues fromRow(const CardTable &table, const QVariantMap &row);
    // What the operator typed, checked by each column's kind: amounts and areas non-negative
    // within their decimals, counts whole and non-negative, dates calendar dates (empty allowed),
    // texts trimmed of nothing. Refused naming the first field that fails.
    static CardValues fromTexts(const CardTable &table, const QHash<QString, QString> &texts);

    const CardTable *table() const { return m_table; }
    int id() const { return m_values.value(QStringLiteral("id")).toInt(); }
    QVariant value(const QString &column) const { return m_values.value(column.toLower()); }
    QString text(const QString &column) const;   // as a field shows it (numbers in their shortest form)
    void set(const QString &column, const QVariant &value) { m_values.insert(column.toLower(), value); }
    bool contains(const QString &column) const { return m_values.contains(column.toLower()); }
    void remove(const QString &column) { m_values.remove(column.toLower()); }
    QString code() const;
    QString unit() const;
    const QVariantMap &map() const { return m_values; }

private:
    const CardTable *m_table = nullptr;
    QVariantMap m_values;
};

// The reports' description of the register's cards with what the card definition already says
// (table, number, name, unit and state columns, the disposal table, its number, key and kind
// value); the register adds the figures, classes and places and describes it.
AssetKind AssetKindOfCards(const QString &key, const QString &caption, const CardTable &card);

// The status code (state or sign) a card's condition gives it: "有帐无物(盘亏)" 2, "有物无帐(盘盈)"
// 3, "未验收入库" 4, any other 0 (in use).
QString StatusOfCondition(const QString &condition);

// One typed text checked as the column's kind (the value a CardValues holds for it).
QVariant CheckedColumnValue(const CardColumn &column, const QString &text);
// A stored value as a field shows it.
QString ColumnText(const CardColumn *column, const QVariant &value);

}  // namespace quorin::assets
