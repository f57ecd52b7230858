/*
 * Holds the target's table definitions as constants and buffers one unit's rows until they are
 * checked and written. hxBuildTables assembles the definitions once, HuaxingLayout derives the
 * column places from them, and HxRows stores its rows as value lists parallel to those layouts. A
 * place therefore means the same column in HxTable::columns, HxLayout::columns and a buffered row.
 * The calls run add, checkAgainst, write: write does no checking and passes over keys that the
 * table does not have.
 */
#include "financeexchange/logic/HuaxingTables.h"

#include <algorithm>

#include <QSet>
#include <cmath>
#include <stdexcept>

#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"

using namespace Qt::StringLiterals;

namespace quorin::financeexchange {

namespace {

using HxColumns = QList<QPair<QString, HxKind>>;

// Appends the names (space separated) as columns of one kind.
void hxAdd(HxColumns &columns, const QString &names, HxKind kind)
{
    // Lower-casing here lets the lists below be written in mixed case, since layouts, row keys and
    // the search for "_qityy_" compare lower-case names. Empty parts are skipped, so an empty list
    // adds no column.
    for (const QString &name : names.split(u' ', Qt::SkipEmptyParts))
        columns.append({name.toLower(), kind});
}

// The kinds are laid one after another, so a column's place depends on the list it stands in:
// t_netvalue has five texts and three numbers, and its numbers take places 5 to 7.
HxColumns hxColumns(const QString &texts, const QString &numbers = {}, const QString &wholes = {})
{
    HxColumns out;
    hxAdd(out, texts, HxKind::Text);
    hxAdd(out, numbers, HxKind::Number);
    hxAdd(out, wholes, HxKind::Whole);
    return out;
}

// Both ends are included: "f_fjs", 1, 21 gives f_fjs1 to f_fjs21. The result starts without a
// blank, so names put before it must end with one or the two neighbours would merge into one
// column.
QString hxNumbered(const QString &prefix, int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString::number(i);
    return out.join(u' ');
}

// The personnel table's columns: the groups' prefixes with their suffixes, the organisation counts
// after the first group and after the sixteenth.
QString hxPersonnelColumns()
{
    QStringList out;
    int number = 0;
    for (const HxPersonnelGroup &g : HuaxingPersonnelGroups()) {
        ++number;
        // The upper end is exclusive: ZAIZRY with 0 and 6 gives six columns, _BZRS to _QT, while
        // LITX with 1 and 6 starts at _HJ and gives five.
        for (int i = g.from; i < g.to; ++i)
            out << g.prefix + HuaxingPersonnelSuffixes().at(i);
        // These pairs belong to no group, so AddHxUnitRecords sets them by name outside its group
        // loop.
        if (number == 1)
            out << u"DANWJGS_BZ"_s << u"DANWJGS_HS"_s;
        if (number == 16)
            out << u"QIT_BZ"_s << u"QIT_HS"_s;
    }
    return out.join(u' ');
}

// The change analysis's figure columns: item_measure_side for both sides, then the construction
// and the administrative intangible items, which have five measures only.
QString hxAnalysisColumns()
{
    static const QStringList measures{u"SHANGNBBS"_s, u"SHANGNBBTZS"_s, u"SHANGNBBTZHDSJ"_s, u"DANGNBBS"_s, u"ZENGJED"_s, u"ZENGJBFB"_s};
    QStringList out;
    // The names run measure by measure and, within a measure, item by item:
    // NALBBFWDWS_SHANGNBBS_XZ is followed by ZHICZE_SHANGNBBS_XZ. The _XZ call gives 9 * 6 + 5 + 9
    // = 68 names, the _SY call 11 * 6 + 5 + 11 = 82.
    const auto side = [&out](const QStringList &items, const QStringList &fixedItems, const QString &suffix) {
        for (const QString &m : measures)
            for (const QString &item : items)
                out << item + u'_' + m + suffix;
        for (const QString &item : fixedItems)
            out << item + u"_QIZXZZCGZ"_s + suffix;
        for (const QString &item : items)
            out << item + u"_QITYY"_s + suffix;
    };
    // The two sides are not the same list with another suffix: this one has DANJ20WSB where the
    // other has DANJ200WSB, and DUIWTZ and WUXZC occur only in the other.
    side({u"NALBBFWDWS"_s, u"ZHICZE"_s, u"LIUDZC"_s, u"GUDZC"_s, u"FANWGZW"_s, u"QIC"_s, u"DANJ20WSB"_s, u"QITGDZC"_s, u"QITZC"_s},
         {u"GUDZC"_s, u"FANWGZW"_s, u"QIC"_s, u"DANJ20WSB"_s, u"QITGDZC"_s}, u"_XZ"_s);
    side({u"NALBBFWDWS"_s, u"ZHICZE"_s, u"LIUDZC"_s, u"GUDZC"_s, u"FANWGZW"_s, u"QIC"_s, u"DANJ200WSB"_s, u"QITGDZC"_s,
          u"DUIWTZ"_s, u"WUXZC"_s, u"QITZC"_s},
         {u"GUDZC"_s, u"FANWGZW"_s, u"QIC"_s, u"DANJ200WSB"_s, u"QITGDZC"_s}, u"_SY"_s);
    // ZAIJGC is in neither list above and WUXZC only in the _SY one, so these loops add ten and
    // five names without repeating a column.
    for (const QString &side2 : {u"_SY"_s, u"_XZ"_s})
        for (const QString &m : {u"SHANGNBBS"_s, u"DANGNBBS"_s, u"ZENGJED"_s, u"ZENGJBFB"_s, u"QITYY"_s})
            out << u"ZAIJGC_"_s + m + side2;
    for (const QString &m : {u"SHANGNBBS"_s, u"DANGNBBS"_s, u"ZENGJED"_s, u"ZENGJBFB"_s, u"QITYY"_s})
        out << u"WUXZC_"_s + m + u"_XZ"_s;
    return out.join(u' ');
}

// Head columns of the supplementary tables.
const char *const kHxReportHead = "F_ID F_DWBM F_DWBM_TB BILLDATE F_YEAR DANWMC";

// Table names have to be written in lower case here, because the lookups fold only the name they
// are asked for. The list a column stands in decides its check: a text is held to the target's
// length, a number or whole to being numeric.
QList<HxTable> hxBuildTables()
{
    // The head ends without a blank, so the names appended to it below begin with one.
    const QString head = QString::fromLatin1(kHxReportHead);
    QList<HxTable> t;
    // the card table: texts and dates, amounts and further numbers, flags
    t.append({u"t_zckp"_s,
              hxColumns(u"f_bm f_flbm f_hxzl f_dwbm f_zbh f_gg f_cj f_fph f_pzh f_cfdd f_dw f_bz f_clsm f_gys f_bxdh f_nr1 f_nr2 "
                        "f_nr3 f_rztzh f_cztzh f_codebm f_zjbm f_ytbm f_zkbm f_bmbm f_zbg f_fbg f_jbr f_rzfs f_pkpybz f_gzrq "
                        "f_rzrq f_qyrq f_bfrq f_shr f_secondshr f_bfr f_bfyy "_s
                            + hxNumbered(u"f_fjs"_s, 1, 21),
                        u"f_initsl f_initje f_sl f_dj f_je "_s + hxNumbered(u"f_fjd"_s, 1, 27), u"f_sh f_secondsh f_bf f_db"_s)});
    t.append({u"tkp_zccz"_s,
              hxColumns(u"f_id f_rq f_zdr f_ozcbh f_odw f_obgy f_osyr f_nzcbh f_ndw f_nbgy f_nsyr f_qrr f_qrrq f_tempnewzcbh f_oks f_nks"_s,
                        u"f_je f_dj f_sl"_s, u"f_odb f_djlx f_cztype"_s)});
    t.append({u"t_netvalue"_s, hxColumns(u"f_dwbm f_zcbm f_startperiod f_endperiod f_tempnewzcbh"_s, u"f_dj f_sl f_je"_s)});
    t.append({u"t_fgdw"_s,
              hxColumns(u"f_bm f_mc stdcode orgunitcode danwcgzkid zicglbfid danwxzid danwflid f_jgqk f_dbrs f_xzbz f_sybz f_zzrs "
                        "f_xzry f_syry f_ltxry f_lxry f_txry f_qtryp f_hjzd f_lsgx f_gljc f_jgfl f_dq f_yzbm f_dwdz f_dwfzr"_s,
                        {}, u"f_qtbz f_qtry f_js f_end"_s)});
    t.append({u"t_optcomp"_s, hxColumns(u"f_optid f_compid"_s)});
    // The four columns ending in BLHJ and BLHJNC stand among the texts, so they are not required
    // to be numeric.
    t.append({u"mof_balancesheetxz"_s,
              hxColumns(u"F_ID F_DWBM OrgUnitCode BILLDATE ZICBLHJ ZICBLHJNC FUZBLHJ FUZBLHJNC"_s,
                        u"ZICHJ ZICHJNC LIUDZC LIUDZCNC XIANJ XIANJNC YINHCK YINHCKNC CAIZYFHED CAIZYFHEDNC YINGSZK YINGSZKNC YUFZK "
                        "YUFZKNC QITYSK QITYSKNC KUNCCL KUNCCLNC GUDZCYZ GUDZCYZNC LEIJZJ LEIJZJNC GUDZCJZ GUDZCJZNC ZAIJGC ZAIJGCNC "
                        "WUXZCYZ WUXZCYZNC LEIJTX LEIJTXNC WUXZC WUXZCNC DAICZZCSY DAICZZCSYNC ZHENGFCBWZ ZHENGFCBWZNC GONGGJCSSYZ "
                        "GONGGJCSSYZNC GONGGJCSSLJZJ GONGGJCSSLJZJNC GONGGJCSS GONGGJCSSNC GONGGJCSSZJGC GONGGJCSSZJGCNC SHOUTGLZC "
                        "SHOUTGLZCNC FUZHJ FUZHJNC LIUDFZ LIUDFZNC YINGJCZK YINGJCZKNC YINJSF YINJSFNC YINGFGZLTXF YINGFGZLTXFNC "
                        "YINGFZK YINGFZKNC YINGFZFBTK YINGFZFBTKNC QITYFK QITYFKNC FEILDFZ FEILDFZNC CHANGQYFK CHANGQYFKNC "
                        "SHOUTDLFZ SHOUTDLFZNC JINGZCHJ JINGZCHJNC CAIZBKJZ CAIZBKJZNC CAIZBKJY CAIZBKJYNC QITZJJZJY QITZJJZJYNC "
                        "XIANGMJZ XIANGMJZNC ZICJJ ZICJJNC DAICZJZC DAICZJZCNC"_s)});
    // the institution balance sheet's item columns follow its row table (texts, as the sheet gives them)
    QStringList sheetItems{u"F_ID F_DWBM OrgUnitCode BILLDATE"_s};
    // Rows 23 to 26 have no asset item; without the test for an empty name they would produce a
    // bare "nc" column. The 23 assets and 27 liabilities give two columns each, 100 beside the
    // four head columns.
    for (const auto &[asset, liability] : HuaxingInstitutionSheetItems())
        for (const QString &item : {asset, liability})
            if (!item.isEmpty())
                sheetItems << item << item + u"nc"_s;
    // The first list entry holds four names in one text; joining with blanks and splitting again
    // in hxAdd separates them.
    t.append({u"mof_balancesheetsy"_s, hxColumns(sheetItems.join(u' '))});
    t.append({u"t_sbcover_jq"_s, hxColumns(u"f_hxdw f_hxmc f_year f_ysdm f_dwfzr f_tbr f_dh f_dwdz f_yzbm f_rq"_s)});
    // The reason columns are generated among the figures, so all go in as numbers first and the
    // loop changes the kind in place, which leaves the column order alone. Left as numbers, a
    // worded reason would be refused by checkAgainst.
    HxTable analysis{u"biandqkfxb"_s, hxColumns(u"F_ID F_DWBM BILLDATE F_YEAR"_s, hxAnalysisColumns(), u"AUDITSTATE"_s)};
    // the other reasons of a change are texts
    for (auto &column : analysis.columns)
        if (column.first.contains(u"_qityy_"_s))
            column.second = HxKind::Text;
    t.append(analysis);
    // The personnel figures are texts here, so checkAgainst looks at their length and does not ask
    // for a number.
    t.append({u"renyjgqkb"_s, hxColumns(u"F_ID F_DWBM BILLDATE F_YEAR "_s + hxPersonnelColumns())});
    t.append({u"zhibcyqkb"_s, hxColumns(u"F_ID F_DWBM"_s)});
    t.append({u"t_tjbb"_s, hxColumns(u"f_dw f_year f_row f_sheetid"_s, hxNumbered(u"f_field"_s, 1, 26))});
    t.append({u"tzc_checkaudit"_s, hxColumns(u"f_dwbm f_year f_state"_s)});
    t.append({u"shourqkb"_s,
              hxColumns(head + u" BEIZ"_s,
                        u"SHOURHJ CHUZCJSRXJ QIZFWCZCJSR TOUZSRXJ QIZFBZJTZSR ZICCZSRXJ QIZFWCZSR JINGJSTSJSR HOUQFWDWSJJYSR "
                        "WEITGJJSTSJJYSR DULHSJJSTSJJYSR QITGYZCSR SHANGJS YINGJWJS NARDWYSS"_s,
                        u"DATATYPE"_s)});
    t.append({u"duiwtzqkb"_s,
              hxColumns(head + u" BEITZJJSTMC CHUSTZSJ TOUZLX TOUZZCMC"_s,
                        u"ZHOUCZBL LEIJTZJE DANGNTZSR LEIJTZSR SHANGJS YINGJWJS NARDWYSS"_s, u"DATATYPE"_s)});
    t.append({u"shiydwcwqkb"_s,
              hxColumns(head,
                        u"ZHOUCZB SHISZB ZHICZE SOUEZQYZE YINGYZSR YINGYZCB YINGYLR LIRZE JINGLR LIRFPS WEIFPLR SHANGJSRS NIANMSYRS"_s,
                        u"DATATYPE"_s)});
    t.append({u"qiycwqkb"_s,
              hxColumns(head + u" QIYMC BEIZ"_s,
                        u"ZHOUCZB SHISZB ZHICZE SOUEZQYZE YINGYZSR YINGYZCB YINGYLR LIRZE JINGLR LIRFPS WEIFPLR SHANGJSRS NIANMSYRS"_s,
                        u"DATATYPE"_s)});
    t.append({u"suosdwcwqkb1"_s,
              hxColumns(head + u" QUANC"_s,
                        u"SHIYRSXJ QIZSYBZSERS ZHICZE JINGZCZE SHOURXJ QIZCZBZSR SHIYSR JINGYSR ZHICXJ QIZSYZC JINGYZC JIEYFPXJ "
                        "QIZJNSDS ZHUANGRSYJJ JIEZJYXJ QIZJYJY"_s,
                        u"DATATYPE"_s)});
    t.append({u"suosdwcwqkb2"_s,
              hxColumns(head + u" QUANC"_s,
                        u"ZHOUCZB SHISZB ZHICZE SOUEZQYZE YINGYZSR YINGYZCB YINGYLR LIRZE JINGLR WEIFPLR LIRFPS SHANGJSRS CHIGBL "
                        "NIANMSYRS"_s,
                        u"DATATYPE"_s)});
    t.append({u"t_ryxx"_s, hxColumns(u"f_bm f_mc f_mrz f_mrj f_dwbm"_s)});
    t.append({u"t_sybm"_s, hxColumns(u"f_bm f_mc f_js f_end f_dwbm"_s)});
    // read only: the dictionaries and the two classifications
    for (const QString &dictionary : {u"t_bdfs"_s, u"t_yt"_s, u"t_syzk"_s})
        t.append({dictionary, hxColumns(u"f_bm f_mc"_s)});
    t.append({u"t_zcfl"_s, hxColumns(u"f_bm f_mc f_hzlx2 f_hzlx3 f_dw"_s, {}, u"f_end"_s)});
    t.append({u"t_zcfl06"_s, hxColumns(u"f_bm f_mc f_hzlx2 f_hzlx3 f_dw"_s, {}, u"f_end"_s)});
    return t;
}

}  // namespace

// The position of a suffix carries meaning: AddHxUnitRecords reads positions 0 to 5 from sheet
// columns 3 to 8 and positions 6 and 7 from columns 11 and 12. Reordering the list would put
// figures under the wrong names.
const QStringList &HuaxingPersonnelSuffixes()
{
    static const QStringList suffixes{u"_BZRS"_s, u"_HJ"_s, u"_CZKZRS"_s, u"_XJ"_s, u"_ZFKZRS"_s, u"_QT"_s, u"_BZ"_s, u"_HS"_s};
    return suffixes;
}

// AddHxUnitRecords works out a group's source row from its position in this list, and
// hxPersonnelColumns counts to the first and sixteenth. Inserting or moving a group shifts the
// figures of those behind it unless both are adapted.
const QList<HxPersonnelGroup> &HuaxingPersonnelGroups()
{
    static const QList<HxPersonnelGroup> groups{
        {u"ZAIZRY"_s, 0, 6},   {u"XINGZ"_s, 0, 8},    {u"JIGRY"_s, 0, 6},  {u"GONGCDJG"_s, 0, 8}, {u"ZHENGFJG"_s, 0, 8},
        {u"RENDJG"_s, 0, 8},   {u"ZHENGXJG"_s, 0, 8}, {u"QUNZTT"_s, 0, 8}, {u"MINGZDP"_s, 0, 8},  {u"ZHENGFJGRY"_s, 0, 8},
        {u"GONGQ"_s, 0, 6},    {u"SHIY"_s, 0, 8},     {u"GONGWY"_s, 0, 8}, {u"CAIB"_s, 0, 8},     {u"JINGFZL"_s, 0, 8},
        {u"LITX"_s, 1, 6},     {u"LIX"_s, 1, 6},      {u"TUIX"_s, 1, 6},   {u"QITRY"_s, 1, 6},    {u"YIZ"_s, 1, 6},
    };
    return groups;
}

// The spelling is mixed in case. hxColumns and HxRows::add fold it, but a direct search in
// HxLayout::at needs the name lowered first.
const QList<QPair<QString, QString>> &HuaxingInstitutionSheetItems()
{
    static const QList<QPair<QString, QString>> items{
        {u"zichj"_s, u"fuzhj"_s},         {u"liudzc"_s, u"liudfz"_s},        {u"xianj"_s, u"duanqjk"_s},
        {u"yinhck"_s, u"yinjsf"_s},       {u"duanqtz"_s, u"yinjgkk"_s},      {u"caizyfhed"_s, u"yinjczhk"_s},
        {u"yingspj"_s, u"YINGFGZLTXF"_s}, {u"yingszk"_s, u"YINGFPJ"_s},      {u"yufzk"_s, u"YINGFZK"_s},
        {u"qitysk"_s, u"YUSZK"_s},        {u"cunh"_s, u"QITYFK"_s},          {u"qitldzc"_s, u"QITLDFZ"_s},
        {u"duiwtz"_s, u"CHANGQJK"_s},     {u"gudzcyz"_s, u"CHANGQYFK"_s},    {u"LEIJZJ"_s, u"JINGZCHJ"_s},
        {u"gudzcjz"_s, u"shiyejijin"_s},  {u"zaijgc"_s, u"FEILDZCJJ"_s},     {u"wuxzc"_s, u"ZHUANYJJ"_s},
        {u"leijtx"_s, u"XIUGJJ"_s},       {u"wxzcjz"_s, u"ZHIGFLJJ"_s},      {u"DAICZZCSY"_s, u"QITZYJJ"_s},
        {u"QITZC"_s, u"CAIZBZJJ"_s},      {QString(), u"CAIZBZJy"_s},        {QString(), u"FEIZCBZJZ"_s},
        {QString(), u"FEIZCBZJY"_s},      {QString(), u"QITJZC"_s},          {u"ZICBLHJ"_s, u"FUZBLHJ"_s},
    };
    return items;
}

// Keeps the order of columns, which is what makes a place valid in both the table and its layout.
QStringList HxTable::columnNames() const
{
    QStringList out;
    out.reserve(columns.size());
    for (const auto &c : columns)
        out << c.first;
    return out;
}

// Built on the first call and kept until the program ends, so the references HuaxingTable hands
// out into it stay valid.
const QList<HxTable> &HuaxingTables()
{
    static const QList<HxTable> tables = hxBuildTables();
    return tables;
}

// A list of its own, not derived from HuaxingTables: it repeats the first 21 names there in the
// same order and leaves out the dictionaries and classifications. A table added there has to be
// entered here separately.
QStringList HuaxingClearedTables()
{
    return {u"t_zckp"_s,         u"tkp_zccz"_s,     u"t_netvalue"_s,  u"t_fgdw"_s,      u"t_optcomp"_s,   u"mof_balancesheetxz"_s,
            u"mof_balancesheetsy"_s, u"t_sbcover_jq"_s, u"biandqkfxb"_s, u"renyjgqkb"_s,   u"zhibcyqkb"_s,   u"t_tjbb"_s,
            u"tzc_checkaudit"_s, u"shourqkb"_s,     u"duiwtzqkb"_s,   u"shiydwcwqkb"_s, u"qiycwqkb"_s,    u"suosdwcwqkb1"_s,
            u"suosdwcwqkb2"_s,   u"t_ryxx"_s,       u"t_sybm"_s};
}

// The names keep their mixed case, so a comparison has to fold them, as CreateHuaxingTables does.
const QList<QString> &HuaxingOptionalTables()
{
    static const QList<QString> tables = [] {
        QStringList out{u"GLOBALID_JQ"_s,        u"BIANDQKFXB_JQ"_s,       u"DUIWTZQKB_JQ"_s,        u"MOF_BalanceSheetSY_JQ"_s,
                        u"MOF_BalanceSheetXZ_JQ"_s, u"QIYCWQKB_JQ"_s,       u"RENYJGQKB_JQ"_s,        u"SHIYDWCWQKB_JQ"_s,
                        u"SHOURQKB_JQ"_s,        u"SUOSDWCWQKB1_JQ"_s,     u"SUOSDWCWQKB2_JQ"_s,     u"ZHIBCYQKB_JQ"_s,
                        u"GD_AssetCard_H"_s,     u"GD_AssetCard_H_DQSB"_s, u"GD_AssetCard_H_DZSB"_s, u"GD_AssetCard_H_FW"_s,
                        u"GD_AssetCard_H_JJSB"_s, u"GD_AssetCard_H_JTSB"_s, u"GD_AssetCard_H_TD"_s,  u"GD_AssetCard_H_TS"_s,
                        u"GD_AssetCard_H_TYSB"_s, u"GD_AssetCard_H_WXZC"_s, u"GD_AssetCard_H_WYSB"_s, u"GD_AssetCard_H_YQSB"_s,
                        u"GD_AssetCard_H_ZYSB"_s, u"GD_AssetCHG_H"_s,      u"GD_AssetCHG_I"_s,       u"GD_AssetDisMOF_H"_s,
                        u"GD_AssetDisMOF_I"_s};
        // Both ends count, which gives the ten names zcgl_tb74 to zcgl_tb83.
        for (int i = 74; i <= 83; ++i)
            out << u"zcgl_tb"_s + QString::number(i);
        out << u"SHIYDWGYZCQKB"_s << u"QIYHGLSYDWGYZCQKB"_s;
        return out;
    }();
    return tables;
}

const HxTable &HuaxingTable(const QString &name)
{
    const QString key = name.toLower();
    for (const HxTable &t : HuaxingTables())
        if (t.name == key)
            return t;
    throw std::out_of_range("unknown target table");
}

// Tables marked mayBeMissing stay out, so a check over this map does not insist on them. The hash
// does not preserve the order of the tables.
QHash<QString, QStringList> HuaxingRequiredTables()
{
    QHash<QString, QStringList> out;
    for (const HxTable &t : HuaxingTables())
        if (!t.mayBeMissing)
            out.insert(t.name, t.columnNames());
    return out;
}

// The tables get no keys and no not-null rules, so a target made here also takes duplicate and
// incomplete rows. A plain create table fails where the table already exists, hence the need for
// an empty target.
void CreateHuaxingTables(const db::Database &target, const QStringList &leaveOut)
{
    QSet<QString> left;
    for (const QString &name : leaveOut)
        left.insert(name.toLower());
    for (const HxTable &t : HuaxingTables()) {
        if (left.contains(t.name))
            continue;
        QStringList columns;
        // In t_netvalue, for example, f_dwbm becomes varchar(200) and f_dj double precision. On
        // PostgreSQL the 200 is also the limit that checkAgainst reads back.
        for (const auto &c : t.columns)
            columns << c.first + (c.second == HxKind::Text ? u" varchar(200)"_s
                                  : c.second == HxKind::Number ? u" double precision"_s
                                                               : u" integer"_s);
        // SQL cannot bind an identifier as a parameter, so names are put into the text; they come
        // from the constant lists, while leaveOut only filters.
        target.execRaw(u"create table %1 (%2)"_s.arg(t.name, columns.join(u", "_s)));
    }
    // One column is enough for these tables to exist. HxRows cannot fill them, since HuaxingLayout
    // throws for their names.
    for (const QString &name : HuaxingOptionalTables())
        if (!left.contains(name.toLower()))
            target.execRaw(u"create table %1 (f_id varchar(200))"_s.arg(name.toLower()));
}

// The hash is filled on the first call and constant afterwards, so a layout keeps its address.
// HxRow and HxRows hold plain pointers to layouts and rely on that.
const HxLayout &HuaxingLayout(const QString &table)
{
    static const QHash<QString, HxLayout> layouts = [] {
        QHash<QString, HxLayout> out;
        for (const HxTable &t : HuaxingTables()) {
            HxLayout layout{t.name, t.columnNames(), {}, {}};
            for (qsizetype i = 0; i < layout.columns.size(); ++i) {
                layout.at.insert(layout.columns.at(i), int(i));
                layout.byName.append(int(i));
            }
            // Sorts places, not names: t_sybm has f_bm, f_mc, f_js, f_end, f_dwbm at places 0 to
            // 4, so byName becomes 0, 4, 3, 2, 1.
            std::sort(layout.byName.begin(), layout.byName.end(),
                      [&](int a, int b) { return layout.columns.at(a) < layout.columns.at(b); });
            out.insert(t.name, std::move(layout));
        }
        return out;
    }();
    const auto found = layouts.constFind(table.toLower());
    if (found == layouts.cend())
        throw std::out_of_range("unknown target table");
    return *found;
}

// An invalid QVariant marks a column as not set, so passing one to setAt equals leaving the column
// out. A valid variant that holds a null counts as set and appears in the map.
QVariantMap HxRow::toMap() const
{
    QVariantMap out;
    for (qsizetype i = 0; i < m_values.size(); ++i)
        if (m_values.at(i).isValid())
            out.insert(m_layout->columns.at(i), m_values.at(i));
    return out;
}

// Registers the table on first use, in m_order and m_tables together. The returned reference is
// good only until another table is registered, because an insertion into a QHash can move its
// values.
HxRows::Table &HxRows::table(const QString &name)
{
    const QString key = name.toLower();
    auto found = m_tables.find(key);
    if (found != m_tables.end())
        return *found;
    // Looked up before anything is stored, so an unknown name throws and leaves the buffer as it
    // was.
    const HxLayout &layout = HuaxingLayout(key);
    m_order << key;
    Table &t = m_tables[key];
    t.layout = &layout;
    t.named = QList<bool>(layout.columns.size(), false);
    return t;
}

// Turns a row given by name into a positional one; places it does not mention stay invalid. A
// known key marks its column as named even when its value is invalid.
void HxRows::add(const QString &table, const QVariantMap &row)
{
    Table &t = this->table(table);
    QVariantList values(t.layout->columns.size());
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const QString column = it.key().toLower();
        const auto found = t.layout->at.constFind(column);
        if (found == t.layout->at.cend()) {
            // The row is appended after the loop, so the present size of rows is the index it will
            // get. Keeping the key instead of throwing lets checkAgainst report it with table and
            // row.
            t.strangers.append({t.rows.size(), column, it.value()});
            continue;
        }
        values[*found] = it.value();
        t.named[*found] = true;
    }
    t.rows.append(std::move(values));
}

// The values are already in table order and are taken over as they are. Here a column counts as
// named only through a valid value, unlike in the map overload.
void HxRows::add(HxRow row)
{
    Table &t = table(row.layout().table);
    // Compared by address, so a row built over a copy of the right layout is refused as well. Use
    // the reference from HuaxingLayout.
    if (t.layout != &row.layout())
        throw std::logic_error("a row built over another table's layout");
    const QVariantList &values = row.values();
    for (qsizetype i = 0; i < values.size(); ++i)
        if (values.at(i).isValid())
            t.named[i] = true;
    t.rows.append(values);
}

// Stops at the first fault, going through tables by first use, rows as added and columns by name.
// The order in which a row's columns were set therefore does not change which fault is reported.
void HxRows::checkAgainst(const db::Database &target) const
{
    for (const QString &name : m_order) {
        const Table &t = *m_tables.constFind(name);
        const HxTable &table = HuaxingTable(name);
        // the target's own sizes; a column with none takes any length
        QHash<QString, int> sizes;
        // For another engine the sizes stay empty and no length is tested. Names are lowered in
        // the query so that they match the layouts whatever case the target uses.
        if (target.engine() == db::Engine::PostgreSQL)
            for (const QVariantMap &r : target.rows(u"select lower(column_name) as name, character_maximum_length as size "
                                                    "from information_schema.columns where table_schema=current_schema() "
                                                    "and lower(table_name)=?"_s,
                                                    {name}))
                if (!r.value(u"size"_s).isNull())
                    sizes.insert(r.value(u"name"_s).toString(), r.value(u"size"_s).toInt());
        for (qsizetype i = 0; i < t.rows.size(); ++i) {
            const QVariantList &row = t.rows.at(i);
            // the row's columns by name: its known ones and any the table does not have
            QList<QPair<QString, int>> columns;
            // byName already delivers the names in order, so a row without unknown keys needs no
            // sorting.
            for (int place : t.layout->byName)
                if (row.at(place).isValid())
                    columns.append({t.layout->columns.at(place), place});
            bool stranger = false;
            for (const auto &s : t.strangers)
                if (std::get<0>(s) == i) {
                    // -1 says the column has no place; such an entry is refused below before
                    // row.at(place) could be reached with it.
                    columns.append({std::get<1>(s), -1});
                    stranger = true;
                }
            if (stranger)
                std::stable_sort(columns.begin(), columns.end(),
                                 [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &named : columns) {
                const QString &column = named.first;
                const int place = named.second;
                // Called only when a refusal is raised, so rows that pass build no message. The
                // row number counts from 1 within the table's buffered rows.
                const auto where = [&] {
                    // a unit record the target cannot take is the cover's fault
                    const QString head = name == u"t_fgdw"_s ? u"封面信息错误！"_s : QString();
                    return head + u"华星表%1第%2行的%3"_s.arg(name).arg(i + 1).arg(column);
                };
                if (place < 0)
                    throw Refusal(u"%1不是该表的列"_s.arg(where()));
                const QVariant &value = row.at(place);
                // Nulls pass for all three kinds and have to leave the loop before the numeric
                // parse.
                if (db::isNullValue(value))
                    continue;
                const HxKind kind = table.columns.at(place).second;
                if (kind == HxKind::Text) {
                    // -1 means no known limit. The limit itself is allowed: with size 200, a text
                    // of length 200 passes and one of 201 is refused.
                    const int size = sizes.value(column, -1);
                    if (size >= 0 && TextLength(value.toString()) > size)
                        throw Refusal(u"%1超出长度%2：%3"_s.arg(where()).arg(size).arg(value.toString()));
                    continue;
                }
                bool ok = false;
                const double number = value.toString().trimmed().toDouble(&ok);
                if (!ok || !std::isfinite(number))
                    throw Refusal(u"%1不是数值：%2"_s.arg(where(), value.toString()));
                // Judged by value, not by spelling: "3.0" passes as a whole number, 2.5 does not.
                if (kind == HxKind::Whole && number != std::floor(number))
                    throw Refusal(u"%1不是整数：%2"_s.arg(where(), value.toString()));
            }
        }
    }
}

// Leaves the buffer filled, so a second call would insert the same rows again unless clear() comes
// between.
void HxRows::write(const db::Database &target) const
{
    for (const QString &name : m_order) {
        const Table &t = *m_tables.constFind(name);
        if (t.rows.isEmpty())
            continue;
        // the union of the columns the rows name, in the table's order
        QStringList columns;
        QList<int> places;
        // If the rows of t_sybm name just f_bm and f_dwbm, the places are 0 and 4 and the
        // statement has two columns. A column left out takes the target's default.
        for (qsizetype i = 0; i < t.named.size(); ++i)
            if (t.named.at(i)) {
                columns << t.layout->columns.at(i);
                places << int(i);
            }
        // With all columns named, a stored row already matches the statement and is passed on
        // unchanged. Otherwise it is cut down to the chosen places, and a place it did not set is
        // handed over as an invalid variant.
        const bool whole = places.size() == t.layout->columns.size();
        db::BatchInsert batch = target.batchInsert(name, columns);
        QVariantList values;
        values.reserve(places.size());
        for (const QVariantList &row : t.rows) {
            if (whole) {
                batch.add(row);
                continue;
            }
            values.clear();
            for (int place : places)
                values << row.at(place);
            batch.add(values);
        }
        // Each batch is finished before that of the next table is opened.
        batch.finish();
    }
}

// Both have to be emptied together: checkAgainst and write dereference the m_tables entry of each
// name in m_order without testing that it exists.
void HxRows::clear()
{
    m_order.clear();
    m_tables.clear();
}

// Registers nothing: a table without rows gives 0, and so does a name for which add would throw.
int HxRows::count(const QString &table) const
{
    const auto it = m_tables.constFind(table.toLower());
    return it == m_tables.cend() ? 0 : int(it->rows.size());
}

// Rebuilds the maps from the positional rows with lower-case keys. Unknown keys are included with
// their values, while known columns holding an invalid value are left out.
QList<QVariantMap> HxRows::rowsOf(const QString &table) const
{
    QList<QVariantMap> out;
    const auto it = m_tables.constFind(table.toLower());
    if (it == m_tables.cend())
        return out;
    for (qsizetype i = 0; i < it->rows.size(); ++i) {
        QVariantMap row;
        for (qsizetype place = 0; place < it->rows.at(i).size(); ++place)
            if (it->rows.at(i).at(place).isValid())
                row.insert(it->layout->columns.at(place), it->rows.at(i).at(place));
        for (const auto &s : it->strangers)
            if (std::get<0>(s) == i)
                row.insert(std::get<1>(s), std::get<2>(s));
        out.append(std::move(row));
    }
    return out;
}

}  // namespace quorin::financeexchange
