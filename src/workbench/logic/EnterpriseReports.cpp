/*
 * Lists, finds, saves, re-keys and deletes the covers in qyfmdm together with the sheet rows that
 * share their sys_zdm, and serves the code tables and pick lists of the cover. Rows become
 * EnterpriseCover values through coverOfRow, and coverFields is the one list behind the fields
 * read, the length checks, the insert and the update. A unique code is enterprise code, period and
 * report type in that order; the moves between levels depend on this, as they match prefixes of
 * it. Changes that span several tables run in one transaction.
 */
#include "workbench/logic/EnterpriseReports.h"

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/db/Database.h"
#include "workbench/logic/EnterpriseReportTables.h"

namespace quorin::workbench {

using namespace Qt::StringLiterals;

namespace {

// The covers of a list, in the order of their unique codes.
const QString kCovers = u"select * from qyfmdm where "_s;
const QString kCoverOrder = u" order by sys_zdm"_s;

EnterpriseCover coverOfRow(const QVariantMap &row)
{
    // A query without a match gives an empty row and so a cover for which isEmpty() holds. For a
    // real row each field column is inserted, null as empty text, while level stays a QVariant so
    // that null can be told from 0.
    EnterpriseCover c;
    if (row.isEmpty())
        return c;
    c.code = row.value(u"sys_zdm"_s).toString();
    for (const QString &column : CoverFieldColumns())
        c.fields.insert(column, row.value(column).toString());
    c.period = row.value(u"sq"_s).toString();
    c.level = row.value(u"level"_s);
    c.superiorMark = row.value(u"sys_xzbz"_s).toString();
    return c;
}

QList<EnterpriseCover> coversOf(const QList<QVariantMap> &rows)
{
    QList<EnterpriseCover> covers;
    for (const QVariantMap &row : rows)
        covers << coverOfRow(row);
    return covers;
}

// The covers of the period whose superior mark (its enterprise code) and period begin so.
QList<EnterpriseCover> groupOf(const db::Database &db, const QString &period, const QString &prefix)
{
    // The first nine characters of the mark are joined with the period and compared with the
    // prefix. A cover with mark 123456789 in period 03 yields 12345678903, which is the unique
    // code 123456789030 without its report type.
    return coversOf(db.rows(kCovers + u"sq=? and left(sys_xzbz,9) || sq like ?"_s + kCoverOrder,
                            {period, db::likePrefix(prefix)}));
}

// The length repeats the column's width in DeclareEnterpriseReportTables, so the two have to
// change together; the caption is passed to the length check with the column.
struct CoverField {
    const char16_t *column;
    const char16_t *caption;
    int length;
};

const QList<CoverField> &coverFields()
{
    // sys_zdm, sq, level and sys_xzbz are left out on purpose of this list: whatever stands here
    // is overwritten by each update in SaveCover.
    static const QList<CoverField> fields = {
        {u"dwmc", u"企业名称", 200}, {u"tbr", u"填报人", 50},     {u"ctqh", u"区号", 5},       {u"dhh", u"电话号", 10},
        {u"fjh", u"分机号", 7},      {u"qydm", u"本企业代码", 9}, {u"sjdm", u"上级企业代码", 9}, {u"jtdm", u"集团总部代码", 9},
        {u"xzqh", u"所在地区", 6},   {u"hydm", u"所属行业", 4},   {u"jygm", u"经营规模", 1},   {u"zzxs", u"组织形式", 1},
        {u"xbys", u"新报因素", 1},   {u"bblx", u"报表类型", 1},   {u"qyhy", u"企业行业", 100},
    };
    return fields;
}

}  // namespace

void CheckCoverFields(const QHash<QString, QString> &fields)
{
    const QList<QPair<QString, QString>> required = {{u"dwmc"_s, u"企业名称是必填的,不能为空!"_s},
                                                     {u"qydm"_s, u"本企业代码是必填的,不能为空!"_s},
                                                     {u"bblx"_s, u"报表类型是必填的,不能为空!"_s}};
    // Required fields are tested before any length, and the column goes along with the refusal so
    // that the caller can tell which field it concerns.
    for (const auto &[column, message] : required)
        if (fields.value(column).isEmpty())
            throw Refusal(message, column);
    for (const CoverField &f : coverFields()) {
        const QString column = QString::fromUtf16(f.column);
        CheckLength(fields.value(column), {column, QString::fromUtf16(f.caption)}, f.length);
    }
}

namespace {

QVariantList fieldValues(const QHash<QString, QString> &fields)
{
    QVariantList values;
    // The values must follow CoverFieldColumns(), because SaveCover binds them by position to
    // column names from the same call. A field missing from the hash is bound as an empty string.
    for (const QString &column : CoverFieldColumns())
        values << fields.value(column);
    return values;
}

CodeName codeNameOf(const QVariantMap &row)
{
    return {row.value(u"mhbm"_s).toString(), row.value(u"mjhy"_s).toString()};
}

QList<CodeName> codeNames(const QList<QVariantMap> &rows)
{
    QList<CodeName> list;
    for (const QVariantMap &row : rows)
        list << codeNameOf(row);
    return list;
}

const QStringList &industrySetNames()
{
    // The position gives the set's number, starting at 1, and qyhy texts hold only these numbers;
    // a changed order would give stored covers other sets. The loops below count to 16, so the
    // length is fixed too.
    static const QStringList names = {u"电力企业"_s, u"发电设备制造企业"_s, u"房地场企业"_s, u"钢铁企业"_s,
                                      u"航空企业"_s, u"机车企业"_s,         u"煤炭企业"_s,   u"汽车企业"_s,
                                      u"石油石化企业"_s, u"水运企业"_s,     u"通信企业"_s,   u"重型设备制造企业"_s,
                                      u"有色企业"_s, u"建材企业"_s,         u"贸易企业"_s,   u"暂无行业报表"_s};
    return names;
}

}  // namespace

QStringList CoverFieldColumns()
{
    QStringList columns;
    for (const CoverField &f : coverFields())
        columns << QString::fromUtf16(f.column);
    return columns;
}

QStringList EnterprisePeriods(const db::Database &db)
{
    QStringList periods;
    for (const QVariantMap &row : db.rows(u"select sq from qyfmdm group by sq order by sq"_s))
        periods << row.value(u"sq"_s).toString();
    return periods;
}

QList<EnterpriseCover> EnterpriseList(const db::Database &db, const QString &period, bool topLevelOnly)
{
    return coversOf(db.rows(kCovers + u"sq=?"_s + (topLevelOnly ? u" and level=0"_s : QString()) + kCoverOrder, {period}));
}

QList<EnterpriseCover> SubordinatesOf(const db::Database &db, const QString &period, const EnterpriseCover &cover)
{
    // An empty code would make an empty prefix, which fits covers of any superior.
    if (cover.code.isEmpty())
        return {};
    // Dropping the last character removes the report type, so 123456789030 searches with
    // 12345678903 and finds the subordinates whatever type the cover has.
    return groupOf(db, period, cover.code.chopped(1));
}

SuperiorLevel SuperiorLevelOf(const db::Database &db, const QString &period, const EnterpriseCover &cover)
{
    SuperiorLevel result;
    bool readable = false;
    // Read through text so that a null level fails to parse; such a cover, like one at level 0,
    // goes on to the search for a superior.
    const int level = cover.level.toString().trimmed().toInt(&readable);
    if (readable && level == 1) {
        result.backToTop = true;
        return result;
    }
    // The superior's unique code begins with the nine-character mark and the period; its report
    // type is unknown, hence the prefix search. Where several types match, the order prefers the
    // lowest level, then the lowest code.
    const QVariantMap superior = db.row(kCovers + u"sq=? and sys_zdm like ? order by level, sys_zdm"_s,
                                        {period, db::likePrefix(cover.superiorMark.left(9) + period)});
    if (superior.isEmpty())
        return result;
    result.found = true;
    // The superior's own mark selects the list, so it holds the superior beside the covers that
    // share its mark. A cover marked 222222222 leads to that enterprise; if this one is marked
    // 111111111, all covers of the period with that mark are listed.
    result.covers = groupOf(db, period, superior.value(u"sys_xzbz"_s).toString().left(9) + period);
    return result;
}

EnterpriseCover CoverOf(const db::Database &db, const QString &code)
{
    return coverOfRow(db.row(u"select * from qyfmdm where sys_zdm=?"_s, {code}));
}

EnterpriseCover FirstCover(const db::Database &db)
{
    return coverOfRow(db.row(u"select * from qyfmdm order by sq, sys_zdm"_s));
}

bool CoverUnchanged(const db::Database &db, const QString &code, const QHash<QString, QString> &fields)
{
    const EnterpriseCover stored = CoverOf(db, code);
    // A cover that no longer exists counts as changed. Period, level and superior mark are not
    // compared.
    if (stored.isEmpty())
        return false;
    for (const QString &column : CoverFieldColumns())
        if (stored.field(column) != fields.value(column))
            return false;
    return true;
}

QString ComposeCoverCode(const QString &enterpriseCode, const QString &period, const QString &reportType)
{
    // Plain joining without padding: 123456789, 03 and 1 give 123456789031. The prefix searches
    // count on nine characters for the enterprise code and one for the type.
    return enterpriseCode + period + reportType;
}

QString DuplicateCoverText(const QString &code)
{
    return u"唯一主代码："_s + code + u"重复,\r请检查企业代码,时期,报表类型是否有误"_s;
}

CoverSaved SaveCover(const db::Database &db, const CoverSave &request)
{
    // Checked before the transaction opens, so a refused form never starts a write.
    CheckCoverFields(request.fields);
    const QStringList columns = CoverFieldColumns();
    // Opened before the lookups, so that the test for an existing code and the write that follows
    // belong to the same transaction. A refusal thrown further down leaves without the commit.
    db::Transaction tx(db, db::TransactionStart::Writing);
    CoverSaved saved;
    if (request.adding) {
        saved.code = ComposeCoverCode(request.fields.value(u"qydm"_s), request.period, request.fields.value(u"bblx"_s));
        if (!CoverOf(db, saved.code).isEmpty())
            throw Refusal(DuplicateCoverText(saved.code), u"qydm"_s);
        // There is one placeholder for sys_zdm, then one for each of the fifteen fields and one
        // for sq, 17 in all, in the order of the values bound below.
        db.execute(u"insert into qyfmdm (sys_zdm,"_s + columns.join(u","_s) + u",sq) values (?"_s
                       + u",?"_s.repeated(columns.size() + 1) + u")"_s,
                   QVariantList{saved.code} + fieldValues(request.fields) + QVariantList{request.period});
        saved.message = u"单位代码信息添加成功!"_s;
    } else {
        // The comparison below uses the row as it is now in the database, not as it was when the
        // caller showed it.
        const EnterpriseCover stored = CoverOf(db, request.selectedCode);
        if (stored.isEmpty())
            throw Refusal(u"该企业的单位代码信息已不存在，请重新选择！"_s);
        // The stored code is kept unless one of its parts is edited, so a cover whose code was not
        // composed here does not get a new one through a change of name or address.
        saved.code = stored.code;
        // a new enterprise code or report type moves the cover and its sheets to the code they make
        if (stored.field(u"qydm"_s) != request.fields.value(u"qydm"_s)
            || stored.field(u"bblx"_s) != request.fields.value(u"bblx"_s)) {
            // The stored period is used and request.period ignored: an update cannot move a cover
            // to another period.
            saved.code = ComposeCoverCode(request.fields.value(u"qydm"_s), stored.period, request.fields.value(u"bblx"_s));
            // The composed code can equal the stored one, and without the first test the cover
            // would be refused as its own duplicate.
            if (saved.code != stored.code && !CoverOf(db, saved.code).isEmpty())
                throw Refusal(DuplicateCoverText(saved.code), u"qydm"_s);
        }
        QStringList sets;
        for (const QString &c : columns)
            sets << c + u"=?"_s;
        // The condition binds the old code because the same statement sets the new one.
        db.execute(u"update qyfmdm set sys_zdm=?,"_s + sets.join(u","_s) + u" where sys_zdm=?"_s,
                   QVariantList{saved.code} + fieldValues(request.fields) + QVariantList{stored.code});
        // The sheets are tied to the cover by this code alone; left behind, their rows would
        // belong to no cover. A sheet without a row for it is simply not affected.
        if (saved.code != stored.code)
            for (const QString &table : EnterpriseReportTables().mid(1))
                db.execute(u"update "_s + table + u" set sys_zdm=? where sys_zdm=?"_s, {saved.code, stored.code});
        saved.message = u"单位代码信息修改成功!"_s;
    }
    tx.commit();
    return saved;
}

void DeleteCover(const db::Database &db, const QString &code)
{
    // One transaction, so a failure between two tables cannot leave sheets without their cover.
    db::Transaction tx(db, db::TransactionStart::Writing);
    for (const QString &table : EnterpriseReportTables())
        db.execute(u"delete from "_s + table + u" where sys_zdm=?"_s, {code});
    tx.commit();
}

void DeleteSheetRow(const db::Database &db, const QString &table, const QString &code)
{
    const QString t = table.toLower();
    // The name becomes part of the SQL text, so it has to be one of the listed sheets. The cover
    // table is refused as well, since deleting there would leave the sheets behind; DeleteCover
    // handles that case.
    if (!EnterpriseReportTables().mid(1).contains(t))
        throw Refusal(u"没有这张报表：%1"_s.arg(table));
    db.execute(u"delete from "_s + t + u" where sys_zdm=?"_s, {code});
}

void ClearEnterpriseReports(const db::Database &db)
{
    db::Transaction tx(db, db::TransactionStart::Writing);
    // The region and industry codes are not in this list and stay.
    for (const QString &table : EnterpriseReportTables())
        db.execute(u"delete from "_s + table);
    tx.commit();
}

QList<CodeName> RegionCodes(const db::Database &db)
{
    return codeNames(db.rows(u"select mhbm, mjhy from mjszdq order by mhbm"_s));
}

QList<CodeName> IndustryCodes(const db::Database &db)
{
    return codeNames(db.rows(u"select mhbm, mjhy from mjhydm order by mhbm"_s));
}

namespace {

// The first code of the code table (mjszdq or mjhydm) that begins with the typed text.
CodeName findEnterpriseCode(const db::Database &db, const QString &table, const QString &typed)
{
    // An empty prefix would match the first code of the table, so no text means no result. With 44
    // typed, the order by code brings 440000 before the codes below it.
    if (typed.isEmpty())
        return {};
    return codeNameOf(db.row(u"select mhbm, mjhy from "_s + table + u" where mhbm like ? order by mhbm"_s,
                             {db::likePrefix(typed)}));
}

}  // namespace

CodeName FindRegion(const db::Database &db, const QString &typed)
{
    return findEnterpriseCode(db, u"mjszdq"_s, typed);
}

CodeName FindIndustry(const db::Database &db, const QString &typed)
{
    return findEnterpriseCode(db, u"mjhydm"_s, typed);
}

int RegionLevel(const QString &code)
{
    // The wider test must come first, as 440000 ends in 00 too. So 440000 gives 0, 440100 gives 1
    // and 440103 gives 2.
    if (code.mid(2, 4) == u"0000"_s)
        return 0;
    if (code.mid(4, 2) == u"00"_s)
        return 1;
    return 2;
}

int IndustryLevel(const QString &code)
{
    // The same order of tests for four characters: 0600 gives 0, 0610 gives 1 and 0611 gives 2.
    if (code.mid(2, 2) == u"00"_s)
        return 0;
    if (code.mid(3, 1) == u"0"_s)
        return 1;
    return 2;
}

QStringList IndustrySets()
{
    QStringList items;
    for (int i = 0; i < industrySetNames().size(); ++i)
        items << u"%1 | %2"_s.arg(i + 1, 2, 10, QLatin1Char('0')).arg(industrySetNames().at(i));
    return items;
}

QList<int> ReadIndustrySets(const QString &text)
{
    QList<int> sets;
    int read = 0;
    // Each step is two digits and a separator, which may be any character. The counter covers
    // unusable and repeated codes too, so the limit applies to codes read, not to sets found.
    for (int at = 0; at < text.size() && read < 16; at += 3) {
        const QString step = text.mid(at, 3);
        if (step.isEmpty())
            break;
        if (step.size() < 2)
            continue;
        // A leading zero is dropped: 01;05; is read as 1 and 5, while 12; keeps both digits. 00
        // becomes 0 and falls to the range test below.
        const QString code = step.startsWith(u'0') ? step.mid(1, 1) : step.left(2);
        ++read;
        bool ok = false;
        const int n = code.toInt(&ok);
        if (ok && n >= 1 && n <= 16 && !sets.contains(n))
            sets << n;
    }
    return sets;
}

QString IndustrySetsText(const QList<int> &sets)
{
    QString text;
    // Counting upwards makes the text independent of the order in the list: 5 and 1 give 01;05;
    // and numbers outside 1 to 16 are left out. ReadIndustrySets reads the result back, and all
    // sixteen take 48 characters, within the 100 of qyhy.
    for (int n = 1; n <= 16; ++n)
        if (sets.contains(n))
            text += u"%1;"_s.arg(n, 2, 10, QLatin1Char('0'));
    return text;
}

QString IndustrySetNames(const QList<int> &sets)
{
    QString text;
    const QStringList items = IndustrySets();
    for (int n = 1; n <= 16; ++n)
        if (sets.contains(n))
            text += items.at(n - 1);
    return text;
}

QStringList ScaleItems()
{
    return {u"1 | 大型"_s, u"2 | 中型"_s, u"3 | 小型"_s};
}

QStringList OrganisationItems()
{
    return {u"1 | 独资公司"_s,         u"2 | 非公司制独资企业"_s, u"3 | 上市股份有限公司"_s,
            u"4 | 非上市股份有限公司"_s, u"5 | 有限责任公司"_s,     u"6 | 股份合作制企业"_s,
            u"7 | 合资或合营企业"_s,     u"8 | 企业化管理事业单位"_s, u"9 | 其他"_s};
}

QStringList NewReportItems()
{
    return {u"0 | 连续上报"_s, u"1 | 新投资设立"_s, u"2 | 竣工移交"_s,   u"3 | 新设合并"_s, u"4 | 分立"_s,
            u"5 | 上年应报未报"_s, u"6 | 报表类型改变"_s, u"7 | 划转"_s, u"8 | 其他"_s};
}

QStringList ReportTypeItems()
{
    // The digits are not consecutive, so a position in this list is not the type; the digit before
    // the bar fits the single character of bblx that ends the unique code.
    return {u"0 | 单户表"_s, u"1 | 集团差额表"_s, u"2 | 境外并企业表"_s, u"3 | 事业并企业表"_s, u"4 | 基建并企业表"_s,
            u"9 | 集团合并表"_s};
}

}  // namespace quorin::workbench
