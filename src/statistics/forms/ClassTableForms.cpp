/*
 * Sets up the class statistics' table windows and links each to the functions that compute and
 * print it. A definition describes the window to StatisticsFrame, compute writes the sums into a
 * run and returns the list to show, and document lays out the run shown. Values belonging to the
 * computed run (the period, or the total) are kept as members by compute, and document reads those
 * and not the input fields. compute therefore has to come before document and computed.
 */
#include "statistics/forms/ClassTableForms.h"

#include <QLabel>

#include "core/util/CurrentPeriod.h"
#include "report/LaidOutDocument.h"
#include "statistics/logic/ElevenClassTables.h"
#include "statistics/logic/FourClassTables.h"
#include "statistics/logic/SixClassTables.h"

namespace quorin::statistics {

// The common base of the increase and decrease tables: opening, added, removed and closing
// figures, each as a number and an amount. Members not set here keep the defaults of
// FrameDefinition, and callers adjust the returned copy.
FrameDefinition PeriodTableDefinition(const char *objectName, const QString &caption, const QString &heading,
                                      const QString &notice, const QDate &start, const QDate &end)
{
    FrameDefinition d;
    d.objectName = QString::fromLatin1(objectName);
    d.caption = caption;
    d.heading = heading;
    d.notice = notice;
    d.dates = FrameDefinition::Dates::Period;
    d.start = start;
    d.end = end;
    d.selection = FrameDefinition::Selection::CodeList;
    d.fields = {QStringLiteral("classify"), QStringLiteral("name"),     QStringLiteral("startnum"),
                QStringLiteral("starttotal"), QStringLiteral("addnum"), QStringLiteral("addtotal"),
                QStringLiteral("subnum"),   QStringLiteral("subtotal"), QStringLiteral("endnum"),
                QStringLiteral("endtotal")};
    // Keyed by the same names as the fields above, so a column renamed in one list has to be
    // renamed in the other.
    d.captions = {{QStringLiteral("classify"), QStringLiteral("类别")},
                  {QStringLiteral("name"), QStringLiteral("类名")},
                  {QStringLiteral("startnum"), QStringLiteral("期初数")},
                  {QStringLiteral("starttotal"), QStringLiteral("期初金额")},
                  {QStringLiteral("addnum"), QStringLiteral("本期增加数")},
                  {QStringLiteral("addtotal"), QStringLiteral("本期增加金额")},
                  {QStringLiteral("subnum"), QStringLiteral("本期减少数")},
                  {QStringLiteral("subtotal"), QStringLiteral("本期减少金额")},
                  {QStringLiteral("endnum"), QStringLiteral("期末数")},
                  {QStringLiteral("endtotal"), QStringLiteral("期末金额")}};
    return d;
}

// Unlike PeriodTableDefinition this takes no dates, since the table stands for a single day, and
// it leaves the selection at its default for the caller to set.
FrameDefinition HoldingsTableDefinition(const char *objectName, const QString &caption, const QString &heading,
                                        const QString &notice)
{
    FrameDefinition d;
    d.objectName = QString::fromLatin1(objectName);
    d.caption = caption;
    d.heading = heading;
    d.notice = notice;
    d.dates = FrameDefinition::Dates::AsOf;
    d.fields = {QStringLiteral("classify"), QStringLiteral("name"), QStringLiteral("price"), QStringLiteral("total")};
    d.captions = {{QStringLiteral("classify"), QStringLiteral("类别")},
                  {QStringLiteral("name"), QStringLiteral("资产分类名")},
                  {QStringLiteral("price"), QStringLiteral("数量（或面积）")},
                  {QStringLiteral("total"), QStringLiteral("金  额")}};
    return d;
}

namespace {

FrameDefinition sixClassDefinition()
{
    // Built anew for each window, so YearStart() and YearEnd() are evaluated when the window is
    // opened.
    FrameDefinition d = PeriodTableDefinition("Frm_gzjj6", QStringLiteral("固定资产六类增减统计"), QStringLiteral("固定资产六类增减表"),
                                         QStringLiteral("正在生成六类增减表"), YearStart(), YearEnd());
    d.listsButton = QStringLiteral("Button5");
    d.hideComputeOnTreeTab = true;
    return d;
}

FrameDefinition fourClassChangesDefinition()
{
    FrameDefinition d =
        PeriodTableDefinition("Frm_gzjj4", QStringLiteral("预算单位资产四类增减统计"), QStringLiteral("预算单位资产四类增减表"),
                         QStringLiteral("正在生成四类增减表"), YearStart(), YearEnd());
    // These settings are what sets this window apart from the six class one, which shares the same
    // columns and dates.
    d.unitLists = false;
    d.invertButton = true;
    d.stopWithoutUpperCode = true;
    return d;
}

FrameDefinition fourClassDefinition()
{
    FrameDefinition d = HoldingsTableDefinition("Frm_gztj4", QStringLiteral("预算单位固定资产四类统计"),
                                                QStringLiteral("预算单位资产四类统计表"), QStringLiteral("正在生成四类统计表"));
    // The holdings definition does not choose a selection, so the code list that the period tables
    // get by default is requested here.
    d.selection = FrameDefinition::Selection::CodeList;
    d.unitLists = false;
    return d;
}

}  // namespace

// Generator and page form a pair: the page must be able to lay out the run that the generator
// writes. A further period table needs just a definition and such a pair.
PeriodTableForm::PeriodTableForm(const ui::FormContext &context, QWidget *parent, const FrameDefinition &definition,
                                 Generator generator, Page page)
    : StatisticsFrame(context, parent, definition), m_generator(std::move(generator)), m_page(std::move(page))
{
}

ListQuery PeriodTableForm::compute(const UnitChoice &units, ScratchRun &run)
{
    // The dates are read once, so the sums and the stored period cannot differ.
    const QString start = startText(), end = endText();
    m_generator(db(), session(), unitScopeOfVisibleUnits(), units, start, end, run);
    // Stored after the generator has returned; if it throws, the period of the earlier computation
    // is kept.
    m_start = start;
    m_end = end;
    return ChangesList(run);
}

report::LaidOutDocument PeriodTableForm::document() const
{
    // Takes the stored period, so dates edited after the computation do not get into the heading
    // of older sums.
    return m_page(db(), shownRun(), printedUnit(), m_start, m_end);
}

TFrm_gzjj6::TFrm_gzjj6(const ui::FormContext &context, QWidget *parent)
    : PeriodTableForm(context, parent, sixClassDefinition(), RunSixClassChanges, SixClassChangesDocument)
{
}

TFrm_gzjj4::TFrm_gzjj4(const ui::FormContext &context, QWidget *parent)
    : PeriodTableForm(context, parent, fourClassChangesDefinition(), RunFourClassChanges, FourClassChangesDocument)
{
}

TFrm_gztj4::TFrm_gztj4(const ui::FormContext &context, QWidget *parent)
    : StatisticsFrame(context, parent, fourClassDefinition())
{
}

ListQuery TFrm_gztj4::compute(const UnitChoice &units, ScratchRun &run)
{
    // The run holds the rows, while the total comes back as the return value and is kept for the
    // status line and the printed table.
    m_total = RunFourClassTable(db(), session(), unitScopeOfVisibleUnits(), units, asOfText(), run);
    return FourClassList(run);
}

void TFrm_gztj4::computed()
{
    // Needs the total that compute has just stored.
    StB_sbmx->setText(HoldingsStatusText(m_total));
}

report::LaidOutDocument TFrm_gztj4::document() const
{
    // Passes on the total from compute, so paper and status line work from the same figure.
    return FourClassTableDocument(db(), shownRun(), printedUnit(), m_total);
}

}  // namespace quorin::statistics

#include "moc_ClassTableForms.cpp"
