#include "quickreports/logic/DisposalLines.h"

#include "core/data/AssetKinds.h"
#include "core/data/SqlCondition.h"
#include "core/data/Thresholds.h"
#include "core/data/Units.h"
#include "core/util/Text.h"
#include "office/XlsxWriter.h"
#include "report/LayoutEngine.h"
#include "report/ReportData.h"
#include "report/TableReport.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

namespace {

// Where a line's unit price comes from.
enum class UnitPrice {
    OfCard,             // the card's unit price
    OfDisposal,         // the disposal row's unit price, to the cent
    CardValue,          // the card's value, to the cent (a building is one piece)
    DisposalShare,      // the disposal's value over its pieces, to the cent
};

// One disposal table read for the list: the kind whose description gives the table, its card and
// their columns (a table several kinds share: any of them, the card then found by the row's kind),
// and what the list shows of it.
struct Pass {
    QString kind;
    QString what;           // the kind named in a left-out line
    QString classCaption;   // 资产类别; empty: by the six class of the disposal row
    QString since;          // the card's date the years in use count from; empty: its registration date
    QString shownDate;      // the disposal row's date shown as bought; empty: the card's `since`
    UnitPrice unitPrice;
    bool withModel = false;             // the name followed by the card's model
    bool shared = false;                // the table holds several kinds: their pieces are in num
    bool departmentOfDisposal = false;  // the department as the disposal row holds it
    bool abstractCut = false;           // the remark from its second character
    bool withKeeper = true;             // the keeper and department shown
};

QString text(const QVariantMap &row, const QString &column)
{
    return row.value(column).toString();
}

double number(const QVariantMap &row, const QString &column)
{
    return row.value(column).toDouble();
}

double rounded(double v)
{
    return RoundTo(v, 2);
}

// The characters from position `from` (counted from 1) on, at most 50, trimmed.
QString cut(const QString &s, int from)
{
    return s.mid(from - 1, 50).trimmed();
}

// The year of a date text: its first four characters as a number.
bool yearOf(const QString &date, int *year)
{
    bool ok = false;
    *year = date.left(4).toInt(&ok);
    return ok && date.size() >= 4;
}

QString equipmentClass(const QString &class6)
{
    switch (class6.trimmed().toInt()) {
    case 1: return u"房屋建筑物"_s;
    case 3: return u"一般设备"_s;
    case 4: return u"文物陈列品"_s;
    case 5: return u"图    书"_s;
    case 6: return u"其    它"_s;
    default: return u"专用设备"_s;   // 2, and any value outside the six classes
    }
}

// The kind of a row of a disposal table several kinds share, by its kind column; null for a value no
// kind has.
const AssetKind *kindOfRow(const AssetKind &shared, const QVariantMap &row)
{
    const QString value = row.value(shared.disposals.kindColumn).toString().trimmed();
    for (const AssetKind &kind : AssetKinds::instance().all())
        if (kind.disposals.table == shared.disposals.table && kind.disposals.kindValue == value)
            return &kind;
    return nullptr;
}

}  // namespace

QString DisposalLineColumnList()
{
    return u"dwbm:v50, dwname:v200, updwdm:v50, aclassifyno:v50, code:v50, aname:v250, abuydate:v20, nuseyear:i,"
           " field2:v100, field1:v100, nnum:f, dj:f, nprice:f, pgje:f, czje:f, astyle:v50, adepartment:v100,"
           " acivil:v100, aremark:v200, nd:v10"_s;
}

QStringList DisposalLineFields()
{
    return {u"dwbm"_s,    u"dwname"_s, u"updwdm"_s, u"aclassifyno"_s, u"code"_s,   u"aname"_s,       u"abuydate"_s,
            u"nuseyear"_s, u"field2"_s, u"field1"_s, u"nnum"_s,        u"dj"_s,     u"nprice"_s,      u"pgje"_s,
            u"czje"_s,    u"astyle"_s, u"adepartment"_s, u"acivil"_s,  u"aremark"_s, u"nd"_s};
}

QStringList DisposalGridFields()
{
    return {u"dwbm"_s, u"dwname"_s, u"aclassifyno"_s, u"code"_s, u"aname"_s,   u"abuydate"_s,    u"nuseyear"_s,
            u"field2"_s, u"field1"_s, u"nnum"_s,      u"dj"_s,   u"nprice"_s, u"pgje"_s,        u"czje"_s,
            u"astyle"_s, u"adepartment"_s, u"acivil"_s, u"aremark"_s};
}

QHash<QString, QString> DisposalCaptions()
{
    return {{u"dwbm"_s, u"单位编码"_s},     {u"dwname"_s, u"单位名称"_s},  {u"aclassifyno"_s, u"资产类别"_s},
            {u"code"_s, u"资产编号"_s},     {u"aname"_s, u"名称"_s},       {u"abuydate"_s, u"购买日期"_s},
            {u"nuseyear"_s, u"己使用年限"_s}, {u"field2"_s, u"使用部门"_s}, {u"field1"_s, u"领管员"_s},
            {u"nnum"_s, u"数量"_s},         {u"dj"_s, u"单价"_s},          {u"nprice"_s, u"帐面价值"_s},
            {u"pgje"_s, u"评估金额"_s},     {u"czje"_s, u"处置金额"_s},    {u"astyle"_s, u"处置方式"_s},
            {u"adepartment"_s, u"批准机关"_s}, {u"acivil"_s, u"批准文号"_s}, {u"aremark"_s, u"备   注"_s}};
}

DisposalLines ReadDisposalLines(const db::Database &db, const QStringList &units, const QString &start,
                                const QString &end)
{
    const Thresholds thresholds = ReadThresholds(db);
    const QList<Pass> passes{
        {u"equipment"_s, u"设备"_s, {}, u"buydate"_s, {}, UnitPrice::OfCard, true, false, false, true},
        {u"furniture"_s, u"家具"_s, u"一般设备"_s, u"buydate"_s, {}, UnitPrice::OfCard, true},
        {u"books"_s, u"图书"_s, u"图   书"_s, u"buydate"_s, {}, UnitPrice::OfDisposal, false, false, true},
        {u"buildings"_s, u"房屋"_s, u"房屋建筑物"_s, u"buildyear"_s, u"buildyear"_s, UnitPrice::CardValue},
        {u"land"_s, u"其他资产"_s, u"其    它"_s, {}, {}, UnitPrice::DisposalShare, false, true, false, false, false},
    };
    DisposalLines lines;
    for (const Pass &pass : passes) {
        const AssetKind &kind = KindOf(pass.kind);
        const AssetDisposals &lose = kind.disposals;
        SqlCondition where{u" and optiondate>=? and optiondate<=?"_s, {start, end}};
        if (kind.threshold == ThresholdKind::Equipment)
            where += SqlCondition{u" and "_s + lose.value + u">=?"_s, {thresholds.equipment}};
        if (kind.threshold == ThresholdKind::Furniture)
            where += SqlCondition{u" and "_s + lose.value + u">=?"_s, {thresholds.furniture}};
        where += InListCondition(u"dwbm"_s, units);
        const QList<QVariantMap> disposals = db.rows(
            u"select * from "_s + lose.table + u" where 1=1"_s + where.text + u" order by dwbm, optiondate, "_s + lose.codeColumn,
            where.params);
        // a disposal of the shared table counts its pieces (a plot of land one)
        const QString count = pass.shared ? u"num"_s : lose.count;
        for (const QVariantMap &d : disposals) {
            const QString cardNo = text(d, lose.codeColumn);
            const QString leftAs = pass.what + u" "_s + cardNo + u"（"_s + text(d, u"optiondate"_s) + u"，"_s
                                   + text(d, u"dwbm"_s) + u"）："_s;
            const AssetKind *cardKind = pass.shared ? kindOfRow(kind, d) : &kind;
            if (!cardKind) {
                lines.left << leftAs + u"资产种类“"_s + text(d, lose.kindColumn) + u"”没有卡片表"_s;
                continue;
            }
            // the card of the disposal's own unit: card numbers are a unit's own
            const QList<QVariantMap> cards = db.rows(
                u"select * from "_s + cardKind->table + u" where "_s + cardKind->codeColumn + u"=? and "_s +
                    cardKind->unitColumn + u"=?"_s,
                {SqlText(cardNo), SqlText(d.value(u"dwbm"_s))});
            if (cards.isEmpty()) {
                lines.left << leftAs + u"找不到资产卡片"_s;
                continue;
            }
            const QVariantMap &c = cards.first();
            QVariantMap row;
            // the date the years in use count from
            const QString since = text(c, pass.since.isEmpty() ? cardKind->dateColumn : pass.since);
            int disposedYear = 0;
            int sinceYear = 0;
            if (!yearOf(text(d, u"optiondate"_s), &disposedYear) || !yearOf(since, &sinceYear)) {
                lines.left << leftAs + u"日期格式有误（"_s + (since.isEmpty() ? u"无购置日期"_s : since) + u"）"_s;
                continue;
            }
            row[u"aclassifyno"_s] = pass.classCaption.isEmpty() ? equipmentClass(text(d, kind.sixClassColumn))
                                                                 : pass.classCaption;
            row[u"aname"_s] = pass.withModel ? text(d, kind.nameColumn) + text(c, kind.modelColumn) : text(d, kind.nameColumn);
            row[u"abuydate"_s] = pass.shownDate.isEmpty() ? since : text(d, pass.shownDate);
            row[u"nuseyear"_s] = disposedYear - sinceYear;
            row[u"nnum"_s] = number(d, count);
            row[u"nprice"_s] = rounded(number(d, lose.value));
            row[u"astyle"_s] = text(d, u"state"_s);
            row[u"adepartment"_s] = QString();
            row[u"acivil"_s] = text(d, u"fileno"_s);
            row[u"field1"_s] = pass.withKeeper ? text(c, kind.keeperColumn) : QString();
            row[u"field2"_s] = pass.withKeeper
                                   ? cut(pass.departmentOfDisposal ? text(d, kind.departmentColumn) : text(c, kind.departmentColumn), 8)
                                   : QString();
            row[u"aremark"_s] = pass.abstractCut ? cut(text(d, u"abstract"_s), 2) : text(d, u"abstract"_s);
            switch (pass.unitPrice) {
            case UnitPrice::OfCard: row[u"dj"_s] = number(c, kind.unitPrice); break;
            case UnitPrice::OfDisposal: row[u"dj"_s] = rounded(number(d, kind.unitPrice)); break;
            case UnitPrice::CardValue: row[u"dj"_s] = rounded(number(c, kind.value)); break;
            case UnitPrice::DisposalShare:   // a disposal of no quantity has no unit price
                row[u"dj"_s] = number(d, count) == 0 ? 0.0 : rounded(number(d, lose.value) / number(d, count));
                break;
            }
            row[u"code"_s] = text(c, cardKind->codeColumn);
            row[u"pgje"_s] = number(d, u"pgje"_s);
            row[u"czje"_s] = number(d, u"czje"_s);
            row[u"dwbm"_s] = text(d, u"dwbm"_s);
            row[u"dwname"_s] = text(c, u"dwname"_s);
            row[u"updwdm"_s] = text(c, u"updwdm"_s);
            row[u"nd"_s] = end;
            lines.rows << row;
        }
    }
    return lines;
}

QString DisposalOrderBy(DisposalOrder order)
{
    switch (order) {
    case DisposalOrder::ByBuyDate: return u" order by abuydate, dwbm, code"_s;
    case DisposalOrder::ByKind: return u" order by astyle, dwbm, code"_s;
    case DisposalOrder::ByClass: break;
    }
    return u" order by aclassifyno, dwbm, code"_s;
}

namespace {

// The sums of a list's rows: the list as a derived table.
QVariantMap sumsOf(const db::Database &db, const ListQuery &rows)
{
    QString sql = rows.sql;
    const int order = sql.lastIndexOf(u" order by "_s);
    if (order >= 0)
        sql = sql.left(order);
    return db.row(u"select sum(nnum) as num, sum(nprice) as price, sum(pgje) as pgtotal, sum(czje) as cztotal from ("_s
                      + sql + u") s"_s,
                  rows.params);
}

}  // namespace

QString DisposalTotalsText(const db::Database &db, const ListQuery &rows)
{
    const QVariantMap sums = sumsOf(db, rows);
    return u"      合计数量："_s + NumberText(sums.value(u"num"_s).toDouble()) + u"     合计金额："_s
           + DecimalText(sums.value(u"price"_s).toDouble(), 2);
}

QString DisposalTitle(const QString &year)
{
    return year + u"年度行政事业单位国有资产处置情况明细表"_s;
}

report::LaidOutDocument DisposalDocument(const db::Database &db, const ListQuery &rows, const QString &year,
                                         const QString &currentUnit, const QStringList &units)
{
    report::TableDesign design;
    design.title = DisposalTitle(year);
    design.unitLeft = u"编制单位："_s + PrintedUnitOfUnits(db, currentUnit, units).shownName();
    design.unitRight = u"计量单位：平方米、台（件）、元"_s;
    design.paper.orientation = QPageLayout::Landscape;
    design.fontSize = 8;
    design.totalCaption = u"合   计"_s;
    const auto column = [](const char16_t *caption, const char *field, double width, Qt::Alignment align = Qt::AlignLeft,
                           int decimals = -1, bool total = false) {
        report::TableColumn c = report::tableColumn(QString::fromUtf16(caption), QString::fromLatin1(field), width, align, decimals);
        c.total = total;
        return c;
    };
    design.columns << column(u"资产类别", "aclassifyno", 18) << column(u"资产编号", "code", 18)
                   << column(u"名 称", "aname", 28) << column(u"购买日期", "abuydate", 17)
                   << column(u"己使|用年限", "nuseyear", 10, Qt::AlignRight) << column(u"使用部门", "field2", 18)
                   << column(u"领管员", "field1", 12) << column(u"数量", "nnum", 12, Qt::AlignRight, -1, true)
                   << column(u"单价", "dj", 16, Qt::AlignRight, 2)
                   << column(u"帐面价值", "nprice", 18, Qt::AlignRight, 2, true)
                   << column(u"评估金额", "pgje", 16, Qt::AlignRight, 2, true)
                   << column(u"处置金额", "czje", 16, Qt::AlignRight, 2, true) << column(u"处置方式", "astyle", 12)
                   << column(u"批准机关", "adepartment", 15) << column(u"批准文号", "acivil", 15)
                   << column(u"备    注", "aremark", 16);
    design.footerCenter = u"第 {page} 页"_s;
    return report::layoutReport(report::tableReport(design),
                                report::ReportTable::fromMaps(rows.rows(db), DisposalLineFields()));
}

QStringList DisposalExportFields()
{
    return {u"aclassifyno"_s, u"aname"_s,  u"abuydate"_s, u"nuseyear"_s, u"nnum"_s,   u"nprice"_s, u"pgje"_s,
            u"czje"_s,        u"astyle"_s, u"adepartment"_s, u"acivil"_s, u"field1"_s, u"field2"_s, u"aremark"_s};
}

void ExportDisposalRows(const db::Database &db, const ListQuery &rows, const QString &path)
{
    const QStringList fields = DisposalExportFields();
    const QHash<QString, QString> captions = DisposalCaptions();
    office::XlsxWriter book(path);
    const int sheet = book.addSheet(u"Sheet1"_s);
    for (int c = 0; c < fields.size(); ++c)
        book.writeString(sheet, 0, c, captions.value(fields[c]));
    int r = 1;
    for (const QVariantMap &row : rows.rows(db)) {
        for (int c = 0; c < fields.size(); ++c) {
            const QVariant v = row.value(fields[c]);
            const bool figure = fields[c] == "nnum"_L1 || fields[c] == "nuseyear"_L1;
            const bool amount = fields[c] == "nprice"_L1 || fields[c] == "pgje"_L1 || fields[c] == "czje"_L1;
            book.writeString(sheet, r, c,
                             amount ? DecimalText(v.toDouble(), 2) : figure ? NumberText(v.toDouble()) : v.toString());
        }
        ++r;
    }
    book.save();
}

}  // namespace quorin::quickreports
