/*
 * Builds two statistics dialogs in code and turns a period into figures and a page for preview or
 * print. The first keeps its figures in its line edits: computing writes a map of row number to
 * text into them, and the page is made by reading them back, so what the clerk typed over is
 * printed. The second goes through StatisticRunForm: computing fills the run held there, and the
 * page is made from that run and the period stored with it, not from the grid or the date inputs.
 * Both share the helpers for the period line, heading and buttons.
 */
#include "statistics/forms/SituationForms.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/util/CurrentPeriod.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/BasicSituation.h"
#include "statistics/logic/ElevenClassChangeTable.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"
#include "ui/forms/Widgets.h"
#include "ui/grid/DataGrid.h"

namespace quorin::statistics {

namespace {

// The statistic's period on its line: from the year's first day to today, a gap between the two.
ui::PeriodRow periodLine(QWidget *parent, const QString &endLabel)
{
    const ui::PeriodRow period =
        ui::PeriodRangeRow(parent, YearStart(), QDate::currentDate(), QStringLiteral("起始时间:"), endLabel);
    // Index 2 puts the gap after the first two items of the row.
    period.row->insertSpacing(2, 16);
    // The stretch is the last item at this point, so what a caller adds afterwards, such as the
    // 制表人 box, is pushed to the right edge.
    period.row->addStretch();
    return period;
}

// The spaced form is for the label on the screen. The page's title is matched by exact text in
// showReport, so computeStatistics hands over the unspaced title separately.
const QString kChangeTableHeading = QStringLiteral("固 定 资 产 变 动  情 况 表");

QLabel *headingLabel(const QString &text, QWidget *parent)
{
    auto *heading = new QLabel(text, parent);
    heading->setObjectName(QStringLiteral("LabelEffect1"));
    heading->setAlignment(Qt::AlignCenter);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    return heading;
}

// The row of buttons under a table: clear, compute (the default: Enter in a date computes),
// preview, print and close, by object name.
struct ButtonRow {
    // Filled by position in addButtonRow: reordering these members without the initializers there
    // would still compile but wire clicks to the wrong buttons.
    QPushButton *clear, *compute, *preview, *print, *close;
};
ButtonRow addButtonRow(QDialog *form, QBoxLayout *layout, const char *clearName, const char *closeName,
                       const QString &closeCaption)
{
    const ButtonRow row{ui::NamedButton(QString::fromLatin1(clearName), QStringLiteral("清屏"), form),
                        ui::NamedButton(QStringLiteral("SpeedButton1"), QStringLiteral("统计"), form),
                        ui::NamedButton(QStringLiteral("SpeedButton15"), QStringLiteral("预览"), form),
                        ui::NamedButton(QStringLiteral("SpeedButton2"), QStringLiteral("打印"), form),
                        ui::NamedButton(QString::fromLatin1(closeName), closeCaption, form)};
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {row.clear, row.compute, row.preview, row.print, row.close})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    row.compute->setDefault(true);
    // Closing works alike in both dialogs and is connected here; the callers connect the other
    // four buttons to their own methods.
    QObject::connect(row.close, &QPushButton::clicked, form, &QDialog::close);
    return row;
}

}  // namespace

TFrm_tj::TFrm_tj(const ui::FormContext &context, QWidget *parent) : ui::Form(context, parent)
{
    setObjectName(QStringLiteral("Frm_tj"));
    setWindowTitle(QStringLiteral("固定资产基本情况表"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(headingLabel(QStringLiteral("固定资产基本情况表"), this));

    // the end date is today when the form opens (and keeps the clerk's choice afterwards)
    const ui::PeriodRow period = periodLine(this, QStringLiteral("终止时间:"));
    startdate = period.start;
    enddate = period.end;
    QHBoxLayout *dates = period.row;
    dates->addWidget(new QLabel(QStringLiteral("(计量单位：万元)"), this));
    layout->addLayout(dates);

    // the table in two halves: caption, row number, figure box (or its mark)
    auto *area = new QScrollArea(this);
    area->setWidgetResizable(true);
    auto *sheet = new QWidget(area);
    auto *grid = new QGridLayout(sheet);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    const QList<BasicSituationRow> &rows = BasicSituationRows();
    const int halfRows = int(rows.size()) / 2;
    for (int h = 0; h < 2; ++h) {
        // Each half takes three columns, 0 to 2 and 4 to 6; column 3 between them stays free.
        const int column = h * 4;
        grid->addWidget(new QLabel(QStringLiteral("项         目"), sheet), 0, column);
        grid->addWidget(new QLabel(QStringLiteral("行 次"), sheet), 0, column + 1);
        grid->addWidget(new QLabel(h == 0 ? QStringLiteral("数        额") : QStringLiteral("数      额"), sheet), 0, column + 2);
    }
    for (int i = 0; i < rows.size(); ++i) {
        const BasicSituationRow &r = rows.at(i);
        const int line = 1 + i % halfRows;
        const int column = (i / halfRows) * 4;
        grid->addWidget(new QLabel(r.caption, sheet), line, column);
        grid->addWidget(new QLabel(QString::number(r.row), sheet), line, column + 1, Qt::AlignHCenter);
        if (r.cell == BasicSituationRow::Cell::Figure) {
            // The object name comes from the printed row number, not the list index: row 11 gives
            // "Edit11". The temporary byte array lives until the call returns, so the pointer
            // stays valid for it.
            QLineEdit *edit = ui::NamedLineEdit(QStringLiteral("Edit%1").arg(r.row).toLatin1().constData(), sheet);
            edit->setAlignment(Qt::AlignRight);
            edit->setMaximumWidth(120);
            // The same row number keys the figures of ComputeBasicSituation and
            // BasicSituationDocument, so boxes and figures are matched by it alone.
            m_boxes.insert(r.row, edit);
            grid->addWidget(edit, line, column + 2);
        } else if (r.cell == BasicSituationRow::Cell::Crossed) {
            grid->addWidget(new QLabel(QStringLiteral("╳"), sheet), line, column + 2, Qt::AlignHCenter);
        }
    }
    // No widget stands in column 3, so the gap between the halves needs a minimum width of its
    // own.
    grid->setColumnMinimumWidth(3, 24);
    // The last table row is on line halfRows, so the formulas start one below it, each spanning
    // the seven columns 0 to 6.
    int line = halfRows + 1;
    for (const QString &formula : BasicSituationFormulas()) {
        auto *text = new QLabel(formula, sheet);
        text->setWordWrap(true);
        grid->addWidget(text, line++, 0, 1, 7);
    }
    area->setWidget(sheet);
    layout->addWidget(area, 1);

    const ButtonRow buttons = addButtonRow(this, layout, "SpeedButton21", "BitBtn3", QStringLiteral("关闭"));
    connect(buttons.clear, &QPushButton::clicked, this, &TFrm_tj::ClearFigures);
    connect(buttons.compute, &QPushButton::clicked, this, &TFrm_tj::computeStatistics);
    connect(buttons.preview, &QPushButton::clicked, this, &TFrm_tj::previewReport);
    connect(buttons.print, &QPushButton::clicked, this, &TFrm_tj::printReport);
    resize(1100, 760);
}

// Empties the texts but keeps the boxes in the map, so a page printed now has blank figures.
void TFrm_tj::ClearFigures()
{
    for (QLineEdit *edit : std::as_const(m_boxes))
        edit->clear();
}

// The boxes are emptied before the computation, so a failed run leaves them blank rather than
// showing figures of another period, and a row missing from the result does not keep its old text.
// Figures the clerk typed in are lost as well.
bool TFrm_tj::computeStatistics()
{
    const QString start = ui::DateText(startdate), end = ui::DateText(enddate);
    ui::TjfmNotice shown(QStringLiteral("正在生成资产基本情况表"), this);
    ClearFigures();
    QMap<int, QString> figures;
    if (!run([&] { figures = ComputeBasicSituation(db(), session(), unitScopeOfVisibleUnits(), start, end); }))
        return false;
    // A figure whose row has no box gets a null pointer from value() and is skipped.
    for (auto it = figures.cbegin(); it != figures.cend(); ++it)
        if (QLineEdit *edit = m_boxes.value(it.key()))
            edit->setText(it.value());
    return true;
}

QMap<int, QString> TFrm_tj::shownFigures() const
{
    // The texts are taken as they stand, with no check that they are numbers; an empty box gives
    // an empty string. QMap puts the rows in ascending order, which the QHash of boxes does not.
    QMap<int, QString> figures;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it)
        figures.insert(it.key(), it.value()->text());
    return figures;
}

report::LaidOutDocument TFrm_tj::document()
{
    // "制表单位" is the clerk's current unit, which made the table
    QString unitName;
    // The result of run is not looked at: if the unit cannot be read, its name stays empty and the
    // page is still made.
    run([&] { unitName = PrintedUnitOf(db(), session().CurUnitCode).name; });
    return BasicSituationDocument(shownFigures(), unitName);
}

void TFrm_tj::previewReport()
{
    preview(document());
}

bool TFrm_tj::printReport()
{
    // The page is laid out anew from the boxes, so changes made since a preview are printed too.
    return print(document());
}

TFrm_gzbd::TFrm_gzbd(const ui::FormContext &context, QWidget *parent) : StatisticRunForm(context, parent)
{
    setObjectName(QStringLiteral("Frm_gzbd"));
    setWindowTitle(QStringLiteral("固定资产变动情况表"));
    auto *layout = new QVBoxLayout(this);
    LabelEffect1 = headingLabel(kChangeTableHeading, this);
    layout->addWidget(LabelEffect1);

    const ui::PeriodRow period = periodLine(this, QStringLiteral("终止时间："));
    startdate = period.start;
    enddate = period.end;
    QHBoxLayout *dates = period.row;
    dates->addWidget(new QLabel(QStringLiteral("制表人："), this));
    Ed_jbr1 = ui::NamedLineEdit("Ed_jbr1", this);
    Ed_jbr1->setText(session().CurUserName);
    Ed_jbr1->setMaximumWidth(140);
    dates->addWidget(Ed_jbr1);
    layout->addLayout(dates);

    QStringList fields{QStringLiteral("name")};
    // The name column comes first, so the figure columns start at index 1 and the heads below are
    // shifted by one against them.
    fields << ChangeTableFigures();
    const QStringList heads{QStringLiteral("期初数量"), QStringLiteral("期初金额(元)"), QStringLiteral("增加小计数量"),
                            QStringLiteral("增加小计金额"), QStringLiteral("新购建数量"), QStringLiteral("新购建金额"),
                            QStringLiteral("其他增加数量"), QStringLiteral("其他增加金额"), QStringLiteral("减少小计数量"),
                            QStringLiteral("减少小计金额"), QStringLiteral("报损报废数量"), QStringLiteral("报损报废金额"),
                            QStringLiteral("其他减少数量"), QStringLiteral("其他减少金额"), QStringLiteral("期末数量"),
                            QStringLiteral("期末金额")};
    QHash<QString, QString> captions{{QStringLiteral("name"), QStringLiteral("项目")}};
    // Heads and figures are paired by position: heads[0], 期初数量, goes to fields[1] and heads[15],
    // 期末金额, to fields[16]. ChangeTableFigures must therefore give at least 16 fields in this
    // order; a change in one list needs the same change in the other.
    for (int i = 0; i < heads.size(); ++i)
        captions.insert(fields.at(i + 1), heads.at(i));
    buildResultGrid(fields, captions);
    // buildResultGrid has just named the grid DBGrid1, so the new name has to be set after it.
    DBGrid1->setObjectName(QStringLiteral("SGrid1"));
    layout->addWidget(DBGrid1, 1);
    auto *hint = new QLabel(QStringLiteral("友情提示：此张报表请用宽行纸打印。"), this);
    layout->addWidget(hint);

    const ButtonRow buttons = addButtonRow(this, layout, "SpeedButton20", "HemisphereButton2", QStringLiteral("退出"));
    connect(buttons.clear, &QPushButton::clicked, this, &TFrm_gzbd::clearScreen);
    connect(buttons.compute, &QPushButton::clicked, this, &TFrm_gzbd::computeStatistics);
    connect(buttons.preview, &QPushButton::clicked, this, &TFrm_gzbd::previewReport);
    connect(buttons.print, &QPushButton::clicked, this, &TFrm_gzbd::printReport);
    resize(1200, 520);
}

bool TFrm_gzbd::computeStatistics()
{
    // Called without stopWithoutUpperCode, so a missing parent code is told and its window opened,
    // but the computation goes on. It stops here when the cover could not be read.
    if (!unitCoverPrologue())
        return false;
    const QString start = ui::DateText(startdate), end = ui::DateText(enddate);
    if (!computeRun(QStringLiteral("正在生成资产变动情况表"), [&](ScratchRun &run) {
            RunElevenClassChangeTable(db(), session(), unitScopeOfVisibleUnits(), start, end, run);
            // The period is stored once the generator has succeeded, so that the page's dates
            // belong to a computed run and not to whatever the date inputs hold later.
            m_start = start;
            m_end = end;
            return ChangeTableList(run);
        }))
        return false;
    // every unit the operator may see, the units below the current one with it: the heading and the
    // page's title say so
    showCoveredUnits(LabelEffect1, kChangeTableHeading, unitScopeOfVisibleUnits(), UnitChoice::every(),
                     QStringLiteral("固定资产变动情况表"));
    return true;
}

void TFrm_gzbd::clearScreen()
{
    clearShownRows();
}

bool TFrm_gzbd::previewReport()
{
    // the last run, also once the grid was cleared
    if (shownRun().isEmpty()) {
        // The test is on the run, not on the grid's rows, so this is told before a first
        // computation but not after 清屏.
        inform(QStringLiteral("请先统计！"));
        return false;
    }
    // The first argument chooses preview over print; the second lifts the demand for rows in the
    // grid, without which a cleared screen would be refused.
    return showReport(false, false);
}

bool TFrm_gzbd::printReport()
{
    if (shownRun().isEmpty()) {
        inform(QStringLiteral("请先统计！"));
        return false;
    }
    return showReport(true, false);
}

report::LaidOutDocument TFrm_gzbd::document() const
{
    // Uses the stored period: changing a date after computing does not alter the page until the
    // next run.
    return ElevenClassChangeTableDocument(db(), shownRun(), session().CurUnitCode, m_start, m_end);
}

}  // namespace quorin::statistics

#include "moc_SituationForms.cpp"
