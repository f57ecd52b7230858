/*
 * Shows the construction status table of one year for a unit picked in a list, and previews it in
 * print. Highlighting a unit and pressing 查询 both lead to buildTable(), the first for the unit
 * alone, the second with the units below it. A table that opens is remembered with its year, and
 * printTable() works from that memory and not from the inputs. When the list highlights no unit,
 * the table shown and the remembered one are dropped together.
 */
#include "assets/intangible/forms/Frm_zjgcb.h"

#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "assets/intangible/logic/ConstructionStatus.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "ui/grid/DataGrid.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"
#include "ui/units/UnitPane.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

// The first argument is the field name and has to match a field StatusTable() delivers. Captions
// with "|" name a group and its parts, so the total and its two shares stand next to each other.
assets::ListColumns StatusColumns()
{
    using assets::ListColumn;
    return {
        ListColumn(u"itemname"_s, u"项目名称"_s),
        ListColumn(u"affirmfile"_s, u"批准文号"_s),
        ListColumn(u"itemtype"_s, u"项目类别"_s),
        ListColumn(u"planfinishdate"_s, u"工程期限"_s),
        ListColumn::amount(u"fundbuildarea"_s, u"建筑面积(平方米)"_s, 2, true),
        ListColumn::amount(u"all_sum"_s, u"项目计划总投资|合计"_s, 2, true),
        ListColumn::amount(u"financeapp"_s, u"项目计划总投资|其中|财政性投资"_s, 2, true),
        ListColumn::amount(u"financelending"_s, u"项目计划总投资|其中|财政性借款"_s, 2, true),
        ListColumn::amount(u"to_financeapp"_s, u"本年财政拨款"_s, 2, true),
        ListColumn::amount(u"to_financelending"_s, u"本年投资完成额"_s, 2, true),
        ListColumn::amount(u"to_sum"_s, u"截至本年底累计完成投资|合计"_s, 2, true),
        ListColumn::amount(u"fro_app"_s, u"截至本年底累计完成投资|其中|财政性投资"_s, 2, true),
        ListColumn::amount(u"fro_lending"_s, u"截至本年底累计完成投资|其中|财政性借款"_s, 2, true),
        ListColumn(u"purpose"_s, u"用途"_s),
    };
}

}  // namespace

TFrm_zjgcb::TFrm_zjgcb(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, u"Frm_zjgcb"_s, u"在建工程建设情况表"_s)
{
    // Set before build(), whose last step already opens a table.
    setReach(assets::ListReach::VisibleUnits);
    build();
    // room for the unit list and the fourteen columns beside it
    resize(1300, 640);
}

void TFrm_zjgcb::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(u"填报单位："_s, this));
    Label_unit = new QLabel(this);
    Label_unit->setObjectName(u"Label_unit"_s);
    top->addWidget(Label_unit);
    top->addStretch(1);
    top->addWidget(new QLabel(u"年度"_s, this));
    sed_year = new QSpinBox(this);
    sed_year->setObjectName(u"sed_year"_s);
    sed_year->setRange(1900, 2999);
    // the year under way: the projects a clerk registers now are found at once
    sed_year->setValue(QDate::currentDate().year());
    top->addWidget(sed_year);
    auto *states = new QGroupBox(u"选择条件："_s, this);
    states->setObjectName(u"RadioGroup1"_s);
    auto *stateLayout = new QHBoxLayout(states);
    // The group makes the three buttons exclusive, which buildTable() relies on: it tests two of
    // them and takes 全部 when neither is checked.
    auto *group = new QButtonGroup(states);
    const auto radio = [&](const char *name, const QString &caption) {
        auto *button = new QRadioButton(caption, states);
        button->setObjectName(QString::fromLatin1(name));
        group->addButton(button);
        stateLayout->addWidget(button);
        return button;
    };
    rbAll = radio("rbAll", u"全部"_s);
    rbBuilding = radio("rbBuilding", u"在建"_s);
    rbCompleted = radio("rbCompleted", u"竣工"_s);
    rbAll->setChecked(true);
    top->addWidget(states);
    // Changing the year or the condition reads nothing by itself; the new values count from the
    // next query or the next unit highlighted.
    top->addWidget(commandButton(u"BitBtn1"_s, u"查询(&F)"_s, [this] { buildTable(true); }, this));
    top->addWidget(commandButton(u"BitBtn2"_s, u"打印(&P)"_s, [this] { printTable(); }, this));
    top->addWidget(commandButton(u"BitBtn3"_s, u"退出(&X)"_s, [this] { close(); }, this));
    top->addWidget(new QLabel(u"单位：元"_s, this));
    outer->addLayout(top);

    auto *body = new QSplitter(this);
    auto *pages = new ui::UnitPane(db(), session(), body);
    units = pages->addListPage({.caption = u"树型结构"_s});
    body->addWidget(pages);
    ui::DataGrid *grid = buildList(StatusColumns(), body, true);
    pickWholeRows();
    body->addWidget(grid);
    // The unit list keeps its width when the window grows and the grid takes the rest.
    body->setStretchFactor(0, 0);
    body->setStretchFactor(1, 1);
    body->setSizes({260, 1020});
    outer->addWidget(body, 1);
    // the unit highlighted is the one shown, as the list opens and whenever another is highlighted;
    // a click reads it again, and a list that highlights none shows no unit's table
    figures().keepHeading(Label_unit);
    // Dropping m_table along with the list keeps printTable() from printing figures that are no
    // longer on the screen.
    figures().follow(units, {.clear =
                                [this] {
                                    closeList();
                                    m_table = {};
                                },
                            .show = [this](const QString &) { return buildTable(false); }});

    // Has to come last: opening the unit highlights it and so runs buildTable(), which reads the
    // year, the buttons and the label made above.
    run([&] { units->openUnit(session().CurUnitCode); });
}

// Reads the inputs once into a request. The members change only after the list has opened, so
// after a failure they still describe the last table opened.
bool TFrm_zjgcb::buildTable(bool withSubunits)
{
    StatusTableRequest request;
    request.unitCode = units->currentUnitCode();
    request.withSubunits = withSubunits;
    request.year = sed_year->value();
    request.state = rbBuilding->isChecked() ? ProjectState::Building : rbCompleted->isChecked() ? ProjectState::Completed : ProjectState::All;
    // The second test, which may ask the operator, is reached only when the list has no current
    // unit.
    if (request.unitCode.isEmpty() && figures().chosenUnitOrAsk().isEmpty())
        return false;
    ListQuery table;
    const bool opened = openList([&](const UnitScope &scope) {
        // Keeps a copy of the query, since openList() reports success but printing needs the query
        // itself.
        table = StatusTable(db(), session(), scope, request);
        return table;
    });
    if (opened) {
        m_table = table;
        m_year = request.year;
        figures().setUnits({request.unitCode});
        // If the name cannot be read it stays empty, and the label is emptied with it.
        QString name;
        run([&] { name = PrintedUnitOf(db(), request.unitCode).shownName(); });
        Label_unit->setText(name);
    }
    return opened;
}

// With a table shown, year and unit are those it was built for: after a query for 2023, turning
// the box to 2024 still prints 2023. Without one, the current inputs are used.
bool TFrm_zjgcb::printTable()
{
    report::LaidOutDocument document;
    const int year = m_table.isEmpty() ? sed_year->value() : m_year;
    const QString unit = m_table.isEmpty() ? units->currentUnitCode() : figures().shownUnit();
    if (!run([&] { document = StatusTableDocument(db(), session(), m_table, unit, year); }))
        return false;
    return showDocument(document, Output::Preview);
}

}  // namespace quorin::intangible

#include "moc_Frm_zjgcb.cpp"
