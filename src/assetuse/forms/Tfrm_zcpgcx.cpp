/*
 * Builds the query form for asset evaluations and runs one of four kinds of statistics over the
 * chosen units. The radio buttons give the kind and the ticked boxes the filter; runStatistics()
 * queries with both and fills the detail or the summary grid, of which chooseKind() shows the
 * matching one. m_open records that a result is listed: a successful query sets it, while a new
 * kind or the callback given to listsRowsOf() drops it. printResult() needs it set and prints the
 * rows already in the grid.
 */
#include "assetuse/forms/Tfrm_zcpgcx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "assetuse/forms/ListedRowsGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::assetuse {

using namespace Qt::StringLiterals;

Tfrm_zcpgcx::Tfrm_zcpgcx(const ui::FormContext &context, QWidget *parent)
    // a click lists the unit with the units below it, as in the other forms, whatever boxes are ticked
    : PanelQueryForm(context, parent, u"frm_zcpgcx"_s, u"资产评估查询统计"_s, UnitPanelVariant::evaluations())
{
    ToolBar1->hide();
    // the unit panel stands on a page "树形结构"
    auto *treePages = new QTabWidget(m_panel);
    auto *left = static_cast<QVBoxLayout *>(m_panel->layout());
    // The panel leaves the old layout before addTab() gives it a new parent, and the tab widget
    // then takes over the free space. The cast above relies on the base form having laid m_panel
    // out with a QVBoxLayout.
    left->removeWidget(m_unitPanel);
    treePages->addTab(m_unitPanel, u"树形结构"_s);
    left->addWidget(treePages, 1);
    auto *kinds = new QGroupBox(u"统计类型"_s, m_lists);
    kinds->setObjectName(u"GroupBox1"_s);
    auto *kindRow = new QHBoxLayout(kinds);
    // The order must match the array in kind(), which turns a button's position back into its
    // kind: the second button is RadioButton2, index 1, ByMatter.
    for (EvaluationKind k : {EvaluationKind::Detail, EvaluationKind::ByMatter, EvaluationKind::ByAgency,
                             EvaluationKind::ByApproval}) {
        auto *button = new QRadioButton(EvaluationKindCaption(k), kinds);
        button->setObjectName(u"RadioButton%1"_s.arg(m_kinds.size() + 1));
        kindRow->addWidget(button);
        m_kinds << button;
        connect(button, &QRadioButton::clicked, this, &Tfrm_zcpgcx::chooseKind);
    }
    // setChecked() does not emit clicked, so chooseKind() does not run here; it would use the two
    // grids, which are created only further down.
    m_kinds.first()->setChecked(true);

    CheckBox1 = ui::NamedCheckBox("CheckBox1", u"评估中介机构"_s, m_lists);
    pgjg = ui::NamedComboBox("pgjg", m_lists);
    // Editable, so an agency missing from the filled list can still be typed as a criterion.
    pgjg->setEditable(true);
    CheckBox2 = ui::NamedCheckBox("CheckBox2", u"评估基准日期"_s, m_lists);
    const ui::PeriodRow dates = ui::PeriodRangeRow(m_lists, QDate::currentDate(), QDate::currentDate(), {}, u"至"_s,
                                                   {u"评估基准日期"_s, u"评估基准日期"_s});
    startdate = dates.start;
    enddate = dates.end;
    QWidget *period = ui::PeriodField(m_lists, dates.row);
    CheckBox3 = ui::NamedCheckBox("CheckBox3", u"评估经济事项"_s, m_lists);
    pgtype = ui::NamedComboBox("pgtype", m_lists, EvaluationMatters());
    CheckBox4 = ui::NamedCheckBox("CheckBox4", u"资产编号"_s, m_lists);
    fixtureno = ui::NamedLineEdit("fixtureno", m_lists);
    CheckBox5 = ui::NamedCheckBox("CheckBox5", u"资产名称"_s, m_lists);
    name = ui::NamedLineEdit("name", m_lists);
    CheckBox6 = ui::NamedCheckBox("CheckBox6", u"评 估 师"_s, m_lists);
    zcpgs = ui::NamedComboBox("zcpgs", m_lists);
    zcpgs->setEditable(true);
    CheckBox7 = ui::NamedCheckBox("CheckBox7", u"评估批准文号"_s, m_lists);
    pgpho = ui::NamedLineEdit("pgpho", m_lists);
    auto *criteria = new QGridLayout;
    ui::LayCriteria(criteria,
                    {{CheckBox1, pgjg}, {CheckBox2, period}, {CheckBox3, pgtype}, {CheckBox4, fixtureno},
                     {CheckBox5, name}, {CheckBox6, zcpgs}, {CheckBox7, pgpho}},
                    2);

    auto *buttons = new QHBoxLayout;
    QPushButton *statistics = ui::CommandButton(u"BitBtn1"_s, u"统  计"_s, m_lists);
    QPushButton *print = ui::CommandButton(u"BitBtn2"_s, u"打  印"_s, m_lists);
    QPushButton *quit = ui::CommandButton(u"BitBtn3"_s, u"退  出"_s, m_lists);
    buttons->addStretch(1);
    for (QPushButton *b : {statistics, print, quit})
        buttons->addWidget(b);

    m_detail = std::make_unique<ListedRowsGrid>(u"DBGridEh2"_s, m_lists, EvaluationDetailColumns());
    m_summary = std::make_unique<ListedRowsGrid>(u"DBGridEh1"_s, m_lists, EvaluationSummaryColumns());
    // Matches the detail kind checked at the start, since chooseKind() has not run yet to set the
    // visibility.
    m_summary->grid()->hide();
    auto *lists = static_cast<QVBoxLayout *>(m_lists->layout());
    lists->addWidget(kinds);
    lists->addLayout(criteria);
    lists->addLayout(buttons);
    lists->addWidget(m_detail->grid(), 1);
    lists->addWidget(m_summary->grid(), 1);

    bindField(u"startdate"_s, startdate);
    bindField(u"enddate"_s, enddate);
    // Once the callback has run, printResult() asks for new statistics before it prints.
    listsRowsOf({m_detail.get(), m_summary.get()}, [this] { m_open = false; });
    connect(statistics, &QPushButton::clicked, this, &Tfrm_zcpgcx::runStatistics);
    connect(print, &QPushButton::clicked, this, &Tfrm_zcpgcx::printResult);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);

    run([this] {
        ui::FillChooser(pgjg, EvaluationAgencies(db(), session()));
        ui::FillChooser(zcpgs, EvaluationAppraisers(db(), session()));
    });
}

// Defined here, where ListedRowsGrid is a complete type, as the smart pointers need it to delete
// the two grids.
Tfrm_zcpgcx::~Tfrm_zcpgcx() = default;

EvaluationKind Tfrm_zcpgcx::kind() const
{
    const EvaluationKind kinds[] = {EvaluationKind::Detail, EvaluationKind::ByMatter, EvaluationKind::ByAgency,
                                    EvaluationKind::ByApproval};
    for (int i = 0; i < m_kinds.size(); ++i)
        if (m_kinds.at(i)->isChecked())
            return kinds[i];
    // Reached only when no button is checked; the detail kind then applies, as at the start.
    return EvaluationKind::Detail;
}

EvaluationFilter Tfrm_zcpgcx::filter() const
{
    EvaluationFilter f;
    f.agency = ui::TextWhenChecked(CheckBox1, pgjg->currentText());
    // Both ends of the period hang on CheckBox2, so one tick governs the two dates together.
    f.fromDate = ui::TextWhenChecked(CheckBox2, startdate->dateText());
    f.toDate = ui::TextWhenChecked(CheckBox2, enddate->dateText());
    f.matter = ui::TextWhenChecked(CheckBox3, pgtype->currentText());
    f.assetNo = ui::TextWhenChecked(CheckBox4, fixtureno->text());
    f.assetName = ui::TextWhenChecked(CheckBox5, name->text());
    f.appraiser = ui::TextWhenChecked(CheckBox6, zcpgs->currentText());
    f.approvalNo = ui::TextWhenChecked(CheckBox7, pgpho->text());
    return f;
}

void Tfrm_zcpgcx::chooseKind()
{
    // a new kind closes both results
    m_open = false;
    // Three kinds share the summary grid, so without this the rows by matter would still stand
    // there after a change to the statistics by agency.
    m_detail->show({});
    m_summary->show({});
    const bool detail = kind() == EvaluationKind::Detail;
    m_detail->grid()->setVisible(detail);
    m_summary->grid()->setVisible(!detail);
}

void Tfrm_zcpgcx::runStatistics()
{
    QList<QVariantMap> rows;
    // Kind and filter are read once, so the grid filled below is the one for the kind that was
    // queried.
    const EvaluationKind k = kind();
    const EvaluationFilter f = filter();
    if (!run([&] { rows = Evaluations(db(), session(), chosenUnits(), k, f); }))
        return;
    // Set only after the query has succeeded; after a failure the flag and the rows listed before
    // stay as they were.
    m_open = true;
    (k == EvaluationKind::Detail ? m_detail : m_summary)->show(rows);
    rowsListed();
}

void Tfrm_zcpgcx::printResult()
{
    if (!m_open) {
        inform(u"请先统计！"_s);
        return;
    }
    const EvaluationKind k = kind();
    // Taken from the grid without a new query. The kind still fits these rows, because choosing
    // another one clears m_open and ends in the message above.
    const QList<QVariantMap> rows = (k == EvaluationKind::Detail ? m_detail : m_summary)->listedRows();
    run([&] { preview(EvaluationDocument(db(), k, rows), true); });
}

}  // namespace quorin::assetuse
