#include <gtest/gtest.h>

#include "WorkflowDb.h"
#include <functional>

#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "workflow/logic/ApprovalLimits.h"
#include "workflow/logic/ApprovalParameters.h"

namespace quorin::workflow::test {

using namespace Qt::StringLiterals;

class ApprovalLimitsTest : public WorkflowDb {
protected:
    void SetUp() override
    {
        WorkflowDb::SetUp();
        for (const char *table : {"cz_Cssz_total", "cz_class_total", "cz_Lcyj_total"})
            db().execute(u"delete from "_s + QString::fromLatin1(table));
    }

    // A set of the workflow key's class and nature, checked for the key's industry among others.
    static ParameterSet KeySet(const QString &name, const QString &zg, const QString &dw)
    {
        ParameterSet set;
        set.name = name;
        set.businessType = u"购置"_s;
        set.nature = LimitKeyProperty();
        set.industries = {LimitKeyWayType(), u"人大机关"_s, u"行政机关"_s};
        set.classNames = {LimitKeyClass(), u"办公用房"_s};
        set.classCodes = {u"0101"_s, u"0201"_s};
        set.supervisorLimit = zg;
        set.unitLimit = dw;
        return set;
    }

    int count(const QString &sql, const QVariantList &params = {}) { return db().scalar(sql, params).toInt(); }
};

// Three industries and two classes give six limit rows, each carrying both limits as typed; the
// set row keeps the lists joined.
TEST_F(ApprovalLimitsTest, ASetExpandsIntoOneRowPerIndustryAndClass)
{
    SaveParameterSet(db(), KeySet(u"甲"_s, u"500"_s, u"100"_s), 3);
    EXPECT_EQ(count(u"select count(*) from cz_class_total where Name='甲' and ZgTotal='500' and DwTotal='100'"_s), 6);
    EXPECT_EQ(count(u"select count(distinct WayType || '/' || class) from cz_class_total"_s), 6);
    EXPECT_EQ(db().scalar(u"select class_no from cz_class_total where class='办公用房' and WayType='人大机关'"_s).toString(),
              u"0201"_s);
    const QList<QVariantMap> sets = ParameterSetRows(db(), 3);
    ASSERT_EQ(sets.size(), 1);
    EXPECT_EQ(sets[0].value(u"xy"_s).toString(), u"党的机关,人大机关,行政机关"_s);
    EXPECT_EQ(sets[0].value(u"zclb_no"_s).toString(), u"0101,0201"_s);
    EXPECT_TRUE(ParameterSetRows(db(), 2).isEmpty());
    EXPECT_EQ(ParameterSetRows(db(), 3, {.name = u"乙"_s}).size(), 0);
}

// The set dialog's industries are listed in the Chinese code page's order; a nature of no list
// leaves the list as it is.
TEST_F(ApprovalLimitsTest, IndustriesAreListedInTheChineseCodePageOrder)
{
    const struct {
        QString nature;
        std::optional<QStringList> industries;
    } cases[] = {
        {u"行政单位"_s,
         QStringList{u"党的机关"_s, u"检察机关"_s, u"民主党派机关"_s, u"人大机关"_s, u"审判机关"_s, u"行政机关"_s,
                     u"行政其他"_s, u"政协机关"_s}},
        {u"经费自理"_s,
         QStringList{u"教育(高等院校、中等院校、基础院校)"_s, u"科学"_s, u"林业"_s, u"农业"_s, u"气象"_s,
                     u"事业其他"_s, u"水利"_s, u"卫生"_s, u"文化"_s}},
        {u"其他"_s, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IndustriesOfNature(c.nature), c.industries) << c.nature.toStdString();
}

// A total is above the unit limit only when strictly greater: 100 stays, 100.01 goes on.
TEST_F(ApprovalLimitsTest, TheUnitLimitIsExceededOnlyByAGreaterTotal)
{
    SaveParameterSet(db(), KeySet(u"甲"_s, u"500"_s, u"100"_s), 1);
    const ApprovalLimits limits = FirstKeyLimits(db());
    EXPECT_DOUBLE_EQ(limits.unit, 100);
    EXPECT_DOUBLE_EQ(limits.supervisor, 500);
    EXPECT_FALSE(NeedsHigherApproval(limits, 100));
    EXPECT_TRUE(NeedsHigherApproval(limits, 100.01));
    EXPECT_FALSE(CancelledReviewNeedsStateAssets(limits, 500));
    EXPECT_TRUE(CancelledReviewNeedsStateAssets(limits, 500.01));
}

// Without a limit row every limit reads 0 (every positive total goes on); several matching sets
// sum at saving, while the other rules take the first set written.
TEST_F(ApprovalLimitsTest, MissingLimitsReadAsZeroAndSeveralSetsSum)
{
    EXPECT_DOUBLE_EQ(FirstKeyLimits(db()).unit, 0);
    EXPECT_TRUE(PurchaseNeedsStateAssetsAtSave(db(), 0.01));
    EXPECT_FALSE(PurchaseNeedsStateAssetsAtSave(db(), 0));
    SaveParameterSet(db(), KeySet(u"甲"_s, u"500"_s, u"100"_s), 1);
    SaveParameterSet(db(), KeySet(u"乙"_s, u"300"_s, u"200"_s), 2);
    EXPECT_DOUBLE_EQ(SummedSupervisorLimit(db()), 800);
    EXPECT_FALSE(PurchaseNeedsStateAssetsAtSave(db(), 800));
    EXPECT_DOUBLE_EQ(FirstKeyLimits(db()).unit, 100);
    // a limit that is no number reads as 0 too
    db().execute(u"update cz_class_total set DwTotal='abc' where Name='甲'"_s);
    EXPECT_DOUBLE_EQ(FirstKeyLimits(db()).unit, 0);
}

// The save's refusals, in the order the form checks them; nothing is written.
TEST_F(ApprovalLimitsTest, AnInvalidSetIsRefused)
{
    struct Case {
        QString zg, dw, name, nature;
        QStringList classes;
        QString message;
        QString type = u"购置"_s;
    };
    const QList<Case> cases{
        {u"x"_s, u"100"_s, u"甲"_s, u"行政单位"_s, {u"a"_s}, u"请输入有效的审批金额上限"_s},
        {u"100"_s, u"100"_s, u"甲"_s, u"行政单位"_s, {u"a"_s}, u"主管审批上限应上于单位自审批上限"_s},
        {u"200"_s, u"100"_s, u""_s, u"行政单位"_s, {u"a"_s}, u"流程名称不能为空，请重试！"_s},
        {u"200"_s, u"100"_s, u"甲"_s, u"行政单位"_s, {u"a"_s}, u"业务类型不能为空，请重试！"_s, u" "_s},
        {u"200"_s, u"100"_s, u"甲"_s, u""_s, {u"a"_s}, u"单位性质不能为空，请重试！"_s},
        {u"200"_s, u"100"_s, u"甲"_s, u"行政单位"_s, {}, u"资产类别不能为空，请重试！"_s},
    };
    for (const Case &c : cases) {
        ParameterSet set = KeySet(c.name, c.zg, c.dw);
        set.nature = c.nature;
        set.businessType = c.type;
        set.classNames = c.classes;
        try {
            SaveParameterSet(db(), set, 1);
            ADD_FAILURE() << c.message.toStdString();
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.message(), c.message);
        }
    }
    try {
        SaveParameterSet(db(), KeySet(u"甲"_s, u"200"_s, u"100"_s), 0);
        ADD_FAILURE();
    } catch (const Refusal &refusal) {
        EXPECT_EQ(refusal.message(), ChooseLevelFirstText());
    }
    EXPECT_EQ(count(u"select count(*) from cz_class_total"_s) + count(u"select count(*) from cz_Cssz_total"_s), 0);
}

// A value longer than its column, in the set's row, in one of the limit rows it expands to or in a
// warning, is refused by its field before anything is written.
TEST_F(ApprovalLimitsTest, OverLongValuesAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char *what;
        std::function<void(ParameterSet &, Warning &)> change;
        bool warning;
        QString field;
    };
    const QList<Case> cases{
        {"set name", [](ParameterSet &s, Warning &) { s.name = QString(101, u'名'); }, false, u"name"_s},
        {"limits", [](ParameterSet &s, Warning &) { s.unitLimit = u"1"_s + QString(50, u'0'); s.supervisorLimit = s.unitLimit + u"0"_s; }, false, u"zgtotal"_s},
        {"class name", [](ParameterSet &s, Warning &) { s.classNames[1] = QString(201, u'类'); }, false, u"class"_s},
        {"class code", [](ParameterSet &s, Warning &) { s.classCodes[0] = QString(51, u'1'); }, false, u"class_no"_s},
        {"industry", [](ParameterSet &s, Warning &) { s.industries << QString(101, u'业'); }, false, u"waytype"_s},
        {"warning name", [](ParameterSet &, Warning &w) { w.name = QString(101, u'警'); }, true, u"name"_s},
        {"reserved amount", [](ParameterSet &, Warning &w) { w.reservedAmount = QString(51, u'9'); }, true, u"ylje"_s},
    };
    for (const Case &c : cases) {
        ParameterSet set = KeySet(u"甲"_s, u"500"_s, u"100"_s);
        Warning warning;
        warning.name = u"预警"_s;
        c.change(set, warning);
        try {
            if (c.warning)
                SaveWarning(db(), warning, 1);
            else
                SaveParameterSet(db(), set, 1);
            ADD_FAILURE() << c.what;
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.field(), c.field) << c.what;
        }
    }
    EXPECT_EQ(count(u"select count(*) from cz_class_total"_s) + count(u"select count(*) from cz_Cssz_total"_s) +
                  count(u"select count(*) from cz_Lcyj_total"_s),
              0);
}

// A set with no industry ticked is kept with an empty industry list and gives no limit row.
TEST_F(ApprovalLimitsTest, ASetWithoutIndustriesGivesNoLimitRows)
{
    ParameterSet set = KeySet(u"甲"_s, u"500"_s, u"100"_s);
    set.industries.clear();
    SaveParameterSet(db(), set, 1);
    EXPECT_EQ(count(u"select count(*) from cz_class_total"_s), 0);
    const QList<QVariantMap> sets = ParameterSetRows(db(), 1);
    ASSERT_EQ(sets.size(), 1);
    EXPECT_TRUE(sets[0].value(u"xy"_s).toString().isEmpty());
}

// An edit that renames a set drops the limit rows of its old name; a set saved under another
// set's name and type replaces that set's rows; deleting takes the rows of the name and type.
TEST_F(ApprovalLimitsTest, EditsAndDeletesReplaceTheExpansionAsAGroup)
{
    SaveParameterSet(db(), KeySet(u"甲"_s, u"500"_s, u"100"_s), 1);
    const QVariantMap loaded = ParameterSetRows(db(), 1).value(0);
    const qint64 id = loaded.value(u"id"_s).toLongLong();
    ParameterSet renamed = KeySet(u"丙"_s, u"600"_s, u"50"_s);
    renamed.industries = {LimitKeyWayType()};
    SaveParameterSet(db(), renamed, 1, id, loaded);
    EXPECT_EQ(count(u"select count(*) from cz_class_total where Name='甲'"_s), 0);
    EXPECT_EQ(count(u"select count(*) from cz_class_total where Name='丙'"_s), 2);
    EXPECT_DOUBLE_EQ(FirstKeyLimits(db()).unit, 50);
    // the row listed before the edit is no longer the stored one
    EXPECT_THROW(SaveParameterSet(db(), renamed, 1, id, loaded), Refusal);

    SaveParameterSet(db(), KeySet(u"丙"_s, u"700"_s, u"60"_s), 2);
    EXPECT_EQ(count(u"select count(*) from cz_class_total where Name='丙'"_s), 6);
    DeleteParameterSet(db(), id);
    EXPECT_EQ(count(u"select count(*) from cz_class_total"_s), 0);
    EXPECT_EQ(count(u"select count(*) from cz_Cssz_total"_s), 1);
}

// An edit is checked against the row it was made on: one passed without that row is refused and
// changes nothing, a set's or a warning's.
TEST_F(ApprovalLimitsTest, AnEditWithoutItsLoadedRowIsRefused)
{
    SaveParameterSet(db(), KeySet(u"甲"_s, u"500"_s, u"100"_s), 1);
    const qint64 set = ParameterSetRows(db(), 1).value(0).value(u"id"_s).toLongLong();
    Warning warning;
    warning.name = u"购置预警"_s;
    SaveWarning(db(), warning, 1);
    const qint64 warned = WarningRows(db(), 1).value(0).value(u"id"_s).toLongLong();
    // the list's own cells alone are no row either
    const QVariantMap cellsOnly{{u"xg"_s, u"修改"_s}, {u"sc"_s, u"删除"_s}};
    for (const QVariantMap &loaded : {QVariantMap(), cellsOnly}) {
        EXPECT_THROW(SaveParameterSet(db(), KeySet(u"甲"_s, u"900"_s, u"100"_s), 1, set, loaded), Refusal);
        Warning renamed = warning;
        renamed.name = u"改名"_s;
        EXPECT_THROW(SaveWarning(db(), renamed, 1, warned, loaded), Refusal);
    }
    EXPECT_EQ(count(u"select count(*) from cz_class_total where ZgTotal='500'"_s), 6);
    EXPECT_EQ(WarningRows(db(), 1).value(0).value(u"name"_s).toString(), u"购置预警"_s);
}

// Warnings are kept per business type, without "全部", and toggle between 启用 and 停用.
TEST_F(ApprovalLimitsTest, WarningsAreKeptPerBusinessType)
{
    Warning warning;
    warning.name = u"购置预警"_s;
    warning.nature = u"行政单位"_s;
    warning.industries = {u"全部"_s, u"党的机关"_s, u"检察机关"_s};
    warning.categories = {u"通用设备"_s};
    warning.active = true;
    SaveWarning(db(), warning, 1);
    QList<QVariantMap> rows = WarningRows(db(), 1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(u"xy"_s).toString(), u"党的机关,检察机关"_s);
    EXPECT_EQ(rows[0].value(u"qidomh"_s).toString(), u"停用"_s);
    EXPECT_TRUE(WarningRows(db(), 2).isEmpty());
    const qint64 id = rows[0].value(u"id"_s).toLongLong();
    ToggleWarning(db(), id);
    // the row listed before the toggle is no longer the stored one
    EXPECT_THROW(SaveWarning(db(), warning, 1, id, rows[0]), Refusal);
    EXPECT_EQ(WarningRows(db(), 1).value(0).value(u"setupflag"_s).toString(), u"停用"_s);
    DeleteWarning(db(), id);
    EXPECT_TRUE(WarningRows(db(), 1).isEmpty());
}

// Deleting or switching a set or warning that another operator changed or deleted since the list
// showed it is refused, and leaves it as it is.
TEST_F(ApprovalLimitsTest, AChangedOrDeletedRowIsNotDeletedNorSwitched)
{
    Warning warning;
    warning.name = u"预警"_s;
    warning.active = true;
    SaveWarning(db(), warning, 1);
    SaveParameterSet(db(), KeySet(u"甲"_s, u"500"_s, u"100"_s), 1);
    const QVariantMap listedWarning = WarningRows(db(), 1).value(0);
    const QVariantMap listedSet = ParameterSetRows(db(), 1).value(0);
    const qint64 warningId = listedWarning.value(u"id"_s).toLongLong();
    const qint64 setId = listedSet.value(u"id"_s).toLongLong();
    db().execute(u"update cz_Lcyj_total set Ylje='9'"_s);
    db().execute(u"update cz_Cssz_total set DwTotal='90'"_s);
    const struct {
        const char *what;
        std::function<void()> act;
    } changed[] = {
        {"toggle", [&] { ToggleWarning(db(), warningId, listedWarning); }},
        {"delete warning", [&] { DeleteWarning(db(), warningId, listedWarning); }},
        {"delete set", [&] { DeleteParameterSet(db(), setId, listedSet); }},
        {"toggle gone", [&] { ToggleWarning(db(), warningId + 1000); }},
        {"delete gone warning", [&] { DeleteWarning(db(), warningId + 1000); }},
        {"delete gone set", [&] { DeleteParameterSet(db(), setId + 1000); }},
    };
    for (const auto &c : changed) {
        try {
            c.act();
            ADD_FAILURE() << c.what;
        } catch (const Refusal &refusal) {
            EXPECT_EQ(refusal.message(), ChangedByOtherText()) << c.what;
        }
    }
    EXPECT_EQ(WarningRows(db(), 1).value(0).value(u"setupflag"_s).toString(), u"启用"_s);
    EXPECT_EQ(count(u"select count(*) from cz_class_total"_s), 6);
}

}  // namespace quorin::workflow::test
