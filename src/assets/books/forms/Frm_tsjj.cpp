/*
 * Shows the increase and decrease of books over a period as a table, by default from 1 January to
 * today. compute reads the two dates, has the figures calculated, writes them into the grid and
 * keeps the dates; tableDocument then builds the printed table from these kept results, so compute
 * must have succeeded first.
 */
#include "assets/books/forms/Frm_tsjj.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>

#include "assets/books/logic/BookChangeTable.h"
#include "core/data/Session.h"
#include "core/util/Text.h"
#include "ui/common/Frm_tjfm.h"
#include "ui/forms/DateInput.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

QStringList changeCaptions()
{
    // Two opening columns and eight pairs make 18, quantity before amount. The order must match
    // BookChangeRow::figures(), which cellTexts reads by position.
    QStringList captions{u"期初数\n数量"_s, u"期初数\n金额"_s};
    for (const QString &part : {u"增加小计"_s, u"新购"_s, u"增加其他"_s, u"减少小计"_s, u"报废"_s, u"报损(丢失)"_s,
                                u"减少其他"_s, u"期末数"_s})
        captions << part + u"\n数量"_s << part + u"\n金额"_s;
    return captions;
}

// The cells as the table shows them: quantities whole, the amounts read from the cards in their
// shortest form, the subtotals, closing figures and the totals row with two decimals.
QStringList cellTexts(const BookChangeRow &row, bool totalsRow)
{
    // Positions of the amounts under 增加小计, 减少小计 and 期末数; quantities have even positions, amounts
    // odd ones. Inserting a column shifts these numbers.
    static const QList<int> derivedAmounts{3, 9, 17};
    const QList<double> figures = row.figures();
    QStringList texts;
    for (int i = 0; i < figures.size(); ++i) {
        if (i % 2 == 0)
            texts << QString::number(qRound64(figures.at(i)));
        else if (totalsRow || derivedAmounts.contains(i))
            texts << DecimalText(figures.at(i), 2);
        else
            texts << NumberText(figures.at(i));
    }
    return texts;
}

}  // namespace

TFrm_tsjj::TFrm_tsjj(const ui::FormContext &context, QWidget *parent) : assets::CheckTableForm(context, parent)
{
    setObjectName(u"Frm_tsjj"_s);
    setWindowTitle(u"图书资料增减统计"_s);
    // the year so far
    const QDate today = QDate::currentDate();
    const ui::PeriodRow period = ui::PeriodRangeRow(this, QDate(today.year(), 1, 1), today, u"起始时间:"_s, u"终止时间："_s);
    startdate = period.start;
    enddate = period.end;
    // The callback borrows period by reference, so it may run only while this constructor does.
    buildTable(u"图 书 资 料 增 减 情 况 表"_s, [&period](QHBoxLayout *row) { row->addLayout(period.row); },
               BookChangeRowLabels(), changeCaptions());
    bindField(u"startdate"_s, startdate);
    bindField(u"enddate"_s, enddate);
    resize(1200, 560);
}

bool TFrm_tsjj::compute()
{
    const QString start = ui::DateText(startdate);
    const QString end = ui::DateText(enddate);
    QList<BookChangeRow> rows;
    {
        // The notice lives as long as this block and disappears on the early return as well.
        ui::TjfmNotice notice(u"正在生成图书资料增减表"_s, this);
        // the table covers every unit the operator may see
        if (!run([&] { rows = RunBookChangeTable(db(), session(), unitScopeOfVisibleUnits(), start, end, m_table); }))
            return false;
    }
    // The last row is the totals row, so its amounts get two decimals throughout.
    for (int r = 0; r < rows.size() && r < SGrid1->rowCount(); ++r)
        setGridRow(r, cellTexts(rows.at(r), r == rows.size() - 1));
    // Stored only after success, so later edits to the date fields do not alter the printed
    // period.
    m_start = start;
    m_end = end;
    return true;
}

report::LaidOutDocument TFrm_tsjj::tableDocument() const
{
    return BookChangeDocument(db(), m_table, m_start, m_end, session().CurUnitCode);
}

}  // namespace quorin::books

#include "moc_Frm_tsjj.cpp"
