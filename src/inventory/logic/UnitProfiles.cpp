/*
 * Keeps the unit profiles in table dwgkb, lays one out as a printed form, and builds the queries
 * that list a unit's assets register by register. A profile travels as values keyed by column
 * name; ProfileColumns fixes the column order, and the captions and the range of numeric columns
 * depend on it by index. Reads are narrowed by the caller's UnitScope, while the checks for a
 * taken code and a second default unit count the whole table. Adding and changing make those
 * checks inside a writing transaction under a shared run lock, so that two of them cannot both
 * pass.
 */
#include "inventory/logic/UnitProfiles.h"

#include "core/data/AssetKinds.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"
#include "report/ReportLayout.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// Adding and changing a profile check all profiles before writing: one of them at a time.
const QString kProfileRun = u"dwgkb"_s;

// Runs parallel to ProfileColumns: the caption at an index belongs to the column at that index, so
// a column added to one list needs its entry at the same place in the other.
const QStringList &profileCaptions()
{
    // Built on the first call and kept, which makes returning a reference valid.
    static const QStringList captions{
        u"单位编码"_s, u"单位名称"_s, u"单位类别"_s, u"单位电话"_s, u"地    址"_s,     u"法    人"_s,
        u"分管领导"_s, u"办公室分管"_s, u"联 系 人"_s, u"联系电话"_s, u"信 箱 号"_s,   u"编制人数"_s,
        u"实有人数"_s, u"省级干部"_s, u"厅级干部"_s, u"处级干部"_s, u"处以下干部"_s,   u"离退休人员"_s,
        u"人均标准面积"_s, u"省级干部面积"_s, u"厅级干部面积"_s, u"处级干部面积"_s, u"处以下干部面积"_s,
        u"是否设为默认单位"_s};
    return captions;
}

// Indexes into ProfileColumns: 11 is bzrs, 22 is cyxmj, and mrdw at 23 is already outside. These
// are the columns declared with type f; inserting a column before or among them shifts the range.
bool isFigure(int index)
{
    return index >= 11 && index <= 22;
}

// The values of the row as written: texts trimmed, figures as numbers (refused when not), mrdw.
QVariantList checkedValues(const ProfileValues &typed)
{
    // The values come back in the order of ProfileColumns, which the insert and the update rely on
    // when they pair them with columns by position.
    const QStringList columns = ProfileColumns();
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i) {
        const QString text = typed.value(columns.at(i)).trimmed();
        // The default flag is reduced to two values: "1" stays "1", and anything else, a missing
        // entry included, becomes "0". The queries for default units can therefore compare with
        // '1' alone.
        if (isFigure(i))
            values << CheckedFigure(text, {columns.at(i), profileCaptions().at(i).simplified()}, 2);
        else if (columns.at(i) == u"mrdw"_s)
            values << (text == u"1"_s ? u"1"_s : u"0"_s);
        else
            values << text;
    }
    FieldCaptions captions;
    for (int i = 0; i < columns.size(); ++i)
        captions.insert(columns.at(i), profileCaptions().at(i));
    // Checks the finished row against table dwgkb as a whole, with the captions at hand for its
    // messages.
    CheckRowValues(u"dwgkb"_s, columns, values, captions);
    return values;
}

// A code outside the caller's scope counts as not existing, so the answer does not reveal that
// another unit has a profile.
bool profileExists(const db::Database &db, const UnitScope &scope, const QString &code)
{
    // The condition text is appended straight after a complete comparison, and its parameters
    // follow the code because placeholders are filled from left to right.
    const SqlCondition visible = scope.condition(u"dwbm"_s);
    return db.scalar(u"select count(*) from dwgkb where dwbm=?"_s + visible.text, QVariantList{code} + visible.params).toInt() > 0;
}

// Shared by AddProfile and ChangeProfile, so both refuse a second default unit in the same words.
QString defaultTakenText()
{
    return u"默认单位已经设置，如果要把本单位设为默认单位，请先把此前设置的默认单位改为非默认单位！"_s;
}

}  // namespace

// The names must agree with ProfileColumns, from which the select, insert and update statements
// are put together.
void DeclareProfileTables(db::SchemaRegistry &r)
{
    r.table(u"dwgkb"_s,
            u"dwbm:v50, dwmc:v200, dwlb:v50, dwdh:v50, dz:v200, fl:v50, fgld:v50, bgsfg:v50, lxr:v50, lxdh:v50, xxh:v50,"
            u"bzrs:f, syrs:f, sjrs:f, tjrs:f, cjrs:f, cyxrs:f, ltxrs:f, rjbzmj:f, sjmj:f, tjmj:f, cjmj:f, cyxmj:f, mrdw:v2"_s,
            u"inventory"_s);
}

// The order is part of the contract: dwbm has to stay first because ChangeProfile skips index 0,
// and the numeric columns have to keep the places isFigure tests.
QStringList ProfileColumns()
{
    return u"dwbm,dwmc,dwlb,dwdh,dz,fl,fgld,bgsfg,lxr,lxdh,xxh,bzrs,syrs,sjrs,tjrs,cjrs,cyxrs,ltxrs,rjbzmj,sjmj,tjmj,cjmj,"
           u"cyxmj,mrdw"_s.split(u',');
}

QString ProfileCaption(const QString &column)
{
    // An unknown column gives index -1, for which value returns an empty string instead of
    // failing.
    return profileCaptions().value(ProfileColumns().indexOf(column));
}

// Counts within the caller's scope, unlike the checks in AddProfile and ChangeProfile, which count
// defaults over all units. A result of 0 or above 1 has its text in the two functions below.
int DefaultUnitCount(const db::Database &db, const UnitScope &scope)
{
    const SqlCondition visible = scope.condition(u"dwbm"_s);
    return db.scalar(u"select count(*) from dwgkb where mrdw='1'"_s + visible.text, visible.params).toInt();
}

QString NoDefaultUnitText()
{
    return u"还没有设置缺省单位！"_s;
}

// Also thrown by AddProfile when it meets more than one default unit already stored.
QString SeveralDefaultUnitsText()
{
    return u"已设置多个缺省单位，不允许有这种情况！请与开发商联系！"_s;
}

// The "1=1" gives the scope condition, which continues an existing where clause, something to
// follow even when it is the only restriction.
ListQuery ProfileList(const UnitScope &scope)
{
    const SqlCondition visible = scope.condition(u"dwbm"_s);
    return {u"select dwbm, dwmc from dwgkb where 1=1"_s + visible.text + u" order by dwbm"_s, visible.params};
}

// Returns an empty map when there is no such row or the scope hides it; the caller cannot tell the
// two apart.
ProfileValues ReadProfile(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    const SqlCondition visible = scope.condition(u"dwbm"_s);
    const QVariantMap row = db.row(u"select "_s + ProfileColumns().join(u',') + u" from dwgkb where dwbm=?"_s + visible.text,
                                   QVariantList{unitCode.trimmed()} + visible.params);
    ProfileValues values;
    if (row.isEmpty())
        return values;
    const QStringList columns = ProfileColumns();
    for (int i = 0; i < columns.size(); ++i) {
        const QVariant v = row.value(columns.at(i));
        // A figure never filled in stays empty and does not turn into "0", so blank and zero
        // remain distinct on screen and in print.
        values.insert(columns.at(i), isFigure(i) && !v.isNull() ? NumberText(v.toDouble()) : v.toString());
    }
    return values;
}

// Checks what needs no database first (required fields, scope, number formats), so the transaction
// and its lock are held only for the checks that depend on other rows.
void AddProfile(const db::Database &db, const UnitScope &scope, const ProfileValues &typed)
{
    // The order decides which problem is reported first when several fields are empty; the column
    // goes along with the message to tell which field it concerns.
    const QList<std::pair<QString, QString>> required{
        {u"dwbm"_s, u"请输入用户编码！"_s}, {u"dwlb"_s, u"请选择单位类别！"_s}, {u"dwmc"_s, u"请输入单位名称！"_s},
        {u"dz"_s, u"请输入单位地址！"_s},   {u"fl"_s, u"请输入法人代表！"_s},   {u"fgld"_s, u"请输入分管领导！"_s},
        {u"bgsfg"_s, u"请输入分管领导！"_s}};
    for (const auto &[column, text] : required)
        if (typed.value(column).trimmed().isEmpty())
            throw Refusal(text, column);
    const QString code = typed.value(u"dwbm"_s).trimmed();
    // The new code itself must lie within the caller's scope, as there is no stored row yet that a
    // condition could filter.
    scope.require(code);
    const QVariantList values = checkedValues(typed);

    db::Transaction transaction(db, db::TransactionStart::Writing);
    // the checks below (the code is new, one default unit) look at every profile
    LockRun(db, {kProfileRun, {}, {}});
    // Looks at all units, whatever the scope. With no default the new one may take the place, with
    // one the user is asked to release it first, and with several the stored data already breaks
    // the rule and another message says so.
    if (typed.value(u"mrdw"_s) == u"1"_s) {
        const int defaults = db.scalar(u"select count(*) from dwgkb where mrdw='1'"_s).toInt();
        if (defaults == 1)
            throw Refusal(defaultTakenText(), u"mrdw"_s);
        if (defaults > 1)
            throw Refusal(SeveralDefaultUnitsText(), u"mrdw"_s);
    }
    // Counted without the scope condition, so a code is also taken when its profile is hidden from
    // the caller.
    if (db.scalar(u"select count(*) from dwgkb where dwbm=?"_s, {code}).toInt() > 0)
        throw Refusal(u"该单位编码已经存在。如果要修改，请用修改按钮！"_s, u"dwbm"_s);
    const QStringList columns = ProfileColumns();
    // One placeholder is written for each column, and the values are already in the same order.
    db.execute(u"insert into dwgkb ("_s + columns.join(u',') + u") values ("_s + QStringList(columns.size(), u"?"_s).join(u',') +
                   u")"_s,
               values);
    transaction.commit();
}

// The gate before changing, deleting or printing a profile. The caller supplies the text for an
// empty code, since that depends on the action; an unknown code and one outside the scope get the
// same answer.
void RequireProfile(const db::Database &db, const UnitScope &scope, const QString &unitCode, const QString &emptyText)
{
    const QString code = unitCode.trimmed();
    if (code.isEmpty())
        throw Refusal(emptyText, u"dwbm"_s);
    if (!profileExists(db, scope, code))
        throw Refusal(u"输入的单位编码不存在，请重新输入或从右边选择！"_s, u"dwbm"_s);
}

void ChangeProfile(const db::Database &db, const UnitScope &scope, const ProfileValues &typed)
{
    const QString code = typed.value(u"dwbm"_s).trimmed();
    const QVariantList values = checkedValues(typed);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // The same run key as in AddProfile, so an add and a change wait for each other and cannot
    // both set a default unit.
    LockRun(db, {kProfileRun, {}, {}});
    RequireProfile(db, scope, code, u"请输入或从右边选择要修改的单位编码！"_s);
    // The profile's own row is left out of the count; otherwise the present default unit could not
    // be saved again with its flag still set.
    if (typed.value(u"mrdw"_s) == u"1"_s &&
        db.scalar(u"select count(*) from dwgkb where mrdw='1' and dwbm<>?"_s, {code}).toInt() > 0)
        throw Refusal(defaultTakenText(), u"mrdw"_s);
    const QStringList columns = ProfileColumns();
    QStringList sets;
    QVariantList params;
    // Starts at 1 because index 0 is dwbm, which finds the row and is never rewritten: a change
    // cannot rename a unit's code.
    for (int i = 1; i < columns.size(); ++i) {
        sets << columns.at(i) + u"=?"_s;
        params << values.at(i);
    }
    // The code is appended last to match the placeholder of the where clause, after the 23 values
    // of the set list.
    db.execute(u"update dwgkb set "_s + sets.join(u',') + u" where dwbm=?"_s, params << code);
    transaction.commit();
}

// The delete statement carries no scope condition of its own, so RequireProfile must run before it
// to keep other units' profiles out of reach.
void DeleteProfile(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    RequireProfile(db, scope, unitCode, u"请输入或从右边列表中选择要删除的单位！"_s);
    db.execute(u"delete from dwgkb where dwbm=?"_s, {unitCode.trimmed()});
    transaction.commit();
}

// With an empty code the values stay empty and the result is a blank form with captions and units
// only; with a code, an unknown profile is refused.
report::LaidOutDocument ProfileDocument(const db::Database &db, const UnitScope &scope, const QString &unitCode)
{
    using report::Element;
    ProfileValues p;
    if (!unitCode.trimmed().isEmpty()) {
        // The code is known not to be empty here, so the text for that case can be left out.
        RequireProfile(db, scope, unitCode, {});
        p = ReadProfile(db, scope, unitCode);
    }
    // Headcounts are stored as floating figures but printed whole: "12" prints as 12 and "12.5" as
    // 13. An empty value stays empty, where converting it would print 0.
    const auto count = [&](const char *column) {
        const QString text = p.value(QString::fromLatin1(column));
        return text.isEmpty() ? QString() : QString::number(qRound64(text.toDouble()));
    };
    const auto v = [&](const char *column) { return p.value(QString::fromLatin1(column)); };
    report::ReportLayout layout;
    layout.name = u"单 位 基 本 概 况 表"_s;
    layout.paper.orientation = QPageLayout::Landscape;
    // The whole form is drawn as fixed labels in the title band, so its height has to cover the
    // lowest line; the last one starts at 127 and is 8 high.
    report::Band &band = layout.title;
    band.height = 150;
    const double width = layout.paper.contentWidth();
    band.add(Element::label({0, 4, width, 14}, layout.name).withFont(20, true).aligned(Qt::AlignCenter));
    // Caption, value and unit sit at fixed offsets from x. With a unit the value box narrows from
    // 60 to 22 to leave room: at x = 95 it runs from 127 to 149, and the unit starts at 150.
    const auto line = [&](double x, double y, const QString &caption, const QString &value, const QString &unit = {}) {
        band.add(Element::label({x, y, 32, 8}, caption).withFont(11));
        band.add(Element::label({x + 32, y, unit.isEmpty() ? 60.0 : 22.0, 8}, value).withFont(11));
        if (!unit.isEmpty())
            band.add(Element::label({x + 55, y, 14, 8}, unit).withFont(11));
    };
    double y = 28;
    const QList<std::pair<QString, QString>> left{
        {u"单位编码："_s, v("dwbm")},  {u"单位名称："_s, v("dwmc")},   {u"地    址："_s, v("dz")},
        {u"法    人："_s, v("fl")},    {u"分管领导："_s, v("fgld")},  {u"办公室分管："_s, v("bgsfg")},
        {u"联 系 人："_s, v("lxr")},   {u"联系电话："_s, v("lxdh")},  {u"信 箱 号："_s, v("xxh")}};
    // Nine lines spaced 11 apart, from 28 down to 116.
    for (const auto &[caption, value] : left) {
        line(0, y, caption, value);
        y += 11;
    }
    line(95, 28, u"单位类别："_s, v("dwlb"));
    line(95, 39, u"单位电话："_s, v("dwdh"));
    const double mid = 95;
    // The middle column resumes below the two lines at 28 and 39. The rank lines begin 33 further
    // down, after the totals and the "其中" label, at 94, 105, 116 and 127.
    y = 61;
    line(mid, y, u"编制人数："_s, count("bzrs"), u"人"_s);
    line(mid, y + 11, u"实有人数："_s, count("syrs"), u"人"_s);
    band.add(Element::label({mid, y + 22, 20, 8}, u"其中："_s).withFont(11));
    const QList<std::pair<QString, const char *>> ranks{
        {u"省级干部："_s, "sjrs"}, {u"厅级干部："_s, "tjrs"}, {u"处级干部："_s, "cjrs"}, {u"处以下干部："_s, "cyxrs"}};
    for (int i = 0; i < ranks.size(); ++i)
        line(mid, y + 33 + i * 11, ranks.at(i).first, count(ranks.at(i).second), u"人"_s);
    const double right = 190;
    line(right, 28, u"离退休人员："_s, count("ltxrs"), u"人"_s);
    line(right, 39, u"人均标准面积："_s, v("rjbzmj"), u"平方米"_s);
    const QList<std::pair<QString, const char *>> areas{
        {u"省级干部："_s, "sjmj"}, {u"厅级干部："_s, "tjmj"}, {u"处级干部："_s, "cjmj"}, {u"处以下干部："_s, "cyxmj"}};
    // Areas are printed as stored, decimals included, where the headcounts are rounded. The lines
    // continue the spacing of the two above, from 50 to 83.
    for (int i = 0; i < areas.size(); ++i)
        line(right, 50 + i * 11, areas.at(i).first, v(areas.at(i).second), u"平方米"_s);
    return report::layoutReport(layout);
}

// The list is built on the first call and then shared, so the returned reference stays valid for
// the rest of the run.
const QList<AssetSheet> &AssetSheets()
{
    // Splits a "caption=column" list into two parallel lists: "编号=Fixtureno" gives caption "编号"
    // and field "fixtureno" at the same index. Every item needs its "=", since the second part is
    // read without a test, and a caption cannot contain a comma.
    const auto sheet = [](const QString &page, const QString &table, const QString &spec) {
        AssetSheet s{page, table, {}, {}};
        for (const QString &pair : spec.split(u',')) {
            const QStringList parts = pair.split(u'=');
            s.captions << parts.at(0).trimmed();
            s.fields << parts.at(1).trimmed().toLower();
        }
        return s;
    };
    // One column list for the two registers at the end, clothing and relic, which are shown with
    // the same columns.
    const QString smallAssets =
        u"分类号=classifyno,编号=code,名称=name,计量单位=units,现存数=kc_num,登记数=num,单价=price,现存额=kc_total,"
        u"登记额=total,凭证号=voucher,发票号=invoice,仓库=depot,登记日期=optiondate,录入员=optioner,现状=state,"
        u"报帐部门=account,摘要=abstract,报帐日期=accountdate"_s;
    static const QList<AssetSheet> sheets{
        sheet(u"仪器设备"_s, u"apparatus"_s,
              u"分类号=Classifyno,编号=Fixtureno,名称=Name,领用部门=Office,数量=Num,计量单位=Units,单价=Price,管理级别=Glclass,"
              u"登记日期=Optiondate,凭证号=Voucher,发票号=Invoice,使用部门=Officeno,仓库=Depotno,使用方向=Usedirection,"
              u"购置日期=Buydate,领用人=Username,现状=State,报帐部门=Account,责任人=Dutyman,录入员=Optioner,摘要=Abstract,"
              u"型号=Specify,报帐日期=Accountdate"_s),
        sheet(u"家具资产"_s, u"fitment"_s,
              u"分类号=Classifyno,编号=Fitmentno,名称=Name,领用单位=Office,登记数量=Startnum,现存数量=Num,计量单位=Units,"
              u"登记金额=Startprice,现存金额=Price,单价=Dj,管理级别=Glclass,登记日期=Optiondate,凭证号=Voucher,发票号=Invoice,"
              u"仓库=Depotno,使用方向=Usedirection,购置日期=Buydate,领用人=Username,现状=State,报帐部门=Account,"
              u"责任人=Dutyman,录入员=Optioner"_s),
        sheet(u"房屋及构筑物"_s, u"house"_s,
              u"分类号=Classifyno,编号=Code,房屋名称=Name,结构=Structure,建筑年代=Buildyear,使用单位=Office,层数=Floor,"
              u"占地面积=Engrossarea,建筑面积=Buildarea,使用面积=Usearea,出租面积=lendarea,使用状况=usestate,用途=uses,"
              u"经费来源=Outlaysource,房产证号=Housecard,凭证号=Voucher,登记日期=Optiondate,责任人=Dutyman,房屋造价=Total,"
              u"竣工日期=Accountdate"_s),
        sheet(u"图书资产"_s, u"books"_s,
              u"分类号=classifyno,图书编号=Code,名称=Name,图书类型=Classify,版本=Version,购置日期=Buydate,领用部门=Office,"
              u"现存数量=Kc_num,登记数=Num,单价=Price,现存金额=Kc_total,登记金额=Total,领用人=Username,购买方式=Mode,"
              u"报帐部门=Account,凭证口号=Voucher,仓库=Depotno,发票号=Invoice,登记日期=Optiondate,录入员=Optioner,现状=State,"
              u"责任人=Dutyman,摘要=Abstract"_s),
        sheet(u"土地资产"_s, u"earth"_s,
              u"分类号=classifyno,编号=code,名称=name,使用面积=area,共有分摊=gyft,土地来源=tdly,产权人=cqr,省级公产=sjgc,"
              u"容积率=rjl,建筑密度=jzmd,评估值=total,登记日期=optiondate,启用日期=accountdate,土地证号=earthcard,"
              u"二级部门=field1"_s),
        sheet(u"动植物"_s, u"things"_s,
              u"分类号=classifyno,编号=Code,名称=Name,数量=Num,计量单位=Units,金额=Total,凭证号=voucher,发票号=invoice,"
              u"登记日期=optiondate,录入员=optioner,现状=State,报帐部门=account,摘要=abstract,报帐日期=accountdate"_s),
        sheet(u"被服装具"_s, u"clothing"_s, smallAssets),
        sheet(u"文物及陈列品"_s, u"relic"_s, smallAssets),
    };
    return sheets;
}

// Yields exactly one result column for each caption of the sheet, in the same order, so the caller
// can match them by position.
ListQuery AssetSheetList(const UnitScope &scope, const AssetSheet &sheet, const QString &unitCode)
{
    // A table name cannot be bound as a parameter and is joined into the SQL text, so it is
    // checked against the known tables first.
    db::requireKnown(sheet.table);
    QStringList fields;
    for (const QString &field : sheet.fields) {
        // a column a register does not keep lists empty
        fields << (db::SchemaRegistry::instance().knowsColumn(sheet.table, field) ? field : u"'' as "_s + field);
    }
    // Applied in addition to the unit code asked for, so a code outside the caller's scope lists
    // nothing.
    const SqlCondition visible = scope.condition(u"dwbm"_s);
    // the building sheet lists every building still on the unit's register, each with its state (one
    // lost or found at a stocktaking, or not yet accepted, too): only those disposed of are left out
    const QString disposed = sheet.table == u"house"_s ? KindOf(u"buildings"_s).notDisposedCondition({}) : QString();
    // The unit code fills the first placeholder and the scope's parameters follow. The disposed
    // condition stands between them in the text, so it must bring no placeholder of its own.
    return {u"select "_s + fields.join(u',') + u" from "_s + sheet.table + u" where dwbm=?"_s + disposed + visible.text +
                u" order by id"_s,
            QVariantList{unitCode.trimmed()} + visible.params};
}

}  // namespace quorin::inventory
