/*
 * Searches the equipment register for cards whose name suggests a common class while their code
 * lies outside it, and writes the finds to a workbook. FindClassErrors takes the reference table
 * code by code, lets the database preselect cards with like conditions, and has SuspectFor decide
 * on each one. Its rows keep the order of the table, and ExportClassErrors writes them as given.
 * The table's order therefore shapes the list, the progress numbers and the reference name shown
 * for a shared code.
 */
#include "inventory/logic/ClassErrors.h"

#include <QSet>
#include <algorithm>

#include "assets/common/logic/UnitSelection.h"
#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/db/Dialect.h"
#include "office/XlsxWriter.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

namespace {

// For classes whose name is itself the word to look for; the keyword repeats it, and the search
// later drops the duplicate.
ReferenceClass same(const char16_t *code, const char16_t *name)
{
    return {QString::fromUtf16(code), QString::fromUtf16(name), QString::fromUtf16(name)};
}

// For classes whose formal name seldom stands on a card: code 711702 is also found by the everyday
// word "笔记本".
ReferenceClass with(const char16_t *code, const char16_t *name, const char16_t *keyword)
{
    return {QString::fromUtf16(code), QString::fromUtf16(name), QString::fromUtf16(keyword)};
}

}  // namespace

// Built on first use and shared afterwards. The codes are prefixes, so "7123" covers every longer
// code that begins with it. Two codes occur twice to carry more keywords: 714107 at positions 11
// and 14, 464205 at 41 and 55. The empty entries hold their places so that later positions keep
// their numbers.
const QList<ReferenceClass> &CommonClasses()
{
    static const QList<ReferenceClass> table = {
        same(u"711701", u"台式机"),                        // 0
        with(u"711702", u"便携式计算机", u"笔记本"),
        with(u"711707", u"终端机", u"服务器"),
        same(u"7123", u"移动硬盘"),
        with(u"7124", u"闪存", u"U盘"),
        same(u"7129", u"其他计算机外存储设备"),            // 5
        same(u"7125", u"刻录机"),
        same(u"711799", u"其他终端硬件设备"),
        same(u"714102", u"针式打印机"),
        same(u"714103", u"激光式打印机"),
        same(u"714104", u"喷墨式打印机"),                  // 10
        same(u"714107", u"一体机（打印、复印、传真）"),
        same(u"464608", u"票据打印机"),
        same(u"714199", u"其他打印机"),
        with(u"714107", u"一体机（打印、复印、传真）", u"一体机"),
        same(u"464401", u"复印机"),                        // 15
        same(u"464405", u"复印器材"),
        same(u"7146", u"扫描仪"),
        same(u"464901", u"碎纸机"),
        same(u"433200", u"切纸机"),
        same(u"432411", u"打孔机"),                        // 20
        same(u"432422", u"过塑机"),
        same(u"464604", u"点钞机"),
        with(u"697101", u"文件传真机", u"传真机"),
        same(u"711604", u"交换机"),
        same(u"711605", u"路由器"),                        // 25
        same(u"716102", u"硬件防火墙"),
        same(u"711608", u"集线器"),
        same(u"695101", u"磁卡电话机"),
        with(u"695102", u"共电电话机", u"电话机"),
        with(u"691203", u"便携式无线电话机", u"移动电话"), // 30
        with(u"6322", u"空调器", u"空调"),
        same(u"6343", u"电热水和饮料加热器具"),
        with(u"6326", u"空气净化设备", u"空气净化器"),
        {},
        {},                                                // 35
        {},
        {},
        same(u"039101", u"防盗门"),
        same(u"464607", u"保险柜"),
        with(u"7088", u"功放设备", u"音响"),               // 40
        with(u"464205", u"电影投影仪", u"投影仪"),
        with(u"464301", u"普通照相机", u"照相机"),
        with(u"464302", u"专用照相机", u"专业照相机"),
        same(u"464399", u"其他照相机械及器材"),
        same(u"464304", u"变焦镜头"),                      // 45
        same(u"707400", u"摄像机"),
        with(u"707102", u"彩色电视机", u"电视机"),
        with(u"707202", u"彩色投影电视机", u"投影电视机"),
        with(u"707701", u"液晶显示设备", u"液晶电视机"),
        with(u"742505", u"笔录仪", u"录音笔"),             // 50
        with(u"707802", u"激光视盘机", u"VCD/DVD"),
        same(u"464201", u"幻灯机"),
        same(u"464202", u"黑、白（磁）板"),
        same(u"464203", u"电子黑、白板"),
        same(u"464205", u"电影投影仪"),                    // 55
        same(u"464206", u"教师试验台"),
        same(u"464299", u"其他教学设备"),
        with(u"6851", u"车载GPS", u"车载导航仪"),
        with(u"6852", u"手持式GPS", u"手持导航仪"),
        with(u"711706", u"数据采集器", u"考勤机"),         // 60
        with(u"707601", u"彩色监控设备", u"监控设备(彩色)"),
        with(u"7171", u"机房专用ups电源", u"UPS不间断电源"),
        same(u"7179", u"其他电源设备"),
        with(u"463410", u"监视设备", u"监视器"),
        with(u"711199", u"其他数字电子计算机", u"机房服务器"),   // 65
        same(u"456302", u"煮沸消毒设备"),
        same(u"456303", u"气体消毒设备"),
        same(u"456304", u"射线消毒设备"),
        with(u"715502", u"外购的商品化应用软件", u"软件"),
        {},                                                // 70
        same(u"531509", u"微型客车"),
        same(u"531601", u"普通轿车"),
        same(u"531605", u"高级轿车"),
        same(u"522900", u"其他客车"),
        with(u"631100", u"家用电冰箱", u"电冰箱"),         // 75
        with(u"631200", u"电用冷藏冷冰箱", u"专用冰箱"),
    };
    return table;
}

// With code 711702 and keyword "笔记本", a card "笔记本电脑" classified 711701 is suspect, one classified
// 71170201 is not. Blank reference codes must be turned away first, because a search for an empty
// keyword succeeds in any name. The name test distinguishes upper and lower case.
bool SuspectFor(const ReferenceClass &reference, const QString &cardName, const QString &classifyno)
{
    if (reference.code.trimmed().isEmpty() || classifyno.isEmpty() || classifyno.startsWith(reference.code))
        return false;
    return cardName.contains(reference.name) || cardName.contains(reference.keyword);
}

// The order is that of the cells in ExportClassErrors, which writes the value to column 6 and the
// date to column 7 by number.
QStringList ClassErrorHeadings()
{
    return {u"单位名称"_s, u"资产编号"_s, u"资产名称"_s, u"资产分类"_s, u"参考分类"_s, u"参考分类名"_s, u"资产价值"_s, u"登记日期"_s};
}

// Runs one query per distinct code, not per position. A card whose name fits several codes is
// reported under each of them, since nothing is remembered about cards already listed.
QList<ClassErrorRow> FindClassErrors(const db::Database &db, const Session &session, const UnitScope &scope,
                                     const QString &unitCode, bool liveOnly, ScratchRun &chosen,
                                     const std::function<void(int)> &progress)
{
    if (unitCode.isEmpty())
        throw Refusal(u"请先选择单位！"_s);
    // The selection starts from the given unit and is stored in `chosen`, which the condition
    // below refers to; it must be filled before the first query.
    assets::UnitSelection selection;
    selection.listUnit = unitCode;
    assets::SelectUnits(db, session, selection, chosen);
    // Both conditions apply together: a unit has to be in the selection and in the user's scope
    // for its cards to appear.
    const SqlCondition units = assets::SelectedUnitsCondition(chosen, u"apparatus.dwbm"_s) + scope.condition(u"apparatus.dwbm"_s);

    // The keywords of each code: positions that share a code look for the card once.
    const QList<ReferenceClass> &classes = CommonClasses();
    QList<ClassErrorRow> rows;
    QSet<QString> searched;
    for (int i = 0; i < classes.size(); ++i) {
        // Called before the skips below, so the count moves evenly through empty and repeated
        // positions too.
        if (progress)
            progress(i);
        const ReferenceClass &reference = classes.at(i);
        const QString code = reference.code.trimmed();
        // Position 14 is passed over here, for example: its code 714107 was searched at position
        // 11 together with the keywords of both.
        if (code.isEmpty() || searched.contains(code))
            continue;
        searched.insert(code);
        QStringList keywords;
        QList<ReferenceClass> sharing;
        // Goes through the whole table, not just the later part, to gather every position with
        // this code; `sharing` is needed again to judge the cards.
        for (const ReferenceClass &other : classes) {
            if (other.code.trimmed() == code) {
                keywords << other.name << other.keyword;
                sharing << other;
            }
        }
        // Leaves one like condition where name and keyword are the same text.
        keywords.removeDuplicates();
        QStringList likes;
        // Parameters are bound by position: the code prefix for "not like" comes first, then one
        // pattern per keyword, and the unit parameters are appended when the query is run.
        QVariantList params{db::likePrefix(code)};
        for (const QString &k : keywords) {
            likes << u"name like ?"_s;
            params << db::likeContaining(k);
        }
        // The parentheses around the keyword conditions are needed because "and" binds tighter
        // than "or"; without them the later keywords would escape the class and unit restrictions.
        QString sql = u"select dwname, fixtureno, name, classifyno, price, optiondate from apparatus "
                      "where classifyno not like ? and isnull(classifyno,'')<>'' and (%1)"_s.arg(likes.join(u" or "_s));
        if (liveOnly)
            sql += KindOf(u"equipment"_s).heldCondition({});
        sql += units.text + u" order by dwbm, fixtureno, id"_s;
        for (const QVariantMap &card : db.rows(sql, params + units.params)) {
            // the engines' like differs in the case of latin letters ("U盘", "ups"): the rule decides
            const QString name = card.value(u"name"_s).toString();
            const QString classifyno = card.value(u"classifyno"_s).toString();
            // One matching position among those sharing the code is enough to keep the card.
            if (std::none_of(sharing.cbegin(), sharing.cend(),
                             [&](const ReferenceClass &r) { return SuspectFor(r, name, classifyno); }))
                continue;
            ClassErrorRow row;
            row.unitName = card.value(u"dwname"_s).toString();
            row.number = card.value(u"fixtureno"_s).toString();
            row.name = card.value(u"name"_s).toString();
            row.classifyno = card.value(u"classifyno"_s).toString();
            row.referenceCode = code;
            // With a shared code this is the name of its first position in the table.
            row.referenceName = reference.name;
            row.price = card.value(u"price"_s).toDouble();
            row.optiondate = card.value(u"optiondate"_s).toString();
            rows << row;
        }
    }
    // Reports the table's size, one past the last position, so that a progress display can reach
    // its end.
    if (progress)
        progress(int(classes.size()));
    return rows;
}

// The writer's creation is inside the try block along with the cells and the saving, so an
// OfficeError from any of these steps reaches the caller as a Refusal.
void ExportClassErrors(const QList<ClassErrorRow> &rows, const QString &path)
{
    try {
        office::XlsxWriter writer(path);
        const int sheet = writer.addSheet(u"常用分类查错"_s);
        const QStringList heads = ClassErrorHeadings();
        for (int c = 0; c < heads.size(); ++c)
            writer.writeString(sheet, 0, c, heads.at(c), office::CellStyle::Bold);
        // Row 0 holds the headings, so list entry r goes to sheet row r + 1.
        for (int r = 0; r < rows.size(); ++r) {
            const ClassErrorRow &row = rows.at(r);
            const QStringList texts = {row.unitName, row.number, row.name, row.classifyno, row.referenceCode, row.referenceName};
            for (int c = 0; c < texts.size(); ++c)
                writer.writeString(sheet, r + 1, c, texts.at(c));
            // Written as a number so that the spreadsheet can calculate with it; the
            // classification codes above stay text.
            writer.writeNumber(sheet, r + 1, 6, row.price);
            writer.writeString(sheet, r + 1, 7, row.optiondate);
        }
        writer.save();
    } catch (const office::OfficeError &e) {
        throw Refusal(e.message());
    }
}

}  // namespace quorin::inventory
