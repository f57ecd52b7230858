#pragma once
// The change record a modification of an asset card leaves in bdk: one numbered memo line per
// watched column that changed, and the old and new department, value, keeper, place and
// condition. What is watched is data: a change table lists the card's columns with the labels the
// memo gives their old and new values, and the stored and the typed card are compared as
// column -> value maps, so any card table (equipment, buildings, furniture ...) can use it.
//
// A kind's table is built on a common one: it keeps the common rows in their order, replaces
// those it words its own way and adds its own rows after the row they follow.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/data/UnitScope.h"
#include "core/db/Database.h"

namespace quorin {
struct Session;
}

namespace quorin::assets {

// How the stored and the typed value of a column are compared: numbers as numbers (100 and
// "100.00" are equal) and dates as dates, so a value written another way is no change.
enum class CompareAs { Text, Number, Date };

// What a change of the column also fills in the change record.
enum class ChangeEffect {
    None,
    Office,   // oldoffice, newoffice
    Price,    // oldtotal, newtotal, total; the memo line ends with the difference
    State,    // oldstate, newstate
    Keeper,   // oldman, newman
    Place,    // field1 (old) and field2 (new) of the change record
    Area,     // oldbuildarea, newbuildarea, buildarea; the memo line ends with the difference
};

struct WatchedField {
    QString column;     // card column compared
    QString oldLabel;   // text before the stored value, e.g. ".原名称："
    QString newLabel;   // text before the typed value, e.g. " 新名称："
    CompareAs compare = CompareAs::Text;
    ChangeEffect effect = ChangeEffect::None;
    // Recorded only when both the stored and the typed text are non-empty (a first abstract
    // written where there was none is no change worth a record).
    bool onlyBetweenTexts = false;
};

// A row of a table: the column and the words of the memo line, "原" + label and " 新" + label
// ("名称：" gives ".原名称：" and " 新名称：").
WatchedField Watch(const QString &column, const QString &label, CompareAs compare = CompareAs::Text,
                   ChangeEffect effect = ChangeEffect::None);

class ChangeTable {
public:
    ChangeTable() = default;
    ChangeTable(const QString &kindText, const QString &listTitle, const QList<WatchedField> &fields);

    QString kindText;    // follows the date on the first memo line
    QString listTitle;   // the second memo line
    QList<WatchedField> fields;   // compared in this order

    // A table on this one with its own first two memo lines.
    ChangeTable titled(const QString &kind, const QString &title) const;
    // The row of the same column replaced by this one (its place kept).
    ChangeTable replacing(const WatchedField &field) const;
    // The rows put in after the row of the column (at the end when no row has it).
    ChangeTable adding(const QString &afterColumn, const QList<WatchedField> &added) const;
    // The columns compared, in order.
    QStringList columns() const;
};

struct ChangeRecord {
    QStringList lines;   // the numbered lines, "1.原名称：A 新名称：B", ...
    QString memo;        // the whole text with its heading and the operator's line; empty without a change
    QString oldOffice, newOffice;
    QString oldMan, newMan;
    QString oldPlace, newPlace;
    QString oldState, newState;
    double oldTotal = 0;
    double newTotal = 0;
    double total = 0;    // new value less old value
    // The building area, when the table watches it (the record then fills its area columns).
    bool areaWatched = false;
    double oldArea = 0;
    double newArea = 0;
    double area = 0;     // new area less old area
    bool isEmpty() const { return lines.isEmpty(); }
};

// Compares the stored card with the card as it will be written (both by column name, lower case),
// column by column in the table's order. A double shows in its shortest form. today is the date
// text of the first line; operatorName closes the memo.
ChangeRecord BuildChangeRecord(const ChangeTable &table, const QVariantMap &stored, const QVariantMap &typed,
                               const QString &today, const QString &operatorName);

// Whose record it is: the kind of card in bdk.type ("设备"), the card's number, name, class,
// model, measuring unit and second-level department, and its unit.
struct ChangeEntry {
    QString kind;
    QString code;
    QString name;
    QString classifyno;
    QString specify;
    QString units;
    QString office2;
    QString dwbm;
};

// Adds the record as a bdk row of classify "修改", dated today (within the caller's transaction).
// The unit's name is the session's when the unit is the current one, else empty.
void StoreChangeRecord(const db::Database &db, const Session &session, const ChangeEntry &entry,
                       const ChangeRecord &record);

// A change recorded on a card that stays on the books (a value adjustment, a change of user or
// department, a take-into-use): the bdk row's columns such a command fills. Texts not set are
// written empty, figures 0; num is 0 and sign '0'.
struct CardChangeRow {
    QString date;       // sj
    QString kind;       // type: "设备", "房屋", "家具"
    QString classify;   // "调整", "变更", "领用"
    QString code, name, classifyno, specify, units;
    QString olddate;    // the card's registration date
    double oldTotal = 0, newTotal = 0, total = 0;
    QString memo;
    QString oldOffice, oldMan, newOffice, newMan;
    QString inOffice, inMan;   // who took items into use
    int inNum = 0;
    double inTotal = 0;
    QString class6, class11;
    double oldArea = 0, newArea = 0, area = 0;
    QString dwbm, dwname;
};
// Adds the row within the caller's transaction.
void InsertCardChange(const db::Database &db, const CardChangeRow &row);

// The modification records of a card, oldest first, for the change-log view; none for a card of a
// unit outside the scope.
QStringList ChangeMemos(const db::Database &db, const UnitScope &scope, const QString &kind, const QString &code,
                        const QString &dwbm);

// The unit name written beside a unit code in the rows a command adds: the session's unit name
// when the code is the current unit's, else empty (the upload stamping fills it).
QString UnitNameFor(const Session &session, const QString &unitCode);

}  // namespace quorin::assets
