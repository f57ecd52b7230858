/*
 * Runs the inventory check for one unit and date and lays the resulting rows into a fixed grid by
 * class number, with the subtotal at the bottom. The grid belongs to the unit last computed, and
 * highlighting another unit clears it. Preview and print take another path: tableDocument is built
 * from the database for the highlighted unit and the date field, not from the grid.
 */
#include "inventory/forms/Frm_zcqc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/data/Session.h"
#include "core/util/Text.h"
#include "inventory/logic/CheckTable.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/units/UnitFigures.h"
#include "ui/units/UnitListPanel.h"

namespace quorin::inventory {

using namespace Qt::StringLiterals;

TFrm_zcqc::TFrm_zcqc(const ui::FormContext &context, QWidget *parent) : assets::CheckTableForm(context, parent)
{
    setObjectName(u"Frm_zcqc"_s);
    setWindowTitle(u"固定资产清查统计"_s);
    startdate = ui::NamedDateInput("startdate", this, u"清查时间"_s);
    startdate->setDate(QDate::currentDate());
    units = new ui::UnitListPanel(db(), session(), this);
    units->setObjectName(u"Panel_units"_s);
    units->upButton()->setObjectName(u"BitBtn20"_s);
    units->downButton()->setObjectName(u"BitBtn21"_s);
    assets::CheckTableNames names;
    names.user = u"Ed_zbr1"_s;
    names.clear = u"SpeedButton21"_s;
    names.compute = u"SpeedButton1"_s;
    names.preview = u"SpeedButton15"_s;
    names.print = u"SpeedButton2"_s;
    names.exit = u"HemisphereButton2"_s;
    // startdate and units must exist by now, as the heading row and the table are built from them.
    // A row's figures are placed by position, so their order has to match the thirteen headings
    // below.
    buildTable(u"固 定 资 产 清 查 情 况 表"_s,
               [this](QHBoxLayout *row) {
                   row->addWidget(new QLabel(u"清查时间："_s, this));
                   row->addWidget(startdate);
                   auto *hint = new QLabel(u"友情提示：此张报表请用宽行纸打印。"_s, this);
                   hint->setObjectName(u"Label_hint"_s);
                   row->addWidget(hint);
               },
               CheckRowLabels(),
               {u"清查结果数\n数量"_s, u"清查结果数\n金额"_s, u"帐面数合计\n数量"_s, u"帐面数合计\n金额"_s,
                u"有帐有物数\n数量"_s, u"有帐有物数\n金额"_s, u"有帐无物数\n数量"_s, u"有帐无物数\n金额"_s,
                u"有物无帐数\n数量"_s, u"有物无帐数\n金额"_s, u"财务决算\n金额"_s, u"差额\n增加"_s, u"差额\n减少"_s},
               names, units);
    bindField(u"startdate"_s, startdate);
    resize(1250, 600);
    // the figures on the screen are those of the unit counted: another unit highlighted clears them
    figures = new ui::UnitFigures(*this);
    figures->follow(units, {.clear = [this] { clearGrid(); }});
}

void TFrm_zcqc::showEvent(QShowEvent *event)
{
    assets::CheckTableForm::showEvent(event);
    // A window can be shown more than once; the flag keeps a later show from moving the list back
    // to the session's unit.
    if (m_opened)
        return;
    m_opened = true;
    run([&] { units->openUnit(session().CurUnitCode); });
}

bool TFrm_zcqc::compute()
{
    const QString date = ui::DateText(startdate);
    const QString unit = figures->chosenUnitOrAsk();
    if (unit.isEmpty())
        return false;
    QList<CheckRow> rows;
    {
        // The inner block destroys the notice before the grid is filled, and also on the early
        // return.
        ui::TjfmNotice notice(u"正在生成资产清查表"_s, this);
        // A failed check returns before clearGrid, so the figures of the previous unit stay up
        // along with their owner.
        if (!run([&] { rows = RunInventoryCheck(db(), session(), unitScopeOfVisibleUnits(), unit, date); }))
            return false;
    }
    clearGrid();
    figures->setUnits({unit});
    // the classes, then the subtotal on the grid's last row ("其他" is on the printed table only)
    for (const CheckRow &row : rows) {
        // Class codes count from 1 and grid rows from 0: code "03" goes to row 2. An empty or
        // non-numeric code gives -1 and is skipped.
        int r = row.code.isEmpty() ? -1 : row.code.toInt() - 1;
        // Comparing addresses finds the last element whatever its code says; it works because the
        // loop variable is a reference, not a copy.
        if (&row == &rows.last())
            r = SGrid1->rowCount() - 1;
        if (r < 0)
            continue;
        QStringList texts;
        for (double figure : row.figures())
            texts << NumberText(figure);
        setGridRow(r, texts);
    }
    return true;
}

report::LaidOutDocument TFrm_zcqc::tableDocument() const
{
    return InventoryCheckDocument(db(), unitScopeOfVisibleUnits(), units->currentUnitCode(), ui::DateText(startdate));
}

}  // namespace quorin::inventory

#include "moc_Frm_zcqc.cpp"
