/*
 * Offers a year and a quarter to choose from, then runs the hand-over for whichever form asked.
 * The caller supplies the question, the unit and a callback that does the writing; the sequence of
 * asking, stamping, running and reporting is the same for all callers.
 */
#include "quickreports/forms/QuickReportHandOver.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QLabel>

#include "summary/logic/QuickReportStore.h"
#include "ui/forms/Form.h"
#include "ui/forms/Widgets.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

QuickReportBoxes AddQuickReportBoxes(QWidget *parent, QBoxLayout *into)
{
    QuickReportBoxes boxes;
    boxes.nd = ui::NamedChoiceBox("nd", parent, QuickReportYearChoices());
    boxes.jd = ui::NamedChoiceBox("jd", parent, QuickReportQuarterChoices());
    // findText() returns -1 when the current year is not listed; the box then keeps its initial
    // entry.
    const int year = boxes.nd->findText(QString::number(QDate::currentDate().year()) + u"年"_s);
    if (year >= 0)
        boxes.nd->setCurrentIndex(year);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"年度："_s, parent));
    row->addWidget(boxes.nd, 1);
    row->addWidget(new QLabel(u"季度："_s, parent));
    row->addWidget(boxes.jd, 1);
    into->addLayout(row);
    return boxes;
}

bool HandOverToQuickReport(ui::Form &form, const QString &question, const QuickReportBoxes &boxes,
                           const QString &unit, const std::function<int(const QuickReportStamp &)> &handOver)
{
    if (!form.confirm(ui::Question::Change, question))
        return false;
    QuickReportStamp stamp{unit, boxes.nd->currentText(), boxes.jd->currentText(), summary::QuickReportFolder()};
    // The callback's count is not used: success is what run() reports.
    if (!form.run([&] { handOver(stamp); }))
        return false;
    form.inform(QuickReportImportedText());
    return true;
}

}  // namespace quorin::quickreports
