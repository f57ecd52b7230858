// The annual-report data validation of Tfrm_zcfzbcc (its menu item 年报数据验证, and 全 部 核 对 on
// the page of that name): the faulty units under a heading per kind of fault, listed in adv_gznbsh.
#include "financereports/forms/AnnualReportValidation.h"

#include <QHeaderView>
#include <QTableWidget>

#include "financereports/forms/Tfrm_zcfzbcc.h"

#include "financereports/logic/AnnualChecks.h"
#include "ui/forms/Widgets.h"

using namespace Qt::StringLiterals;

namespace quorin::financereports {

namespace {

// The list's columns: code, name and remark in 1 to 3 (0 and 4 are margins).
constexpr int kCodeColumn = 1;
constexpr int kRemarkColumn = 3;
constexpr int kValidationColumns = 5;

QTableWidgetItem *Cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

void PrepareValidationList(QTableWidget *grid)
{
    grid->clearSpans();
    grid->clearContents();
    grid->setColumnCount(kValidationColumns);
    grid->setRowCount(1);
    const QStringList captions{u"单位代码"_s, u"单位名称"_s, u"备注"_s};
    for (int c = 0; c < captions.size(); ++c) {
        QTableWidgetItem *caption = Cell(captions.at(c));
        caption->setTextAlignment(Qt::AlignCenter);
        grid->setItem(0, kCodeColumn + c, caption);
    }
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setColumnWidth(0, 16);
    grid->setColumnWidth(kCodeColumn, 120);
    grid->setColumnWidth(kCodeColumn + 1, 260);
    grid->setColumnWidth(kValidationColumns - 1, 16);
    grid->horizontalHeader()->setSectionResizeMode(kRemarkColumn, QHeaderView::Stretch);
}

void Tfrm_zcfzbcc::validateAnnualReport()
{
    PrepareValidationList(adv_gznbsh);

    QList<AnnualFaultGroup> groups;
    if (!run([&] { groups = ValidateAnnualData(db(), unitScopeOfVisibleUnits(), shdata->checkedDateText(true)); }))
        return;
    int row = 1;
    for (const AnnualFaultGroup &group : groups) {
        adv_gznbsh->setRowCount(row + 1 + static_cast<int>(group.units.size()));
        // the heading over the three columns, bold and centred; how its units were found kept with it
        QTableWidgetItem *heading = Cell(group.heading);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setTextAlignment(Qt::AlignCenter);
        heading->setData(Qt::UserRole, group.statement);
        adv_gznbsh->setItem(row, kCodeColumn, heading);
        adv_gznbsh->setSpan(row, kCodeColumn, 1, kRemarkColumn - kCodeColumn + 1);
        ++row;
        for (const AnnualFaultUnit &unit : group.units) {
            adv_gznbsh->setItem(row, kCodeColumn, Cell(unit.code));
            adv_gznbsh->setItem(row, kCodeColumn + 1, Cell(unit.name));
            adv_gznbsh->setItem(row, kRemarkColumn, Cell(unit.remark));
            ++row;
        }
    }
    adv_gznbsh->setRowCount(row + 1);
    inform(AnnualValidationDoneText());
}

}  // namespace quorin::financereports
