/*
 * Lets the operator search the land plots of picked units and shows them in a grid with their
 * totals. Units come first: a successful pick, from the unit list or from the units checked in the
 * tree, opens the criteria panel, whose inputs search() copies into a LandCriteria. A click in the
 * unit list takes a shorter path through listUnit(), without criteria. Both paths hand openList()
 * a callback that fills the totals and returns the list, and write the status line only once the
 * list is open. The two previews work on that open list and turn away when there is none.
 */
#include "assets/other/forms/Frm_tdzhcx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

#include "assets/common/forms/UnitPicker.h"
#include "assets/other/logic/LandQuery.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/GridPrinting.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

Tfrm_tdzhcx::Tfrm_tdzhcx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, u"frm_tdzhcx"_s, u"土地综合管理"_s)
{
    // the units the operator picks, any the operator may see
    setReach(assets::ListReach::VisibleUnits);
    setSavedLayout(LandQueryLayoutName());
    setNarrowColumnWidth(60);
    build();
    openMaximised();
}

// The order follows the dependencies: listSide() takes the finished search and column panels, the
// unit picker wraps the result, and PageControl1 can be connected only once buildUnitPicker() has
// made the picker.
void Tfrm_tdzhcx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    addTools(toolbar, {
        {u"btnQuery"_s, u"   查 询   "_s, [this] { chooseListUnit(); }},
        {u"btnExport"_s, u"导Excel"_s, [this] { askAndExportListAsText(windowTitle()); }},
        {u"btnPreview"_s, u"预览"_s, [this] { previewList(); }},
        {u"btnSetup"_s, u"设置"_s, [this] { showFieldSettings(); }},
        {u"btnWidePreview"_s, u"动态预览"_s, [this] { previewWide(); }},
        {u"btnExit"_s, u"退出"_s, [this] { close(); }},
    });
    outer->addLayout(toolbar);

    pnlSearch = buildSearchPanel();
    buildList(LandQueryColumns(), this);
    pickWholeRows(true);
    DBGrid1->setFooterCaption(u"name"_s, u"合计："_s);
    for (const QString &field : LandQueryHiddenFields())
        DBGrid1->setColumnVisible(field, false);
    pnlFields = columnChoicePanel(chkFields, this);
    QWidget *middle = listSide({pnlSearch}, pnlFields);
    outer->addWidget(buildUnitPicker(middle, {u"    友情提示：选中所要查询单位"_s, u"            请至少选取一个单位"_s}), 1);
    PageControl1 = unitPicker();
    connect(PageControl1, &assets::UnitPicker::checkedUnitsAsked, this, [this] { chooseCheckedUnits(); });

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    // The status line describes the plots listed, so this callback empties it; search() and
    // listUnit() write it again after a list has opened.
    followUnitList(PageControl1->units, [this] { StatusBar1->clear(); });
    listClickedUnit([this] { return listUnit(); });
    outer->addWidget(StatusBar1);
    pnlSearch->hide();
}

QGroupBox *Tfrm_tdzhcx::buildSearchPanel()
{
    auto *box = new QGroupBox(u"土地查询"_s, this);
    box->setObjectName(u"pnlSearch"_s);
    auto *grid = new QGridLayout(box);
    edName = ui::NamedLineEdit("edName", box);
    edCard = ui::NamedLineEdit("edCard", box);
    edAddress = ui::NamedLineEdit("edAddress", box);
    cboArea = ui::NamedChoiceBox("cboArea", box, LandAreaOperators());
    // Starting on the first operator gives search() a comparison to read even when the box is
    // never touched.
    cboArea->setCurrentIndex(0);
    // no area typed: every plot, those of no area too
    edArea = ui::NamedLineEdit("edArea", box);
    // the period opens empty: plots acquired at any time
    const ui::PeriodRow dates = ui::PeriodRangeRow(box, QDate(), QDate(), {}, u"至"_s, {u"取得日期"_s, u"取得日期"_s},
                                                   {u"edFrom"_s, u"edTo"_s});
    edFrom = dates.start;
    edTo = dates.end;
    dates.row->setStretchFactor(edFrom, 1);
    dates.row->setStretchFactor(edTo, 1);

    auto label = [box](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, box);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(u"土地名称"_s, edName), 0, 0);
    grid->addWidget(edName, 0, 1);
    grid->addWidget(label(u"土地证号"_s, edCard), 0, 2);
    grid->addWidget(edCard, 0, 3);
    grid->addWidget(label(u"土地地址"_s, edAddress), 0, 4);
    grid->addWidget(edAddress, 0, 5);
    grid->addWidget(label(u"土地面积"_s, cboArea), 1, 0);
    auto *area = new QHBoxLayout;
    area->addWidget(cboArea);
    area->addWidget(edArea, 1);
    grid->addLayout(area, 1, 1);
    grid->addWidget(label(u"取得日期"_s, edFrom), 1, 2);
    // The grid has six columns, labels in 0, 2 and 4 and inputs in 1, 3 and 5; the period starts
    // in column 3 and spans three, so it ends level with the address above.
    grid->addLayout(dates.row, 1, 3, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(commandButton(u"btnStart"_s, u"开始查询"_s, [this] { search(); }, box));
    buttons->addWidget(commandButton(u"btnNew"_s, u"新搜索"_s, [this] { newSearch(); }, box));
    buttons->addWidget(commandButton(u"btnHideSearch"_s, u"退  出"_s, [box] { box->hide(); }, box));
    grid->addLayout(buttons, 2, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    for (QWidget *w : std::initializer_list<QWidget *>{edArea, edFrom, edTo})
        bindField(w->objectName(), w);
    return box;
}

bool Tfrm_tdzhcx::chooseListUnit()
{
    bool chosen = false;
    {
        // The notice lives as long as this block, so it is gone before the search panel is shown;
        // a selection that fails leaves the panel as it was.
        ui::TjfmNotice notice(u"正在房屋数据"_s, this);
        chosen = selectListUnit();
    }
    if (chosen)
        pnlSearch->show();
    return chosen;
}

bool Tfrm_tdzhcx::chooseCheckedUnits()
{
    if (!selectCheckedUnits())
        return false;
    pnlSearch->show();
    return true;
}

bool Tfrm_tdzhcx::search()
{
    LandCriteria criteria;
    criteria.name = edName->text();
    criteria.card = edCard->text();
    criteria.address = edAddress->text();
    criteria.areaOperator = cboArea->currentText();
    criteria.area = edArea->text();
    criteria.fromDate = edFrom->dateText();
    criteria.toDate = edTo->dateText();
    criteria.chosen = chosenUnits();
    LandTotals totals;
    // The callback writes the totals through its reference before it returns the list; should they
    // throw, LandSearchList() is not reached. They are read below only after openList() has
    // reported success.
    const bool listed = openList([&](const UnitScope &scope) {
        try {
            totals = LandSearchTotals(db(), session(), scope, criteria);
            return LandSearchList(session(), scope, criteria);
        } catch (const db::DbError &e) {
            // A database error gets the search's own message at its head and is thrown on; other
            // exceptions pass unchanged.
            throw e.withHead(BadLandSearchMessage());
        }
    });
    if (!listed)
        return false;
    StatusBar1->setText(LandStatusText(totals));
    return true;
}

void Tfrm_tdzhcx::newSearch()
{
    for (QLineEdit *edit : {edName, edCard, edAddress, edArea})
        edit->clear();
    // An empty date text returns the period to the open state it was built with. The chosen units
    // and the shown list are left alone, so another search can follow directly.
    edFrom->setDateText(QString());
    edTo->setDateText(QString());
}

bool Tfrm_tdzhcx::listUnit()
{
    const QString unit = PageControl1->units->currentUnitCode();
    // With no current unit nothing is opened, and the status line keeps what it shows.
    if (unit.isEmpty())
        return false;
    LandTotals totals;
    if (!openList([&](const UnitScope &scope) {
            totals = LandOfUnitTotals(db(), scope, unit);
            return LandOfUnitList(scope, unit);
        }))
        return false;
    StatusBar1->setText(LandStatusText(totals));
    return true;
}

bool Tfrm_tdzhcx::previewList()
{
    if (!isListOpen()) {
        inform(report::noRecordsMessage());
        return false;
    }
    return ui::PrintDBGridEh(DBGrid1, u"土地一览表"_s, QString(), previewHandler());
}

bool Tfrm_tdzhcx::previewWide()
{
    if (!isListOpen()) {
        inform(report::noRecordsMessage());
        return false;
    }
    // Unlike previewList(), this one asks for landscape (横打) on A3 and carries its own title.
    return ui::PrintDBGridEhEx(DBGrid1, u"土地资产一览表"_s, QString(), 10, 10, QString(), u"横打"_s, u"A3"_s,
                               previewHandler());
}

void Tfrm_tdzhcx::showFieldSettings()
{
    pnlFields->show();
    fillColumnChoice(chkFields, LandQueryFields());
}

bool Tfrm_tdzhcx::exportTo(const QString &path)
{
    return exportListAsText(path);
}

}  // namespace quorin::other

#include "moc_Frm_tdzhcx.cpp"
