#pragma once
// The workflow forms' lists show the rows their logic returns (rows of lower-case field names).

#include <QList>
#include <QStringList>
#include <QVariantMap>

#include "ui/grid/RowsGridModel.h"

namespace quorin::workflow {

// Shows the rows in the fields' order; a field a row lacks stays empty.
inline void ShowMapRows(ui::RowsGridModel &model, const QStringList &fields, const QList<QVariantMap> &rows)
{
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const QVariantMap &row : rows) {
        QVariantList line;
        line.reserve(fields.size());
        for (const QString &field : fields)
            line << row.value(field);
        values << line;
    }
    model.setRows(fields, values);
}

}  // namespace quorin::workflow
