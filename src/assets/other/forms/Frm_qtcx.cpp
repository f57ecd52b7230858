/*
 * Opens the account of one asset kind for a choice of units, then previews, prints or exports it.
 * listUnit(), queryListUnit() and queryCheckedUnits() differ only in the AccountUnits they build,
 * and all end in openAccount(). That opens the list, shows the totals and stores units and kind in
 * m_units and m_kind. showAccount() works from these stored values and the status line, so its
 * heading describes the open list and not what is selected at the moment.
 */
#include "assets/other/forms/Frm_qtcx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "assets/common/forms/UnitPicker.h"
#include "assets/other/forms/OtherKindButtons.h"
#include "ui/grid/DataGrid.h"
#include "ui/grid/SqlGridModel.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

// Every column any kind lists, so that the grid knows each caption and figure.
assets::ListColumns allAccountColumns()
{
    // Land's columns come first and the second kind adds only fields not yet present, so a shared
    // field keeps land's caption. If land had fields a, b and the other kind b, c, the result
    // would be a, b, c.
    assets::ListColumns columns = OtherAccountColumns(OtherAsset::Land, true);
    for (const assets::ListColumn &column : OtherAccountColumns(OtherAsset::Thing, false)) {
        if (!assets::ListedFields(columns).contains(column.field))
            columns << column;
    }
    return columns;
}

}  // namespace

TFrm_qtcx::TFrm_qtcx(const ui::FormContext &context, QWidget *parent)
    : assets::QueryFormBase(context, parent, u"Frm_qtcx"_s, u"其他资产查询统计"_s)
{
    // the units the operator picks, any the operator may see
    setReach(assets::ListReach::VisibleUnits);
    build();
    openMaximised();
}

void TFrm_qtcx::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *toolbar = new QHBoxLayout;
    toolbar->addWidget(commandButton(u"btnQuery"_s, u" 查 询 "_s, [this] { queryListUnit(); }));
    // kind() is called inside the lambda, so the title follows the kind chosen at the click and
    // not the one chosen when the form was built.
    toolbar->addWidget(commandButton(u"btnExport"_s, u"导Excel"_s, [this] { askAndExportListAsText(OtherAccountTitle(kind())); }));
    toolbar->addWidget(commandButton(u"btnPreview"_s, u"预览"_s, [this] { previewAccount(); }));
    toolbar->addWidget(commandButton(u"btnPrint"_s, u"打印"_s, [this] { printAccount(); }));
    toolbar->addWidget(commandButton(u"btnExit"_s, u"退出"_s, [this] { close(); }));
    AddOtherKindButtons(toolbar, this, {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4}, [this] { closeList(); });
    toolbar->addStretch(1);
    outer->addLayout(toolbar);

    // The list is built first and handed to the unit picker. PageControl1 can be set only after
    // this call, and the connections below need it.
    outer->addWidget(buildUnitPicker(buildList(allAccountColumns(), this)), 1);
    pickWholeRows(true);
    PageControl1 = unitPicker();
    // StatusBar1 does not exist yet at this point; the lambda reads the member when it runs, not
    // when it is connected.
    followUnitList(PageControl1->units, [this] { StatusBar1->clear(); });
    listClickedUnit([this] { return listUnit(); });
    connect(PageControl1, &assets::UnitPicker::checkedUnitsAsked, this, [this] { queryCheckedUnits(); });

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    outer->addWidget(StatusBar1);
}

OtherAsset TFrm_qtcx::kind() const
{
    return ChosenOtherKind({RadioButton1, RadioButton2, RadioButton3, RadioButton4});
}

// Totals and rows are asked for with the same scope, kind and units inside one openList() call, so
// the figures belong to the rows shown. If the opening fails, m_units, m_kind and the status line
// keep their values.
bool TFrm_qtcx::openAccount(const AccountUnits &units)
{
    const OtherAsset chosen = kind();
    OtherAccountTotals totals;
    if (!openList([&](const UnitScope &scope) {
            totals = OtherAccountTotalsOf(db(), session(), scope, chosen, units);
            return OtherAccountList(session(), scope, chosen, units);
        }))
        return false;
    m_units = units;
    m_kind = chosen;
    // Widths are set at each opening because the fields depend on the kind: 140 for dwname, 120
    // for name and 60 for the rest.
    for (const QString &field : listModel()->fields())
        DBGrid1->setColumnWidth(field, field == u"dwname"_s ? 140 : field == u"name"_s ? 120 : 60);
    StatusBar1->setText(OtherAccountStatusText(totals));
    return true;
}

bool TFrm_qtcx::listUnit()
{
    const QString unit = PageControl1->units->currentUnitCode();
    // With no current unit nothing is opened and the list on screen stays as it is.
    if (unit.isEmpty())
        return false;
    return openAccount({unit, false});
}

bool TFrm_qtcx::queryListUnit()
{
    // The && matters: chosenUnits() is read only after selectListUnit() has succeeded. The true
    // flag is what sets this call apart from the one for the checked units.
    return selectListUnit() && openAccount({QString(), true, chosenUnits()});
}

bool TFrm_qtcx::queryCheckedUnits()
{
    return selectCheckedUnits() && openAccount({QString(), false, chosenUnits()});
}

bool TFrm_qtcx::showAccount(Output output)
{
    // Without an open list m_units and m_kind may be those of an earlier opening or the defaults,
    // so nothing is laid out.
    if (!isListOpen())
        return false;
    QString unitLine;
    if (!run([&] { unitLine = OtherAccountUnitLine(db(), session(), unitScopeOfVisibleUnits(), m_kind, m_units); }))
        return false;
    // The totals are taken from the status line text, not calculated again, so the printed figures
    // equal those on screen.
    return showRows(OtherAccountLayout(m_kind, unitLine, StatusBar1->text()), output);
}

bool TFrm_qtcx::previewAccount()
{
    return showAccount(Output::Preview);
}

bool TFrm_qtcx::printAccount()
{
    return showAccount(Output::Printer);
}

bool TFrm_qtcx::exportTo(const QString &path)
{
    return exportListAsText(path);
}

}  // namespace quorin::other

#include "moc_Frm_qtcx.cpp"
