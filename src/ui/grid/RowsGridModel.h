#pragma once
// A grid model over rows the form already holds (the lists a logic function returns),
// so the forms show them in the program's grid without a SELECT of their own.

#include <QList>
#include <QVariantList>

#include "ui/grid/GridModel.h"

namespace quorin::ui {

class RowsGridModel : public GridModel {
    Q_OBJECT
public:
    explicit RowsGridModel(QObject *parent = nullptr);

    // Replaces the rows; every row holds one value per field, in field order. `types`, when given,
    // says which columns hold numbers even where no row has a value (a footer sums them all the same).
    void setRows(const QStringList &fields, const QList<QVariantList> &rows, const QList<QMetaType> &types = {});
    // The first row whose field has the value; -1 when none.
    int findRow(const QString &field, const QVariant &value) const;

    bool isOpen() const override { return m_open; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant rawValue(int row, int column) const override;
    using GridModel::rawValue;

private:
    bool m_open = false;
    QList<QVariantList> m_rows;
};

}  // namespace quorin::ui
