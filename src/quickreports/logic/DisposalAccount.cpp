/*
 * Turns disposal lines into a stored run that can be listed by order and kind, selects mxlose rows
 * for printing, and loads mxlose from a workbook. RunDisposalAccount writes to mxlosels and hands
 * back a ScratchRun, which DisposalAccountList needs to find those rows again. The report query
 * and the import work on mxlose instead, so a run does not change what is printed. Both writers
 * gather their rows in memory and commit once.
 */
#include "quickreports/logic/DisposalAccount.h"

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"

namespace quorin::quickreports {

using namespace Qt::StringLiterals;

DisposalDetailsRun RunDisposalAccount(const db::Database &db, const Session &session, const UnitScope &scope,
                                      const DisposalDetailsRequest &request, ScratchRun &run)
{
    const QStringList units = scope.within(request.units);
    if (units.isEmpty())
        throw Refusal(u"请先选择要查询的单位！"_s);
    db::Transaction tx(db, db::TransactionStart::Writing);
    const DisposalLines lines = ReadDisposalLines(db, units, request.start, request.end);
    // The new run is held apart from the caller's `run`, which changes only after the commit; if a
    // step throws before that, the caller still holds the earlier run.
    ScratchRun next = StartScratchRun(db, u"mxlosels"_s, session, run);
    const QStringList fields = DisposalLineFields();
    QList<QVariantList> rows;
    for (const QVariantMap &line : lines.rows) {
        QVariantList values;
        // Values are taken in the order of `fields`, the list AppendRows gets, so the two cannot
        // drift apart.
        for (const QString &f : fields)
            values << line.value(f);
        rows << values;
    }
    AppendRows(db, next, fields, rows);
    tx.commit();
    run = next;
    return {int(rows.size()), lines.left};
}

ListQuery DisposalAccountList(const ScratchRun &run, DisposalOrder order, const QString &kind)
{
    SqlCondition where = run.rows();
    if (!kind.isEmpty())
        where += SqlCondition{u" and astyle=?"_s, {kind}};
    return {u"select * from mxlosels where 1=1"_s + where.text + DisposalOrderBy(order), where.params};
}

ListQuery DisposalAccountReportRows(const UnitScope &scope, const QStringList &units)
{
    // Units are the only filter: rows of every period and those brought by a workbook are
    // included.
    const SqlCondition where = InListCondition(u"dwbm"_s, scope.within(units));
    return {u"select * from mxlose where 1=1"_s + where.text + DisposalOrderBy(DisposalOrder::ByClass), where.params};
}

}  // namespace quorin::quickreports

#include "office/OfficeError.h"
#include "office/SpreadsheetReader.h"

namespace quorin::quickreports {

int ImportDisposalSheet(const db::Database &db, const UnitScope &scope, const QString &path)
{
    office::SheetData sheet;
    try {
        const std::unique_ptr<office::SpreadsheetReader> reader = office::SpreadsheetReader::open(path);
        sheet = reader->sheet(0);
    } catch (const office::OfficeError &e) {
        throw Refusal(u"对不起,无法打开文件,请确认文件存在或已经关闭."_s + u"\n"_s + e.message());
    }
    // The order is that of the sheet's columns, and the index tests below depend on it: 6 is
    // nuseyear, 9 to 13 are nnum to czje. nd is not among them, and BuildDisposalDetails deletes
    // by nd.
    const QStringList columns{u"dwbm"_s,   u"dwname"_s, u"aclassifyno"_s, u"code"_s,   u"aname"_s,  u"abuydate"_s,
                              u"nuseyear"_s, u"field2"_s, u"field1"_s,    u"nnum"_s,   u"dj"_s,     u"nprice"_s,
                              u"pgje"_s,   u"czje"_s,   u"astyle"_s,     u"adepartment"_s, u"acivil"_s, u"aremark"_s};
    QList<QVariantList> rows;
    // Index 2 is the sheet's third row; messages add 1 to the index so that they name the row as a
    // spreadsheet shows it.
    for (int r = 2; r < sheet.rowCount(); ++r) {
        const auto cellText = [&](int c) { return sheet.cell(r, c).toString().trimmed(); };
        if (cellText(0).isEmpty() && cellText(1).isEmpty())
            break;
        const QString where = u"第%1行"_s.arg(r + 1);
        if (!scope.contains(cellText(0)))
            throw Refusal(where + u"的单位“"_s + cellText(0) + u"”不在可操作的单位之内，未导入任何数据。"_s);
        QVariantList values;
        for (int c = 0; c < columns.size(); ++c) {
            const QString text = cellText(c);
            if (c == 6 || (c >= 9 && c <= 13)) {
                bool ok = true;
                const double v = text.isEmpty() ? 0.0 : text.toDouble(&ok);
                // An empty number cell counts as 0. For nuseyear "5.0" passes and is stored as 5,
                // while "5.5" is refused because cutting it to 5 changes the value.
                if (!ok || (c == 6 && v != double(qint64(v))))
                    throw Refusal(where + u"第%1列“"_s.arg(c + 1) + text + u"”不是"_s + (c == 6 ? u"整数"_s : u"数字"_s)
                                  + u"，未导入任何数据。"_s);
                values << (c == 6 ? QVariant(int(v)) : QVariant(v));
            } else {
                values << text;
            }
        }
        rows << values;
    }
    // The transaction opens only after every row has passed, so a refused sheet never reaches the
    // table.
    db::Transaction tx(db, db::TransactionStart::Writing);
    db::BatchInsert batch = db.batchInsert(u"mxlose"_s, columns);
    for (const QVariantList &row : rows)
        batch.add(row);
    const int added = batch.finish();
    tx.commit();
    return added;
}

}  // namespace quorin::quickreports
