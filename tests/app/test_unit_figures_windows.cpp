// Every window with a unit list and figures, one table, on the demo database as its administrator
// sees it: the window shows what it shows for the primary school; the first school is highlighted
// and its figures put on the screen (counted, queried or read as it is chosen); the primary school
// is highlighted again: the window shows what it showed for it at first, so nothing of the first
// school stays on the screen, and a page of a counted window asks for a count instead of putting
// the school's figures under another unit's name.

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QDate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "FormDriver.h"
#include "TestDb.h"
#include "app/Program.h"
#include "core/data/DatabaseSetup.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/startup/DemoDatabase.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

#include "analyses/forms/AllAssetsForms.h"
#include "analyses/forms/Frm_hzsbmxb.h"
#include "analyses/forms/KindTableForms.h"
#include "analyses/forms/RingComparisonForms.h"
#include "analyses/forms/SixteenClassForms.h"
#include "analyses/forms/StateSummaryForms.h"
#include "annualreports/forms/Frm_qcfzb.h"
#include "annualreports/forms/Tfrm_gxcybb.h"
#include "assets/books/forms/Frm_tsbscx.h"
#include "assets/books/forms/Frm_tsdxcx.h"
#include "assets/buildings/forms/Frm_fwbscx.h"
#include "assets/furniture/forms/Frm_fitmx.h"
#include "assets/furniture/forms/Frm_jgbscx.h"
#include "assets/intangible/forms/Frm_gc.h"
#include "assets/intangible/forms/Frm_zjgcb.h"
#include "assets/intangible/forms/UnacceptedForms.h"
#include "assets/other/forms/Frm_qtcx.h"
#include "assets/other/forms/Frm_tdzhcx.h"
#include "assetuse/forms/PaidUseForms.h"
#include "assetuse/forms/Tfrm_gggl.h"
#include "assetuse/forms/Tfrm_sysbb.h"
#include "assetuse/forms/Tfrm_zcpgcx.h"
#include "financereports/forms/Tfrm_czb_2009.h"
#include "financereports/forms/Tfrm_gwycqcb.h"
#include "financereports/forms/Tfrm_gzczbb.h"
#include "financereports/forms/Tfrm_zcfzbcc.h"
#include "industry/forms/TFrm_xztj.h"
#include "industry/forms/Tdk_zchz_frm.h"
#include "industry/forms/Tfrm_dk_zj18.h"
#include "industry/forms/Tfrm_tj6zjb.h"
#include "inventory/forms/Frm_clfldb.h"
#include "inventory/forms/Frm_cwjsdb.h"
#include "inventory/forms/Frm_jqyq.h"
#include "inventory/forms/Frm_zcqc.h"
#include "inventory/forms/Frm_zxkp_db.h"
#include "inventory/forms/GainLossForms.h"
#include "leases/forms/Tfrm_fzjsjqkb.h"
#include "leases/forms/Tfrm_zdhz.h"
#include "leases/forms/Tfrm_zdsybb.h"
#include "leases/forms/Tzlfrm.h"
#include "quickreports/forms/DisposalDetailsForm.h"
#include "rights/forms/Tfrm_cqdj.h"
#include "rights/forms/Tfrm_hzndjc.h"
#include "statistics/forms/ClassTableForms.h"
#include "statistics/forms/ElevenClassForms.h"
#include "summary/forms/Frm_hzfw.h"
#include "summary/forms/Frm_hzjj.h"
#include "summary/forms/Frm_hzqtcx.h"
#include "summary/forms/Frm_hzsb.h"
#include "summary/forms/Frm_hzts.h"
#include "workbench/forms/Frm_gzkbtjb.h"
#include "workbench/forms/TfHZZcase16.h"

namespace quorin::app::test {

namespace {

using namespace Qt::StringLiterals;

const QString kBureau = u"100000001"_s;
const QString kSchool = u"100000002"_s;    // A: its figures go on the screen first
const QString kPrimary = u"100000003"_s;   // B: highlighted before and after them

using Opener = std::function<std::unique_ptr<ui::Form>(const ui::FormContext &)>;
using Step = std::function<void(ui::Form *)>;

template <class Form>
Opener opener()
{
    return [](const ui::FormContext &context) { return std::make_unique<Form>(context); };
}

// A click on the window's button of that name.
Step press(const char *name)
{
    return [name](ui::Form *form) { assets::test::FormDriver::click(form, name); };
}

// The window's own command, as its button runs it.
template <class Form, class Result>
Step call(Result (Form::*command)())
{
    return [command](ui::Form *form) { (static_cast<Form *>(form)->*command)(); };
}

// Radio buttons of the window checked first, then the button pressed.
Step checkThenPress(const char *radio, const char *name)
{
    return [radio, name](ui::Form *form) {
        form->findChild<QRadioButton *>(QString::fromLatin1(radio))->setChecked(true);
        assets::test::FormDriver::click(form, name);
    };
}

// A click on the unit highlighted in the window's unit list (a window that lists the unit clicked).
void clickHighlightedUnit(ui::Form *form)
{
    auto *units = form->findChild<ui::UnitListPanel *>();
    assets::test::FormDriver::clickGridRow(units->grid(), units->grid()->currentRow(), u"a1"_s);
}

struct Window {
    const char *name;
    Opener open;
    Step run;                     // what puts the unit's figures on the screen; none: its highlight does
    const char *page = nullptr;   // the button that puts the counted figures on a page
    // The demo holds no rows of the window's kind for the school: its list is empty, and the
    // window is held by the units its figures are of.
    bool noneInDemo = false;
};

QList<Window> Windows()
{
    return {
        // the statistics on the statistics frame
        {"十一类统计表", opener<statistics::TFrm_gztj>(), press("BitBtn5"), "BitBtn4"},
        {"十一类增减表", opener<statistics::TFrm_gzjj>(), press("BitBtn5"), "BitBtn4"},
        {"六类增减表", opener<statistics::TFrm_gzjj6>(), press("BitBtn5"), "BitBtn4"},
        {"四类增减表", opener<statistics::TFrm_gzjj4>(), press("BitBtn5"), "BitBtn4"},
        {"四类统计表", opener<statistics::TFrm_gztj4>(), press("BitBtn5"), "BitBtn4"},
        {"十六类统计表", opener<analyses::TFrm_gztj16>(), press("BitBtn5"), "BitBtn4"},
        {"十六类增减表", opener<analyses::TFrm_gzjj16>(), press("BitBtn5"), "BitBtn4"},
        {"新六类增减表", opener<analyses::TFrm_gzjj6new>(), press("BitBtn5"), "BitBtn4"},
        {"交通工具汇总表", opener<analyses::TFrm_jthzb>(), press("BitBtn5"), "BitBtn4"},
        {"房屋统计表", opener<analyses::TFrm_fwtjb>(), press("BitBtn5"), "BitBtn4"},
        {"房屋增减表", opener<analyses::TFrm_fwzjb>(), press("BitBtn5"), "BitBtn4"},
        {"交通工具增减表", opener<analyses::TFrm_jtzjb>(), press("BitBtn5"), "BitBtn4"},
        {"环比统计表", opener<analyses::TFrm_gzhbtj>(), press("BitBtn7"), "BitBtn4"},
        {"环比增减表", opener<analyses::TFrm_gzhbjj>(), press("BitBtn6"), "BitBtn4"},
        // the industry tables and the unaccepted assets
        {"质监七类增减表", opener<industry::Tfrm_tj6zjb>(), press("BitBtn5"), "BitBtn4"},
        {"地堪十八类增减表", opener<industry::Tfrm_dk_zj18>(), press("BitBtn5"), "BitBtn4"},
        {"固定资产汇总表", opener<industry::Tdk_zchz_frm>(), press("BitBtn1"), "BitBtn2"},
        {"闲置资产统计表", opener<industry::TFrm_xztj>(), press("BitBtn5"), "BitBtn4"},
        {"未验收资产统计表", opener<intangible::TFrm_gctj>(), press("BitBtn5"), "BitBtn4"},
        {"未验收资产增减表", opener<intangible::TFrm_gcjj>(), press("BitBtn5"), "BitBtn4"},
        {"处置情况明细表", opener<quickreports::TfGZMdispos>(), press("BitBtn4"), "BitBtn2"},
        // the analyses
        {"按资产现状汇总", opener<analyses::Tfrm_hztj_xz>(), press("BitBtn5")},
        {"国有资产十一类分类明细", opener<analyses::Tfrm_gz11mx>(), press("ToolButton1"), nullptr, true},
        {"固定资产明细汇总分析", opener<analyses::Tfrm_hzsbmxb>(), press("ToolButton1")},
        {"固定资产总额汇总表", opener<analyses::Tfrm_gdzchzb>(), {}},
        // the annual reports and the typing windows
        {"资产清查负债表", opener<annualreports::Tfrm_qcfzb>(), {}},
        {"行业报表", opener<annualreports::Tfrm_gxcybb>(), {}},
        {"管理局年度检查", opener<rights::Tfrm_hzndjc>(), {}},
        {"产权登记", opener<rights::Tfrm_cqdj>(), {}},
        {"公务用车报表", opener<financereports::Tfrm_gwycqcb>(), {}},
        {"国有资产报表", opener<financereports::Tfrm_gzczbb>(), {}},
        {"财政部报表", opener<financereports::Tfrm_czb_2009>(), {}},
        {"事业核实", [](const ui::FormContext &c) -> std::unique_ptr<ui::Form> {
             return std::make_unique<assetuse::Tfrm_sysbb>(c, assetuse::ReportType::Institution);
         }, {}},
        {"基本情况表", opener<workbench::TfHZZcase16>(), {}},
        {"资产负债表原值查错", opener<financereports::Tfrm_zcfzbcc>(), press("BitBtn1")},
        // the queries over a unit list
        {"在建工程建设情况表", opener<intangible::TFrm_zjgcb>(), {}},
        {"在建工程管理", opener<intangible::TFrm_gc>(), press("ToolButton5")},
        {"图书报损查询", opener<books::TFrm_tsbscx>(), press("SpeedButton6"), "SpeedButton1"},
        {"家具报损查询", opener<furniture::TFrm_jgbscx>(), press("SpeedButton6"), "SpeedButton1"},
        {"房屋处置查询", opener<buildings::TFrm_fwbscx>(), call(&buildings::TFrm_fwbscx::query)},
        {"家具财产账", opener<furniture::TFrm_fitmx>(), call(&furniture::TFrm_fitmx::runLedger)},
        {"图书综合查询", opener<books::TFrm_tsdxcx>(), clickHighlightedUnit},
        {"其他资产查询", opener<other::TFrm_qtcx>(), clickHighlightedUnit},
        {"土地综合查询", opener<other::Tfrm_tdzhcx>(), clickHighlightedUnit},
        {"汇总图书查询", opener<summary::TFrm_hzts>(), clickHighlightedUnit},
        {"汇总其他资产查询", opener<summary::TFrm_hzqtcx>(), clickHighlightedUnit, nullptr, true},
        {"汇总设备查询", opener<summary::TFrm_hzsb>(), clickHighlightedUnit},
        {"汇总家具查询", opener<summary::TFrm_hzjj>(), clickHighlightedUnit},
        {"汇总房屋查询", opener<summary::TFrm_hzfw>(), clickHighlightedUnit},
        // the stocktaking and checks
        {"固定资产盘盈盘亏明细表", opener<inventory::Tfrm_pypk>(), press("SpeedButton1"), "SpeedButton3"},
        {"查询有帐无物设备", opener<inventory::TFrm_yzww>(), checkThenPress("RadioButton1", "SpeedButton1"), "SpeedButton3", true},
        {"查询有物无帐设备", opener<inventory::TFrm_ywwz>(), checkThenPress("RadioButton1", "SpeedButton1"), "SpeedButton3", true},
        {"固定资产清查统计", opener<inventory::TFrm_zcqc>(), press("SpeedButton1")},
        {"财务决算对比分析表", opener<inventory::Tfrm_cwjsdb>(), call(&inventory::Tfrm_cwjsdb::count)},
        {"常用分类查错", opener<inventory::Tfrm_clfldb>(), press("BitBtn1")},
        {"财政部规范数据要求更新", opener<inventory::Tfrm_jqyq>(), press("ToolButton3"), nullptr, true},
        {"卡片与外部数据对比表", opener<inventory::Tfrm_zxkp_db>(), call(&inventory::Tfrm_zxkp_db::compare)},
        // the leases
        {"租金收缴情况表", opener<leases::Tfrm_fzjsjqkb>(), press("Button1"), "Button2", true},
        {"非转经单位汇总表", opener<leases::Tfrm_zdhz>(), press("Button1"), "Button2"},
        {"非转经收入报表", opener<leases::Tfrm_zdsybb>(), press("Button1"), "Button2"},
        {"承租客户联系资料", opener<leases::Tzlfrm>(), {}},
        // the asset use
        {"资产有偿使用业务登记查询", opener<assetuse::Tfrm_dwsy_ywcx>(), press("ToolButton1")},
        {"资产收益上缴统计查询", opener<assetuse::Tfrm_zcsy_sjcx>(), press("ToolButton3"), nullptr, true},
        {"资产评估查询统计", opener<assetuse::Tfrm_zcpgcx>(), press("BitBtn1"), "BitBtn2"},
        {"市场化配置公共资源项目管理", opener<assetuse::Tfrm_gggl>(), {}},
        // the quick report's prefecture statistics
        {"快报统计表", opener<workbench::Tfrm_gzkbtjb>(), press("BitBtn5"), "BitBtn1"},
    };
}

// The texts the window shows: its labels, fields and the cells of its lists and grids (the rows a
// list holds, as shown), each with the object name of the widget it stands in; the unit list that
// chooses is left out.
QStringList ScreenTexts(QWidget *form)
{
    QStringList texts;
    const auto shown = [form](const QWidget *w) { return w->isVisibleTo(form); };
    for (const QLabel *label : form->findChildren<QLabel *>())
        if (shown(label) && !label->text().trimmed().isEmpty())
            texts << label->objectName() + u": "_s + label->text();
    for (const QLineEdit *edit : form->findChildren<QLineEdit *>())
        if (shown(edit) && !edit->text().trimmed().isEmpty())
            texts << edit->objectName() + u": "_s + edit->text();
    for (const QAbstractItemView *view : form->findChildren<QAbstractItemView *>()) {
        const QAbstractItemModel *model = view->model();
        bool chooser = false;
        for (const QObject *o = view; o && !chooser; o = o->parent())
            chooser = qobject_cast<const ui::UnitListPanel *>(o) != nullptr;
        if (!shown(view) || !model || chooser)
            continue;
        for (int r = 0; r < model->rowCount() && r < 400; ++r)
            for (int c = 0; c < model->columnCount(); ++c) {
                const QString text = model->index(r, c).data().toString().trimmed();
                if (!text.isEmpty())
                    texts << view->objectName() + u"["_s + QString::number(r) + u","_s + QString::number(c) + u"]: "_s + text;
            }
    }
    texts.sort();
    return texts;
}

class UnitFiguresWindows : public ::testing::Test, public assets::test::FormDriver {
protected:
    static void SetUpTestSuite()
    {
        static ui::CommandRegistry registered;
        static const bool declared = (RegisterSubsystems(registered), true);
        Q_UNUSED(declared);
    }
    void SetUp() override
    {
        t = std::make_unique<quorin::test::TestDatabase>();
        InitializeDatabase(t->db(), {u"示范市教育局"_s, kBureau, ui::RandomPassword()});
        ui::FillDemoData(t->db(), ModuleList::program());
        session.CurUserID = u"00000"_s;
        session.CurUserName = u"系统管理员"_s;
        session.loadBarredUnits(t->db());
        session.chooseDefaultUnit(kBureau, u"示范市教育局"_s);
        startForms(t->db(), session);
        // the report year the annual windows form their dates from, as the demo's first start sets it
        previousDir = ProgramDir();
        SetProgramDir(home.path());
        WriteIniStr(QString(), u"单位信息"_s, u"nd"_s, QString::number(QDate::currentDate().year()));
    }
    void TearDown() override
    {
        stopForms();
        SetProgramDir(previousDir);
    }
    QTemporaryDir home;
    QString previousDir;

    std::unique_ptr<quorin::test::TestDatabase> t;
    Session session;
};

// The one unit listed and highlighted, as a search or a walk of the list leaves it, the list's
// page in front (a window that opens on its unit tree).
void Highlight(ui::UnitListPanel *units, const QString &unit)
{
    for (QWidget *page = units; page && page->parentWidget(); page = page->parentWidget())
        if (auto *pages = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget()); pages && pages->indexOf(page) >= 0)
            pages->setCurrentWidget(page);
    units->openUnit(unit);
    QApplication::processEvents();
}

TEST_F(UnitFiguresWindows, NothingOfAUnitStaysOnTheScreenOnceAnotherIsHighlighted)
{
    for (const Window &w : Windows()) {
        SCOPED_TRACE(w.name);
        op.clear();
        documents.previewed.clear();
        documents.printed.clear();
        std::unique_ptr<ui::Form> form = w.open(context());
        form->show();
        auto *figures = form->findChild<ui::UnitFigures *>();
        auto *units = form->findChild<ui::UnitListPanel *>();
        ASSERT_TRUE(figures && units);

        Highlight(units, kPrimary);
        const QStringList before = ScreenTexts(form.get());
        Highlight(units, kSchool);
        if (w.run)
            w.run(form.get());
        const QStringList school = ScreenTexts(form.get());
        if (!w.noneInDemo)
            EXPECT_NE(school, before) << "the school's figures show nothing of their own";
        EXPECT_TRUE(figures->units().contains(kSchool)) << figures->units().join(u',').toStdString() << " | "
                                                        << op.messages.join(u'|').toStdString();
        EXPECT_EQ(figures->printedUnit(), kSchool);

        Highlight(units, kPrimary);
        const QStringList after = ScreenTexts(form.get());
        QStringList gone = before, come = after;
        for (const QString &text : after)
            gone.removeOne(text);
        for (const QString &text : before)
            come.removeOne(text);
        EXPECT_TRUE(gone.isEmpty() && come.isEmpty())
            << "no longer shown: " << gone.join(u" | "_s).toStdString() << "\nnew: " << come.join(u" | "_s).toStdString();
        if (w.run)
            EXPECT_FALSE(figures->units().contains(kSchool));

        if (w.page) {
            op.messages.clear();
            click(form.get(), w.page);
            EXPECT_TRUE(documents.previewed.isEmpty() && documents.printed.isEmpty());
            EXPECT_FALSE(op.messages.isEmpty());
        }
        op.answer = true;
        form->close();
    }
}

}  // namespace
}  // namespace quorin::app::test
