// The inventory units missing from the unit library, walked as a clerk does. The inventory list:
//
//   11   城区  summary unit (wbtype 汇总), not received, one unit below it not received
//   1101 甲局  not received             1102 乙局  received
//   1103 禁局  not received, barred for the operator
//   1104 丙局  not received, but its code c names a unit of the library (X1)
//   12   郊区  received                 1201 直属局 not received, directly below the current unit U1

#include <QColor>
#include <QTest>

#include "FormDriver.h"
#include "WorkbenchDb.h"
#include "core/data/Session.h"
#include "ui/grid/DataGrid.h"
#include "workbench/forms/Frm_gdqcdbwb.h"

namespace quorin::workbench::test {

namespace {

using namespace Qt::StringLiterals;
using assets::test::InsertRow;

class UnreportedUnits : public WorkbenchDb, public assets::test::FormDriver {
protected:
    void SetUp() override
    {
        WorkbenchDb::SetUp();
        db().execute(u"delete from hzfmbqc"_s);
        db().execute(u"delete from hzfmb"_s);
        db().execute(u"delete from userright"_s);
        const auto unit = [this](const char *code, const char *parent, const char *name, const char *mark,
                                 const char *kind, const char *c) {
            InsertRow(db(), u"hzfmbqc"_s,
                      {{"dwdm", code}, {"updwdm", parent}, {"a1", name}, {"wbbz", mark}, {"wbtype", kind}, {"c", c},
                       {"e", ""}, {"a2", "负责人"}, {"a6", "5550000"}, {"remark1", "已催报"}});
        };
        unit("11", "", "城区", "0", "汇总", "");
        unit("1101", "11", "甲局", "0", "", "");
        unit("1102", "11", "乙局", "1", "", "");
        unit("1103", "11", "禁局", "0", "", "");
        unit("1104", "11", "丙局", "0", "", "X1");
        unit("12", "", "郊区", "1", "", "");
        unit("1201", "U1", "直属局", "0", "", "");
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "U1"}, {"a7", "U1"}, {"a1", "第一中学"}, {"updwdm", ""}});
        InsertRow(db(), u"hzfmb"_s, {{"dwdm", "X1"}, {"a7", "X1"}, {"a1", "另一名称"}, {"updwdm", "U1"}});
        InsertRow(db(), u"userright"_s, {{"office", "F"}, {"userright", "1103"}, {"code", session.CurUserID}});
        session.CurUnitCode = u"U1"_s;
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        db().execute(u"delete from userright"_s);
    }
    static QStringList codes(Tfrm_gdqcdbwb &form) { return column(form.DBGrid3, u"dwdm"_s); }
    static void pick(Tfrm_gdqcdbwb &form, const QString &code)
    {
        const int row = codes(form).indexOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        const QModelIndex cell = form.DBGrid3->model()->index(row, form.DBGrid3->columnOf(u"a1"_s));
        QTest::mouseClick(form.DBGrid3->viewport(), Qt::LeftButton, {}, form.DBGrid3->visualRect(cell).center());
    }
};

TEST_F(UnreportedUnits, OpeningListsTheUnitsNotReceivedWithTheirSuperiors)
{
    auto form = open<Tfrm_gdqcdbwb>();
    EXPECT_EQ(codes(*form), (QStringList{u"11"_s, u"1101"_s, u"1104"_s, u"1201"_s}));
    EXPECT_EQ(column(form->DBGrid3, u"remark1"_s).value(0), u"已催报"_s);
    EXPECT_EQ(form->DBGrid3->model()->headerData(form->DBGrid3->columnOf(u"wbnum1"_s), Qt::Horizontal).toString(),
              u"未报数"_s);
    // the summary unit is red, the others are not
    const int name = form->DBGrid3->columnOf(u"a1"_s);
    EXPECT_EQ(form->DBGrid3->model()->index(0, name).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(form->DBGrid3->model()->index(1, name).data(Qt::ForegroundRole).isValid());
}

TEST_F(UnreportedUnits, SearchAndLevels)
{
    auto form = open<Tfrm_gdqcdbwb>();
    const struct {
        const char *action;   // "find:text", "down:code", "up:code"
        QStringList listed;
    } steps[] = {
        {"find:局", {u"1101"_s, u"1201"_s}},            // 丙局's code is known to the library
        {"find:", {u"11"_s, u"1101"_s, u"1201"_s}},
        {"find:%", {}},                                  // typed text is found as typed
        {"find:城区", {u"11"_s}},
        {"down:11", {u"1101"_s, u"1104"_s}},
        {"down:1101", {u"1101"_s, u"1104"_s}},           // nothing listed below 1101: unchanged
        {"up:1101", {u"11"_s}},                          // the superior's level
        {"up:11", {u"11"_s, u"12"_s}},                   // superior not listed: every top unit
        {"down:12", {u"11"_s, u"12"_s}},                 // nothing listed below 12: unchanged
        {"find:直属", {u"1201"_s}},
        {"up:1201", {u"U1"_s}},                          // directly below the current unit
    };
    for (const auto &s : steps) {
        const QString action = QString::fromUtf8(s.action);
        const QString verb = action.section(u':', 0, 0);
        const QString arg = action.section(u':', 1);
        if (verb == u"find"_s) {
            type(form->Edit2, arg);
            QTest::keyClick(form->Edit2, Qt::Key_Return);
        } else {
            pick(*form, arg);
            click(form.get(), verb == u"down"_s ? "BitBtn7" : "BitBtn6");
        }
        EXPECT_EQ(codes(*form), s.listed) << s.action;
        EXPECT_TRUE(op.errors.isEmpty()) << op.errors.join(u'\n').toStdString();
    }
}

}  // namespace

}  // namespace quorin::workbench::test
