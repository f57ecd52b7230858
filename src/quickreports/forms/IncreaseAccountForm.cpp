/*
 * Counts the asset increases of one unit and its subordinates and shows, prints or hands over the
 * result. A click in the tree sets m_selected and m_units together; computeStatistics() packs them
 * with the period and sort order into a request and runs it through computeRun(). Preview and
 * hand-over then work from shownRun(), not from the controls, so changing a date or a sort button
 * has no effect on them until the next count. m_ownUnit belongs to the last successful count in
 * the same way.
 */
#include "quickreports/forms/IncreaseAccountForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "quickreports/logic/IncreaseAccount.h"
#include "quickreports/logic/QuickReportFolder.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitCheckTree.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

TFrm_bmc::TFrm_bmc(const ui::FormContext &context, QWidget *parent) : StatisticRunForm(context, parent)
{
    setObjectName(u"Frm_bmc"_s);
    setWindowTitle(u"资产增加明细帐"_s);
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(new QLabel(u"单位部门分布表"_s, left));
    TreeView1 = new ui::UnitCheckTree(left);
    TreeView1->setObjectName(u"TreeView1"_s);
    TreeView1->setCheckable(false);
    leftLayout->addWidget(TreeView1, 1);
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"按登记日期"_s, left);
    CheckBox1->setChecked(true);
    leftLayout->addWidget(CheckBox1);
    const ui::PeriodRow period =
        ui::PeriodTwoRows(left, QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(), u"从："_s, u"到："_s,
                          {u"从"_s, u"到"_s}, {u"stardate"_s, u"enddate"_s});
    stardate = period.start;
    enddate = period.end;
    bindField(u"stardate"_s, stardate);
    bindField(u"enddate"_s, enddate);
    leftLayout->addLayout(period.rows);
    boxes = AddQuickReportBoxes(left, leftLayout);
    // The four buttons exclude each other only because they share the parent left. Another radio
    // button created directly on left would join the group and could uncheck the sort order.
    const auto radio = [left, leftLayout](const char *name, const QString &caption) {
        auto *r = new QRadioButton(caption, left);
        r->setObjectName(QString::fromLatin1(name));
        leftLayout->addWidget(r);
        return r;
    };
    RadioButton1 = radio("RadioButton1", u"按名称排序"_s);
    RadioButton1->setChecked(true);
    RadioButton2 = radio("RadioButton2", u"按购入日期排序"_s);
    RadioButton3 = radio("RadioButton3", u"按金额排序"_s);
    RadioButton4 = radio("RadioButton4", u"按使用部门"_s);
    QPushButton *compute = ui::CommandButton(u"SpeedButton1"_s, u"统计"_s, left);
    QPushButton *handOver = ui::CommandButton(u"SpeedButton2"_s, u"快报导入"_s, left);
    SpeedButton3 = ui::CommandButton(u"SpeedButton3"_s, u"预览"_s, left);
    // There is no run to lay out yet; computeStatistics() enables the button after its first
    // success.
    SpeedButton3->setEnabled(false);
    QPushButton *exit = ui::CommandButton(u"SpeedButton4"_s, u"退出"_s, left);
    for (QPushButton *b : {compute, handOver, SpeedButton3, exit})
        leftLayout->addWidget(b);

    buildResultGrid(IncreaseAccountFields(),
                    {{u"lb"_s, u"类别"_s}, {u"classify"_s, u"分类号"_s}, {u"code"_s, u"编号"_s}, {u"name"_s, u"名称"_s},
                     {u"num"_s, u"数量"_s}, {u"total"_s, u"金额"_s}, {u"djdate"_s, u"登记日期"_s}, {u"office"_s, u"使用部门"_s}});
    auto *outer = new QVBoxLayout(this);
    auto *body = new QSplitter(this);
    body->addWidget(left);
    body->addWidget(DBGrid1);
    body->setStretchFactor(1, 1);
    body->setSizes({280, 900});
    outer->addWidget(body, 1);

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { TreeView1Click(item); });
    followUnitList(nullptr);   // the unit clicked in the tree is the unit chosen
    connect(compute, &QPushButton::clicked, this, &TFrm_bmc::computeStatistics);
    connect(handOver, &QPushButton::clicked, this, &TFrm_bmc::importQuickReport);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFrm_bmc::previewReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    resize(1100, 640);

    // The result of run() is not used here: the constructor has nothing left to do after it. The
    // tree is filled last, when its click handler is already connected.
    run([&] { TreeView1->setUnits(UnitRecordTree(db(), session(), session().CurUnitCode)); });
}

void TFrm_bmc::TreeView1Click(QTreeWidgetItem *item)
{
    // A null item and an item without a code both end up as an empty string. Such a click is
    // ignored, and the earlier unit stays selected.
    const QString code = item ? item->data(0, ui::UnitCheckTree::CodeRole).toString().trimmed() : QString();
    if (code.isEmpty())
        return;
    // Both members have to change together: the request counts m_units, while the own-unit test
    // and the title use m_selected. If only one were updated, the figures would be printed under
    // the wrong unit.
    m_selected = code;
    m_units = ui::UnitCheckTree::unitCodesFrom(item);
    // the account shown is of the unit counted: another unit clicked takes it off the screen
    figures().choose(code);
}

bool TFrm_bmc::computeStatistics()
{
    // m_selected stays empty until a unit with a code has been clicked, so this also covers a tree
    // that has no units to click.
    if (m_selected.isEmpty()) {
        inform(u"请选择要查看的单位！"_s);
        return false;
    }
    IncreaseAccountRequest request;
    request.units = m_units;
    request.byDate = CheckBox1->isChecked();
    request.start = ui::DateText(stardate);
    request.end = ui::DateText(enddate);
    // The name order needs no test of its own. It is RadioButton1, checked at the start, and it is
    // what remains when none of the other three is checked.
    request.sort = RadioButton2->isChecked()   ? IncreaseAccountRequest::Sort::ByDate
                   : RadioButton3->isChecked() ? IncreaseAccountRequest::Sort::ByAmount
                   : RadioButton4->isChecked() ? IncreaseAccountRequest::Sort::ByOffice
                                               : IncreaseAccountRequest::Sort::ByName;
    // Filled inside the run but copied to m_ownUnit only on success, so a failed count does not
    // alter the flag that document() prints by.
    bool own = false;
    // Taken once and used for both the count and the covered units below, so that the title
    // describes the same scope the figures came from.
    const UnitScope scope = unitScopeOfVisibleUnits();
    const bool done = computeRun(u"正在统计,请稍候......"_s, [&](ScratchRun &run) {
        // The own-unit lookup needs the database, so it sits inside the run. It must come before
        // RunIncreaseAccount(), which receives withClothing as part of the request.
        own = m_selected == GetOwnUnitCode(db());
        request.withClothing = own;
        RunIncreaseAccount(db(), session(), scope, request, run);
        return IncreaseAccountList(run);
    });
    if (done) {
        m_ownUnit = own;
        SpeedButton3->setEnabled(true);
        // the unit clicked with the units below it, within the scope: the page's title says whether
        // that is the unit alone (本单位) or others with it (含下级单位), and names it
        figures().setUnits({m_selected});
        showCoveredUnits(nullptr, u"资产部门总财产账"_s, scope, statistics::UnitChoice::listed(m_units));
    }
    return done;
}

report::LaidOutDocument TFrm_bmc::document() const
{
    // Takes the flag kept by the last successful count instead of comparing m_selected again,
    // because another unit may have been clicked since then.
    return IncreaseAccountDocument(db(), shownRun(), printedUnit(), m_ownUnit);
}

bool TFrm_bmc::importQuickReport()
{
    // the account shown is handed over as the unit's it was counted for; with none shown there is
    // no unit to hand it over as
    const QString unit = figures().shown() ? printedUnit() : QString();
    // The callback is called only after the question has been confirmed, and inside run(), so its
    // database work is covered by the same failure handling as the rest of the form.
    return HandOverToQuickReport(*this, DetailAccountImportQuestion(), boxes, unit,
                                 [this](const QuickReportStamp &stamp) {
                                     return ImportIncreaseAccountToQuickReport(db(), unitScopeOfVisibleUnits(),
                                                                               shownRun(), stamp);
                                 });
}

bool TFrm_bmc::previewReport()
{
    return showReport(false);
}

}  // namespace quorin::quickreports

#include "moc_IncreaseAccountForm.cpp"
