// The finance report window's cover print and progress panel, driven offscreen: "确  定" of the
// print box on the page "封面信息" previews the cover with the cover grid's values on the paper
// chosen; the runs over many units show their text and position in Panel1, which hides when the
// run ends, also after a refusal.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "FinanceWindowFixture.h"
#include "../FinanceUnitWorld.h"
#include "FormDriver.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "financereports/forms/Tfrm_czb_2009.h"
#include "financereports/logic/CoverPrint.h"
#include "financereports/logic/ReportCatalogue.h"
#include "financereports/logic/UnitTreeRuns.h"
#include "ui/sheet/TemplateGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::financereports {
namespace {

using namespace Qt::StringLiterals;

class CoverAndProgressWindow : public test::FinanceWindowFixture {};

// What the panel showed, "text position/maximum", each time it appeared and each time its bar moved.
class PanelWatch : public QObject {
public:
    explicit PanelWatch(Tfrm_czb_2009 &form) : m_form(form)
    {
        form.Panel1->installEventFilter(this);
        connect(form.ProgressBar1, &QProgressBar::valueChanged, this, [this] { record(); });
    }
    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_form.Panel1 && event->type() == QEvent::Show)
            record();
        return false;
    }

private:
    void record()
    {
        seen << u"%1 %2/%3"_s.arg(m_form.Panel1Caption->text())
                    .arg(m_form.ProgressBar1->value())
                    .arg(m_form.ProgressBar1->maximum());
    }
    Tfrm_czb_2009 &m_form;
};

TEST_F(CoverAndProgressWindow, TheCoverPageIsPrintedAsTheCoverOnThePaperChosen)
{
    db().execute(u"update hzfmb set cz_ysdm=?, a8=?, a3=?, a6=?, a4=?, xx_5=? where dwdm=?"_s,
                 {u"301001"_s, u"张三"_s, u"李四"_s, u"010-12345678"_s, u"北京路1号"_s, u"100000"_s, u"A1"_s});
    auto form = open<Tfrm_czb_2009>();
    chooseUnit(*form, u"A1"_s);
    form->RzPageControl1->setCurrentWidget(form->findChild<QWidget *>(u"tab_1"_s));
    // the submission date is the one cover line the unit does not fill
    form->grid(QString::fromLatin1(kCoverGrid))->setCell(1, 9, u"2014-01-20"_s);
    const QStringList values{u"司法局"_s,       u"301001"_s,   u"张三"_s,     u"李四"_s,
                             u"010-12345678"_s, u"北京路1号"_s, u"100000"_s, u"2014-01-20"_s};
    const struct {
        const char *paper;
        CoverPaper expected;
        QSizeF page;
    } cases[] = {{"A4", CoverPaper::A4, {297, 210}}, {"A3", CoverPaper::A3, {420, 297}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paper);
        documents.previewed.clear();
        documents.modal.clear();
        form->ToolButton8->click();
        form->ComboBox2->setCurrentText(QString::fromLatin1(c.paper));
        form->chk_dc->setChecked(false);
        form->chk_all->setChecked(true);   // without "导出" the box prints the shown unit only
        form->BitBtn1->click();
        EXPECT_FALSE(form->GroupBox1->isVisible());
        ASSERT_EQ(documents.previewed.size(), 1);
        EXPECT_EQ(documents.modal, QList<bool>{true});
        const report::LaidOutDocument &cover = documents.previewed.first();
        EXPECT_NEAR(cover.pageSizeMm.width(), c.page.width(), 0.5);
        EXPECT_NEAR(cover.pageSizeMm.height(), c.page.height(), 0.5);
        EXPECT_EQ(cover.allTexts(), CoverPrintDocument(values, c.expected).allTexts());
    }
    EXPECT_EQ(op.errors, QStringList());
}

TEST_F(CoverAndProgressWindow, ThePanelShowsTheRunsTextAndPositionAndHidesAfterIt)
{
    auto form = open<Tfrm_czb_2009>();
    ASSERT_NE(form->Panel1, nullptr);
    EXPECT_FALSE(form->Panel1->isVisible());
    const ProgressSink sink = form->progressSink();
    sink(u"正在生成分析数据2/5"_s, 2, 5);
    EXPECT_TRUE(form->Panel1->isVisible());
    EXPECT_EQ(form->Panel1Caption->text(), u"正在生成分析数据2/5"_s);
    EXPECT_EQ(form->ProgressBar1->value(), 2);
    EXPECT_EQ(form->ProgressBar1->maximum(), 5);
    sink(u"正在逐级生成汇总数据~~~~"_s, 0, 0);
    EXPECT_EQ(form->Panel1Caption->text(), u"正在逐级生成汇总数据~~~~"_s);
    EXPECT_EQ(form->ProgressBar1->maximum(), 0);   // no count: the bar only says the run goes on
    sink(QString(), 0, 0);
    EXPECT_FALSE(form->Panel1->isVisible());

    // A1's balance sheet of D gets the ten rows the county regeneration asks for
    for (int pxl = 20; pxl < 24; ++pxl)
        test::StoreTextRow(db(), u"A1"_s, u"行政资产负债表"_s, pxl, {{"a3", "0"}});
    chooseUnit(*form, u"A1"_s);
    const struct {
        const char *name;       // the menu item or button
        QList<bool> answers;
        QStringList typed;
        QStringList shown;      // among what the panel showed
        QString message;        // the first notice
    } cases[] = {
        {"N7", {}, {}, {u"正在逐级生成汇总数据~~~~ 0/0"_s}, LevelSummaryDoneText()},
        {"N5", {true, false}, {FinanceOperationPassword()}, {u"正在生成分析数据1/1 1/1"_s}, QString()},
        {"N8", {true, false}, {FinanceOperationPassword()}, {u"正在生成分析数据0/1 0/1"_s, u"正在生成分析数据1/1 1/1"_s},
         QString()},
        {"N8", {true}, {u"plowsune"_s}, {u"正在生成分析数据0/1 0/1"_s}, WrongOperationPasswordText()},
        {"zcfx_bureau", {true}, {}, {u"正在提取决算分析数据~~~~ 0/0"_s}, u"数据生成完成！"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.message == WrongOperationPasswordText() ? " refused" : ""));
        op.clear();
        op.answers = c.answers;
        op.texts = c.typed;
        PanelWatch watch(*form);
        if (QAction *action = form->PopupMenu1->findChild<QAction *>(QString::fromLatin1(c.name)))
            action->trigger();
        else
            form->findChild<QAbstractButton *>(QString::fromLatin1(c.name))->click();
        for (const QString &shown : c.shown)
            EXPECT_TRUE(watch.seen.contains(shown)) << watch.seen.join(u" | "_s).toStdString();
        EXPECT_FALSE(form->Panel1->isVisible());
        EXPECT_EQ(op.errors, QStringList());
        EXPECT_EQ(op.messages.value(0), c.message) << op.messages.join(u" | "_s).toStdString();
    }
}

}  // namespace
}  // namespace quorin::financereports
