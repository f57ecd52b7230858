#include "ui/grid/GridLayouts.h"

#include <QListWidget>

#include "ui/grid/DataGrid.h"
#include "ui/grid/GridHeader.h"

namespace quorin::ui {

namespace {

constexpr int kNameLength = 8;

QString savedName(const GridModel *model, int logical)
{
    return model->caption(logical).left(kNameLength);
}

}  // namespace

QList<bool> CheckStates(const QListWidget *checks)
{
    QList<bool> states;
    if (!checks)
        return states;
    for (int i = 0; i < checks->count(); ++i)
        states << (checks->item(i)->checkState() == Qt::Checked);
    return states;
}

bool SaveGridEhLayout(const db::Database &db, DataGrid *grid, const QList<bool> &checks, const QString &name)
{
    GridModel *model = grid ? grid->gridModel() : nullptr;
    if (!model || !model->isOpen())
        return false;
    QHeaderView *header = grid->horizontalHeader();
    db::Transaction tx(db);
    db.execute(QStringLiteral("delete from ptsz where tname=?"), {name});
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        const bool shown = visual < checks.size() ? checks.at(visual) : !header->isSectionHidden(logical);
        const int width = grid->fieldWidth(model->field(logical));
        grid->setColumnVisible(model->field(logical), shown);
        db.execute(QStringLiteral("insert into ptsz(tname,pname,islist,indx,wscore) values(:tname,:pname,:islist,:indx,:wscore)"),
                   QVariantMap{{QStringLiteral("tname"), name},
                               {QStringLiteral("pname"), savedName(model, logical)},
                               {QStringLiteral("islist"), shown ? 1 : 0},
                               {QStringLiteral("indx"), visual},
                               {QStringLiteral("wscore"), width}});
    }
    tx.commit();
    return true;
}

bool SaveGridEhLayout(const db::Database &db, DataGrid *grid, const QListWidget *checks, const QString &name)
{
    return SaveGridEhLayout(db, grid, CheckStates(checks), name);
}

bool SaveDBGridLayout(const db::Database &db, DataGrid *grid, const QList<bool> &checks, const QString &name)
{
    return SaveGridEhLayout(db, grid, checks, name);
}

bool SaveDBGridLayout(const db::Database &db, DataGrid *grid, const QListWidget *checks, const QString &name)
{
    return SaveGridEhLayout(db, grid, CheckStates(checks), name);
}

bool LoadGridLayout(const db::Database &db, DataGrid *grid, const QString &name)
{
    GridModel *model = grid ? grid->gridModel() : nullptr;
    if (!model)
        return false;
    const QList<QVariantMap> rows =
        db.rows(QStringLiteral("select pname,islist,indx,wscore from ptsz where tname=? order by indx"), {name});
    if (rows.isEmpty())
        return false;
    QHeaderView *header = grid->horizontalHeader();
    QList<bool> used(model->columnCount(), false);
    for (const QVariantMap &row : rows) {
        const QString pname = row.value(QStringLiteral("pname")).toString();
        // columns whose captions begin alike are matched in their order
        int logical = -1;
        for (int visual = 0; visual < header->count() && logical < 0; ++visual) {
            const int candidate = header->logicalIndex(visual);
            if (!used.at(candidate) && savedName(model, candidate) == pname)
                logical = candidate;
        }
        if (logical < 0)
            continue;
        used[logical] = true;
        grid->setColumnVisible(model->field(logical), row.value(QStringLiteral("islist")).toInt() != 0);
        const int width = row.value(QStringLiteral("wscore")).toInt();
        if (width > 0)
            grid->setColumnWidth(model->field(logical), width);
        const int target = qBound(0, row.value(QStringLiteral("indx")).toInt(), header->count() - 1);
        header->moveSection(header->visualIndex(logical), target);
    }
    return true;
}

}  // namespace quorin::ui
