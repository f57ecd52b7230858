// What the administration writes must fit its columns: a text too long, a date that is no
// calendar date or a threshold that is no amount is refused before anything is written, named by
// the form's label, in the same words on SQLite and PostgreSQL.
#include <cmath>

#include "AdminFixture.h"
#include "admin/logic/Catalogues.h"
#include "admin/logic/CodeLists.h"
#include "admin/logic/Operators.h"
#include "admin/logic/OwnUnit.h"

using namespace quorin;
using namespace quorin::admin;

namespace {

// Row counts catch a row added or removed by a refused call, but not a value changed in place.
class AdminChecks : public test::AdminFixture {
protected:
    // A fresh fixture's rows of a table, to compare after a refusal.
    int rows(const QString &table) const { return count(QStringLiteral("select count(*) from ") + table); }
};

// The default is a Chinese character, which takes three bytes in UTF-8, so 201 of them are 603
// bytes while the expected message still says 201. The limits are thus checked in characters.
QString chars(int n, char16_t c = u'字') { return QString(n, QChar(c)); }

}  // namespace

TEST_F(AdminChecks, TextsDatesAndThresholdsThatDoNotFitAreRefusedBeforeTheWrite)
{
    Session unit;
    unit.CurUnitCode = QStringLiteral("U1");
    // Read once, before any case runs, so the covers built below start from the same stored
    // values.
    const UnitCover storedCover = ReadOwnUnitCover(db);
    // The unit code and a good name go in first, so only the column under test can cause the
    // refusal. That column is set last: for "a1" the long text replaces the good name.
    auto cover = [&](const char *column, const QString &text) {
        UnitCover c = storedCover;
        c.setValue(QStringLiteral("dwdm"), test::kOwnCode);
        c.setValue(QStringLiteral("a1"), QStringLiteral("第一中学"));
        c.setValue(QString::fromLatin1(column), text);
        return c;
    };
    const struct {
        const char *label;
        // Held as a function so that building the table runs nothing; the loop makes the call
        // after it has counted the rows.
        std::function<void()> call;
        QString table;
        QString message;
        // The key of the refused input, as opposed to the label shown in the message. The two
        // thresholds share one message, so only "base" or "base1" tells which was wrong.
        const char *field;
    } cases[] = {
        {"code list name", [&] { AddCode(db, unit, QStringLiteral("仓库"), {QStringLiteral("09"), chars(201)}); },
         QStringLiteral("classify"), QStringLiteral("名称不能超过200个字符（现有201个字符）"), "name"},
        {"code list code", [&] { AddCode(db, unit, QStringLiteral("仓库"), {QString(51, QLatin1Char('9')), QStringLiteral("库")}); },
         QStringLiteral("classify"), QStringLiteral("代码不能超过50个字符（现有51个字符）"), "code"},
        {"catalogue name", [&] { AddCatalogueEntry(db, Catalogue::National, {QStringLiteral("77"), chars(10000)}); },
         QStringLiteral("classname"), QStringLiteral("名称不能超过200个字符（现有10000个字符）"), "name"},
        {"national code", [&] { AddCatalogueEntry(db, Catalogue::Industry, {QStringLiteral("77"), QStringLiteral("类"), chars(51, u'9')}); },
         QStringLiteral("classname_dk"), QStringLiteral("国标分类号不能超过50个字符（现有51个字符）"), "classify11"},
        {"country code", [&] { AddCountry(db, {QString(21, QLatin1Char('1')), QStringLiteral("国")}); },
         QStringLiteral("country"), QStringLiteral("国别代码不能超过20个字符（现有21个字符）"), "dm"},
        {"vehicle name", [&] { AddExcludedVehicleName(db, chars(201)); },
         QStringLiteral("sbdate"), QStringLiteral("车辆名称不能超过200个字符（现有201个字符）"), "name"},
        {"threshold inf", [&] { SaveThresholds(db, {INFINITY, 0}); }, QStringLiteral("base"), QStringLiteral("请输入不小于0的数字！"), "base"},
        {"threshold past the range", [&] { SaveThresholds(db, {0, 1e13}); }, QStringLiteral("base"),
         QStringLiteral("请输入不小于0的数字！"), "base1"},
        {"threshold below 0", [&] { SaveThresholds(db, {-1, 0}); }, QStringLiteral("base"), QStringLiteral("请输入不小于0的数字！"), "base"},
        {"operator name",
         [&] { CreateOperator(db, admin, {QStringLiteral("00002"), chars(51), {}, {}, {}, {}}, QStringLiteral("pw")); },
         QStringLiteral("users"), QStringLiteral("操作员名称不能超过50个字符（现有51个字符）"), "displayname"},
        {"unit name", [&] { SaveOwnUnitCover(db, cover("a1", chars(201))); }, QStringLiteral("fmb"),
         QStringLiteral("单位名称不能超过200个字符（现有201个字符）"), "a1"},
        {"unit address", [&] { SaveOwnUnitCover(db, cover("a4", chars(201))); }, QStringLiteral("hzfmb"),
         QStringLiteral("单位地址不能超过200个字符（现有201个字符）"), "a4"},
        {"founding date", [&] { SaveOwnUnitCover(db, cover("a5", QStringLiteral("2024-02-30"))); }, QStringLiteral("fmb"),
         QStringLiteral("成立日期不是有效的日期：2024-02-30（2024年2月没有30日）"), "a5"},
        {"printed name", [&] { SaveDepartment(db, {chars(201), true, {}}); }, QStringLiteral("department"),
         QStringLiteral("单位名称不能超过200个字符（现有201个字符）"), "name"},
    };
    // Uses EXPECT, so one failing case does not hide the rest, and the label tells which it was.
    // An infinite threshold, 1e13 and -1 are refused in the same words.
    for (const auto &c : cases) {
        const int before = rows(c.table);
        QString field;
        EXPECT_EQ(test::refusalOf(c.call, &field), c.message) << c.label;
        EXPECT_EQ(field, QString::fromLatin1(c.field)) << c.label;
        EXPECT_EQ(rows(c.table), before) << c.label;
    }
    // An update in place would leave the row counts equal, so the name itself is read back to show
    // that the 201 characters were not stored.
    EXPECT_NE(ReadOwnUnitCover(db).value(QStringLiteral("a1")), chars(201));
    // a founding date that is a calendar day is kept as ISO text
    SaveOwnUnitCover(db, cover("a5", QStringLiteral(" 1998-09-01 ")));
    // The date went in with a blank on either side and comes back without them.
    EXPECT_EQ(ReadOwnUnitCover(db).value(QStringLiteral("a5")), QStringLiteral("1998-09-01"));
}
