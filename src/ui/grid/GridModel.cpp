/*
 * Turns the raw values of a result into what a grid shows, and answers the view's questions about
 * cells and headings. A derived model supplies rawValue() and the rows, and calls setFields() when
 * its result changes. Captions, hints, decimals and colours are kept by lower-case field name, so
 * setFields() leaves them in place and they apply again to the next result with the same fields.
 * Whether a column is numeric is known from its type, or later from a value passed to
 * noteValueType().
 */
#include "ui/grid/GridModel.h"

#include "core/util/Text.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

namespace quorin::ui {

namespace {

bool isNumberType(const QMetaType &type)
{
    // Only the value's type counts, not its content: the text "12" is no number here and keeps its
    // text form.
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString numberText(double value, int decimals, bool grouped)
{
    if (decimals >= 0) {
        QLocale c = QLocale::c();
        c.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
        // Rounded before formatting, so ties follow RoundHalfAway and not the formatter. 1234567.5
        // with 2 decimals gives "1,234,567.50" grouped and "1234567.50" otherwise.
        return c.toString(RoundHalfAway(value, decimals), 'f', decimals);
    }
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 shows as "0.3".
    return QString::number(value, 'g', 15);
}

}  // namespace

bool isNumberValue(const QVariant &value)
{
    return !value.isNull() && isNumberType(value.metaType());
}

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) {}

int GridModel::fieldIndex(const QString &field) const
{
    return m_fieldIndex.value(field.toLower(), -1);
}

void GridModel::setCaptions(const QHash<QString, QString> &captions)
{
    // Merged into the captions already set; a field missing from the argument keeps its caption.
    for (auto it = captions.begin(); it != captions.end(); ++it)
        m_captions.insert(it.key().toLower(), it.value());
    // While there are no fields the last section would be -1, so no signal is sent; the captions
    // wait for setFields().
    if (!m_fields.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_fields.size()) - 1);
}

void GridModel::setCaption(const QString &field, const QString &caption)
{
    setCaptions({{field, caption}});
}

QString GridModel::caption(int column) const
{
    const QString f = field(column);
    return m_captions.value(f, f);
}

void GridModel::setHint(const QString &field, const QString &hint)
{
    m_hints.insert(field.toLower(), hint);
}

QString GridModel::hint(int column) const
{
    return m_hints.value(field(column));
}

void GridModel::setBackground(const QString &field, const QColor &color)
{
    m_backgrounds.insert(field.toLower(), color);
}

void GridModel::setDecimals(const QString &field, int decimals, bool grouped)
{
    m_decimals.insert(field.toLower(), decimals);
    // Each call settles the grouping anew: leaving `grouped` out takes the commas away from a
    // field that had them.
    if (grouped)
        m_grouped.insert(field.toLower());
    else
        m_grouped.remove(field.toLower());
    if (rowCount() > 0 && !m_fields.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, int(m_fields.size()) - 1), {Qt::DisplayRole});
}

bool GridModel::isNumericColumn(int column) const
{
    return m_numeric.value(column, false);
}

QString GridModel::displayText(int column, const QVariant &value) const
{
    if (value.isNull())
        return {};
    // Numbers are caught before the type switch, which leaves dates and plain text for it.
    if (isNumberValue(value))
        return numberText(value.toDouble(), m_decimals.value(field(column), -1), m_grouped.contains(field(column)));
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return value.toString();
    }
}

QVariant GridModel::rawValue(int row, const QString &field) const
{
    const int column = fieldIndex(field);
    if (column < 0 || row < 0 || row >= rowCount())
        return {};
    return rawValue(row, column);
}

void GridModel::fetchAll()
{
    // Ends only when canFetchMore() turns false, so a derived fetchMore() has to make progress on
    // each call.
    while (canFetchMore({}))
        fetchMore({});
}

QVariant GridModel::columnSum(int column)
{
    if (column < 0 || column >= columnCount())
        return {};
    fetchAll();
    double sum = 0;
    for (int row = 0; row < rowCount(); ++row)
        sum += rawValue(row, column).toDouble();
    // Asked only after all rows are loaded, because a column without a numeric type can become
    // numeric through its values. Nulls add 0 to the sum.
    return isNumericColumn(column) ? QVariant(sum) : QVariant();
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.column(), rawValue(index.row(), index.column()));
    case RawValueRole:
        return rawValue(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(isNumericColumn(index.column()) ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        const auto found = m_backgrounds.constFind(field(index.column()));
        return found == m_backgrounds.constEnd() ? QVariant() : QVariant(*found);
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headings are the row numbers counted from 1.
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return caption(section);
    case FieldRole:
        return field(section);
    case HintRole:
        return hint(section);
    default:
        return {};
    }
}

void GridModel::setFields(const QStringList &fields, const QList<QMetaType> &types)
{
    // Only what belongs to the result is dropped; the presentation settings stay for the next one.
    m_fields.clear();
    m_fieldIndex.clear();
    m_numeric.clear();
    for (int i = 0; i < fields.size(); ++i) {
        m_fields << fields.at(i).toLower();
        // When a name occurs twice the later column replaces the earlier in the lookup: for "a",
        // "a" fieldIndex() gives 1, though both columns remain.
        m_fieldIndex.insert(m_fields.last(), i);
        // A column without a given type starts as not numeric until noteValueType() sees a number
        // in it.
        m_numeric << (i < types.size() && isNumberType(types.at(i)));
    }
}

// Const, with m_numeric mutable, so that a model can call it from its const reading functions. The
// mark only goes from false to true, and setFields() clears it; no signal is sent.
void GridModel::noteValueType(int column, const QVariant &value) const
{
    if (column >= 0 && column < m_numeric.size() && !m_numeric.at(column) && isNumberValue(value))
        m_numeric[column] = true;
}

}  // namespace quorin::ui

#include "moc_GridModel.cpp"
