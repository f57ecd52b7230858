/*
 * Builds a unit's report tables for the 华星 target from the main database's stored reports. The
 * cover row steers each step: dwdm selects the unit's rows in the main database, xx_1 is the unit
 * code written to the target, and a1 names the unit in refusals. The Add functions only read the
 * main database and append to the shared HxRows buffer, while the attachment copy inserts into the
 * target directly. Annual reports are looked up by the first four characters of dateText, balance
 * sheets and detail statistics by the whole text, so dateText must start with the year.
 */
#include "financeexchange/logic/HuaxingReports.h"

#include "core/data/Refusal.h"
#include "core/util/Text.h"

using namespace Qt::StringLiterals;

namespace quorin::financeexchange {

namespace {

// A report's rows of the unit in row order, with what messages name them by.
struct HxSheet {
    QString unitName, biaoshi;
    QList<QVariantMap> rows;

    // Cells are columns named a1, a2 and so on. A column the query did not select reads as empty
    // text, the same as a null cell, so a narrower select must list the cells used later.
    QString cell(const QVariantMap &row, int column) const { return row.value(u"a"_s + QString::number(column)).toString(); }
    // The cell read as a figure: empty is 0, another text that is no number refuses.
    double figure(const QVariantMap &row, int column) const
    {
        const QString text = cell(row, column).trimmed();
        if (text.isEmpty())
            return 0;
        if (const std::optional<double> value = FigureIn(text))
            return *value;
        // The row is named by its pxl, so a query feeding figure() has to select pxl as well, or
        // the message loses its row number.
        throw Refusal(u"单位【%1】的%2第%3行a%4不是数值：%5"_s.arg(unitName, biaoshi, row.value(u"pxl"_s).toString())
                          .arg(column)
                          .arg(text));
    }
    // The figure in ten thousands, two decimals.
    QString tenThousands(const QVariantMap &row, int column) const { return DecimalText(figure(row, column) / 10000, 2); }
};

// `times` is matched exactly, so the caller must pass the form the report is stored under: the
// year for annual reports, the full date for balance sheets. The pxl order matters because the
// balance sheets address rows by position.
HxSheet hxSheet(const db::Database &main, const QVariantMap &cover, const QString &biaoshi, const QString &times)
{
    return {cover.value(u"a1"_s).toString(), biaoshi,
            main.rows(u"select * from n_czb_gzbb where biaoshi=? and dwbm=? and times=? order by pxl"_s,
                      {biaoshi, cover.value(u"dwdm"_s), times})};
}

// The values every supplementary row carries.
QVariantMap hxSupplementaryHead(const QVariantMap &cover, const QString &dateText)
{
    const QString level = cover.value(u"xx_1"_s).toString();
    // Each call draws a new f_id, so call this once per target row and do not reuse the result for
    // a second one.
    return {{u"f_id"_s, NewGuidStr()},  {u"f_dwbm"_s, level},         {u"f_dwbm_tb"_s, level},
            {u"billdate"_s, dateText},  {u"f_year"_s, dateText.left(4)}, {u"datatype"_s, 0},
            {u"danwmc"_s, cover.value(u"a1"_s).toString()}};
}

// The financial-situation tables: cells a2.. as texts into the columns named in order.
void hxAddSituationTable(HxRows &rows, const db::Database &main, const QVariantMap &cover, const QString &dateText,
                         const QString &table, const QString &biaoshi, const QString &columns)
{
    // The position of a name in `columns` decides its cell: the first name takes a2, the second
    // a3. Inserting or dropping a name shifts all later ones. Names are parted by exactly one
    // space, since a doubled space would count as an empty name. Cells are copied as text, so one
    // that is no number does not refuse here.
    const HxSheet sheet = hxSheet(main, cover, biaoshi, dateText.left(4));
    const QStringList names = columns.split(u' ');
    for (const QVariantMap &source : sheet.rows) {
        QVariantMap row = hxSupplementaryHead(cover, dateText);
        for (qsizetype i = 0; i < names.size(); ++i)
            row.insert(names.at(i).toLower(), sheet.cell(source, int(i) + 2));
        rows.add(table, row);
    }
}

}  // namespace

// Adds one BIANDQKFXB row, even when the unit has no 分析报告 rows, and one t_tjbb row for each detail
// row that has a row code. CheckHuaxingClasses later recomputes part of both tables in the target,
// so their columns and row codes must stay in step with its statements.
void AddHxAnalysisTables(HxRows &rows, const db::Database &main, const QVariantMap &cover, const QString &dateText,
                         ClassScheme scheme)
{
    const QString year = dateText.left(4);
    const QString level = cover.value(u"xx_1"_s).toString();

    // the change analysis: one row, both sides, each item from its report row
    const HxSheet report = hxSheet(main, cover, u"分析报告"_s, year);
    // Lines are found by their pxl value, not by position, so a missing line leaves the others in
    // place. If two rows share a pxl, the later one read replaces the earlier.
    QHash<int, QVariantMap> byLine;
    for (const QVariantMap &r : report.rows)
        byLine.insert(r.value(u"pxl"_s).toInt(), r);
    QVariantMap analysis{{u"f_id"_s, NewGuidStr()}, {u"f_dwbm"_s, level}, {u"billdate"_s, dateText}, {u"f_year"_s, year},
                         {u"auditstate"_s, 0}};
    // `name` is the stem of the target column, `line` the pxl of the report row holding the item.
    struct Item {
        const char *name;
        int line;
    };
    static const Item administrative[] = {{"NALBBFWDWS", 5}, {"ZHICZE", 6}, {"LIUDZC", 7},  {"GUDZC", 8},
                                          {"FANWGZW", 10},   {"QIC", 11},    {"DANJ20WSB", 12}, {"QITGDZC", 13},
                                          {"ZAIJGC", 14},    {"WUXZC", 15},  {"QITZC", 16}};
    static const Item institution[] = {{"NALBBFWDWS", 5}, {"ZHICZE", 6},  {"LIUDZC", 7},      {"GUDZC", 8},
                                       {"FANWGZW", 10},   {"QIC", 11},    {"DANJ200WSB", 12}, {"QITGDZC", 13},
                                       {"DUIWTZ", 14},    {"ZAIJGC", 15}, {"WUXZC", 16},      {"QITZC", 17}};
    // The measures below are put for each item alike; a column the target table does not define is
    // dropped in `put`. The comparison is case-sensitive, hence the lower-cased names.
    const QStringList known = HuaxingTable(u"biandqkfxb"_s).columnNames();
    // `first` is the column where the side's block of eight cells begins, and n counts within the
    // block. With first = 9, cell 4 is a12 and cell 8, the reasons, is a16; with first = 1 they
    // are a4 and a8.
    const auto side = [&](const auto &items, int first, const QString &suffix) {
        for (const Item &item : items) {
            const bool present = byLine.contains(item.line);
            const QVariantMap line = byLine.value(item.line);
            const QString name = QString::fromLatin1(item.name).toLower();
            // A(p).aN: the cell as a number text; the other reasons as written; "" for no row
            const auto a = [&](int n) -> QVariant {
                if (!present)
                    return {};
                const QString cell = report.cell(line, first + n - 1);
                return n == 8 ? QVariant(cell) : QVariant(NormalizeNumberStr(cell));
            };
            const auto t = [&](int n) { return TenThousandText(present ? report.cell(line, first + n - 1) : QString()); };
            // A converted text that is no number counts as 0, so the differences below can be
            // computed even for an absent line.
            const auto v = [&](int n) { return t(n).toDouble(); };
            const auto put = [&](const char *measure, const QVariant &value) {
                const QString column = name + u'_' + QString::fromLatin1(measure) + suffix;
                if (known.contains(column))
                    analysis.insert(column, value);
            };
            // This item is not converted to ten thousands, and its changes are taken from the
            // report's own cells 2 and 5 instead of being computed.
            if (name == u"nalbbfwdws"_s) {
                put("shangnbbs", a(1));
                put("shangnbbtzs", a(2));
                put("shangnbbtzhdsj", a(3));
                put("dangnbbs", a(4));
                put("zengjed", a(5));
            } else {
                // The changes are computed from the converted values, so they agree with the
                // figures stored beside them. Converted cells 1, 3 and 4 of 100, 120 and 150 give
                // shangnbbtzs 20 and zengjed 30. For wuxzc, gudzc and qitgdzc the class check
                // later overwrites zengjed with dangnbbs minus shangnbbs.
                put("shangnbbs", t(1));
                put("shangnbbtzs", v(3) - v(1));
                put("shangnbbtzhdsj", t(3));
                put("dangnbbs", t(4));
                put("zengjed", v(4) - v(3));
                put("qizxzzcgz", t(7));
            }
            put("zengjbfb", a(6));
            put("qityy", present ? QVariant(report.cell(line, first + 7)) : QVariant(QString()));
        }
    };
    side(administrative, 1, u"_xz"_s);
    side(institution, 9, u"_sy"_s);
    rows.add(u"BIANDQKFXB"_s, analysis);

    // the detail statistic tables
    static const QHash<QString, QString> sheets{
        {u"Z1-1"_s, u"BasicQK_XZ"_s}, {u"Z1-2"_s, u"OrgRy_XZ"_s}, {u"Z1-3"_s, u"Asset_XZ"_s}, {u"Z1-4"_s, u"TDQK_XZ"_s},
        {u"Z1-5"_s, u"FWQK_XZ"_s},    {u"Z1-6"_s, u"CLQK_XZ"_s},  {u"Z2-1"_s, u"BasicQK_SY"_s}, {u"Z2-2"_s, u"OrgRy_SY"_s},
        {u"Z2-3"_s, u"Asset_SY"_s},   {u"Z2-4"_s, u"TDQK_SY"_s},  {u"Z2-5"_s, u"FWQK_SY"_s},  {u"Z2-6"_s, u"CLQK_SY"_s}};
    const bool eleven = scheme == ClassScheme::Eleven;
    // These rows are stored under the full date, unlike the analysis report above, which is looked
    // up by year.
    for (const QVariantMap &source :
         main.rows(u"select * from n_czb_hzbb where dwbm=? and times=? and (biaoshi like 'Z1%' or biaoshi like 'Z2%') "
                   "order by biaoshi, pxl"_s,
                   {cover.value(u"dwdm"_s), dateText})) {
        const QString biaoshi = source.value(u"biaoshi"_s).toString();
        const int pxl = source.value(u"pxl"_s).toInt();
        // A row without a code has no place in the target and is skipped. The class check joins
        // sheets of one unit on f_dw and f_row, so matching lines of different sheets need
        // matching codes.
        const QString code = HyRowCode(biaoshi, pxl);
        if (code.isEmpty())
            continue;
        const auto f = [&source](int n) { return source.value(u"f"_s + QString::number(n)).toString(); };
        const auto round2 = [&f](int n) { return Round2(f(n)); };
        const auto scaled = [](double value) { return DecimalText(value / 10000, 2); };
        // A Z1 or Z2 sheet not in the table above is filed as WXZC_SY. The class check finds
        // sheets by these ids and pairs them by the last two characters, XZ or SY, so both the
        // spelling and the ending matter.
        QVariantMap row{{u"f_dw"_s, level}, {u"f_year"_s, year}, {u"f_row"_s, code},
                        {u"f_sheetid"_s, sheets.value(biaoshi, u"WXZC_SY"_s)}};
        const auto field = [&row](int n, const QVariant &value) { row.insert(u"f_field"_s + QString::number(n), value); };
        // Which cells are scaled depends on the sheet. With eleven classes the last branch handles
        // all sheets; the special layouts for -1, -2 and -3 apply to the six and sixteen class
        // schemes only.
        if (!eleven && biaoshi.contains(u"-3"_s)) {
            // Strict reading, because these cells are added up: blank counts as 0, any other text
            // that is no number refuses and names the cell.
            const auto figure = [&](int n) {
                const QString text = f(n).trimmed();
                if (text.isEmpty())
                    return 0.0;
                if (const std::optional<double> value = FigureIn(text))
                    return *value;
                throw Refusal(u"单位【%1】的%2第%3行f%4不是数值：%5"_s.arg(cover.value(u"a1"_s).toString(), biaoshi)
                                  .arg(pxl)
                                  .arg(n)
                                  .arg(text));
            };
            field(1, figure(3));
            field(2, scaled(figure(4)));
            // Two source pairs merge into one: f5 and f7 are added here, f6 and f8 in the next
            // field. That is why the later fields read four cells further on.
            field(3, figure(5) + figure(7));
            field(4, scaled(figure(6) + figure(8)));
            // Field n takes cell n+4, so fields 5 to 12 come from f9 to f16. Odd fields stay as
            // they are and even ones are scaled: 250000 in f10 becomes 25 in field 6.
            for (int n = 5; n <= 12; ++n)
                field(n, n % 2 ? QVariant(figure(n + 4)) : QVariant(scaled(figure(n + 4))));
            for (int n = 13; n <= 22; ++n)
                field(n, 0);
        } else if (!eleven && biaoshi.contains(u"-2"_s)) {
            for (int n = 1; n <= 22; ++n)
                field(n, round2(n));
        } else if (!eleven && biaoshi.contains(u"-1"_s)) {
            for (int n = 1; n <= 22; ++n)
                field(n, TenThousandText(f(n)));
        } else {
            // Cells come in pairs: the odd one is only rounded, the even one converted to ten
            // thousands.
            for (int n = 1; n <= 22; ++n)
                field(n, n % 2 ? QVariant(round2(n)) : QVariant(TenThousandText(f(n))));
        }
        // Cells 23 to 26 follow the odd and even rule on all sheets, whichever branch filled the
        // rest. On CLQK sheets the class check subtracts fields 24 and 26 from field 2, so the
        // three must share one scale.
        field(23, round2(23));
        field(24, TenThousandText(f(24)));
        field(25, round2(25));
        field(26, TenThousandText(f(26)));
        rows.add(u"t_tjbb"_s, row);
    }
}

void AddHxSupplementaryTables(HxRows &rows, const db::Database &main, const QVariantMap &cover, const QString &dateText)
{
    const QString year = dateText.left(4);
    // income: a2..a15 figures, the dedicated-account income the sum of three, a16 the remark
    const HxSheet income = hxSheet(main, cover, u"国有资产收益情况表"_s, year);
    // The order is the mapping: shourhj is a2 and nardwyss a15. These amounts are stored unscaled,
    // unlike those of the investments below.
    static const QStringList incomeColumns{u"shourhj"_s,        u"chuzcjsrxj"_s,      u"qizfwczcjsr"_s,     u"touzsrxj"_s,
                                           u"qizfbzjtzsr"_s,    u"zicczsrxj"_s,       u"qizfwczsr"_s,       u"houqfwdwsjjysr"_s,
                                           u"weitgjjstsjjysr"_s, u"dulhsjjstsjjysr"_s, u"qitgyzcsr"_s,       u"shangjs"_s,
                                           u"yingjwjs"_s,       u"nardwyss"_s};
    for (const QVariantMap &source : income.rows) {
        QVariantMap row = hxSupplementaryHead(cover, dateText);
        for (qsizetype i = 0; i < incomeColumns.size(); ++i)
            row.insert(incomeColumns.at(i), income.figure(source, int(i) + 2));   // a2..a15
        // a9, a10 and a11 are houqfwdwsjjysr, weitgjjstsjjysr and dulhsjjstsjjysr, which are also
        // stored singly by the loop above.
        row.insert(u"jingjstsjsr"_s,
                   DecimalText(income.figure(source, 9) + income.figure(source, 10) + income.figure(source, 11), 2));
        row.insert(u"beiz"_s, income.cell(source, 16));
        rows.add(u"SHOURQKB"_s, row);
    }

    // outside investments: the report's rows joined to the unit's investment records by item number
    HxSheet investments{cover.value(u"a1"_s).toString(), u"财政对外投资情况表"_s, {}};
    // This is an inner join on item number: a report row without an investment record of the same
    // year yields nothing, and one matching several records yields a row for each. pxl is selected
    // so that a refusal can name the report row.
    investments.rows = main.rows(
        u"select a.pxl, b.btzdw, b.cgbl, b.optiondate, b.zms, b.dnsssy, a.a3, a.a4, a.a5, a.a6, a.a7, a.a8 "
        "from n_czb_gzbb a, dwtz b where a.dwbm=? and b.comid=a.dwbm and a.biaoshi like ? and a.a1=b.xmbh "
        "and a.times=? and b.sbnd=? order by b.xmbh"_s,
        {cover.value(u"dwdm"_s), u"%财政对外投资情况表%"_s, year, year});
    for (const QVariantMap &source : investments.rows) {
        QVariantMap row = hxSupplementaryHead(cover, dateText);
        // Amounts from the investment record go through FigureOrZero and so do not raise the
        // refusal that tenThousands gives for the report's cells.
        const auto scaled = [&source](const char *column) {
            return DecimalText(FigureOrZero(source.value(QString::fromLatin1(column)).toString()) / 10000, 2);
        };
        row.insert(u"beitzjjstmc"_s, source.value(u"btzdw"_s).toString());
        row.insert(u"zhouczbl"_s, NormalizeNumberStr(source.value(u"cgbl"_s).toString()));
        row.insert(u"chustzsj"_s, source.value(u"optiondate"_s).toString());
        row.insert(u"touzlx"_s, investments.cell(source, 3));
        row.insert(u"touzzcmc"_s, investments.cell(source, 4));
        row.insert(u"leijtzje"_s, scaled("zms"));
        row.insert(u"dangntzsr"_s, scaled("dnsssy"));
        row.insert(u"leijtzsr"_s, investments.tenThousands(source, 5));
        row.insert(u"shangjs"_s, investments.tenThousands(source, 6));
        row.insert(u"yingjwjs"_s, investments.tenThousands(source, 7));
        row.insert(u"nardwyss"_s, investments.tenThousands(source, 8));
        rows.add(u"DUIWTZQKB"_s, row);
    }

    // Thirteen names take a2 to a14: ZHOUCZB reads a2, NIANMSYRS a14.
    hxAddSituationTable(rows, main, cover, dateText, u"SHIYDWCWQKB"_s, u"企业财务情况表"_s,
                        u"ZHOUCZB SHISZB ZHICZE SOUEZQYZE YINGYZSR YINGYZCB YINGYLR LIRZE JINGLR LIRFPS WEIFPLR SHANGJSRS NIANMSYRS"_s);
    hxAddSituationTable(rows, main, cover, dateText, u"QIYCWQKB"_s, u"所属企业财务情况表"_s,
                        u"QIYMC ZHOUCZB SHISZB ZHICZE SOUEZQYZE YINGYZSR YINGYZCB YINGYLR LIRZE JINGLR LIRFPS WEIFPLR SHANGJSRS "
                        "NIANMSYRS BEIZ"_s);
    hxAddSituationTable(rows, main, cover, dateText, u"SUOSDWCWQKB1"_s, u"事业特殊财务情况表"_s,
                        u"QUANC ZHICZE JINGZCZE SHOURXJ QIZCZBZSR SHIYSR JINGYSR ZHICXJ QIZSYZC JINGYZC JIEYFPXJ QIZJNSDS "
                        "ZHUANGRSYJJ JIEZJYXJ QIZJYJY SHIYRSXJ QIZSYBZSERS"_s);
    // Here a12 goes to WEIFPLR and a13 to LIRFPS, the reverse of QIYCWQKB, so the two lists cannot
    // be merged.
    hxAddSituationTable(rows, main, cover, dateText, u"SUOSDWCWQKB2"_s, u"企业特殊财务情况表"_s,
                        u"QUANC ZHOUCZB SHISZB ZHICZE SOUEZQYZE YINGYZSR YINGYZCB YINGYLR LIRZE JINGLR WEIFPLR LIRFPS SHANGJSRS "
                        "CHIGBL NIANMSYRS"_s);
}

// Adds at most one row per sheet, and none for a sheet the unit has no rows of. Items are tied to
// the k-th row in pxl order, not to the pxl value, so a row missing in the middle would shift all
// items after it. On the left side cell 4 fills the plain column and cell 3 the one ending in nc;
// on the right side cells 8 and 7 do.
void AddHxBalanceSheets(HxRows &rows, const db::Database &main, const QVariantMap &cover, const QString &dateText)
{
    // The empty f_id only holds the place; each sheet's copy gets an id of its own before it is
    // added.
    const QVariantMap head{{u"f_id"_s, QString()},
                           {u"f_dwbm"_s, cover.value(u"xx_1"_s).toString()},
                           {u"orgunitcode"_s, u" "_s},
                           {u"billdate"_s, dateText}};
    // B(k).aN of the k-th row, "" where the sheet has no such row
    const auto cellOf = [](const HxSheet &sheet, int k, int column) {
        return k >= 1 && k <= sheet.rows.size() ? sheet.cell(sheet.rows.at(k - 1), column) : QString();
    };

    const HxSheet administrative = hxSheet(main, cover, u"行政资产负债表"_s, dateText);
    if (!administrative.rows.isEmpty()) {
        static const QStringList assets{u"ZICHJ"_s,     u"LIUDZC"_s,       u"XIANJ"_s,         u"YINHCK"_s,     u"CAIZYFHED"_s,
                                        u"YINGSZK"_s,   u"YUFZK"_s,        u"QITYSK"_s,        u"KUNCCL"_s,     u"GUDZCYZ"_s,
                                        u"LEIJZJ"_s,    u"GUDZCJZ"_s,      u"ZAIJGC"_s,        u"WUXZCYZ"_s,    u"LEIJTX"_s,
                                        u"WUXZC"_s,     u"DAICZZCSY"_s,    u"ZHENGFCBWZ"_s,    u"GONGGJCSSYZ"_s, u"GONGGJCSSLJZJ"_s,
                                        u"GONGGJCSS"_s, u"GONGGJCSSZJGC"_s, u"SHOUTGLZC"_s};
        // the right side's rows 12 to 15 are not taken
        static const QList<QPair<QString, int>> liabilities{
            {u"FUZHJ"_s, 1},      {u"LIUDFZ"_s, 2},     {u"YINGJCZK"_s, 3},  {u"YINJSF"_s, 4},    {u"YINGFGZLTXF"_s, 5},
            {u"YINGFZK"_s, 6},    {u"YINGFZFBTK"_s, 7}, {u"QITYFK"_s, 8},    {u"FEILDFZ"_s, 9},   {u"CHANGQYFK"_s, 10},
            {u"SHOUTDLFZ"_s, 11}, {u"JINGZCHJ"_s, 16},  {u"CAIZBKJZ"_s, 17}, {u"CAIZBKJY"_s, 18}, {u"QITZJJZJY"_s, 19},
            {u"XIANGMJZ"_s, 20},  {u"ZICJJ"_s, 21},     {u"DAICZJZC"_s, 22}};
        QVariantMap row = head;
        row.insert(u"f_id"_s, NewGuidStr());
        // A sheet that ends before row k gives 0, while a cell that is present but no number
        // refuses. k counts from 1 and has no lower guard.
        const auto figureOf = [&administrative](int k, int column) {
            return k <= administrative.rows.size() ? administrative.figure(administrative.rows.at(k - 1), column) : 0.0;
        };
        for (qsizetype i = 0; i < assets.size(); ++i) {
            row.insert(assets.at(i).toLower(), figureOf(int(i) + 1, 4));
            row.insert(assets.at(i).toLower() + u"nc"_s, figureOf(int(i) + 1, 3));
        }
        // The row number is written out here because the right side has a gap: SHOUTDLFZ is row 11
        // and JINGZCHJ row 16.
        for (const auto &[item, k] : liabilities) {
            row.insert(item.toLower(), figureOf(k, 8));
            row.insert(item.toLower() + u"nc"_s, figureOf(k, 7));
        }
        // Both totals come from the first row's left cells, the same ones as zichj, but are copied
        // as text and not as numbers.
        for (const QString &total : {u"zicblhj"_s, u"fuzblhj"_s}) {
            row.insert(total, cellOf(administrative, 1, 4));
            row.insert(total + u"nc"_s, cellOf(administrative, 1, 3));
        }
        rows.add(u"mof_balancesheetxz"_s, row);
    }

    const HxSheet institution = hxSheet(main, cover, u"事业单位资产负债表"_s, dateText);
    if (!institution.rows.isEmpty()) {
        QVariantMap row = head;
        row.insert(u"f_id"_s, NewGuidStr());
        // The list's order stands for the sheet's rows: entry i describes row i+1, first its left
        // item, then its right one. Unlike the administrative sheet, cells are copied as text, and
        // a row past the end gives an empty text.
        const QList<QPair<QString, QString>> &items = HuaxingInstitutionSheetItems();
        for (qsizetype i = 0; i < items.size(); ++i) {
            const int k = int(i) + 1;
            // An entry without a left item fills only its right-hand columns.
            if (!items.at(i).first.isEmpty()) {
                row.insert(items.at(i).first.toLower(), cellOf(institution, k, 4));
                row.insert(items.at(i).first.toLower() + u"nc"_s, cellOf(institution, k, 3));
            }
            row.insert(items.at(i).second.toLower(), cellOf(institution, k, 8));
            row.insert(items.at(i).second.toLower() + u"nc"_s, cellOf(institution, k, 7));
        }
        rows.add(u"mof_balancesheetsy"_s, row);
    }
}

// Returns the sum of what the batches report. No transaction is opened here, and a refusal on the
// second table can come after the first one's rows were inserted, so undoing them rests with the
// caller's transaction.
int CopyHxFinanceAttachments(const db::Database &main, const db::Database &target, const QVariantMap &cover)
{
    int copied = 0;
    for (const QString &table : {u"shiydwgyzcqkb"_s, u"qiyhglsydwgyzcqkb"_s}) {
        if (!main.tableExists(table))
            continue;
        const QList<QVariantMap> source = main.rows(u"select * from %1 where f_dwbm=?"_s.arg(table), {cover.value(u"dwdm"_s)});
        if (source.isEmpty())
            continue;
        // Checked only once the unit is known to have rows, so a target lacking the table stops
        // just those units that need it.
        if (!target.tableExists(table))
            throw Refusal(u"华星数据库中没有表%1，单位【%2】的财政附表无法导入"_s.arg(table.toUpper(), cover.value(u"a1"_s).toString()));
        // the columns both tables have, in the main table's order
        const QStringList targetColumns = target.columns(table);
        QStringList columns;
        // f_sxh, updwdm and id are left out even when the target has them, so the main database's
        // values for these never reach it.
        for (const QString &column : main.columns(table))
            if (column != u"f_sxh"_s && column != u"updwdm"_s && column != u"id"_s && targetColumns.contains(column))
                columns << column;
        // The unit column must be in the insert in any case, because the loop below fills it from
        // the cover.
        if (!columns.contains(u"f_dwbm"_s))
            columns << u"f_dwbm"_s;
        db::BatchInsert batch = target.batchInsert(table, columns);
        for (const QVariantMap &row : source) {
            QVariantList values;
            for (const QString &column : std::as_const(columns)) {
                const QVariant value = row.value(column);
                // Rows are selected by the main database's unit code but written under the
                // target's, so f_dwbm is replaced. Nulls stay null instead of turning into empty
                // texts; other values go over as text. Values must follow the order of `columns`.
                values << (column == u"f_dwbm"_s ? cover.value(u"xx_1"_s)
                                                  : db::isNullValue(value) ? QVariant() : QVariant(value.toString()));
            }
            batch.add(values);
        }
        copied += batch.finish();
    }
    return copied;
}

}  // namespace quorin::financeexchange
