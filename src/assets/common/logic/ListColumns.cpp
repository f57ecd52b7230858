/*
 * Builds the column descriptions of a register's list and derives from them the field lists,
 * widths and unit scope its forms use. The two factories start from the plain constructor and
 * change just the flags that differ, so ColumnsOf can mix text columns and figures in one ordered
 * list. The field lists pick columns by flag and keep that order.
 */
#include "assets/common/logic/ListColumns.h"

#include "core/data/Session.h"

namespace quorin::assets {

ListColumn ListColumn::unlisted(const QString &field, const QString &caption)
{
    ListColumn column(field, caption);
    column.listed = false;
    return column;
}

ListColumn ListColumn::amount(const QString &field, const QString &caption, int decimals, bool summed)
{
    ListColumn column(field, caption);
    column.decimals = decimals;
    column.figure = true;
    column.summed = summed;
    return column;
}

ListColumns ColumnsOf(const QStringList &fields, const QStringList &captions, const QHash<QString, int> &figures)
{
    ListColumns columns;
    for (int i = 0; i < fields.size(); ++i) {
        const QString &field = fields.at(i);
        const auto figure = figures.constFind(field);
        // With fewer captions than fields the rest get empty captions, as value(i) tolerates a
        // missing index; figures made here are not summed, the default of amount().
        columns << (figure != figures.cend() ? ListColumn::amount(field, captions.value(i), *figure)
                                             : ListColumn(field, captions.value(i)));
    }
    return columns;
}

QStringList ListedFields(const ListColumns &columns)
{
    QStringList fields;
    for (const ListColumn &column : columns)
        if (column.listed)
            fields << column.field;
    return fields;
}

QStringList SummedFields(const ListColumns &columns)
{
    QStringList fields;
    for (const ListColumn &column : columns)
        if (column.summed)
            fields << column.field;
    return fields;
}

UnitScope ListScope(const db::Database &db, const Session &session, ListReach reach)
{
    switch (reach) {
    case ListReach::CurrentUnit:
        break;
    case ListReach::WithSubunits:
        return session.unitScopeWithSubunits(db);
    case ListReach::VisibleUnits:
        return session.unitScopeOfVisibleUnits();
    }
    // CurrentUnit breaks out to here.
    return session.unitScope();
}

void SetColumnWidths(ListColumns &columns, const QHash<QString, int> &widths)
{
    for (ListColumn &column : columns)
        column.width = widths.value(column.field, column.width);
}

}  // namespace quorin::assets
