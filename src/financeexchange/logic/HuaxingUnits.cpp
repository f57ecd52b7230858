/*
 * Builds the target records that describe the unit itself from its cover row and its personnel
 * sheet. The dictionaries are loaded first; ReadHxCover uses their key sets to replace codes that
 * are not permitted, and AddHxUnitRecords then translates the cover's codes into the target's
 * texts and ids. HxPersonnel presents the sheet as a grid addressed by row and column number. The
 * two load functions are the ones that query a database; the finished records go into the caller's
 * HxRows buffer.
 */
#include "financeexchange/logic/HuaxingUnits.h"

#include <cmath>

#include "core/util/Text.h"

using namespace Qt::StringLiterals;

namespace quorin::financeexchange {

namespace {

// A column missing from the row gives an empty text, just like a null, so the callers need no test
// of their own. The name has to match in case.
QString hxText(const QVariantMap &row, const QString &column)
{
    return row.value(column).toString();
}

// The first characters of a code column, trimmed as the server compares them.
QString hxHead(const QVariantMap &row, const QString &column, int length)
{
    // Cut first and trimmed afterwards: "2       省级" with length 5 gives "2".
    return hxText(row, column).left(length).trimmed();
}

// The leading characters read as a whole number; nullopt for no number.
std::optional<qint64> hxWhole(const QString &text)
{
    bool ok = false;
    // Apart from outer blanks the entire text has to be the number: "02 " gives 2, while "2省" and
    // an empty text give nullopt. Callers therefore cut the code off its name first.
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// "code name" of a dictionary row found by the number in the text, or the fallback.
QString hxDictionaryText(const QHash<qint64, QPair<QString, QString>> &dictionary, const QString &key, const QString &fallback)
{
    // Found by value rather than spelling, so "0949" and "949" lead to the same entry.
    const std::optional<qint64> number = hxWhole(key);
    if (!number || !dictionary.contains(*number))
        return fallback;
    const QPair<QString, QString> &row = dictionary.value(*number);
    return row.first + u' ' + row.second;
}

// The first two characters of a code as a number's decimal text ("02" gives "2"); "0" for none.
QString hxTwoDigits(const QString &code)
{
    // "010" is cut to "01" and gives "1".
    return QString::number(hxWhole(code.left(2)).value_or(0));
}

}  // namespace

// Each source row is kept in two forms: its trimmed key as text, which ReadHxCover tests codes
// against, and its code and name under the key's number, which hxDictionaryText reads. A key that
// is not a number is kept only in the first form.
HxUnitDictionaries LoadHxUnitDictionaries(const db::Database &main)
{
    HxUnitDictionaries d;
    for (const QVariantMap &r : main.rows(u"select rwid1, stdcode, stdname from jc_financesattach where rwid1 is not null"_s)) {
        const QString key = r.value(u"rwid1"_s).toString().trimmed();
        d.regionKeys.insert(key);
        // The first row read for a number keeps it: "7" and "07" are two keys but one entry.
        if (const std::optional<qint64> n = hxWhole(key); n && !d.regions.contains(*n))
            d.regions.insert(*n, {r.value(u"stdcode"_s).toString(), r.value(u"stdname"_s).toString()});
    }
    for (const QVariantMap &r : main.rows(u"select rwid, stdcode, stdname from jc_industrysort where rwid is not null"_s)) {
        const QString key = r.value(u"rwid"_s).toString().trimmed();
        d.industryKeys.insert(key);
        if (const std::optional<qint64> n = hxWhole(key); n && !d.industries.contains(*n))
            d.industries.insert(*n, {r.value(u"stdcode"_s).toString(), r.value(u"stdname"_s).toString()});
    }
    return d;
}

QVariantMap ReadHxCover(QVariantMap cover, const HxUnitDictionaries &d, const HuaxingSettings &settings)
{
    // Replaces the column's complete text, code and name, when its first five characters are not a
    // permitted code; an a11 of "5" becomes "2       省级".
    const auto replaceUnless = [&cover](const QString &column, const QSet<QString> &kept, const QString &fallback) {
        if (!kept.contains(hxHead(cover, column, 5)))
            cover.insert(column, fallback);
    };
    replaceUnless(u"a13"_s, d.regionKeys, HomeFinanceRegionText(settings));
    replaceUnless(u"a11"_s, {u"1"_s, u"2"_s, u"3"_s, u"4"_s}, u"2       省级"_s);
    const QSet<QString> twoKinds{u"01"_s, u"02"_s};
    replaceUnless(u"a9"_s, twoKinds, u"02      事业单位资产"_s);
    replaceUnless(u"yl1"_s, twoKinds, u"02      事业单位财务管理制度"_s);
    replaceUnless(u"xx_2"_s, twoKinds, u"02      非垂管单位"_s);
    // 1168 is an rwid, not the code that is written out: AddHxUnitRecords looks it up in
    // d.industries and uses that row's stdcode and stdname.
    replaceUnless(u"xx_3"_s, d.industryKeys, u"1168   其他国家机构"_s);
    cover.insert(u"xx_5"_s, hxText(cover, u"xx_5"_s).left(6));
    return cover;
}

// The order by pxl is essential, because cell finds a row by its position in this result and not
// by any key.
HxPersonnel HxPersonnel::load(const db::Database &main, const QString &unitCode, const QString &dateText)
{
    return HxPersonnel(main.rows(u"select * from n_czb_gzbb where dwbm=? and times=? and biaoshi=? order by pxl"_s,
                                 {unitCode, dateText, u"机构人员情况表"_s}));
}

// Rows count from 1 and column n is the field "a" + n. A row outside the sheet gives an empty
// text, so a unit without a sheet gets empty figures and no failure.
QString HxPersonnel::cell(int row, int column) const
{
    if (row < 1 || row > m_rows.size())
        return {};
    const QString text = m_rows.at(row - 1).value(u"a"_s + QString::number(column)).toString();
    if (column == 11 || column == 12)
        return DecimalText(Round2(text), 0);
    return text;
}

// "0203" gives "13" and "02" followed by blanks gives "10"; an empty or unlisted code gives "9".
QString HxUnitCategoryId(const QString &a10)
{
    static const QHash<QString, QString> ids{
        {u"01"_s, u"1"_s},   {u"0101"_s, u"2"_s},  {u"0102"_s, u"3"_s},  {u"0103"_s, u"4"_s},  {u"0104"_s, u"5"_s},
        {u"0105"_s, u"6"_s}, {u"0106"_s, u"7"_s},  {u"0107"_s, u"8"_s},  {u"02"_s, u"10"_s},   {u"0201"_s, u"11"_s},
        {u"0202"_s, u"12"_s}, {u"0203"_s, u"13"_s}, {u"0204"_s, u"14"_s}, {u"0205"_s, u"15"_s}, {u"0206"_s, u"16"_s},
        {u"0207"_s, u"17"_s}, {u"0208"_s, u"18"_s}, {u"0299"_s, u"19"_s},
    };
    // a two-character code is followed by two blanks
    return ids.value(a10.left(4).trimmed(), u"9"_s);
}

// Adds one row to each of seven tables, tied together by the unit code from xx_1. The table names
// may be in mixed case because HxRows::add folds them.
void AddHxUnitRecords(HxRows &rows, const QVariantMap &cover, const HxPersonnel &p, const HxUnitDictionaries &d,
                      const HuaxingSettings &settings, const QString &dateText)
{
    const QString level = hxText(cover, u"xx_1"_s);
    const QString name = hxText(cover, u"a1"_s);
    const QString year = dateText.left(4);
    const QString a12 = hxText(cover, u"a12"_s).left(4);
    const QString xx2 = hxText(cover, u"xx_2"_s);

    rows.add(u"T_OptComp"_s, {{u"f_optid"_s, u"001"_s}, {u"f_compid"_s, level}});

    // The four characters are not trimmed, so the code 02 arrives as "02  " when blanks follow and
    // as "02" when the text ends there. An empty code, or one such as "0299", keeps "5".
    QString kind = u"5"_s;
    if (a12.startsWith(u"01"_s))
        kind = u"1"_s;
    else if (a12 == u"02  "_s || a12 == u"02"_s)
        kind = u"2"_s;
    else if (a12 == u"0201"_s)
        kind = u"3"_s;
    else if (a12 == u"0202"_s)
        kind = u"4"_s;
    const std::optional<qint64> level11 = hxWhole(hxHead(cover, u"a11"_s, 2));
    // Levels other than 3 and 4, and a text without a number, become 省级.
    const QString gljc = level11 == 3 ? u"30-地(市)级"_s : level11 == 4 ? u"40-县级"_s : u"20-省级"_s;
    // The sheet rows 2, 3, 13 and 17 to 20 belong to personnel groups 1, 2, 12 and 16 to 19, with
    // _BZRS in column 3 and _HJ in column 4. So f_dbrs carries the same figure as zaizry_bzrs in
    // the personnel record.
    rows.add(u"t_fgdw"_s,
             {{u"f_bm"_s, level},
              {u"stdcode"_s, level},
              {u"f_mc"_s, name},
              {u"orgunitcode"_s, hxText(cover, u"a7"_s)},
              {u"danwcgzkid"_s, hxTwoDigits(xx2.isEmpty() ? u"010"_s : xx2)},
              {u"zicglbfid"_s, hxTwoDigits(hxText(cover, u"a9"_s).isEmpty() ? u"010"_s : hxText(cover, u"a9"_s))},
              {u"danwxzid"_s, kind},
              {u"danwflid"_s, HxUnitCategoryId(hxText(cover, u"a10"_s))},
              {u"f_jgqk"_s, u"1"_s},
              {u"f_dbrs"_s, p.cell(2, 3)},
              {u"f_xzbz"_s, p.cell(3, 3)},
              {u"f_sybz"_s, p.cell(13, 3)},
              {u"f_zzrs"_s, p.cell(2, 4)},
              {u"f_xzry"_s, p.cell(3, 4)},
              {u"f_syry"_s, p.cell(13, 4)},
              {u"f_ltxry"_s, p.cell(17, 4)},
              {u"f_lxry"_s, p.cell(18, 4)},
              {u"f_txry"_s, p.cell(19, 4)},
              {u"f_qtryp"_s, p.cell(20, 4)},
              {u"f_qtbz"_s, 0},
              {u"f_qtry"_s, 0},
              {u"f_hjzd"_s, hxWhole(hxHead(cover, u"yl1"_s, 2)) == 2 ? u"2-事业单位会计制度"_s : u"1-行政单位会计制度"_s},
              {u"f_lsgx"_s, u"3-基层单位"_s},
              {u"f_gljc"_s, gljc},
              {u"f_jgfl"_s, hxDictionaryText(d.industries, hxHead(cover, u"xx_3"_s, 6), u"949 其他国家机构"_s)},
              {u"f_dq"_s, hxDictionaryText(d.regions, hxHead(cover, u"a13"_s, 6), HomeRegionText(settings))},
              {u"f_js"_s, 3},
              {u"f_end"_s, 1},
              {u"f_yzbm"_s, hxText(cover, u"xx_5"_s)},
              {u"f_dwdz"_s, hxText(cover, u"a4"_s)},
              {u"f_dwfzr"_s, hxText(cover, u"a2"_s)}});

    rows.add(u"T_SbCover_JQ"_s, {{u"f_hxdw"_s, level},
                                  {u"f_hxmc"_s, name},
                                  {u"f_year"_s, year},
                                  {u"f_ysdm"_s, hxText(cover, u"cz_ysdm"_s)},
                                  {u"f_dwfzr"_s, hxText(cover, u"a8"_s)},
                                  {u"f_tbr"_s, hxText(cover, u"a3"_s)},
                                  {u"f_dh"_s, hxText(cover, u"a6"_s)},
                                  {u"f_dwdz"_s, hxText(cover, u"a4"_s)},
                                  {u"f_yzbm"_s, hxText(cover, u"xx_5"_s)},
                                  {u"f_rq"_s, dateText}});
    rows.add(u"TZC_CheckAudit"_s, {{u"f_dwbm"_s, level}, {u"f_year"_s, year}, {u"f_state"_s, u"2"_s}});
    rows.add(u"T_ryxx"_s, {{u"f_bm"_s, u"001"_s}, {u"f_mc"_s, u"资产管理员"_s}, {u"f_mrz"_s, u"0"_s}, {u"f_mrj"_s, u"0"_s}, {u"f_dwbm"_s, level}});
    rows.add(u"T_sybm"_s, {{u"f_bm"_s, u"01"_s}, {u"f_mc"_s, name}, {u"f_js"_s, u"1"_s}, {u"f_end"_s, u"1"_s}, {u"f_dwbm"_s, level}});

    // the personnel record: group k's figures from row k+1; the organisation counts from the rows
    // the table keeps them on
    QVariantMap personnel{{u"f_id"_s, NewGuidStr()}, {u"f_dwbm"_s, level}, {u"billdate"_s, dateText}, {u"f_year"_s, year}};
    const QList<HxPersonnelGroup> &groups = HuaxingPersonnelGroups();
    const QStringList &suffixes = HuaxingPersonnelSuffixes();
    for (int k = 1; k <= groups.size(); ++k) {
        const HxPersonnelGroup &g = groups.at(k - 1);
        // The organisation counts fill sheet rows 2 to 15 without gaps for groups 3 and 11, which
        // have none. Group 12 thus takes its figures from row 13 but its counts from row 11.
        // Groups left at 0 have no suffix beyond position 5, so their countRow is not read.
        int countRow = 0;
        if (k == 2)
            countRow = 3;
        else if (k >= 4 && k <= 10)
            countRow = k;
        else if (k >= 12 && k <= 15)
            countRow = k - 1;
        for (int i = g.from; i < g.to; ++i) {
            // Joined from the same lists as the table's own columns in hxPersonnelColumns; a name
            // that differed would be refused by checkAgainst as unknown.
            const QString column = (g.prefix + suffixes.at(i)).toLower();
            if (i < 6)
                personnel.insert(column, p.cell(k + 1, 3 + i));   // _BZRS a3 … _QT a8
            else
                personnel.insert(column, p.cell(countRow, i == 6 ? 11 : 12));
        }
    }
    // The first and last of the count rows, 2 and 15, belong to the columns outside the groups.
    personnel.insert(u"danwjgs_bz"_s, p.cell(2, 11));
    personnel.insert(u"danwjgs_hs"_s, p.cell(2, 12));
    personnel.insert(u"qit_bz"_s, p.cell(15, 11));
    personnel.insert(u"qit_hs"_s, p.cell(15, 12));
    rows.add(u"Renyjgqkb"_s, personnel);
}

}  // namespace quorin::financeexchange
