/*
 * Holds what two forms share: a period, a sheet of numbered boxes, and the step from those to a
 * printed page. The constructor builds nothing, so a derived constructor must call buildCells()
 * before it touches the pickers or the cells. After that, cell contents travel as a plain list of
 * texts in the order of Edits, both to the screen and back.
 */
#include "quickreports/forms/ManagementCellsForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/util/CurrentPeriod.h"
#include "quickreports/logic/ManagementStatistics.h"
#include "report/LaidOutDocument.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/sheet/SheetBoxes.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

ManagementCellsForm::ManagementCellsForm(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent) {}

ManagementCellsForm::~ManagementCellsForm() = default;

// The sheet has to stay the last item of the returned layout, because Tfrm_hzgyzcgl picks it out
// by that position.
QBoxLayout *ManagementCellsForm::buildCells()
{
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(ui::HeadingLabel(u"国有资产管理信息统计表"_s, this));
    const ui::PeriodRow period = ui::PeriodRangeRow(this, YearStart(), YearEnd(), u"从"_s, u"至"_s,
                                                    {u"开始日期"_s, u"截止日期"_s}, {u"stratdate"_s, u"enddate"_s});
    stratdate = period.start;
    enddate = period.end;
    bindField(u"stratdate"_s, stratdate);
    bindField(u"enddate"_s, enddate);
    period.row->insertStretch(0, 1);
    period.row->addStretch(1);
    outer->addLayout(period.row);

    ui::SheetBoxes::Options options;
    options.lineNumbers = false;
    options.columnNumbers = false;
    auto *sheet = new ui::SheetBoxes(ManagementSheet(), options, this);
    // Box names count from 1 and the list from 0, so Edit5 is Edits.at(4) and also entry 4 of
    // cellTexts().
    for (int n = 1; n <= kManagementCells; ++n) {
        QLineEdit *edit = sheet->box(u"Edit%1"_s.arg(n));
        bindField(edit->objectName(), edit);
        Edits << edit;
    }
    setCellTexts(ClearedManagementCells());
    outer->addWidget(sheet, 1);
    return outer;
}

QStringList ManagementCellsForm::cellTexts() const
{
    QStringList texts;
    for (const QLineEdit *e : Edits)
        texts << e->text();
    return texts;
}

void ManagementCellsForm::setCellTexts(const QStringList &texts)
{
    // value() yields an empty text past the end, so a list that is too short blanks the remaining
    // cells; surplus entries are ignored.
    for (int i = 0; i < Edits.size(); ++i)
        Edits.at(i)->setText(texts.value(i));
}

void ManagementCellsForm::ClearCells()
{
    setCellTexts(ClearedManagementCells());
}

bool ManagementCellsForm::previewCells(const QString &unitName)
{
    const report::LaidOutDocument page =
        ManagementDocument(cellTexts(), ui::DateText(stratdate), ui::DateText(enddate), unitName);
    preview(page, true);
    return true;
}

}  // namespace quorin::quickreports

#include "moc_ManagementCellsForm.cpp"
