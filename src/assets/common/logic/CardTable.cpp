/*
 * Builds the pieces a card register's definition is made of and turns card values between typed
 * text, stored form and displayed text. The column and companion builders return plain values that
 * a CardTable gathers; its lookups then answer from those lists. Typed text goes through
 * CheckedColumnValue, column by column, into a CardValues, and comes back out through ColumnText.
 * Column names are held in lower case throughout, so lookups ignore the case they are asked in.
 * CardValues keeps a pointer to its table, so the definition must outlive the values.
 */
#include "assets/common/logic/CardTable.h"

#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::assets {

namespace {

CardColumn columnOf(const QString &name, ColumnKind kind, const QString &caption)
{
    CardColumn c;
    c.name = name.toLower();
    c.kind = kind;
    c.caption = caption;
    return c;
}

// Text and CodeList columns share the default and are compared as text.
CompareAs compareOf(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Amount:
    case ColumnKind::Area:
    case ColumnKind::Count:
        return CompareAs::Number;
    case ColumnKind::Date:
        return CompareAs::Date;
    default:
        return CompareAs::Text;
    }
}

// Only builds the refusal; the caller throws it. It carries the column name as well as the
// caption, so the field at fault can be found.
Refusal negative(const CardColumn &column, const QString &text)
{
    return Refusal(column.caption + QStringLiteral("不能为负数：") + text.trimmed(), column.name);
}

}  // namespace

CardColumn TextColumn(const QString &name, const QString &caption)
{
    return columnOf(name, ColumnKind::Text, caption);
}

CardColumn AmountColumn(const QString &name, const QString &caption, int decimals)
{
    CardColumn c = columnOf(name, ColumnKind::Amount, caption);
    c.decimals = decimals;
    return c;
}

CardColumn AreaColumn(const QString &name, const QString &caption, int decimals)
{
    CardColumn c = columnOf(name, ColumnKind::Area, caption);
    c.decimals = decimals;
    return c;
}

CardColumn CountColumn(const QString &name, const QString &caption)
{
    return columnOf(name, ColumnKind::Count, caption);
}

CardColumn DateColumn(const QString &name, const QString &caption)
{
    return columnOf(name, ColumnKind::Date, caption);
}

CardColumn CodeListColumn(const QString &name, const QString &caption, const QString &codeList)
{
    CardColumn c = columnOf(name, ColumnKind::CodeList, caption);
    c.codeList = codeList;
    return c;
}

CardColumn Recorded(CardColumn column, const QString &label, ChangeEffect effect)
{
    column.change = Watch(column.name, label, compareOf(column.kind), effect);
    return column;
}

CardColumn Recorded(CardColumn column, const WatchedField &field)
{
    WatchedField f = field;
    // The column's own name replaces whatever the given wording held, so the record always watches
    // the column it is attached to.
    f.column = column.name;
    column.change = f;
    return column;
}

CardCompanion ChangeRecordCompanion(const QString &kind, unsigned uses)
{
    CardCompanion c;
    c.table = QStringLiteral("bdk");
    c.codeColumn = QStringLiteral("code");
    c.kindColumn = QStringLiteral("type");
    c.kindValue = kind;
    c.uses = uses;
    // Without FollowsCode no re-key takes place, so the condition stays empty.
    if (uses & FollowsCode)
        c.reKeyCondition = QStringLiteral("classify='修改'");
    return c;
}

CardCompanion DepreciationCompanion(const QString &table, const QString &kind, unsigned uses)
{
    CardCompanion c;
    c.table = table;
    c.codeColumn = QStringLiteral("drinum");
    c.nameColumn = QStringLiteral("driname");
    c.kindColumn = QStringLiteral("classify");
    c.kindValue = kind;
    c.uses = uses;
    return c;
}

// Uses keep their default, FollowsCode: pictures move to a new code but are not in the list of
// companions deleted or disposed of with the card.
CardCompanion PictureCompanion(const QString &kind)
{
    CardCompanion c;
    c.table = QStringLiteral("vrk_tpgl");
    c.codeColumn = QStringLiteral("code");
    c.kindColumn = QStringLiteral("classify");
    c.kindValue = kind;
    return c;
}

CardCompanion MarkedOnDisposal(CardCompanion companion, const QString &column, const QString &disposedValue,
                               const QString &liveValue)
{
    // Adds to the uses already given: FollowsCode (1) becomes 5, so the companion is both re-keyed
    // and marked.
    companion.uses |= DisposedWithCard;
    companion.disposedColumn = column;
    companion.disposedValue = disposedValue;
    companion.liveValue = liveValue;
    // The isnull matters: a NULL compared with <> is never true in SQL, so rows never marked would
    // be passed over. Column and value are pasted into program text, so they must be fixed words
    // of the definition without quotes. With sign and 1 this gives isnull(sign,'')<>'1'.
    companion.disposalCondition = QStringLiteral("isnull(%1,'')<>'%2'").arg(column, disposedValue);
    return companion;
}

CardCompanion DisposedChangeRecords(const QString &kind, const QStringList &onlyForManners)
{
    // Uses start at 0, so this companion serves the disposal alone; a register that also re-keys
    // or deletes its change records lists a second companion for that.
    CardCompanion c = MarkedOnDisposal(ChangeRecordCompanion(kind, 0), QStringLiteral("sign"), QStringLiteral("1"),
                                       QStringLiteral("0"));
    c.onlyForManners = onlyForManners;
    return c;
}

CardCompanion DisposedDepreciationBase(const QString &kind, unsigned uses)
{
    CardCompanion c = MarkedOnDisposal(DepreciationCompanion(QStringLiteral("zjbase"), kind, uses),
                                       QStringLiteral("zjstate"), QStringLiteral("报损"), QStringLiteral("在提"));
    c.keyColumns = {QStringLiteral("classify"), QStringLiteral("drinum"), QStringLiteral("dwbm")};
    // depreciation stops with the first items of a batch disposed of, whatever remains
    c.marksPartialDisposal = true;
    return c;
}

// The pointer leads into the columns list and holds only while that list is unchanged. Names
// outside the definition, such as a derived column, give nullptr, which callers must test.
const CardColumn *CardTable::column(const QString &name) const
{
    const QString lower = name.toLower();
    for (const CardColumn &c : columns) {
        if (c.name == lower)
            return &c;
    }
    return nullptr;
}

QStringList CardTable::columnNames() const
{
    QStringList names;
    for (const CardColumn &c : columns)
        names << c.name;
    return names;
}

FieldCaptions CardTable::captions() const
{
    FieldCaptions captions;
    for (const CardColumn &c : columns)
        captions.insert(c.name, c.caption);
    return captions;
}

FieldName CardTable::field(const QString &name) const
{
    const CardColumn *c = column(name);
    // An unknown column is captioned with the name as asked, so a message still has something to
    // show.
    return {name.toLower(), c ? c->caption : name};
}

ChangeTable CardTable::changeTable() const
{
    // Rows given outright win as a whole: changeOrder and the columns' own change marks are then
    // ignored.
    if (!changes.fields.isEmpty())
        return changes;
    ChangeTable table = changes;
    // Ordered names come first, then the other recorded columns in definition order: recorded
    // columns a, b, c with changeOrder c give c, a, b. Names here must be lower case, because the
    // contains test below is exact while column() is not; a name in capitals would be listed
    // twice.
    for (const QString &name : changeOrder) {
        const CardColumn *c = column(name);
        if (c && c->change)
            table.fields << *c->change;
    }
    for (const CardColumn &c : columns) {
        if (c.change && !changeOrder.contains(c.name))
            table.fields << *c.change;
    }
    return table;
}

QList<CardCompanion> CardTable::companionsFor(CompanionUse use) const
{
    QList<CardCompanion> list;
    for (const CardCompanion &c : companions) {
        // Uses are bit flags, so a companion with uses 5 is found both for FollowsCode and for
        // DisposedWithCard.
        if (c.uses & use)
            list << c;
    }
    return list;
}

QVariant CheckedColumnValue(const CardColumn &column, const QString &text)
{
    const FieldName field{column.name, column.caption};
    const QString trimmed = text.trimmed();
    switch (column.kind) {
    case ColumnKind::Text:
    case ColumnKind::CodeList:
        // The text is passed on as typed, not the trimmed copy.
        return SqlText(text);
    case ColumnKind::Date:
        return CheckedDate(text, field, EmptyDate::Allowed);
    case ColumnKind::Amount:
    case ColumnKind::Area: {
        // Where emptyIsZero is off, empty text goes on to the check below instead of becoming 0.
        if (trimmed.isEmpty() && column.emptyIsZero)
            return 0.0;
        const double value = column.kind == ColumnKind::Amount ? CheckedAmount(text, field, column.decimals)
                                                               : CheckedFigure(text, field, column.decimals);
        if (value < 0)
            throw negative(column, text);
        return value;
    }
    case ColumnKind::Count: {
        if (trimmed.isEmpty() && column.emptyIsZero)
            return 0;
        bool ok = false;
        const qlonglong value = trimmed.toLongLong(&ok);
        // Text such as 1.5 or abc leaves ok false, as does an empty text that may not stand for 0.
        // Parsing in 64 bits lets the upper limit be tested before the value is narrowed to int.
        if (!ok || value > kIntegerMax)
            throw Refusal(column.caption + QStringLiteral("不是有效的整数：") + text, column.name);
        // Any negative number passes the test above and stops here, so the cast sees only 0 to
        // kIntegerMax.
        if (value < 0)
            throw negative(column, text);
        return static_cast<int>(value);
    }
    }
    return {};
}

QString ColumnText(const CardColumn *column, const QVariant &value)
{
    if (value.isNull())
        return {};
    // Drops a time part: 2024-03-05 00:00:00 shows as 2024-03-05.
    if (column && column->kind == ColumnKind::Date)
        return value.toString().left(10);
    // A double or float counts as a number even without a column definition; a number held as text
    // needs a numeric column to be reformatted. What does not convert is shown as stored.
    const bool number = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float
                        || (column && column->numeric() && !value.toString().isEmpty());
    if (number) {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok)
            return NumberText(d);
    }
    return value.toString();
}

CardValues CardValues::fromRow(const CardTable &table, const QVariantMap &row)
{
    CardValues values(&table);
    // Values go in as the row holds them, unchecked; only the keys are lowered, so value() finds
    // them whatever case the database reports.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        values.m_values.insert(it.key().toLower(), it.value());
    return values;
}

CardValues CardValues::fromTexts(const CardTable &table, const QHash<QString, QString> &texts)
{
    CardValues values(&table);
    // Every defined column gets a value: one missing from texts is checked as empty text, so an
    // amount becomes 0 or is refused, as emptyIsZero says. Keys of texts must be lower case, and
    // others are ignored. The id and unit are not set here unless they are defined columns.
    for (const CardColumn &c : table.columns)
        values.m_values.insert(c.name, CheckedColumnValue(c, texts.value(c.name)));
    return values;
}

QString CardValues::text(const QString &column) const
{
    return ColumnText(m_table ? m_table->column(column) : nullptr, value(column));
}

QString CardValues::code() const
{
    return m_table ? SqlText(value(m_table->codeColumn)) : QString();
}

QString CardValues::unit() const
{
    return m_table ? SqlText(value(m_table->unitColumn)) : QString();
}

// Matches the whole trimmed wording, parentheses included; an empty or unknown condition gives 0.
// It never gives 1, the disposed status, which a condition alone cannot set.
QString StatusOfCondition(const QString &condition)
{
    const QString c = condition.trimmed();
    if (c == QStringLiteral("有帐无物(盘亏)"))
        return QStringLiteral("2");
    if (c == QStringLiteral("有物无帐(盘盈)"))
        return QStringLiteral("3");
    if (c == QStringLiteral("未验收入库"))
        return QStringLiteral("4");
    return QStringLiteral("0");
}

AssetKind AssetKindOfCards(const QString &key, const QString &caption, const CardTable &card)
{
    AssetKind kind;
    kind.key = key;
    kind.caption = caption;
    kind.table = card.table;
    kind.codeColumn = card.codeColumn;
    kind.sharedCodes = card.sharedCodes;
    kind.nameColumn = card.nameColumn;
    kind.unitColumn = card.unitColumn;
    kind.unitNameColumn = card.unitNameColumn;
    kind.stateColumn = card.stateColumn;
    // every card table carries the kit's later columns (CardUpgradeColumns), the education class
    // among them
    kind.educationClass = QStringLiteral("classifyno11");
    kind.netValueColumn = QStringLiteral("price_jz");
    kind.useKindColumn = QStringLiteral("usekind");
    kind.finance.departmentCode = QStringLiteral("officecode");
    // the row's own key and the change mode every card table keeps (src, a later column)
    kind.finance.rowKey = QStringLiteral("id");
    kind.finance.changeMode = QStringLiteral("src");
    // A register without a disposal definition leaves the disposals part at its defaults.
    if (card.disposal) {
        kind.disposals.table = card.disposal->table;
        kind.disposals.codeColumn = card.disposal->codeColumn;
        kind.disposals.rowKey = card.disposal->rowKey;
        kind.disposals.name = QStringLiteral("name");
        // a table the registers share tells their rows apart by a fixed kind column
        for (const auto &[column, value] : card.disposal->fixedColumns)
            if (column == QStringLiteral("classify")) {
                // Of the fixed columns only classify is carried over: classify with 02 gives that
                // kind column and value, while other fixed columns are left out.
                kind.disposals.kindColumn = column;
                kind.disposals.kindValue = value.toString();
            }
    }
    return kind;
}

}  // namespace quorin::assets
