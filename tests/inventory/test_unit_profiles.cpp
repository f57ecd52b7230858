// The unit profiles: additions checked field by field, one default unit at most, changes, deletions,
// the asset sheets of a unit and the printed profile.

#include <gtest/gtest.h>

#include "BarredUnit.h"
#include "CheckTablesDb.h"
#include "Refusals.h"
#include "core/data/Session.h"
#include "inventory/logic/UnitProfiles.h"

namespace quorin::inventory::test {

namespace {

using namespace Qt::StringLiterals;

// Builds a profile that AddProfile accepts as it stands, so a test spoils or changes one field and
// knows what caused the outcome.
ProfileValues profile(const QString &code, const QString &isDefault = u"0"_s)
{
    ProfileValues p{{u"dwbm"_s, code},  {u"dwmc"_s, u"第一中学"_s}, {u"dwlb"_s, u"事业"_s}, {u"dz"_s, u"人民路1号"_s},
                    {u"fl"_s, u"王校长"_s}, {u"fgld"_s, u"李副校长"_s}, {u"bgsfg"_s, u"赵主任"_s}, {u"mrdw"_s, isDefault}};
    // Fills twelve columns by position, indexes 11 to 22, so reordering ProfileColumns() changes
    // which ones get a 3.
    for (const QString &column : ProfileColumns().mid(11, 12))
        p.insert(column, u"3"_s);
    // Comes after the loop so that 12.5 stays even if the slice covers this column; the value
    // differs from the 3s, so a read or a print can be recognised by it.
    p.insert(u"rjbzmj"_s, u"12.5"_s);
    return p;
}

class UnitProfilesTest : public CheckTablesDb {
protected:
    void SetUp() override
    {
        CheckTablesDb::SetUp();
        // The tests count rows and default units from zero, so the table must be empty once the
        // base fixture is up.
        db().execute(u"delete from dwgkb"_s);
    }
    // Worked out from session at each call, so a test that replaces session gets the new
    // operator's scope from then on.
    UnitScope scope() const { return session.unitScopeOfVisibleUnits(); }
};

struct MissingCase {
    const char *column;
    const char16_t *message;
};

TEST_F(UnitProfilesTest, AnAdditionNamesTheFirstEmptyRequiredField)
{
    const QList<MissingCase> cases{{"dwbm", u"请输入用户编码！"}, {"dwlb", u"请选择单位类别！"}, {"dwmc", u"请输入单位名称！"},
                                   {"dz", u"请输入单位地址！"},   {"fl", u"请输入法人代表！"},   {"fgld", u"请输入分管领导！"},
                                   {"bgsfg", u"请输入分管领导！"}};
    for (const MissingCase &c : cases) {
        ProfileValues p = profile(u"U1"_s);
        // Two spaces rather than an empty text: a value of blanks must count as missing too.
        p.insert(QString::fromLatin1(c.column), u"  "_s);
        const Refusal refusal = quorin::test::RefusalOf([&] { AddProfile(db(), scope(), p); });
        EXPECT_EQ(refusal.message(), QString::fromUtf16(c.message)) << c.column;
        // Two columns share one message, so only the field tells which of them was refused.
        EXPECT_EQ(refusal.field(), QString::fromLatin1(c.column));
    }
    ProfileValues notANumber = profile(u"U1"_s);
    // The other fields are valid, so the refusal can only come from the number check.
    notANumber.insert(u"syrs"_s, u"十"_s);
    EXPECT_EQ(quorin::test::RefusalOf([&] { AddProfile(db(), scope(), notANumber); }).field(), u"syrs"_s);
    // None of the eight refused additions may have left a row behind.
    EXPECT_EQ(count(u"dwgkb"_s), 0);

    AddProfile(db(), scope(), profile(u"U1"_s));
    EXPECT_EQ(ReadProfile(db(), scope(), u"U1"_s).value(u"rjbzmj"_s), u"12.5"_s);
    EXPECT_EQ(quorin::test::RefusalOf([&] { AddProfile(db(), scope(), profile(u"U1"_s)); }).message(),
              u"该单位编码已经存在。如果要修改，请用修改按钮！"_s);
}

TEST_F(UnitProfilesTest, OneDefaultUnitAtMost)
{
    const QString taken = u"默认单位已经设置，如果要把本单位设为默认单位，请先把此前设置的默认单位改为非默认单位！"_s;
    AddProfile(db(), scope(), profile(u"U1"_s, u"1"_s));
    AddProfile(db(), scope(), profile(u"U2"_s));
    // U1 holds the flag, so both ways of setting a second one are refused: adding U3 and changing
    // U2.
    EXPECT_EQ(quorin::test::RefusalOf([&] { AddProfile(db(), scope(), profile(u"U3"_s, u"1"_s)); }).message(), taken);
    EXPECT_EQ(quorin::test::RefusalOf([&] { ChangeProfile(db(), scope(), profile(u"U2"_s, u"1"_s)); }).message(), taken);
    // the default unit itself may change with its box still ticked
    ProfileValues own = profile(u"U1"_s, u"1"_s);
    own.insert(u"dwmc"_s, u"第一中学（本部）"_s);
    ChangeProfile(db(), scope(), own);
    EXPECT_EQ(ReadProfile(db(), scope(), u"U1"_s).value(u"dwmc"_s), u"第一中学（本部）"_s);
    EXPECT_EQ(DefaultUnitCount(db(), scope()), 1);
    // a second default slipped in some other way is told when adding one more
    db().execute(u"update dwgkb set mrdw='1'"_s);
    // U1 and U2 now both carry the flag. U3 was refused above and never stored, so its code is
    // still free here.
    EXPECT_EQ(quorin::test::RefusalOf([&] { AddProfile(db(), scope(), profile(u"U3"_s, u"1"_s)); }).message(),
              SeveralDefaultUnitsText());
}

TEST_F(UnitProfilesTest, ChangesAndDeletionsNeedAStoredCode)
{
    EXPECT_EQ(quorin::test::RefusalOf([&] { ChangeProfile(db(), scope(), profile(QString())); }).message(),
              u"请输入或从右边选择要修改的单位编码！"_s);
    // The table is still empty, so X9 cannot exist; an unknown code gets another message than an
    // empty one.
    EXPECT_EQ(quorin::test::RefusalOf([&] { ChangeProfile(db(), scope(), profile(u"X9"_s)); }).message(),
              u"输入的单位编码不存在，请重新输入或从右边选择！"_s);
    EXPECT_EQ(quorin::test::RefusalOf([&] { DeleteProfile(db(), scope(), QString()); }).message(),
              u"请输入或从右边列表中选择要删除的单位！"_s);
    AddProfile(db(), scope(), profile(u"U1"_s));
    DeleteProfile(db(), scope(), u"U1"_s);
    EXPECT_EQ(count(u"dwgkb"_s), 0);
}

TEST_F(UnitProfilesTest, TheSheetsShowTheUnitsCardsAndTheBuildingsLeaveOutTheDisposed)
{
    add(u"apparatus"_s, {{"fixtureno", "E1"}, {"name", "电脑"}, {"sign", "0"}});
    add(u"apparatus"_s, {{"fixtureno", "E2"}, {"name", "旧电脑"}, {"sign", "1"}});
    add(u"apparatus"_s, {{"fixtureno", "E3"}, {"name", "别家电脑"}, {"dwbm", "U2"}});
    add(u"house"_s, {{"code", "H1"}, {"name", "教学楼"}, {"state", "0"}, {"uses", "教学"}});
    add(u"house"_s, {{"code", "H2"}, {"name", "旧楼"}, {"state", "1"}});
    // Collects one field over every sheet of the table, in sheet and row order, so the comparisons
    // below also fail on a repeated or reordered row.
    const auto listed = [&](const QString &table, const QString &field) {
        QStringList values;
        for (const AssetSheet &sheet : AssetSheets())
            if (sheet.table == table)
                for (const QVariantMap &row : AssetSheetList(scope(), sheet, u"U1"_s).rows(db()))
                    values << row.value(field).toString();
        return values;
    };
    // E2 stays although its sign is 1; E3 is missing because it names U2.
    EXPECT_EQ(listed(u"apparatus"_s, u"fixtureno"_s), (QStringList{u"E1"_s, u"E2"_s}));
    // H2 has state 1 and is left out.
    EXPECT_EQ(listed(u"house"_s, u"code"_s), QStringList{u"H1"_s});
    EXPECT_EQ(listed(u"house"_s, u"uses"_s), QStringList{u"教学"_s});
    EXPECT_EQ(AssetSheets().size(), 8);
}

TEST_F(UnitProfilesTest, ThePrintedProfileShowsTheStoredRowOrABlankForm)
{
    AddProfile(db(), scope(), profile(u"U1"_s));
    const QString text = ProfileDocument(db(), scope(), u"U1"_s).toPlainText();
    for (const QString &part : {u"单 位 基 本 概 况 表"_s, u"单位编码："_s, u"U1"_s, u"人民路1号"_s, u"编制人数："_s, u"离退休人员："_s,
                                u"人均标准面积："_s, u"12.5"_s, u"平方米"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // An empty code gives the labels without values, even though U1 is stored; an unknown code is
    // refused instead.
    const QString blank = ProfileDocument(db(), scope(), QString()).toPlainText();
    EXPECT_TRUE(blank.contains(u"单位名称："_s));
    EXPECT_FALSE(blank.contains(u"第一中学"_s));
    EXPECT_THROW(ProfileDocument(db(), scope(), u"X9"_s), Refusal);
}

TEST_F(UnitProfilesTest, ABarredUnitsProfileIsNeitherListedNorWritten)
{
    // The returned session replaces the fixture's, so scope() below is that of the barred
    // operator.
    session = assets::test::SeedBarredUnitWorld(db(), session);
    // Inserted directly because AddProfile refuses this unit. With mrdw at 1, the default count
    // would be 1 if the row were visible.
    assets::test::InsertRow(db(), u"dwgkb"_s, {{"dwbm", assets::test::kBarredUnit}, {"dwmc", "禁区单位"}, {"mrdw", "1"}});
    EXPECT_TRUE(ProfileList(scope()).rows(db()).isEmpty());
    EXPECT_EQ(DefaultUnitCount(db(), scope()), 0);
    EXPECT_THROW(AddProfile(db(), scope(), profile(assets::test::kBarredUnit)), Refusal);
    EXPECT_THROW(DeleteProfile(db(), scope(), assets::test::kBarredUnit), Refusal);
    // Matching the seeded name shows that the row was neither deleted nor overwritten with the
    // name profile() gives.
    EXPECT_EQ(count(u"dwgkb"_s, u"dwmc='禁区单位'"_s), 1);
    // The checks above are EXPECTs, which carry on after a failure, so the clearing still runs.
    assets::test::ClearBarredUnitWorld(db());
}

}  // namespace

}  // namespace quorin::inventory::test
