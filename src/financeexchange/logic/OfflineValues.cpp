/*
 * Turns the codes of an offline finance package into the texts that the library's rows store. The
 * code-table functions read a code as a whole number and pick a caption by its place in a fixed
 * list, while ReceiveLookups holds library tables read in advance and answers from memory. CoverOf
 * joins both: it takes one package record, puts its codes through the tables and the lookups and
 * returns a complete unit cover row. The lookups must be loaded before that, since a default
 * ReceiveLookups answers like a library without rows.
 */
#include "financeexchange/logic/OfflineValues.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/data/Refusal.h"
#include "financeexchange/logic/OfflinePackage.h"
#include "financeexchange/logic/TaskValues.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// Blanks around the number are dropped, so " 05 " gives 5. Empty text, "3.0" and a number too
// large for an int all give nothing, which each caller turns into its own fallback.
std::optional<int> offlineWhole(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The entry of a code table by the whole number, counted from `first`; "" past its ends.
QString offlineCoded(std::optional<int> n, int first, std::initializer_list<const char16_t *> texts)
{
    // The upper bound is taken after subtracting `first`: with five texts counted from 1, code 5
    // has offset 4 and is accepted, while code 6 has offset 5 and yields "".
    if (!n || *n < first || *n - first >= int(texts.size()))
        return {};
    // the table's own characters, which last as long as the program: every card asks for a few
    const char16_t *const text = *(texts.begin() + (*n - first));
    const auto size = qsizetype(std::char_traits<char16_t>::length(text));
    // fromRawData makes a QString that points at the literal without copying it. This holds only
    // because the tables are string literals; a text built at run time would leave the result
    // dangling.
    return size == 0 ? QString::fromUtf16(text) : QString::fromRawData(reinterpret_cast<const QChar *>(text), size);
}

}  // namespace

// Plain digits take a quick path, and everything else goes through a double, so the spelling of
// the number decides the route. Text that is no number, the empty text included, ends as class
// "11", while a number with a fraction gives "".
QString CardTypeToClass11(const QString &cardType)
{
    // the card sort as the finance software writes it, plain digits, read without a conversion
    if (!cardType.isEmpty() && cardType.size() <= 9
        && std::all_of(cardType.cbegin(), cardType.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        // The limit of nine digits keeps this sum inside an int: the largest value it can reach is
        // 999999999.
        int sort = 0;
        for (const QChar c : cardType)
            sort = sort * 10 + (c.unicode() - u'0');
        return BillTagToClass11(sort);
    }
    // Blanks, a sign or a decimal point lead here. "1369.0" equals its whole part and is classed
    // as 1369, whereas "1369.5" does not and gives "".
    bool ok = false;
    const double n = cardType.trimmed().toDouble(&ok);
    if (!ok)
        return u"11"_s;
    return n == double(int(n)) ? BillTagToClass11(int(n)) : QString();
}

// The code is the place in the list, not the number printed in the caption: "3" selects the third
// text, "0201       财政补助".
QString UnitKindText(const QString &code)
{
    return offlineCoded(offlineWhole(code), 1,
                        {u"01      行政单位", u"02      事业单位", u"0201       财政补助", u"0202       经费自理",
                         u"0203       企业化管理"});
}

// The empty entries at places 1 and 10 must stay, because they hold the numbering: "2" gives the
// 0101 text and "11" the 0201 text. Removing one would shift each later code to a wrong caption.
QString UnitClassText(const QString &code)
{
    return offlineCoded(offlineWhole(code), 1,
                        {u"", u"0101     党的机关", u"0102     人大机关", u"0103     行政机关", u"0104     政协机关",
                         u"0105     审判机关", u"0106     检查机关", u"0107     民主党派机关", u"0199     行政其他", u"",
                         u"0201     教育(高等院校、中等院校、基础院校)", u"0202     科学", u"0203     文化",
                         u"0204     卫生", u"0205     农业", u"0206     林业", u"0207     水利", u"0208     气象",
                         u"0299     事业其他"});
}

QString UnitLevelText(const QString &code)
{
    return offlineCoded(offlineWhole(code), 1,
                        {u"1       国家级", u"2       省级", u"3       市级", u"4       县级", u"5       乡级"});
}

// Counted from 0, and a blank or unreadable code is taken as 0, so it becomes "购买". A number past
// the list, such as "4", still gives "".
QString AcquireModeText(const QString &code)
{
    return offlineCoded(offlineWhole(code).value_or(0), 0, {u"购买", u"调拨", u"捐赠", u"其他"});
}

QString UseDirectionText(const QString &code)
{
    return offlineCoded(offlineWhole(code).value_or(0), 0, {u"教学", u"经营", u"科研", u"其他", u"行政"});
}

// Counted from 1 and without a default, unlike the other card codes: a blank or unreadable code
// stays "".
QString UseStateText(const QString &code)
{
    return offlineCoded(offlineWhole(code), 1, {u"在用", u"不使用", u"不需用", u"其他"});
}

QString DisposalKindText(const QString &code)
{
    return offlineCoded(offlineWhole(code).value_or(0), 0, {u"报废", u"报损", u"待报废", u"保修", u"调出", u"丢失"});
}

// Each query is sorted and each map keeps the first row it meets for a key, so the sort order
// decides which duplicate wins. Changing an "order by" changes the imported values, not just their
// sequence.
ReceiveLookups ReceiveLookups::load(const db::Database &db)
{
    ReceiveLookups lookups;
    const QList<QVariantMap> catalogue = db.rows(u"select rwid, stdcode from jc_assetcatalog order by stdcode"_s);
    for (const QVariantMap &row : catalogue) {
        if (const auto id = offlineWhole(row.value(u"rwid"_s).toString()); id && !lookups.catalogue.contains(*id))
            lookups.catalogue.insert(*id, row.value(u"stdcode"_s).toString());
    }
    // The coalesce turns a null unit into '', so departments without a unit land in the shared
    // map, and no entry of unitDepartments has an empty unit code.
    const QList<QVariantMap> departments = db.rows(
        u"select coalesce(dwbm, '') as dwbm, code, name from classify where classify = ? order by code, name"_s, {u"单位"_s});
    for (const QVariantMap &row : departments) {
        const QString unit = row.value(u"dwbm"_s).toString();
        const QString code = row.value(u"code"_s).toString();
        QHash<QString, QString> &names = unit.isEmpty() ? lookups.departments : lookups.unitDepartments[unit];
        if (!names.contains(code))
            names.insert(code, row.value(u"name"_s).toString());
    }
    // Column and table names go into the SQL text by arg, as names cannot be bound as parameters;
    // the callers below pass fixed literals only.
    const auto dictionary = [&](const QString &table, const QString &column) {
        QHash<QString, QString> &texts = lookups.dictionaries[table + u'.' + column];
        const QList<QVariantMap> rows =
            db.rows(u"select %1 as k, stdname from %2 order by stdcode, stdname"_s.arg(column, table));
        for (const QVariantMap &row : rows) {
            const QString value = row.value(u"k"_s).toString();
            const auto id = offlineWhole(value);
            // The key is the number written anew, so ids stored as "01" and "1" share the key "1".
            // The text keeps the id as stored, padded to seven characters: "01" gives "01" and
            // five blanks before the name.
            const QString key = id ? QString::number(*id) : QString();
            if (!key.isEmpty() && !texts.contains(key))
                texts.insert(key, value.leftJustified(7, u' ') + row.value(u"stdname"_s).toString());
        }
    };
    // The same table is loaded twice because covers refer to it through two id columns, and each
    // column has its own map.
    dictionary(u"jc_financesattach"_s, u"rwid1"_s);
    dictionary(u"jc_financesattach"_s, u"rwid"_s);
    dictionary(u"jc_industrysort"_s, u"rwid"_s);
    const QList<QVariantMap> units = db.rows(u"select xx_1, dwdm, a1, updwdm, vrk_guid from hzfmb order by dwdm"_s);
    for (const QVariantMap &row : units) {
        const QString level = row.value(u"xx_1"_s).toString();
        // Rows come sorted by dwdm, so of several units with one level code the smallest dwdm is
        // kept. Units without a level code are left out.
        if (!level.isEmpty() && !lookups.unitsByLevelCode.contains(level))
            lookups.unitsByLevelCode.insert(level, {row.value(u"dwdm"_s).toString(), row.value(u"a1"_s).toString(),
                                                    row.value(u"updwdm"_s).toString(),
                                                    row.value(u"vrk_guid"_s).toString()});
    }
    return lookups;
}

QString ReceiveLookups::catalogCode(const QString &id) const
{
    const auto n = offlineWhole(id);
    return n ? catalogue.value(*n) : u"99"_s;
}

QString ReceiveLookups::departmentText(const QString &id, const QString &unit) const
{
    // Longer ids are cut and shorter ones filled with zeros on the left: "12345" becomes "1234",
    // "7" becomes "0007" and an empty id "0000".
    const QString code = id.size() >= 4 ? id.left(4) : id.rightJustified(4, u'0');
    const auto own = unitDepartments.constFind(unit);
    // A unit's own entry wins even when its name is empty; the shared list is asked only when the
    // unit has no such code.
    const QString name = own != unitDepartments.cend() && own->contains(code) ? own->value(code) : departments.value(code);
    return FitText(code + u'.' + name, 50);
}

QString ReceiveLookups::dictionaryText(const QString &table, const QString &column, const QString &id) const
{
    const auto n = offlineWhole(id);
    // The id is normalised as in load, so "05" finds the entry "5". An unknown table or column
    // falls through to the blanks as well.
    const QString text = n ? dictionaries.value(table + u'.' + column).value(QString::number(*n)) : QString();
    return text.isEmpty() ? QString(7, u' ') : text;
}

UnitStamp ReceiveLookups::unit(const QString &levelCode) const
{
    // An unknown level code gives a stamp with four empty strings, not an error.
    return unitsByLevelCode.value(levelCode);
}

const FieldCaptions &CoverFieldNames()
{
    // Both dwdm and a7 name ORGUNITCODE because CoverOf fills them with the same value. The
    // entries must follow CoverOf when a column there changes its source.
    static const FieldCaptions names{
        {u"dwdm"_s, u"ORGUNITCODE"_s}, {u"a7"_s, u"ORGUNITCODE"_s},  {u"a1"_s, u"STDNAME"_s},
        {u"a3"_s, u"OPERATOR"_s},      {u"a4"_s, u"DANWDZ"_s},       {u"a14"_s, u"BIANZRS"_s},
        {u"xx_1"_s, u"STDCODE"_s},     {u"xx_4"_s, u"FINANCESTDCODE"_s}, {u"xx_5"_s, u"YOUZBM"_s},
        {u"xx_6"_s, u"PIZSLDW"_s},     {u"xx_7"_s, u"PIZSLWH"_s},    {u"xx_8"_s, u"BEIZ"_s},
        {u"vrk_guid"_s, u"G_ID"_s},
    };
    return names;
}

QVariantMap CoverOf(const PackageTableReader &record, const ReceiveLookups &lookups)
{
    const auto v = [&](const char16_t *column) -> const QString & { return record.value(QStringView(column)); };
    // Checks only that the code is an integer. A whole number outside its table passes here and
    // leaves the caption empty.
    const auto whole = [&](const char16_t *column) {
        if (!offlineWhole(v(column)))
            throw Refusal(u"%1的%2不是整数：%3"_s.arg(record.where(), QString::fromUtf16(column), v(column)));
        return v(column);
    };
    const QString kind = UnitKindText(whole(u"DANWXZID"));
    const QString unitClass = UnitClassText(whole(u"DANWFLID"));
    const QString level = UnitLevelText(whole(u"ORGLEVELID"));
    // The unit code gets the length of STDCODE as a suffix: ORGUNITCODE "A12" with STDCODE
    // "001002" becomes "A12-6".
    const QString code = v(u"ORGUNITCODE") + u'-' + QString::number(v(u"STDCODE").size());
    // The choices between two captions test for exactly "1", so a blank or any other value takes
    // the second one. Dictionary ids do not refuse: one that is not found becomes seven blanks.
    return {
        {u"dwdm"_s, code},
        {u"nd"_s, QString()},
        {u"a1"_s, v(u"STDNAME")},
        {u"a2"_s, QString()},
        {u"a3"_s, v(u"OPERATOR")},
        {u"a4"_s, v(u"DANWDZ")},
        {u"a5"_s, QString()},
        {u"a6"_s, QString()},
        {u"a7"_s, code},
        {u"a9"_s, v(u"ZICGLBFID") == u"1"_s ? u"01      行政单位资产管理办法"_s : u"02      事业单位资产管理办法"_s},
        {u"a10"_s, unitClass},
        {u"a11"_s, level},
        {u"a12"_s, kind},
        {u"a13"_s, lookups.dictionaryText(u"jc_financesattach"_s, u"rwid1"_s, v(u"YUSJCID"))},
        {u"a14"_s, v(u"BIANZRS")},
        {u"a15"_s, QString()},
        {u"a16"_s, lookups.dictionaryText(u"jc_financesattach"_s, u"rwid"_s, v(u"SUOSCZGXID"))},
        {u"updwdm"_s, QString()},
        {u"yl1"_s, v(u"CAIWZDID") == u"1"_s ? u"01      行政单位财务管理制度"_s : u"02      事业单位财务管理制度"_s},
        {u"a8"_s, QString()},
        {u"xx_1"_s, v(u"STDCODE")},
        {u"xx_2"_s, v(u"DANWCGZKID") == u"1"_s ? u"01      垂管单位"_s : u"02      非垂管单位"_s},
        {u"xx_3"_s, lookups.dictionaryText(u"jc_industrysort"_s, u"rwid"_s, v(u"HANGYFLID"))},
        {u"xx_4"_s, v(u"FINANCESTDCODE")},
        {u"xx_5"_s, v(u"YOUZBM")},
        {u"xx_6"_s, v(u"PIZSLDW")},
        {u"xx_7"_s, v(u"PIZSLWH")},
        {u"xx_8"_s, v(u"BEIZ")},
        {u"vrk_guid"_s, v(u"G_ID")},
    };
}

}  // namespace quorin::financeexchange
