#pragma once
// A unit's balance sheet of a year as a reporting unit delivers it, each row sealed: lines 1..40 of
// four column groups, line k of group g holding g*1000+k at the start of the year and that plus
// 0.25 at its end, so a figure copied anywhere can be traced back by hand.

#include <QStringList>
#include <QVariant>
#include <tuple>

#include "core/data/RowSeals.h"
#include "core/db/Database.h"

namespace quorin::annualworkbench::test {

// Closing amounts that differ from the pattern: (group, line, amount), an invalid amount for none.
using ClosingOverrides = QList<std::tuple<int, int, QVariant>>;

// `blankGroup` (1..4) stores no amount at all in that group; `lastLine` ends the sheet.
inline void StoreSealedBalanceSheet(const db::Database &db, const QString &unit, const QString &year,
                                    const ClosingOverrides &overrides = {}, int blankGroup = 0, int lastLine = 40)
{
    using namespace Qt::StringLiterals;
    const SealMarkers markers = SealMarkers::fromSettings();
    for (int line = 1; line <= lastLine; ++line) {
        QVariantMap row{{u"comid"_s, unit}, {u"sb_year"_s, year}, {u"dwname"_s, u"单位"_s + unit}};
        for (int g = 1; g <= 4; ++g) {
            row.insert(u"name_%1"_s.arg(g), u"第%1组第%2行"_s.arg(g).arg(line));
            row.insert(u"arow_%1"_s.arg(g), line);
            QVariant opening = g * 1000.0 + line;
            QVariant closing = g * 1000.0 + line + 0.25;
            for (const auto &[og, ol, value] : overrides)
                if (og == g && ol == line)
                    closing = value;
            if (g == blankGroup)
                opening = closing = QVariant();
            row.insert(u"begins_%1"_s.arg(g), opening);
            row.insert(u"ends_%1"_s.arg(g), closing);
        }
        row.insert(u"xa_sh"_s, RowSeal(SealedTable::BalanceSheet, row, {}, markers));
        const QStringList columns = row.keys();
        QVariantList values;
        for (const QString &c : columns)
            values << row.value(c);
        db.execute(u"insert into n_zcfzb (%1) values (%2)"_s.arg(columns.join(u","_s),
                                                                QStringList(columns.size(), u"?"_s).join(u","_s)),
                   values);
    }
}

}  // namespace quorin::annualworkbench::test
