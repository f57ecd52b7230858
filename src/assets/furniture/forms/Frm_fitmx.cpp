/*
 * Builds the ledger window and runs the ledger for the unit picked in its list. The criteria on
 * the right are gathered into a LedgerRequest, RunLedger() works with the form's scratch run
 * m_run, and the list is then opened over that run. Preview and export use the list already
 * opened, so they follow a run and do not start one. The destructor drops the run.
 */
#include "assets/furniture/forms/Frm_fitmx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "assets/common/logic/CodeLists.h"
#include "assets/furniture/logic/FurnitureLists.h"
#include "core/data/Session.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::furniture {

namespace {

// The captions are matched to LedgerFields() by position, so a field added or moved there needs
// the same change here.
assets::ListColumns ledgerColumns()
{
    const QStringList captions{QStringLiteral("分类号"),   QStringLiteral("家具编号"), QStringLiteral("家具名称"),
                               QStringLiteral("数量"),     QStringLiteral("单价"),     QStringLiteral("金额"),
                               QStringLiteral("型号"),     QStringLiteral("规格"),     QStringLiteral("使用方向"),
                               QStringLiteral("使用部门"), QStringLiteral("厂家"),     QStringLiteral("购买日期"),
                               QStringLiteral("保管人"),   QStringLiteral("凭证号"),   QStringLiteral("启用时间"),
                               QStringLiteral("登记日期"), QStringLiteral("对应6类号"), QStringLiteral("摘要")};
    assets::ListColumns columns = assets::ColumnsOf(LedgerFields(), captions, FigureDecimals());
    // the unit, read for the printed unit and never shown
    columns << assets::ListColumn::unlisted(QStringLiteral("dwbm"), QStringLiteral("单位"));
    return columns;
}

}  // namespace

TFrm_fitmx::TFrm_fitmx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, QStringLiteral("Frm_fitmx"), QStringLiteral("家具财产账"))
{
    // the ledger is the chosen unit's, any unit of the list the operator may see
    setReach(assets::ListReach::VisibleUnits);
    setSavedLayout(layoutName());
    build();
}

TFrm_fitmx::~TFrm_fitmx()
{
    // Also reached when no ledger was ever run; m_run is then still as constructed.
    DropScratchRun(db(), m_run);
}

void TFrm_fitmx::build()
{
    auto *outer = new QVBoxLayout(this);
    addAccountHead(outer, QStringLiteral("家 具 财 产 账"));

    auto *body = new QSplitter(this);
    units = new ui::UnitListPanel(db(), session(), body);
    body->addWidget(units);

    auto *middle = new QWidget(body);
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    middleLayout->addWidget(buildList(ledgerColumns(), middle, true), 1);
    pnlFields = columnChoicePanel(chkFields, middle);
    middleLayout->addWidget(pnlFields);
    body->addWidget(middle);

    auto *panel = new QWidget(body);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto *right = new QVBoxLayout(panel);
    addPeriod(right, panel, DateTimePicker1, DateTimePicker2);
    CheckBox1 = new QCheckBox(QStringLiteral("按登记时间"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("按保管人"), panel);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    QStringList keepers;
    // The names are read into a list outside the lambda, since the box below is built from it.
    run([&] { keepers = assets::CodeListNames(db(), QStringLiteral("领/管员")); });
    ComboBox1 = ui::NamedChoiceBox("ComboBox1", panel, keepers);
    // No keeper is preselected, so the box's text stays empty until the operator chooses one.
    ComboBox1->setCurrentIndex(-1);
    right->addWidget(CheckBox1);
    right->addWidget(CheckBox2);
    right->addWidget(ComboBox1);
    auto *orders = new QGroupBox(QStringLiteral("排序"), panel);
    auto *orderLayout = new QVBoxLayout(orders);
    // The buttons share the group box as parent, which makes them exclude one another. None is
    // checked at the start, so the order is LedgerOrder::None until one is clicked; after that a
    // click can only move the choice to another button.
    auto radio = [orders, orderLayout](const char *name, const QString &caption) {
        auto *button = new QRadioButton(caption, orders);
        button->setObjectName(QString::fromLatin1(name));
        orderLayout->addWidget(button);
        return button;
    };
    RadioButton1 = radio("RadioButton1", QStringLiteral("按分类号排序"));
    RadioButton2 = radio("RadioButton2", QStringLiteral("按编号排序"));
    RadioButton3 = radio("RadioButton3", QStringLiteral("按部门排序"));
    RadioButton4 = radio("RadioButton4", QStringLiteral("按启用时间"));
    right->addWidget(orders);
    addTools(right, {
        {QStringLiteral("btnRun"), QStringLiteral("统计(&T)"), [this] { runLedger(); }},
        {QStringLiteral("btnPreview"), QStringLiteral("预览(&V)"), [this] { previewLedger(); }},
        {QStringLiteral("btnExport"), QStringLiteral("导出Excel"), [this] { askAndExportList(layoutName()); }},
        {QStringLiteral("btnSetup"), QStringLiteral("设置(&P)"), [this] { showFieldSettings(); }},
        {QStringLiteral("btnExit"), QStringLiteral("退出(&X)"), [this] { close(); }},
    }, panel);
    body->addWidget(panel);
    // the ledger takes the room; the unit list and the criteria keep to their width
    body->setStretchFactor(0, 0);
    // The indexes follow the order in which the widgets were added: 0 the unit list, 1 the ledger
    // with its column choice, 2 the criteria. Adding a widget between them shifts these and the
    // sizes below.
    body->setStretchFactor(1, 1);
    body->setStretchFactor(2, 0);
    body->setSizes({200, 760, 180});
    outer->addWidget(body, 1);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setWordWrap(true);
    // With its width hint ignored, a long line of totals wraps instead of forcing the window
    // wider.
    StatusBar1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    outer->addWidget(StatusBar1);

    bindField(QStringLiteral("DateTimePicker1"), DateTimePicker1);
    bindField(QStringLiteral("DateTimePicker2"), DateTimePicker2);
    bindField(QStringLiteral("ComboBox1"), ComboBox1);
    // the ledger shown is of the unit it was run for: another unit highlighted takes it off the screen
    followUnitList(units, [this] { StatusBar1->clear(); });
    // Comes last because the unit list's handler above clears StatusBar1, which must exist by the
    // time a unit is highlighted.
    run([&] { units->openUnit(session().CurUnitCode); });
}

bool TFrm_fitmx::runLedger()
{
    LedgerRequest request;
    request.unitCode = figures().chosenUnitOrAsk();
    // Without a unit nothing is run, and the list and status text stay as they were.
    if (request.unitCode.isEmpty())
        return false;
    // The keeper and the dates are copied whether or not their boxes are ticked; byKeeper and
    // byPeriod tell whether they are meant to count. A ticked keeper box with nothing chosen
    // passes an empty keeper.
    request.byKeeper = CheckBox2->isChecked();
    request.keeper = ComboBox1->currentText();
    request.byPeriod = CheckBox1->isChecked();
    request.startDate = ui::DateText(DateTimePicker1);
    request.endDate = ui::DateText(DateTimePicker2);
    request.order = RadioButton1->isChecked()   ? LedgerOrder::ClassifyNo
                    : RadioButton2->isChecked() ? LedgerOrder::Number
                    : RadioButton3->isChecked() ? LedgerOrder::Department
                    : RadioButton4->isChecked() ? LedgerOrder::StartDate
                                                : LedgerOrder::None;
    // A local object, so the notice lasts until the function returns, on failure too.
    ui::TjfmNotice notice(QStringLiteral(" 正在生成家具财产帐"), this);
    FurnitureTotals totals;
    // The lambda fills totals by reference and returns the query over the run just made, so
    // RunLedger() has to come before ScratchList(). The totals are used only once openList() has
    // returned true.
    if (!openList([&](const UnitScope &scope) {
            totals = RunLedger(db(), session(), scope, request, m_run);
            return ScratchList(m_run, LedgerFields());
        }))
        return false;
    StatusBar1->setText(LedgerStatusText(totals));
    // Takes the unit the request was made for, and only after success, so that the figures name
    // the unit of the ledger on screen.
    figures().setUnits({request.unitCode});
    return true;
}

bool TFrm_fitmx::previewLedger()
{
    // Prints the list as it stands: criteria changed since the last runLedger() have no effect
    // until it is run again. The same holds for exportTo().
    return printListGrid(QStringLiteral("家具财产账"), QString());
}

bool TFrm_fitmx::exportTo(const QString &path)
{
    return exportList(path);
}

void TFrm_fitmx::showFieldSettings()
{
    pnlFields->show();
    // Filled anew at each opening, from LedgerFields() and not from ledgerColumns(), which adds
    // the unit column that is never shown.
    fillColumnChoice(chkFields, LedgerFields());
}

}  // namespace quorin::furniture

#include "moc_Frm_fitmx.cpp"
