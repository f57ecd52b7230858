/*
 * Rebuilds the disposal rows of a unit and the units below it for a period, then lists, totals,
 * previews, prints or exports them. Highlighting a unit leads to DBGrid3CellClick, which stores
 * the unit and its sub-units; computeStatistics builds the rows for that choice and keeps the
 * request in m_shown and the list query in m_list. Page and export both work from m_list, so they
 * follow the kind and order of the last run and not the current state of the fields. When the rows
 * leave the screen, the totals and sums go with them.
 */
#include "quickreports/forms/DisposalDetailsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "report/LaidOutDocument.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridExport.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

namespace {

// Serves as window title and as the fixed part of the heading: each run passes it on anew, so the
// remark on the units covered replaces the former one.
const QString kDetailsHeading = u"国有资产处置情况明细表"_s;

// The disposals a run could not list, as one notice.
QString leftOutText(const QStringList &left)
{
    // With 25 records left out the text says 25, lists 20 and ends in an ellipsis; with exactly 20
    // all are listed and no ellipsis follows.
    constexpr int shown = 20;
    QString text = u"以下%1条处置记录未能列入明细表：\n"_s.arg(left.size()) + left.mid(0, shown).join(u'\n');
    if (left.size() > shown)
        text += u"\n……"_s;
    return text;
}

}  // namespace

TfGZMdispos::TfGZMdispos(const ui::FormContext &context, QWidget *parent) : StatisticRunForm(context, parent)
{
    setObjectName(u"fGZMdispos"_s);
    setWindowTitle(kDetailsHeading);
    auto *outer = new QVBoxLayout(this);
    LabelEffect1 = ui::HeadingLabel(kDetailsHeading, this);
    LabelEffect1->setObjectName(u"LabelEffect1"_s);
    outer->addWidget(LabelEffect1);

    auto *top = new QHBoxLayout;
    const ui::PeriodRow period =
        ui::PeriodRangeRow(this, QDate(QDate::currentDate().year(), 1, 1), QDate::currentDate(), u"统计时间："_s, u"至"_s,
                           {u"统计时间"_s, u"统计时间"_s}, {u"datestart"_s, u"dateend"_s});
    datestart = period.start;
    dateend = period.end;
    // Moving the start sets the end to the last day of the start's year: 2022-04-01 gives
    // 2022-12-31.
    ui::FollowDate(datestart, dateend, [](const QDate &d) { return QDate(d.year(), 12, 31); });
    bindField(u"datestart"_s, datestart);
    bindField(u"dateend"_s, dateend);
    top->addLayout(period.row);
    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"处置方式:"_s, this);
    ComboBox1 = ui::NamedComboBox("ComboBox1", this, {u"报损"_s, u"报废"_s, u"调拨"_s, u"出售"_s});
    ComboBox1->setEditable(true);
    // On an editable box this sets the text only and leaves the current index alone, so the kind
    // must be read with currentText, as computeStatistics does, and not by index.
    ComboBox1->setCurrentText(u"报废"_s);
    top->addWidget(CheckBox1);
    top->addWidget(ComboBox1);
    top->addWidget(new QLabel(u"计量单位：平方米、台（件）、元"_s, this));
    top->addStretch(1);
    Label6 = ui::CommandButton(u"Label6"_s, u"明细表"_s, this);
    top->addWidget(Label6);
    outer->addLayout(top);
    auto *hint = new QLabel(u"在统计的过程中如果出错，请确认您的系统中有没有购置日期格式有误的记录。"_s, this);
    hint->setStyleSheet(u"color: red"_s);
    outer->addWidget(hint);

    auto *pane = new ui::UnitPane(db(), session(), this);
    // The member is a plain QTabWidget pointer; the local one keeps the UnitPane type, which the
    // two calls that add pages need.
    PageControl1 = pane;
    units = pane->addListPage({.caption = u"树型结构"_s, .serialField = u"shenh"_s});
    // Here the list only shows which units are covered. The statistics take m_units, and ticks in
    // this list are not read.
    CheckListBox1 = pane->addTickPage({.caption = u"单位名称"_s});
    // the unit highlighted is the one chosen, from the opening on; the rows of another unit go
    followUnitList(units, [this](const QString &code) {
        // The code passed in serves only to tell a unit from none; DBGrid3CellClick asks the panel
        // for the highlighted unit itself.
        if (!code.isEmpty()) {
            DBGrid3CellClick();
            return;
        }
        // With no unit highlighted the former choice is dropped, so that computeStatistics asks
        // for a unit instead of counting the previous one.
        m_clicked.clear();
        m_units.clear();
        CheckListBox1->clear();
    });

    buildResultGrid(DisposalGridFields(), DisposalCaptions());
    DBGrid2 = new ui::DataGrid(this);
    DBGrid2->setObjectName(u"DBGrid2"_s);
    // A second model beside the base's: it holds the sums by kind and unit, filled after each run
    // and closed in figuresCleared.
    m_sums = new ui::SqlGridModel(DBGrid2);
    m_sums->setCaptions({{u"num"_s, u"数量"_s}, {u"price"_s, u"金额"_s}, {u"astyle"_s, u"处置方式"_s},
                         {u"dwname"_s, u"单位名称"_s}});
    DBGrid2->setModel(m_sums);
    DBGrid2->hide();
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(DBGrid1, 1);
    rightLayout->addWidget(DBGrid2, 1);
    auto *body = new QSplitter(this);
    body->addWidget(PageControl1);
    body->addWidget(right);
    body->setStretchFactor(1, 1);
    body->setSizes({280, 900});
    outer->addWidget(body, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(u"排序方式："_s, this));
    m_order = AddDisposalOrderButtons(this, bottom);
    RadioButton1 = m_order.byClass;
    RadioButton2 = m_order.byBuyDate;
    RadioButton3 = m_order.byKind;
    bottom->addStretch(1);
    QPushButton *excel = ui::CommandButton(u"BitBtn5"_s, u"结果导成Excel"_s, this);
    QPushButton *compute = ui::CommandButton(u"BitBtn4"_s, u"统计"_s, this);
    QPushButton *printButton = ui::CommandButton(u"BitBtn3"_s, u"打印"_s, this);
    QPushButton *previewButton = ui::CommandButton(u"BitBtn2"_s, u"预览"_s, this);
    QPushButton *exit = ui::CommandButton(u"BitBtn1"_s, u"退出"_s, this);
    for (QPushButton *b : {excel, compute, printButton, previewButton, exit})
        bottom->addWidget(b);
    outer->addLayout(bottom);
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    outer->addWidget(StatusBar1);

    connect(Label6, &QPushButton::clicked, this, &TfGZMdispos::Label6Click);
    connect(excel, &QPushButton::clicked, this, &TfGZMdispos::exportToExcel);
    connect(compute, &QPushButton::clicked, this, &TfGZMdispos::computeStatistics);
    connect(printButton, &QPushButton::clicked, this, &TfGZMdispos::printReport);
    connect(previewButton, &QPushButton::clicked, this, &TfGZMdispos::previewReport);
    connect(exit, &QPushButton::clicked, this, &QDialog::close);
    resize(1200, 640);

    // Stands last because opening the unit already chooses it: that fills CheckListBox1 and can
    // clear the figures, which touches StatusBar1 and m_sums. All of these must exist by then.
    run([&] { units->openUnit(session().CurUnitCode); });
}

// Collects the clicked unit first and then the units below it: 01 with 0101 and 0102 under it
// gives three codes. A unit without sub-units gives a list of one.
void TfGZMdispos::DBGrid3CellClick()
{
    const QString code = units->currentUnitCode().trimmed();
    if (code.isEmpty()) {
        inform(u"树无子节点单位，请导入"_s);
        return;
    }
    QStringList chosen{code};
    QStringList items;
    // Both queries fill local lists, and the members change only when both succeeded. A failure
    // between them therefore cannot leave m_units and the check list speaking of different units.
    if (!run([&] {
            chosen << SubUnitCodes(db(), session(), code);
            FillUnitCheckList(db(), session(), code, items);
        }))
        return;
    m_clicked = code;
    m_units = chosen;
    CheckListBox1->clear();
    CheckListBox1->addItems(items);
}

DisposalOrder TfGZMdispos::order() const
{
    return m_order.order();
}

// True only when the grid lists the rebuilt rows. No unit chosen, a refusal by unitCoverPrologue
// or a failed run ends it early; a missing kind ends it after the rebuild.
bool TfGZMdispos::computeStatistics()
{
    if (m_units.isEmpty()) {
        inform(u"请先选择要统计的单位！"_s);
        return false;
    }
    if (!unitCoverPrologue())
        return false;
    const DisposalDetailsRequest request{m_units, ui::DateText(datestart), ui::DateText(dateend)};
    // Ticked with blank text is kept apart from unticked, since both leave kind empty but only the
    // unticked box means all kinds.
    const bool kindMissing = CheckBox1->isChecked() && ComboBox1->currentText().trimmed().isEmpty();
    const QString kind = CheckBox1->isChecked() ? ComboBox1->currentText().trimmed() : QString();
    const UnitScope scope = unitScopeOfVisibleUnits();
    DisposalDetailsRun built;
    // The scratch run is not used, as the rows go into mxlose. m_shown and m_list are set after
    // the build, so a build that fails does not replace them with a request that has no rows.
    const bool done = computeRun(u"正在生成处置情况明细表"_s, [&](ScratchRun &) {
        built = BuildDisposalDetails(db(), session(), scope, request);
        m_shown = request;
        // without the kind asked for the rows are built but not listed
        m_list = kindMissing ? ListQuery{u"select * from mxlose where 1=0"_s, {}}
                             : DisposalDetailsList(scope, request, order(), kind);
        return m_list;
    });
    if (!done)
        return false;
    // the unit clicked with the units below it (含下级单位), or a unit without any (本单位): said by
    // the heading and by the page's title after its year
    figures().setUnits({m_clicked});
    // The heading gets all units of the request, while the figures carry only the clicked one,
    // which document() later names on the page.
    showCoveredUnits(LabelEffect1, kDetailsHeading, scope, statistics::UnitChoice::listed(request.units),
                     DisposalTitle(request.start.left(4)));
    // Neither query here is given the kind: totals and sums are asked for the whole request, also
    // when the grid lists a single kind.
    run([&] {
        StatusBar1->setText(DisposalTotalsText(db(), DisposalDetailsList(scope, request, order())));
        const ListQuery sums = DisposalKindSums(scope, request);
        m_sums->setQuery(db(), sums.sql, sums.params);
    });
    if (!built.left.isEmpty())
        inform(leftOutText(built.left));
    // Follows the notice on records left out, so that the focus stays in ComboBox1 for the user to
    // enter the kind and count again.
    if (kindMissing) {
        inform(u"请选择处置方式!"_s);
        ComboBox1->setFocus();
        return false;
    }
    return true;
}

void TfGZMdispos::Label6Click()
{
    if (Label6->text() != u"统计表"_s) {
        Label6->setText(u"统计表"_s);
        DBGrid1->show();
        DBGrid2->hide();
    } else {
        Label6->setText(u"明细表"_s);
        DBGrid2->show();
        DBGrid1->hide();
    }
}

// The year comes from the stored request and not from datestart, which may have been changed since
// the rows were listed.
report::LaidOutDocument TfGZMdispos::document() const
{
    return DisposalDocument(db(), m_list, m_shown.start.left(4), session().CurUnitCode, figures().units());
}

// The flag alone separates this from printReport: false previews and true prints, with the page
// coming from document() in both cases.
bool TfGZMdispos::previewReport()
{
    return showReport(false);
}

bool TfGZMdispos::printReport()
{
    return showReport(true);
}

// Clears what this form adds to the base's grid. m_list and m_shown keep their values, so whether
// there are rows to export is asked through hasRowsOrAsk and not by looking at m_list.
void TfGZMdispos::figuresCleared()
{
    StatusBar1->clear();
    m_sums->close();
}

// Checks for rows before asking for a file, so nobody picks a name for an export that cannot take
// place; a cancelled dialog gives an empty path and ends it.
void TfGZMdispos::exportToExcel()
{
    if (!hasRowsOrAsk())
        return;
    const QString path = ui::AskExcelSavePath(this, u"国有资产处置情况明细表.xlsx"_s);
    if (!path.isEmpty())
        exportTo(path);
}

// Checks for rows again because it can be called directly with a path, without exportToExcel
// before it.
bool TfGZMdispos::exportTo(const QString &path)
{
    if (!hasRowsOrAsk())
        return false;
    // The grid is locked while the workbook is written. run hands a failure back as false, so the
    // line that unlocks the grid is reached in that case too, and only the closing message depends
    // on success.
    DBGrid1->setEnabled(false);
    const bool done = run([&] { ExportDisposalRows(db(), m_list, path); });
    DBGrid1->setEnabled(true);
    if (done)
        inform(u"数据导出完成！"_s);
    return done;
}

}  // namespace quorin::quickreports

#include "moc_DisposalDetailsForm.cpp"
