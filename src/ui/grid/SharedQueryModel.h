#pragma once
// A grid model over a shared query of the data module (or a form's own query): it shows the
// query's rows, follows every reopen, and keeps the query's current row and the grid's in step,
// so a card editor opened on "the current row" reads the row the user picked in the grid.

#include <QPointer>

#include "core/data/SharedQuery.h"
#include "ui/grid/GridModel.h"

namespace quorin::ui {

class SharedQueryModel : public GridModel {
    Q_OBJECT
public:
    explicit SharedQueryModel(SharedQuery &query, QObject *parent = nullptr);

    SharedQuery *query() const { return m_query; }

    bool isOpen() const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant rawValue(int row, int column) const override;
    using GridModel::rawValue;
    db::Database database() const override;
    void setCurrentRow(int row) override;

private:
    QPointer<SharedQuery> m_query;

    void takeFields();
};

}  // namespace quorin::ui
