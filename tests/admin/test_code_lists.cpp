/*
 * Runs the code lists, the classification catalogues, the thresholds, the countries and the
 * excluded vehicle names against the fixture's database. Most tests follow one pattern: a write
 * that breaks a rule must be refused with an exact message, then a valid write is read back
 * through the list functions or plain SQL. Steps within a test build on each other, so a refused
 * call must leave the data as the next step expects it. Two sessions with different unit codes
 * show which departments are shared and which are private.
 */
#include "AdminFixture.h"
#include "admin/logic/AdminCommon.h"
#include "admin/logic/Catalogues.h"
#include "admin/logic/CodeLists.h"

using namespace quorin;
using namespace quorin::admin;

namespace {

// Keeps the order in which the entries came, so comparing the result with a list of codes checks
// the sorting as well as the content.
QStringList codesOf(const QList<CodeEntry> &entries)
{
    QStringList codes;
    for (const CodeEntry &e : entries)
        codes << e.code;
    return codes;
}

// The same reduction for catalogue entries, again in the order received.
QStringList codesOf(const QList<CatalogueEntry> &entries)
{
    QStringList codes;
    for (const CatalogueEntry &e : entries)
        codes << e.code;
    return codes;
}

// Fills the members by position: code and name first, the other four left empty. Reordering
// CodeEntry would change what these tests write.
CodeEntry entry(const QString &code, const QString &name)
{
    return {code, name, {}, {}, {}, {}};
}

}  // namespace

// The two sessions differ only in their unit code, so a difference in what they see comes from the
// unit alone.
class CodeLists : public test::AdminFixture {
protected:
    Session unit1;
    Session unit2;
    void SetUp() override
    {
        unit1.CurUnitCode = QStringLiteral("U1");
        unit2.CurUnitCode = QStringLiteral("U2");
    }
};

// Refusals first, then the life of one entry: added as "02", moved to "03", deleted.
TEST_F(CodeLists, EntryRulesOfTheLists)
{
    const QString store = QStringLiteral("仓库");   // seeded with "01" 其他
    const struct {
        QString list;
        CodeEntry entry;
        QString message;
    } cases[] = {
        {store, entry(QStringLiteral("01"), QStringLiteral("一号库")), QStringLiteral("代码已存在，请重新输入！")},
        {store, entry(QString(), QStringLiteral("一号库")), QStringLiteral("代码不能为空！")},
        {store, entry(QStringLiteral("02"), QStringLiteral(" ")), QStringLiteral("名称不能为空！")},
        {kDepartmentList, entry(QStringLiteral("001"), QStringLiteral("办公室")), QStringLiteral("部门代码必须是五位！")},
        {kDepartmentList, entry(QStringLiteral("00000"), QStringLiteral("又一个")), QStringLiteral("代码已存在，请重新输入！")},
    };
    // A name of one blank counts as empty, and "001" fails because department codes need five
    // characters. The refused "02" must not be stored, as the next step adds that code.
    for (const auto &c : cases)
        EXPECT_EQ(test::refusalOf([&] { AddCode(db, unit1, c.list, c.entry); }), c.message) << c.entry.code.toStdString();

    // The apostrophe must come back as part of the name; pasted into a quoted SQL literal it would
    // end the text early.
    AddCode(db, unit1, store, entry(QStringLiteral("02"), QStringLiteral("O'Neil 库")));
    EXPECT_EQ(ListCodes(db, unit1, store).last().name, QStringLiteral("O'Neil 库"));
    // The separate argument is the present code, the entry carries the new one. "01" is taken, so
    // the move is refused and "02" stays for the next call.
    EXPECT_EQ(test::refusalOf([&] { ModifyCode(db, unit1, store, QStringLiteral("02"), entry(QStringLiteral("01"), QStringLiteral("x"))); }),
              QStringLiteral("代码已存在，请重新输入！"));
    ModifyCode(db, unit1, store, QStringLiteral("02"), entry(QStringLiteral("03"), QStringLiteral("三号库")));
    EXPECT_EQ(codesOf(ListCodes(db, unit1, store)), (QStringList{QStringLiteral("01"), QStringLiteral("03")}));
    DeleteCode(db, unit1, store, QStringLiteral("03"));
    // Deleting a code that is already gone is reported, not passed over in silence.
    EXPECT_EQ(test::refusalOf([&] { DeleteCode(db, unit1, store, QStringLiteral("03")); }), QStringLiteral("该代码不存在，可能已被删除！"));
}

// The department "00000" stands for the unit itself: its name may change, but its code may not and
// the row may not be deleted.
TEST_F(CodeLists, TheUnitItselfStaysInTheDepartmentList)
{
    EXPECT_EQ(test::refusalOf([&] { DeleteCode(db, unit1, kDepartmentList, kOwnUnitDepartmentCode); }),
              QStringLiteral("本单位（代码“00000”）不能删除！"));
    // "00001" has five digits and is not in use, so neither the length rule nor the duplicate rule
    // explains this refusal.
    EXPECT_EQ(test::refusalOf([&] {
                  ModifyCode(db, unit1, kDepartmentList, kOwnUnitDepartmentCode, entry(QStringLiteral("00001"), QStringLiteral("本单位")));
              }),
              QStringLiteral("本单位的代码“00000”不能修改！"));
    // The old and new codes are equal here, which must not count as a duplicate of the entry
    // itself.
    ModifyCode(db, unit1, kDepartmentList, kOwnUnitDepartmentCode, entry(kOwnUnitDepartmentCode, QStringLiteral("部门待更改")));
    // Unit 1 made the change and unit 2 sees it, since both share this one row.
    EXPECT_EQ(ListCodes(db, unit2, kDepartmentList).first().name, QStringLiteral("部门待更改"));
}

// Code "00100" is added by both units without a refusal: a code need only be new among the
// departments its unit can see.
TEST_F(CodeLists, DepartmentsBelongToTheirUnitOrToEveryUnitWhenUnstamped)
{
    AddCode(db, unit1, kDepartmentList, entry(QStringLiteral("00100"), QStringLiteral("办公室")));
    AddCode(db, unit2, kDepartmentList, entry(QStringLiteral("00100"), QStringLiteral("财务科")));

    // The new row is stamped with the session's unit code, which is read here directly from the
    // column.
    EXPECT_EQ(db.scalar(QStringLiteral("select dwbm from classify where classify='单位' and name='办公室'")).toString(),
              QStringLiteral("U1"));
    // Three departments are stored by now, but unit 1 gets two: the shared "00000" and its own
    // "00100".
    const QList<CodeEntry> seenByUnit1 = ListCodes(db, unit1, kDepartmentList);
    EXPECT_EQ(codesOf(seenByUnit1), (QStringList{QStringLiteral("00000"), QStringLiteral("00100")}));
    EXPECT_EQ(seenByUnit1.last().name, QStringLiteral("办公室"));

    // Both units have a "00100"; the delete must take only the row of the calling unit, so one
    // remains.
    DeleteCode(db, unit2, kDepartmentList, QStringLiteral("00100"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from classify where classify='单位' and code='00100'")), 1);
    EXPECT_EQ(codesOf(ListCodes(db, unit2, kDepartmentList)), QStringList{QStringLiteral("00000")});
}

// The lists of registers that have no module yet come with the administration, which offers them.
TEST_F(CodeLists, ListsOfRegistersWithoutAModuleHaveTheirStandardEntries)
{
    for (const char16_t *list : {u"图书类型", u"无形资产", u"出租类别"}) {
        const QString name = QString::fromUtf16(list);
        EXPECT_TRUE(KnownCodeLists().contains(name)) << name.toStdString();
        // The list's name is bound as a parameter. A list that is known but lacks an entry "01"
        // would fail here.
        EXPECT_GT(count(QStringLiteral("select count(*) from classify where classify = ? and code = '01'"), {name}), 0)
            << name.toStdString();
    }
}

// The tree lies in the codes alone: no parent is given when an entry is added.
class Catalogues : public test::AdminFixture {
protected:
    void SetUp() override
    {
        // "0102" goes in before "0101", so a listing in insertion order would fail the tests.
        // "0201" is left out, which leaves "0201001" without a direct parent.
        for (const char *code : {"01", "0102", "0101", "010101", "02", "0201001"})
            AddCatalogueEntry(db, Catalogue::Industry, {QString::fromLatin1(code), QStringLiteral("类") + QString::fromLatin1(code), {}});
    }
};

TEST_F(Catalogues, ChildrenAreTheCodesThatExtendACode)
{
    // An empty code asks for the top level, the codes that extend no other.
    EXPECT_EQ(codesOf(CatalogueChildren(db, Catalogue::Industry, {})), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    // "010101" also begins with "01" but is not listed, because "0101" is the longer code it
    // begins with.
    EXPECT_EQ(codesOf(CatalogueChildren(db, Catalogue::Industry, QStringLiteral("01"))),
              (QStringList{QStringLiteral("0101"), QStringLiteral("0102")}));
    EXPECT_EQ(codesOf(CatalogueChildren(db, Catalogue::Industry, QStringLiteral("0101"))), QStringList{QStringLiteral("010101")});
    // A code that skips a level hangs under the longest code it begins with.
    EXPECT_EQ(codesOf(CatalogueChildren(db, Catalogue::Industry, QStringLiteral("02"))), QStringList{QStringLiteral("0201001")});
    // A leaf and a code that does not exist both give an empty list, not a refusal.
    EXPECT_TRUE(CatalogueChildren(db, Catalogue::Industry, QStringLiteral("010101")).isEmpty());
    EXPECT_TRUE(CatalogueChildren(db, Catalogue::Industry, QStringLiteral("03")).isEmpty());
}

TEST_F(Catalogues, OnlyLeavesAreDeletedAndCodesAreNewDigits)
{
    EXPECT_EQ(test::refusalOf([&] { DeleteCatalogueEntry(db, Catalogue::Industry, QStringLiteral("01")); }),
              QStringLiteral("该分类下有下级分类，不能删除！"));
    EXPECT_EQ(test::refusalOf([&] { DeleteCatalogueEntry(db, Catalogue::Industry, QStringLiteral("0101")); }),
              QStringLiteral("该分类下有下级分类，不能删除！"));
    // The order matters: "0101" can go only after "010101", its one child, is gone.
    DeleteCatalogueEntry(db, Catalogue::Industry, QStringLiteral("010101"));
    DeleteCatalogueEntry(db, Catalogue::Industry, QStringLiteral("0101"));
    EXPECT_EQ(codesOf(CatalogueChildren(db, Catalogue::Industry, QStringLiteral("01"))), QStringList{QStringLiteral("0102")});

    // "%" is a wildcard in SQL LIKE, which would upset a search by prefix. "0103" is unused, so
    // its empty name is the only reason to refuse it.
    const struct {
        CatalogueEntry entry;
        QString message;
    } cases[] = {
        {{QStringLiteral("0102"), QStringLiteral("x"), {}}, QStringLiteral("分类号已存在，请重新输入！")},
        {{QStringLiteral("01%"), QStringLiteral("x"), {}}, QStringLiteral("分类号只能由数字组成！")},
        {{QStringLiteral("0103"), QString(), {}}, QStringLiteral("分类名称不能为空！")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(test::refusalOf([&] { AddCatalogueEntry(db, Catalogue::Industry, c.entry); }), c.message);
}

TEST_F(Catalogues, RenamingKeepsWhatOthersStoreOnTheCode)
{
    // The land depreciation keeps a class's life in years in fathercode.
    db.execute(QStringLiteral("update classname set fathercode='50' where classifyno='01'"));
    // For the national catalogue the third member must not reach fathercode, or the 50 years would
    // be overwritten.
    ModifyCatalogueEntry(db, Catalogue::National, {QStringLiteral("01"), QStringLiteral("土地（新）"), QStringLiteral("ignored")});
    EXPECT_EQ(db.row(QStringLiteral("select name,fathercode from classname where classifyno='01'")),
              (QVariantMap{{QStringLiteral("name"), QStringLiteral("土地（新）")}, {QStringLiteral("fathercode"), QStringLiteral("50")}}));

    // In the industry catalogue the same member is stored, as the national code. "0102" sorts
    // after "0101", so it is the last child.
    ModifyCatalogueEntry(db, Catalogue::Industry, {QStringLiteral("0102"), QStringLiteral("新名"), QStringLiteral("11")});
    EXPECT_EQ(CatalogueChildren(db, Catalogue::Industry, QStringLiteral("01")).last().nationalCode, QStringLiteral("11"));
    // Modifying an unknown code is refused; it does not add the entry.
    EXPECT_EQ(test::refusalOf([&] { ModifyCatalogueEntry(db, Catalogue::National, {QStringLiteral("999"), QStringLiteral("x"), {}}); }),
              QStringLiteral("该分类号不存在！"));
}

TEST_F(Catalogues, ThresholdsReadZeroWhenMissingAndSaveOneRow)
{
    db.execute(QStringLiteral("delete from base"));
    EXPECT_EQ(ReadThresholds(db).equipment, 0.0);
    db.execute(QStringLiteral("insert into base (base,base1) values (null,null)"));
    db.execute(QStringLiteral("insert into base (base,base1) values (9,9)"));
    // A null threshold reads as zero too, even with a row of nines beside it.
    EXPECT_EQ(ReadThresholds(db).furniture, 0.0);

    // The first save meets two leftover rows and the second meets its own predecessor; one row
    // with the latest values must remain.
    SaveThresholds(db, {1000, 500.5});
    SaveThresholds(db, {800, 200});
    EXPECT_EQ(count(QStringLiteral("select count(*) from base")), 1);
    const Thresholds back = ReadThresholds(db);
    EXPECT_EQ(back.equipment, 800.0);
    EXPECT_EQ(back.furniture, 200.0);
}

TEST_F(Catalogues, CountriesAndExcludedVehicleNamesAreUniqueByKey)
{
    // The name differs from the stored one, so the code alone decides what is a duplicate.
    EXPECT_EQ(test::refusalOf([&] { AddCountry(db, {QStringLiteral("156"), QStringLiteral("中华")}); }),
              QStringLiteral("国家代码已存在，请重新输入！"));
    // The refused move leaves "840" in place, which the next call needs in order to find it.
    EXPECT_EQ(test::refusalOf([&] { ModifyCountry(db, QStringLiteral("840"), {QStringLiteral("156"), QStringLiteral("美国")}); }),
              QStringLiteral("国家代码已存在，请重新输入！"));
    ModifyCountry(db, QStringLiteral("840"), {QStringLiteral("841"), QStringLiteral("美利坚")});
    EXPECT_EQ(count(QStringLiteral("select count(*) from country where dm='841' and mz='美利坚'")), 1);

    AddExcludedVehicleName(db, QStringLiteral(" 叉车 "));
    // The first name was stored without its blanks, so the bare name is now a duplicate.
    EXPECT_EQ(test::refusalOf([&] { AddExcludedVehicleName(db, QStringLiteral("叉车")); }), QStringLiteral("该名称已存在！"));
    EXPECT_EQ(ExcludedVehicleNames(db), QStringList{QStringLiteral("叉车")});
    DeleteExcludedVehicleName(db, QStringLiteral("叉车"));
    EXPECT_TRUE(ExcludedVehicleNames(db).isEmpty());
}
