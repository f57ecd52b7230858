/*
 * Takes a building card off the books, or records a change on a card that stays, working from the
 * copy the form picked. A disposal is checked here and then handed to the shared disposal code. An
 * adjustment and a department change run their own transactions: they check scope and input first,
 * compare the stored row with the picked copy under a lock, and then write the change record and
 * the house row together. The record's old values come from the picked copy, so that comparison
 * has to precede both writes. The other functions find candidate cards and fill the form's
 * choosers.
 */
#include "assets/buildings/logic/BuildingDisposal.h"

#include "assets/buildings/logic/HouseCards.h"
#include "assets/common/logic/CardDisposal.h"
#include "assets/common/logic/ChangeRecord.h"
#include "assets/common/logic/Departments.h"
#include "assets/common/logic/Depreciation.h"
#include "assets/common/logic/LoadedRows.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"

namespace quorin::buildings {

namespace {

const QString kNoHousePicked = QStringLiteral("请先定位要处置的房屋！");
const QString kDisposalStorageFailure = QStringLiteral("数据存储错误，请重试");
const QString kHouseKind = QStringLiteral("房屋");

// The unit a disposal or change record of the card is written under: the card's own (the current
// unit for a card that has none), with the name the session knows for it, else the card's.
struct HouseUnitStamp {
    QString code;
    QString name;
};
HouseUnitStamp houseUnitStamp(const Session &session, const DisposalCard &card, const QString &cardUnitName)
{
    // A card without a unit is stamped with the session's current unit, so the name chosen below
    // also comes from the session in that case.
    const QString code = card.dwbm.isEmpty() ? SqlText(session.CurUnitCode) : card.dwbm;
    // With current unit "01", a card of "01" or of no unit takes the session's name, and a card of
    // "02" takes the name passed in by the caller.
    const QString name = code == session.CurUnitCode ? SqlText(session.CurUnitName) : SqlText(cardUnitName);
    return {code, name};
}

// The card as stored now, of whatever unit (the commands check the scope first).
std::optional<DisposalCard> storedHouse(const db::Database &db, int id)
{
    const QVariantMap row = db.row(QStringLiteral("select * from house where id=?"), {id});
    if (row.isEmpty())
        return std::nullopt;
    return DisposalCard::fromRow(row);
}

// Refuses a picked card that is stored under a unit outside the scope.
void requireHouseOfScope(const db::Database &db, const UnitScope &scope, int id)
{
    // The first lookup ignores the scope, which tells "stored elsewhere" apart from "gone". A card
    // that is gone passes here and is left to the comparison inside the transaction.
    if (storedHouse(db, id) && !LoadPickedHouse(db, scope, id))
        throw Refusal(UnitScope::outOfScopeText());
}

// The card's columns the adjustment and the change record as "old": they must still be as picked.
const QStringList &pickedHouseColumns()
{
    // Built on the first call and shared afterwards. The names must stay the same set as the keys
    // in pickedHouseValues, because each side of the comparison is built from one of the two.
    static const QStringList columns{QStringLiteral("code"),   QStringLiteral("total"),   QStringLiteral("buildarea"),
                                     QStringLiteral("office"), QStringLiteral("dutyman"), QStringLiteral("optiondate"),
                                     QStringLiteral("state")};
    return columns;
}

QVariantMap pickedHouseValues(const DisposalCard &card)
{
    // A column added here has to be added to pickedHouseColumns as well, otherwise the two maps no
    // longer have the same keys.
    return {{QStringLiteral("code"), card.code},       {QStringLiteral("total"), card.total},
            {QStringLiteral("buildarea"), card.buildarea}, {QStringLiteral("office"), card.office},
            {QStringLiteral("dutyman"), card.dutyman}, {QStringLiteral("optiondate"), card.optiondate},
            {QStringLiteral("state"), card.state}};
}

// Refuses unless the card is stored as it was picked (locked for the rest of the transaction).
void requireHouseAsPicked(const db::Database &db, const DisposalCard &card)
{
    // Call this inside the transaction that will write, before the first write, so that the lock
    // covers everything that relies on the picked values.
    assets::RequireRowsAsLoaded(
        db, {QStringLiteral("house"), QStringLiteral("id=?"), {card.id}}, {pickedHouseValues(card)},
        [](const QVariantMap &row) {
            // The stored row is cut down to the picked columns, so an edit to another column, such
            // as voucher, does not block the command.
            QVariantMap values;
            for (const QString &c : pickedHouseColumns())
                values.insert(c, row.value(c));
            return values;
        });
    // The comparison above has shown that the stored state equals the picked one, so testing the
    // picked copy is enough. This message is for a card that was already disposed of when it was
    // picked; one disposed of since then fails the comparison instead.
    if (card.state == QLatin1String("1"))
        throw Refusal(QStringLiteral("该房屋已经处置，不能调整！"));
}

// The values of a change record (bdk) of the card that differ between adjustment and change.
struct HouseChangeValues {
    QString classify;   // "调整" or "变更"
    QString date;
    // total and area hold differences, new less old. A "变更" record leaves all four numbers at 0,
    // and a "调整" record leaves newOffice and newMan empty.
    double newTotal = 0, total = 0;
    double newArea = 0, area = 0;
    QString memo;
    QString newOffice, newMan;
};

// Takes the old side of the record from the picked card and the new side from v. It opens no
// transaction of its own, so the caller's must be open for the record and the card's update to
// stand or fall together.
void insertHouseChangeRecord(const db::Database &db, const Session &session, const DisposalCard &card,
                             const QString &cardUnitName, const HouseChangeValues &v)
{
    const HouseUnitStamp unit = houseUnitStamp(session, card, cardUnitName);
    assets::CardChangeRow r;
    r.date = v.date;
    r.kind = kHouseKind;
    r.classify = v.classify;
    r.code = card.code;
    r.name = card.name;
    r.classifyno = card.classifyno;
    r.olddate = card.optiondate;
    r.oldTotal = card.total;
    r.newTotal = v.newTotal;
    r.total = v.total;
    r.memo = v.memo;
    r.oldOffice = card.office;
    r.oldMan = card.dutyman;
    r.newOffice = v.newOffice;
    r.newMan = v.newMan;
    r.oldArea = card.buildarea;
    r.newArea = v.newArea;
    r.area = v.area;
    r.dwbm = unit.code;
    r.dwname = unit.name;
    assets::InsertCardChange(db, r);
}

// The card's unit name as stored (for a card of another unit than the current one).
QString storedHouseUnitName(const db::Database &db, int id)
{
    // DisposalCard carries no unit name, so it is read here. houseUnitStamp uses it only when the
    // card's unit is not the current one.
    return SqlText(db.scalar(QStringLiteral("select dwname from house where id=?"), {id}));
}

// The query must deliver a name column, and a code column too when withCode is set.
QStringList houseChooserNames(const db::Database &db, const QString &sql, const QVariantList &params, bool withCode)
{
    QStringList names;
    try {
        for (const QVariantMap &row : db.rows(sql, params)) {
            const QString name = row.value(QStringLiteral("name")).toString();
            // Code "03" with name "后勤处" becomes "03.后勤处", the form that ChangeHouseDepartment
            // later splits at the first full stop.
            names << (withCode ? row.value(QStringLiteral("code")).toString() + QLatin1Char('.') + name : name);
        }
    } catch (const db::DbError &) {
        // A failed read leaves the chooser empty instead of passing the error on, so the form can
        // still open.
        names.clear();
    }
    return names;
}

QString unitDepartmentsSql()
{
    // The single placeholder is the unit code. Departments whose dwbm is null or empty belong to
    // no unit and are offered to every unit; the ones without a name are left out.
    return QStringLiteral("select code, name from classify where classify='单位' and isnull(name,'')<>'' "
                          "and isnull(dwbm,'') in (?, '') order by code");
}

}  // namespace

// Columns missing from the row or null give 0 for numbers. An id of 0 is what the commands take to
// mean that no card was picked, so the row must include id.
DisposalCard DisposalCard::fromRow(const QVariantMap &row)
{
    DisposalCard h;
    h.id = row.value(QStringLiteral("id")).toInt();
    const auto text = [&row](const char *column) { return SqlText(row.value(QString::fromLatin1(column))); };
    h.dwbm = text("dwbm");
    h.code = text("code");
    h.name = text("name");
    h.classifyno = text("classifyno");
    h.buildyear = text("buildyear");
    h.uses = text("uses");
    h.voucher = text("voucher");
    h.dutyman = text("dutyman");
    h.field1 = text("field1");
    h.office = text("office");
    h.optiondate = text("optiondate");
    h.state = text("state");
    h.total = row.value(QStringLiteral("total")).toDouble();
    h.engrossarea = row.value(QStringLiteral("engrossarea")).toDouble();
    h.buildarea = row.value(QStringLiteral("buildarea")).toDouble();
    return h;
}

std::optional<DisposalCard> LoadPickedHouse(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = scope.conditionWithUnstamped();
    // The scope's condition is appended to the text and its values follow the id, since the
    // placeholders are filled by position.
    const QVariantMap row = db.row(QStringLiteral("select * from house where id=?") + inScope.text, QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return DisposalCard::fromRow(row);
}

QList<QVariantMap> DisposalCandidates(const db::Database &db, const UnitScope &scope, DisposalSearch search,
                                      const QString &text)
{
    // The column name is one of three fixed literals, so it can be joined into the statement; the
    // typed text goes in as a parameter.
    const QString column = search == DisposalSearch::Code   ? QStringLiteral("code")
                           : search == DisposalSearch::Name ? QStringLiteral("name")
                                                            : QStringLiteral("classifyno");
    // isnull keeps cards with a null state in the result, because in SQL a null compared with '1'
    // is not true and the row would drop out.
    SqlCondition where{QStringLiteral(" where ") + column + QStringLiteral(" like ? and isnull(state,'')<>'1'"),
                       {db::likePrefix(text.trimmed())}};
    where += scope.condition();
    return db.rows(QStringLiteral("select * from house") + where.text + QStringLiteral(" order by code, id"), where.params);
}

// The checks run in order and the first failure throws, so the operator gets one message at a
// time. It reads only its arguments, which lets the form call it before asking for confirmation.
void CheckHouseDisposal(const DisposalCard &card, const HouseDisposal &disposal)
{
    if (card.id == 0)
        throw Refusal(kNoHousePicked, QStringLiteral("code"));
    if (disposal.account.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择回收部门！"), QStringLiteral("account"));
    if (disposal.fileno.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入批文号！"), QStringLiteral("fileno"));
    // Only exactly "0" passes, so a card with an empty state is refused too, as is one already at
    // "1".
    if (card.state != QLatin1String("0"))
        throw Refusal(QStringLiteral("盘盈/盘亏资产，不能作处置！"));
}

// Repeats CheckHouseDisposal, since nothing forces the form to have called it. The picked copy
// serves for these checks only; the shared code receives the id.
void DisposeHouse(const db::Database &db, const Session &session, const UnitScope &scope, const DisposalCard &card, const HouseDisposal &disposal)
{
    CheckHouseDisposal(card, disposal);
    // The typed input is checked before DisposeCard is called, so a refusal here comes before
    // anything is written.
    const assets::CheckedDisposal checked =
        assets::CheckDisposalInput(HouseCardTable(), disposal, QStringLiteral("请选择处置方式：报损、报废、调拨或出售！"));
    assets::DisposeCard(db, session, scope, HouseCardTable(), card.id, checked, disposal);
}

// Input is checked before the transaction opens, so a typing error is refused without holding a
// lock on the card.
QString AdjustHouse(const db::Database &db, const Session &session, const UnitScope &scope, const DisposalCard &card,
                    const HouseAdjustment &adjustment)
{
    if (card.id == 0)
        throw Refusal(kNoHousePicked, QStringLiteral("code"));
    requireHouseOfScope(db, scope, card.id);
    // The first four characters are compared as the year below. A card registered in 2024 cannot
    // be adjusted with a date in 2024, but can be with one in 2025.
    const QString date = CheckedDate(adjustment.date, {QStringLiteral("DateTimePicker1"), QStringLiteral("调整时间")},
                                     EmptyDate::Refused);
    // a card registered this year is corrected in the card editor instead
    if (card.optiondate.left(4) == date.left(4))
        throw Refusal(QStringLiteral("本年度录入的数据,不能调整,只要修改即可!"));
    const double newTotal = CheckedAmount(adjustment.newTotalText, {QStringLiteral("tz_newtotal"), QStringLiteral("原值调整为")},
                                          kMoneyDecimals, QStringLiteral("金额输入有误!"));
    // The area is held to the same number of decimals as an amount of money.
    const double newArea = CheckedAmount(adjustment.newAreaText,
                                         {QStringLiteral("tz_newbuildarea"), QStringLiteral("建筑面积调整为")},
                                         kMoneyDecimals, QStringLiteral("面积输入有误!"));
    // a value or an area below zero cannot be on the books
    if (newTotal < 0)
        throw Refusal(QStringLiteral("金额输入有误!"), QStringLiteral("tz_newtotal"));
    if (newArea < 0)
        throw Refusal(QStringLiteral("面积输入有误!"), QStringLiteral("tz_newbuildarea"));
    // Leaving this block by an exception skips the commit, so neither the record, the card nor the
    // depreciation base keeps a partial change.
    try {
        db::Transaction tx(db);
        // Has to come first: the differences below are taken from the picked total and area, and
        // would be wrong if the stored ones had moved.
        requireHouseAsPicked(db, card);
        HouseChangeValues v;
        v.classify = QStringLiteral("调整");
        v.date = date;
        v.newTotal = newTotal;
        // Signed: going from 120000 to 90000 records -30000, and going to 150000 records 30000.
        v.total = newTotal - card.total;
        v.newArea = newArea;
        v.area = newArea - card.buildarea;
        v.memo = adjustment.reason;
        insertHouseChangeRecord(db, session, card, storedHouseUnitName(db, card.id), v);
        // Writes the new figures themselves, not the differences. The lock taken above keeps
        // another user's edit from being overwritten.
        db.execute(QStringLiteral("update house set buildarea=?, total=? where id=?"), {newArea, newTotal, card.id});
        // Done in the same transaction so that the card's value and its depreciation base cannot
        // part. The card's own unit is passed here even when empty, without the fallback that the
        // change record uses.
        assets::RebaseDepreciation(db, {kHouseKind, card.code, card.name, card.dwbm}, newTotal);
        tx.commit();
    } catch (const db::DbError &e) {
        throw e.withHead(kDisposalStorageFailure);
    }
    return QStringLiteral("完成调整");
}

QString ChangeHouseDepartment(const db::Database &db, const Session &session, const UnitScope &scope, const DisposalCard &card,
                              const HouseDepartmentChange &change)
{
    if (card.id == 0)
        throw Refusal(kNoHousePicked, QStringLiteral("code"));
    requireHouseOfScope(db, scope, card.id);
    // The trimmed text is used for the checks, the update and the record alike, so all of them see
    // the same value.
    const QString newOffice = change.newOffice.trimmed();
    if (newOffice.isEmpty())
        throw Refusal(QStringLiteral("请选择现使用单位！"), QStringLiteral("bd_newoffice"));
    const QString date = CheckedDate(change.date, {QStringLiteral("DateTimePicker1"), QStringLiteral("调整时间")},
                                     EmptyDate::Refused);
    const QString newMan = change.newMan.trimmed();
    // Both texts are stored twice, in house and in bdk, so they are checked against each table
    // before the transaction starts.
    CheckRowValues(QStringLiteral("house"), {QStringLiteral("office"), QStringLiteral("dutyman")}, {newOffice, newMan},
                   {{QStringLiteral("office"), QStringLiteral("现使用单位")}, {QStringLiteral("dutyman"), QStringLiteral("现主管人")}});
    CheckRowValues(QStringLiteral("bdk"), {QStringLiteral("newoffice"), QStringLiteral("newman")}, {newOffice, newMan},
                   {{QStringLiteral("newoffice"), QStringLiteral("现使用单位")}, {QStringLiteral("newman"), QStringLiteral("现主管人")}});
    // the new department must be one of the card's unit (or of no unit), as a modification requires
    const std::optional<QString> known = assets::FindDepartment(
        db, card.dwbm.isEmpty() ? session.CurUnitCode : card.dwbm, newOffice);
    if (!known)
        throw Refusal(QStringLiteral("该部门号不存在，请重新输入!"), QStringLiteral("bd_newoffice"));
    // the department code is the text before its first full stop
    const qsizetype dot = newOffice.indexOf(QLatin1Char('.'));
    // "03.后勤处" gives "03". A text without a full stop gives an empty code and not the whole text.
    const QString officeCode = dot < 0 ? QString() : newOffice.left(dot);
    try {
        db::Transaction tx(db);
        requireHouseAsPicked(db, card);
        // The update may precede the record here because the old department and person are taken
        // from the picked copy, not read again.
        db.execute(QStringLiteral("update house set office=?, officecode=?, dutyman=? where id=?"),
                   {newOffice, SqlText(officeCode), newMan, card.id});
        HouseChangeValues v;
        v.classify = QStringLiteral("变更");
        v.date = date;
        v.newOffice = newOffice;
        v.newMan = newMan;
        insertHouseChangeRecord(db, session, card, storedHouseUnitName(db, card.id), v);
        tx.commit();
    } catch (const db::DbError &e) {
        throw e.withHead(kDisposalStorageFailure);
    }
    return QStringLiteral("完成变更");
}

QStringList DepartmentNames(const db::Database &db, const Session &session)
{
    // Names only; a text from this list has no code part for ChangeHouseDepartment to split off.
    return houseChooserNames(db, unitDepartmentsSql(), {SqlText(session.CurUnitCode)}, false);
}

QStringList DepartmentItems(const db::Database &db, const Session &session)
{
    // Same rows and order as DepartmentNames, differing only in the code put in front.
    return houseChooserNames(db, unitDepartmentsSql(), {SqlText(session.CurUnitCode)}, true);
}

QStringList KeeperNames(const db::Database &db)
{
    // Takes no parameters: these persons are not filtered by unit.
    return houseChooserNames(db, QStringLiteral("select name from classify where classify='领/管员' and isnull(name,'')<>'' order by code"),
                             {}, false);
}

}  // namespace quorin::buildings
