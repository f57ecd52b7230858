/*
 * Keeps the cover sheet of the asset report, exports it as comma-separated text, prints it, and
 * supplies the code trees its fields are chosen from. The values travel as a CoverValues map keyed
 * by column name: ReadCover fills it from fm, SaveCover checks it and writes it back, and the
 * export and the printed page work from the map alone without the database. CoverColumns is the
 * one list that reading and saving share. The trees are built from the code tables that
 * DeclareCoverTables declares and fills, and NodeCode takes the code back out of a node's text.
 */
#include "inventory/logic/Cover.h"

#include <QSaveFile>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "core/settings/Settings.h"
#include "core/util/Gbk.h"
#include "report/LayoutEngine.h"
#include "report/ReportLayout.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// The captions handed to CheckRowValues with the typed values. A column added to CoverColumns
// needs an entry here as well.
const FieldCaptions &coverCaptions()
{
    static const FieldCaptions captions{
        {u"dwmc"_s, u"单位名称"_s},     {u"duty"_s, u"财务负责人"_s},       {u"optioner"_s, u"填表人"_s},
        {u"phone"_s, u"电话号码"_s},    {u"code"_s, u"单位统一代码"_s},     {u"xzls"_s, u"行政隶属关系"_s},
        {u"bmbz"_s, u"部门标识代码"_s}, {u"officecode"_s, u"机构(行业)分类代码"_s}, {u"officestate"_s, u"单位(性质)分类"_s},
        {u"officelevel"_s, u"预算管理级次"_s}, {u"officezip"_s, u"所在地区"_s}, {u"qt"_s, u"备用码"_s},
        {u"type"_s, u"填表类型"_s}};
    return captions;
}

// A cell of the exported line: quoted when it would split the line's cells or lines.
QString exportCell(const QString &value)
{
    // Quotes are doubled inside a quoted cell, the usual CSV rule: A,"B" becomes "A,""B""". Plain
    // values go out unchanged.
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u"\""_s + quoted + u"\""_s;
}

// Adds the path below the node list; `at` is the index of the path's element to place.
void addPath(QList<CodeTreeNode> &level, const QStringList &path, int at)
{
    // Ends the recursion once the whole path is placed; an empty path adds nothing.
    if (at >= path.size())
        return;
    // A node with the same text is reused, so paths with a common beginning share their branch:
    // A/B/C and A/B/D give one A, one B and two leaves. Texts are compared exactly, so a differing
    // blank starts a new branch.
    for (CodeTreeNode &node : level) {
        if (node.text == path.at(at)) {
            addPath(node.children, path, at + 1);
            return;
        }
    }
    // The new node has to be in the list before its children are added, because the recursion
    // writes into the list's own copy.
    level.append(CodeTreeNode{path.at(at), {}});
    addPath(level.last().children, path, at + 1);
}

}  // namespace

// Declares the cover table and the three code tables, and registers the step that fills the
// latter. Each code table is tested for itself, so one that already has rows is left alone while
// an empty one beside it is filled.
void DeclareCoverTables(db::SchemaRegistry &r)
{
    const QString owner = u"inventory"_s;
    r.table(u"fm"_s,
            u"id:id, dwmc:v200, duty:v50, optioner:v50, phone:v50, code:v50, xzls:v20, bmbz:v20, officecode:v20,"
            u"officestate:v2, officelevel:v2, officezip:v20, qt:v50, type:v50"_s,
            owner);
    r.table(u"codetable1"_s, u"code1:v20, code2:v100, name:v100"_s, owner);
    r.table(u"codetable2"_s, u"code2:v100, code3:v20, name:v100"_s, owner);
    r.table(u"codetable3"_s, u"code1:v20, name:v100"_s, owner);
    // the code tables come with the installation: their standard first entries, in a database
    // that has none yet
    r.upgrade(u"inventory code tables"_s, [](const db::Database &db) {
        if (db.scalar(u"select count(*) from codetable1"_s).toInt() == 0) {
            db::BatchInsert batch = db.batchInsert(u"codetable1"_s, {u"code1"_s, u"code2"_s, u"name"_s});
            // An empty name ends the branch at code2; InstitutionClassTree then makes no third
            // level for this row.
            batch.add({u"100000 国家机关"_s, u"100100 行政机关"_s, u""_s});
            batch.add({u"100000 国家机关"_s, u"100200 党政机关"_s, u""_s});
            batch.add({u"200000 事业单位"_s, u"200100 教育"_s, u"200101 高等教育"_s});
            batch.add({u"200000 事业单位"_s, u"200100 教育"_s, u"200102 中等教育"_s});
            batch.add({u"200000 事业单位"_s, u"200200 卫生"_s, u""_s});
            batch.add({u"300000 社会团体"_s, u"300100 社会团体"_s, u""_s});
            batch.finish();
        }
        if (db.scalar(u"select count(*) from codetable2"_s).toInt() == 0) {
            db::BatchInsert batch = db.batchInsert(u"codetable2"_s, {u"code2"_s, u"code3"_s, u"name"_s});
            // code3 must not be empty here, since RegionTree passes over rows without it.
            batch.add({u"110100 市辖区"_s, u"1"_s, u"110101 东城区"_s});
            batch.add({u"110100 市辖区"_s, u"1"_s, u"110102 西城区"_s});
            batch.add({u"110200 县"_s, u"1"_s, u"110228 密云县"_s});
            batch.finish();
        }
        if (db.scalar(u"select count(*) from codetable3"_s).toInt() == 0) {
            db::BatchInsert batch = db.batchInsert(u"codetable3"_s, {u"code1"_s, u"name"_s});
            batch.add({u"101"_s, u"办公厅"_s});
            batch.add({u"102"_s, u"财政部门"_s});
            batch.add({u"103"_s, u"教育部门"_s});
            batch.add({u"104"_s, u"卫生部门"_s});
            batch.finish();
        }
    }, owner);
}

// The insert and the update bind their values in this order, and reading asks for the same
// columns. The names must match those declared for fm.
QStringList CoverColumns()
{
    return {u"dwmc"_s, u"duty"_s,        u"optioner"_s,    u"phone"_s,     u"code"_s, u"xzls"_s, u"bmbz"_s,
            u"officecode"_s, u"officestate"_s, u"officelevel"_s, u"officezip"_s, u"qt"_s,   u"type"_s};
}

// Takes the row with the lowest id. Without a row every column is still present with an empty
// text, so callers can show a blank cover without a special case.
CoverValues ReadCover(const db::Database &db)
{
    const QVariantMap row = db.row(u"select "_s + CoverColumns().join(u',') + u" from fm order by id"_s);
    CoverValues values;
    for (const QString &column : CoverColumns())
        values.insert(column, row.value(column).toString());
    return values;
}

// Refuses before anything is written: first the two choices that must be made, each refusal naming
// its field, then whatever CheckRowValues objects to.
void SaveCover(const db::Database &db, const CoverValues &typed)
{
    if (typed.value(u"officestate"_s).trimmed().isEmpty())
        throw Refusal(u"请选择单位(性质)分类！"_s, u"officestate"_s);
    if (typed.value(u"officelevel"_s).trimmed().isEmpty())
        throw Refusal(u"请选择预算管理级次！"_s, u"officelevel"_s);
    const QStringList columns = CoverColumns();
    QVariantList values;
    // Values are stored trimmed, and the check below sees them in that form.
    for (const QString &column : columns)
        values << typed.value(column).trimmed();
    CheckRowValues(u"fm"_s, columns, values, coverCaptions());

    // Puts the update and the insert that may follow it into one writing transaction.
    db::Transaction transaction(db, db::TransactionStart::Writing);
    QStringList sets;
    QStringList marks;
    for (const QString &column : columns) {
        sets << column + u"=?"_s;
        marks << u"?"_s;
    }
    // fm is treated as a table of a single row, which is why the update has no where clause. If it
    // changed no row there is none yet, and the same values are inserted.
    if (db.execute(u"update fm set "_s + sets.join(u", "_s), values) == 0)
        db.execute(u"insert into fm ("_s + columns.join(u',') + u") values ("_s + marks.join(u',') + u")"_s, values);
    transaction.commit();
}

// Produces a fixed form of nine cells per line: the commas around a value place it in its column
// and pad the rest, so the phone number stands in the fifth cell after four commas. When a caption
// or value moves, the commas on both sides must still add up to eight. exportCell keeps a comma
// inside a value from shifting the cells.
QByteArray CoverExportText(const CoverValues &values)
{
    const auto v = [&](const char *column) { return exportCell(values.value(QString::fromLatin1(column))); };
    const QString empty = u",,,,,,,,"_s;
    const QStringList lines{
        empty,
        u"    单位名称：,"_s + v("dwmc") + u",,,,,,,"_s,
        u"    财务负责人：,"_s + v("duty") + u",,,,,,,"_s,
        u"    填表人：,"_s + v("optioner") + u",,,,,,,"_s,
        u"    电话号码（区号-电话号-分机号）：,,,,"_s + v("phone") + u",,,,"_s,
        empty,
        u"    单位统一代码：（各级技术监督局核发）,,,,,,,"_s + v("code") + u","_s,
        empty,
        u"    行政隶属关系,"_s + v("xzls") + u",,,部门标识代码,,,"_s + v("bmbz") + u","_s,
        empty,
        u"    机构（行业）分类代码,,,,,,,"_s + v("officecode") + u","_s,
        empty,
        u"    单位（性质）分类,,,,,,,,"_s,
        u"      1、行政  2、事业  3、社会团体  4、房产经营单位,,,,,,,,"_s,
        u"      5、企业管理事业单位,,,,,,,"_s + v("officestate") + u","_s,
        empty,
        u"  预算管理级次,,,,,,,,"_s,
        u"    1、中央  2、省级  3、地（市）级  4、县级  5、乡（镇）级,,,,,,,"_s + v("officelevel") + u","_s,
        empty,
        u"  所在地区（国家标准：行政区划代码）,,,,,,,"_s + v("officezip") + u","_s,
        empty,
        u"  备用码,,,,,,,"_s + v("qt") + u","_s,
        empty,
        u"  报表类型,,,,,,,"_s + v("type") + u","_s,
        empty,
    };
    QByteArray bytes;
    // Lines are encoded in GBK and ended with CR LF, so the result is bytes ready for the file,
    // not text to be encoded again.
    for (const QString &line : lines)
        bytes += ToGbk(line) + "\r\n";
    return bytes;
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed export
// leaves an existing file as it was.
void ExportCover(const QString &path, const CoverValues &values)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Refusal(u"无法写入文件：%1（%2）"_s.arg(path, file.errorString()));
    const QByteArray bytes = CoverExportText(values);
    // A short write counts as failure too; commit is then not reached and the temporary file is
    // dropped.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Refusal(u"无法写入文件：%1（%2）"_s.arg(path, file.errorString()));
}

// Draws the whole page as labels and lines in the title band, at fixed positions; there are no
// data rows. `y` runs down the left side, and the right half hangs on codesTop.
report::LaidOutDocument CoverDocument(const CoverValues &values)
{
    using report::Element;
    report::ReportLayout layout;
    layout.name = u"预算单位清产核资报表"_s;
    layout.paper.orientation = QPageLayout::Landscape;
    // Read after the orientation is set, because the width of the content depends on it.
    const double width = layout.paper.contentWidth();
    report::Band &band = layout.title;
    band.height = 180;
    band.add(Element::label({0, 5, width, 14}, layout.name).withFont(22, true).aligned(Qt::AlignCenter));
    band.add(Element::label({width - 60, 25, 40, 30}, u"单位公章"_s).aligned(Qt::AlignCenter).ruled());
    const auto v = [&](const char *column) { return values.value(QString::fromLatin1(column)); };
    // The last entry has no stored value: its text leaves room for a date written by hand.
    const QList<std::pair<QString, QString>> people{{u"单 位 名 称："_s, v("dwmc")},
                                                    {u"财务 负责人："_s, v("duty")},
                                                    {u"填   表  人："_s, v("optioner")},
                                                    {u"电 话 号 码："_s, v("phone")},
                                                    {u"报 送 日 期："_s, u"        年      月      日"_s}};
    double y = 30;
    for (const auto &[caption, value] : people) {
        band.add(Element::label({30, y, 35, 8}, caption).withFont(12));
        band.add(Element::label({65, y, 120, 8}, value).withFont(12));
        band.add(Element::rule({65, y + 8}, {185, y + 8}));
        y += 12;
    }
    y += 6;
    const QList<std::pair<QString, QString>> codes{
        {u"单位统一代码：(各级技术监督局核发)"_s, v("code")},
        {u"行政隶属关系(国家标准:部门标识代码)"_s, v("xzls") + u"    "_s + v("bmbz")},
        {u"机构(行业)分类"_s, v("officecode")},
        {u"所在地区(国家标准:行政区划代码)"_s, v("officezip")},
        {u"备用码"_s, v("qt")}};
    // Kept because the loop moves `y` on, while the right half has to start level with the first
    // code.
    const double codesTop = y;
    for (const auto &[caption, value] : codes) {
        band.add(Element::label({10, y, 80, 8}, caption));
        band.add(Element::label({90, y, 45, 8}, value).ruled());
        y += 11;
    }
    // The right half begins a little past the middle. Each choice there is a ruled box with the
    // stored number, with the legend of the numbers below it.
    const double right = width / 2 + 10;
    band.add(Element::label({right, codesTop, 60, 8}, u"单位(性质)分类"_s));
    band.add(Element::label({right + 95, codesTop, 12, 8}, v("officestate")).ruled().aligned(Qt::AlignCenter));
    band.add(Element::label({right, codesTop + 9, 110, 7}, u"1、行政   2、事业    3、社会团体 "_s));
    band.add(Element::label({right, codesTop + 16, 110, 7}, u"4、房产经管单位    5、企业管理事业单位"_s));
    band.add(Element::label({right, codesTop + 28, 60, 8}, u"预算管理级次"_s));
    band.add(Element::label({right + 95, codesTop + 28, 12, 8}, v("officelevel")).ruled().aligned(Qt::AlignCenter));
    band.add(Element::label({right, codesTop + 37, 120, 7}, u"1、中央 2、省级 3、地(市)级 4、县级 5、乡(镇)级"_s));
    return report::layoutReport(layout);
}

void AddTreePath(QList<CodeTreeNode> &roots, const QStringList &path)
{
    addPath(roots, path, 0);
}

// Sorts each level by its text and then goes down into the children. Node texts begin with their
// code, so codes of equal length come out in numeric order.
void SortTree(QList<CodeTreeNode> &roots)
{
    std::stable_sort(roots.begin(), roots.end(), [](const CodeTreeNode &a, const CodeTreeNode &b) { return a.text < b.text; });
    for (CodeTreeNode &node : roots)
        SortTree(node.children);
}

// Gives two or three levels, depending on whether the row has a name.
QList<CodeTreeNode> InstitutionClassTree(const db::Database &db)
{
    QList<CodeTreeNode> roots;
    for (const QVariantMap &row : db.rows(u"select code1, code2, name from codetable1 order by code1"_s)) {
        QStringList path{row.value(u"code1"_s).toString(), row.value(u"code2"_s).toString()};
        const QString name = row.value(u"name"_s).toString();
        // A blank name would otherwise appear as an empty leaf under code2.
        if (!name.trimmed().isEmpty())
            path << name;
        AddTreePath(roots, path);
    }
    SortTree(roots);
    return roots;
}

// Every path starts with rootText, so all regions hang under one root. With no usable row the tree
// is empty and even the root is absent.
QList<CodeTreeNode> RegionTree(const db::Database &db, const QString &rootText)
{
    QList<CodeTreeNode> roots;
    for (const QVariantMap &row : db.rows(u"select code2, name from codetable2 where coalesce(code3,'')<>'' order by code2"_s))
        AddTreePath(roots, {rootText, row.value(u"code2"_s).toString(), row.value(u"name"_s).toString()});
    SortTree(roots);
    return roots;
}

// The root's text can be set in the ini file; a missing or blank setting falls back to the whole
// country.
QString RegionRootText()
{
    const QString root = ReadIniStr(QString(), u"设置"_s, u"行政区划根"_s).trimmed();
    return root.isEmpty() ? u"000000 全国"_s : root;
}

// Relies on node texts that begin with a code of six characters: "110101 东城区" gives "110101". A
// shorter text comes back whole.
QString NodeCode(const QString &nodeText)
{
    return nodeText.left(6);
}

ListQuery DepartmentCodeList()
{
    return {u"select code1, name from codetable3 order by code1"_s, {}};
}

}  // namespace quorin::inventory
