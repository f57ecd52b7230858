#pragma once
// What every list grid of the program shows: rows of named fields with captions, display formats
// and hints. The grid widget, the saved layouts, the spreadsheet export and the grid printing
// work on this interface, whatever fills the rows (a paged SELECT, or a shared query held in memory).
//
// Field names are lower case, as the database layer hands them out; lookups ignore case.
// Captions may hold "|" to put a heading over several columns ("原值|数量", "原值|金额").

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QSet>
#include <QMetaType>
#include <QStringList>
#include <QVariant>

#include "core/db/Database.h"

namespace quorin::ui {

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        FieldRole = Qt::UserRole + 1,   // headerData: the field name of a column
        HintRole,                       // headerData: the column's title hint ("num" exports numbers)
        RawValueRole,                   // data: the value as the database gave it
    };

    explicit GridModel(QObject *parent = nullptr);

    // Fields of the open result, in result order (empty while closed).
    QStringList fields() const { return m_fields; }
    QString field(int column) const { return m_fields.value(column); }
    int fieldIndex(const QString &field) const;

    // Presentation, kept by field name so it may be given before the rows arrive.
    void setCaptions(const QHash<QString, QString> &captions);   // field -> caption
    void setCaption(const QString &field, const QString &caption);
    // The caption of a column, or its field name when none was given.
    QString caption(int column) const;
    void setHint(const QString &field, const QString &hint);
    QString hint(int column) const;
    // Decimals shown for a numeric field; -1 (the default) shows the shortest exact form. Grouped,
    // the thousands are set apart by commas ("3,600,000.00"), as on the printed amounts.
    void setDecimals(const QString &field, int decimals, bool grouped = false);
    // The background colour of a field's cells (a deadline column the operator watches).
    void setBackground(const QString &field, const QColor &color);

    // True when the column holds numbers (by the result's column type or by its values).
    bool isNumericColumn(int column) const;
    // A value as the grid shows it: numbers by the column's decimals, dates as "YYYY-MM-DD",
    // null as empty text.
    QString displayText(int column, const QVariant &value) const;

    // True while the rows of a result are available (a closed model has no rows and no fields).
    virtual bool isOpen() const = 0;
    virtual QVariant rawValue(int row, int column) const = 0;
    QVariant rawValue(int row, const QString &field) const;
    // Loads every remaining row (printing and export cover the whole result).
    virtual void fetchAll();
    // The rows of the whole result, also those not read yet.
    virtual int totalRowCount() const { return rowCount(); }
    // The sum of a column over the whole result; null when the column is not numeric.
    virtual QVariant columnSum(int column);
    // The connection the rows come from (the grid printing reads the unit name there); invalid
    // when the model has none.
    virtual db::Database database() const { return {}; }
    // The grid made this row current; a model over a shared query moves the query with it.
    virtual void setCurrentRow(int row) { Q_UNUSED(row); }

    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The current row changed outside the grid (the grid follows).
    void currentRowChanged(int row);

protected:
    // Called by the models when a result opens or closes (inside a model reset).
    void setFields(const QStringList &fields, const QList<QMetaType> &types = {});
    // Records that a column holds numbers because a value of it is a number.
    void noteValueType(int column, const QVariant &value) const;

private:
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex;
    mutable QList<bool> m_numeric;
    QHash<QString, QString> m_captions;
    QHash<QString, QString> m_hints;
    QHash<QString, int> m_decimals;
    QSet<QString> m_grouped;
    QHash<QString, QColor> m_backgrounds;
};

// True for the integer and floating-point value types.
bool isNumberValue(const QVariant &value);

}  // namespace quorin::ui
