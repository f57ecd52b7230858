/*
 * Exports a unit tree and its asset cards from another program's database as fixed-width GBK
 * lines. ExportJiuqi drives the run: it checks the source's tables, writes tree numbers back into
 * the source's unit library, then writes the unit lines and after them the cards, kind by kind.
 * One counter runs through units and cards, giving each card its number and deciding where a file
 * ends. Rows are read under aliases that do not depend on the kind, so one card structure serves
 * equipment, land, books and the rest. Exceeded reading limits and file errors surface as Refusal.
 */
#include "financeexchange/logic/JiuqiExport.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <optional>
#include <tuple>

#include "core/data/AssetKinds.h"
#include "core/data/ForeignTables.h"
#include "core/data/Refusal.h"
#include "core/data/RunLock.h"
#include "core/data/UnitScope.h"
#include "core/util/Gbk.h"
#include "core/util/ReadBudget.h"
#include "core/util/Text.h"
#include "office/GbkLines.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

namespace {

// The run counter's start: every card line carries its value.
constexpr qint64 kFirstCounter = 1000001;
// A new file after this many lines (counted from the counter's start).
constexpr qint64 kLinesPerFile = 5000;

// Fields follow each other without a separator, so they can be found by position alone: a field
// left out or of another width moves everything behind it. Where a line has alternative branches,
// they must add the same total width.
class FixedLine {
public:
    FixedLine &add(const QString &value, int width)
    {
        m_bytes += PadFieldWidth(value, width);
        return *this;
    }
    // The same value in `count` fields of the same width.
    FixedLine &repeat(const QString &value, int width, int count)
    {
        for (int i = 0; i < count; ++i)
            add(value, width);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// unitByUnit picks how the cards are read: one query per unit, the own unit first, or one query
// over the whole table.
struct KindLayout {
    JiuqiKind kind;
    const char *key;
    bool unitByUnit;
};

// The order here is the order of the kinds in the export, and the first entry also stands in for a
// kind that is not listed.
constexpr KindLayout kJiuqiKinds[] = {
    {JiuqiKind::Equipment, "equipment", true}, {JiuqiKind::Furniture, "furniture", true},
    {JiuqiKind::Clothing, "clothing", false},  {JiuqiKind::Buildings, "buildings", false},
    {JiuqiKind::Land, "land", false},          {JiuqiKind::Books, "books", false},
    {JiuqiKind::Relics, "relics", false},
};

// The description of a card's kind.
const AssetKind &describedKind(JiuqiKind kind)
{
    for (const KindLayout &layout : kJiuqiKinds)
        if (layout.kind == kind)
            return KindOf(QString::fromLatin1(layout.key));
    return KindOf(QString::fromLatin1(kJiuqiKinds[0].key));
}

// The card sort: an equipment card's by its own eleven class, another's by its kind's.
QString classTag(const JiuqiCard &card)
{
    if (card.kind == JiuqiKind::Equipment)
        return Class11ToBillTag(card.class11);
    return Class11ToBillTag(describedKind(card.kind).elevenClass);
}

// The files of one export: a new one every kLinesPerFile lines, each named by the clock and never
// by a name the run has used already. A file is made when its first line comes.
class JiuqiFiles {
public:
    JiuqiFiles(const QString &folder, std::function<QDateTime()> clock) : m_folder(folder), m_clock(std::move(clock)) {}
    // The line was padded as GBK bytes and is turned back into text because the writer takes text.
    // A writer error is passed on as a Refusal with the same message.
    void write(const QByteArray &line)
    {
        if (!m_out)
            open();
        try {
            m_out->write({FromGbk(line)}, QChar());
        } catch (const office::OfficeError &error) {
            throw Refusal(error.message());
        }
    }
    // Ends the file: the next line starts another.
    void commit()
    {
        // With no file open this does nothing, so a run that ends exactly on a file boundary can
        // commit again without leaving an empty file.
        if (!m_out)
            return;
        try {
            m_out->commit();
        } catch (const office::OfficeError &error) {
            throw Refusal(error.message());
        }
        m_out.reset();
    }
    const QStringList &files() const { return m_files; }

private:
    void open()
    {
        const QString stamp = (m_clock ? m_clock() : QDateTime::currentDateTime()).toString(u"yyyyMMddHHmmss"_s);
        QString name = stamp + u".text"_s;
        for (int n = 2; m_used.contains(name); ++n)
            name = stamp + u'-' + QString::number(n) + u".text"_s;
        m_used.insert(name);
        const QString path = QDir(m_folder).filePath(name);
        try {
            m_out.emplace(path);
        } catch (const office::OfficeError &error) {
            throw Refusal(error.message());
        }
        m_files << path;
    }

    QString m_folder;
    std::function<QDateTime()> m_clock;
    QSet<QString> m_used;
    QStringList m_files;
    std::optional<office::GbkLineWriter> m_out;
};

// The source is another program's database: each query's rows are counted as they come, with
// the size of one value, the memory kept and the time bounded, so that a table without end or a
// value of any size is refused naming the source instead of filling the memory.
QList<QVariantMap> sourceRows(const db::Database &source, const QString &sql, const QVariantList &params = {})
{
    // The budget is made anew for each query, so the limits bind a single result: 5,000,000 rows,
    // 65,536 characters in one value and 1 GiB kept in all.
    ReadLimits limits;
    limits.elements = 5'000'000;
    limits.textBytes = 64 * 1024;
    limits.bytesProduced = 1024LL * 1024 * 1024;
    ReadBudget budget(u"数据源"_s, limits);
    budget.setRefuser([](const QString &message) { throw Refusal(message); });
    budget.setInputSize(StoredSize(source));
    QList<QVariantMap> rows;
    QSqlQuery query = source.exec(sql, params);
    while (query.next()) {
        budget.addElements();
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i) {
            const QVariant value = record.value(i);
            const qint64 size = value.typeId() == QMetaType::QString ? value.toString().size() : 8;
            budget.checkText(size);
            // An estimate of the memory kept: two bytes per UTF-16 unit and 32 for the rest, so a
            // text of ten characters counts 52 and a value that is not text 48.
            budget.addBytesProduced(2 * size + 32);
            row.insert(record.fieldName(i).toLower(), value);
        }
        rows << row;
        if (rows.size() % 1024 == 0)
            budget.checkTime();
    }
    return rows;
}

// The roles a select reads: the column (empty: the kind does not have it) and the alias it is
// read under.
using Roles = QList<QPair<QString, QString>>;

// A column the kind lacks is still selected, as an empty text, so each alias exists whatever the
// kind. The closing "where 1=1" lets callers append further conditions or an order directly.
QString selectOf(const Roles &roles, const QString &table)
{
    QStringList columns;
    for (const auto &role : roles)
        columns << (role.first.isEmpty() ? u"'' as "_s + role.second : u"a."_s + role.first + u" as "_s + role.second);
    return u"select "_s + columns.join(u", "_s) + u" from "_s + table + u" a where 1=1"_s;
}

QStringList columnsOf(const Roles &roles)
{
    QStringList columns;
    for (const auto &role : roles)
        if (!role.first.isEmpty())
            columns << role.first;
    columns.removeDuplicates();
    return columns;
}

// An alias that is not in the row reads as empty. Texts are trimmed, which the disposal keys rely
// on to match between the card and the disposal row.
QString rowText(const QVariantMap &row, const QString &alias)
{
    const QVariant value = row.value(alias);
    // a figure in plain digits: the general form would write a million as "1e+06"
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return NumberText(value.toDouble());
    return value.toString().trimmed();
}

// The first disposal of each card, by its unit and number, in the order the rows were made.
struct Disposal {
    QString date, file, remark, receiver, proceeds;
};
Roles disposalRoles(const AssetKind &k)
{
    const AssetDisposals &d = k.disposals;
    const AssetExchange &x = k.exchange;
    return {{d.unitColumn, u"unit"_s},          {d.codeColumn, u"code"_s},          {x.disposalDate, u"day"_s},
            {x.disposalFile, u"file"_s},        {x.disposalRemark, u"remark"_s},    {x.disposalReceiver, u"receiver"_s},
            {d.proceeds, u"proceeds"_s},        {d.kindColumn, u"kind"_s},          {d.rowKey, u"rowkey"_s}};
}

QHash<QString, Disposal> loadDisposals(const db::Database &db, const AssetKind &k)
{
    QHash<QString, Disposal> disposals;
    if (!k.hasDisposals())
        return disposals;
    const AssetDisposals &d = k.disposals;
    QString sql = selectOf(disposalRoles(k), d.table);
    QVariantList params;
    if (!d.kindColumn.isEmpty()) {
        sql += u" and a."_s + d.kindColumn + u"=?"_s;
        params << d.kindValue;
    }
    sql += u" order by a."_s + d.rowKey;
    for (const QVariantMap &row : sourceRows(db, sql, params)) {
        // The zero character keeps the two parts apart: unit "12" with card "3" and unit "1" with
        // card "23" would otherwise share a key. cardOf has to build its key the same way.
        const QString key = rowText(row, u"unit"_s) + QChar(0) + rowText(row, u"code"_s);
        if (!disposals.contains(key))
            disposals.insert(key, {rowText(row, u"day"_s), rowText(row, u"file"_s), rowText(row, u"remark"_s),
                                   rowText(row, u"receiver"_s), rowText(row, u"proceeds"_s)});
    }
    return disposals;
}

// A kind's card roles, every one under an alias of its own.
Roles cardRoles(const AssetKind &k)
{
    const AssetExchange &x = k.exchange;
    const AssetFinance &f = k.finance;
    Roles roles = {
        {k.unitColumn, u"unit"_s},           {k.codeColumn, u"number"_s},
        {k.nameColumn, u"name"_s},           {k.dateColumn, u"day"_s},
        {f.departmentCode, u"deptcode"_s},   {k.departmentColumn, u"dept"_s},
        {k.modelColumn, u"model"_s},         {k.unitNameColumn, u"unitname"_s},
        {k.value, u"value"_s},               {f.voucher.isEmpty() ? k.voucherColumn : f.voucher, u"voucher"_s},
        {k.parentUnitColumn, u"upper"_s},    {x.remark, u"remark"_s},
        {k.measureColumn, u"measure"_s},     {x.plate, u"plate"_s},
        {k.vehicles.displacement, u"displ"_s}, {x.engineNumber, u"engine"_s},
        {x.chassisNumber, u"chassis"_s},     {k.vehicles.use, u"vuse"_s},
        {k.stateColumn, u"state"_s},         {k.nationalClass, u"class"_s},
        {k.elevenClassColumn, u"class11"_s}, {k.count, u"amount"_s},
        {k.placeColumn, u"place"_s},         {f.titleHolder, u"holder"_s},
        {f.certificateNumber, u"certno"_s},  {f.certificateDate, u"certdate"_s},
        {x.usedArea, u"used"_s},             {f.landUsedArea, u"landused"_s},
    };
    // a building's areas by particular use: the first split of its area, the rest first
    const AssetSplit *uses = nullptr;
    for (const AssetSplit &split : k.splits)
        if (split.whole == k.count && !split.remainder.isEmpty()) {
            uses = &split;
            break;
        }
    const QStringList useColumns = uses ? QStringList{uses->remainder} + uses->parts : QStringList();
    // use0 is the remainder and use1 to use5 the parts. QStringList::value gives an empty name
    // past the end, which selectOf turns into an empty text, so the six aliases exist even for a
    // kind without a split; a seventh column would not be read.
    for (int i = 0; i < 6; ++i)
        roles.append({useColumns.value(i), u"use"_s + QString::number(i)});
    return roles;
}

// The tables and columns the export reads (and the unit library's number it writes).
QHash<QString, QStringList> sourceTables()
{
    QHash<QString, QStringList> needed{{u"fmb"_s, {u"dwdm"_s, u"a1"_s, u"updwdm"_s}},
                                       {u"hzfmb"_s, {u"dwdm"_s, u"a1"_s, u"updwdm"_s, u"a9"_s}}};
    for (const KindLayout &layout : kJiuqiKinds) {
        const AssetKind *k = AssetKinds::instance().find(QString::fromLatin1(layout.key));
        if (!k)
            continue;
        // Kinds may share a table, so columns are added to its list and the repeats removed at the
        // end.
        needed[k->table] += columnsOf(cardRoles(*k));
        if (k->hasDisposals())
            needed[k->disposals.table] += columnsOf(disposalRoles(*k));
    }
    for (QStringList &columns : needed)
        columns.removeDuplicates();
    return needed;
}

JiuqiCard cardOf(JiuqiKind kind, const QVariantMap &row, const QHash<QString, Disposal> &disposals)
{
    JiuqiCard c;
    c.kind = kind;
    c.unit = rowText(row, u"unit"_s);
    c.number = rowText(row, u"number"_s);
    c.name = rowText(row, u"name"_s);
    c.date = rowText(row, u"day"_s);
    c.departmentCode = rowText(row, u"deptcode"_s);
    c.department = rowText(row, u"dept"_s);
    c.model = rowText(row, u"model"_s);
    c.unitName = rowText(row, u"unitname"_s);
    c.value = rowText(row, u"value"_s);
    c.voucher = rowText(row, u"voucher"_s);
    c.upperCode = rowText(row, u"upper"_s);
    c.remark = rowText(row, u"remark"_s);
    c.measure = rowText(row, u"measure"_s);
    c.plate = rowText(row, u"plate"_s);
    c.displacement = rowText(row, u"displ"_s);
    c.engine = rowText(row, u"engine"_s);
    c.chassis = rowText(row, u"chassis"_s);
    c.use = rowText(row, u"vuse"_s);
    c.state = rowText(row, u"state"_s);
    c.classCode = rowText(row, u"class"_s);
    c.class11 = rowText(row, u"class11"_s);
    c.count = rowText(row, u"amount"_s);
    c.place = rowText(row, u"place"_s);
    c.titleHolder = rowText(row, u"holder"_s);
    c.certificateNumber = rowText(row, u"certno"_s);
    c.certificateDate = rowText(row, u"certdate"_s);
    // For buildings and land the count column holds the area.
    c.area = c.count;
    c.usedArea = rowText(row, u"used"_s);
    c.landUsedArea = rowText(row, u"landused"_s);
    for (int i = 0; i < 6; ++i)
        c.useAreas << rowText(row, u"use"_s + QString::number(i));
    // Only a card in a disposed state is looked up. If it has no disposal row, disposed stays
    // false and the disposal fields empty, while JiuqiCardLine still writes the disposed form
    // because it goes by the state, not by this flag.
    if (describedKind(kind).stateIn(CardSet::Disposed, c.state)) {
        // the disposal of this card in its own unit: another unit's card of the same number is
        // another card
        const auto found = disposals.constFind(c.unit + QChar(0) + c.number);
        if (found != disposals.cend()) {
            c.disposed = true;
            c.disposalDate = found->date;
            c.disposalFile = found->file;
            c.disposalRemark = found->remark;
            c.disposalReceiver = found->receiver;
            c.disposalProceeds = found->proceeds;
        }
    }
    return c;
}

QVariantMap ownUnitRow(const db::Database &db)
{
    // The own unit is the row with the lowest code; an empty table gives an empty map and so an
    // empty own code.
    return sourceRows(db, u"select dwdm, a1, updwdm from fmb order by dwdm"_s).value(0);
}

}  // namespace

Catalogue LoadCatalogue(const db::Database &db)
{
    Catalogue catalogue;
    for (const QVariantMap &row : db.rows(u"select stdcode, rwid from jc_assetcatalog"_s))
        catalogue << CatalogueEntry{row.value(u"stdcode"_s).toString().trimmed(), row.value(u"rwid"_s).toString().trimmed()};
    // Sorted here rather than by the query, so the order is plain text comparison and not the
    // database's collation. Entries with equal stdcode keep the order they were read in.
    std::stable_sort(catalogue.begin(), catalogue.end(),
                     [](const CatalogueEntry &a, const CatalogueEntry &b) { return a.stdcode < b.stdcode; });
    return catalogue;
}

// Walks the tree down from the own unit and gives each unit in scope its parent's number plus
// three digits: the children of "000" get "000101" and "000102", and the first child of the first
// gets "000101101". A child out of scope uses up no number and cuts off the branch below it. Units
// the walk does not reach keep the a9 they had. The updates share one transaction, committed at
// the end, and their count is returned.
int NumberUnitCodes(const db::Database &db, const UnitScope &scope, const QString &ownUnit)
{
    db::Transaction transaction(db, db::TransactionStart::Writing);
    // the library is read after the lock, so a second numbering finds the first one's numbers
    LockRun(db, {u"久其单位编号"_s, {}, {}});
    QHash<QString, QStringList> children;
    for (const QVariantMap &row : sourceRows(db, u"select dwdm, updwdm from hzfmb order by dwdm"_s)) {
        const QString code = row.value(u"dwdm"_s).toString().trimmed();
        if (!code.isEmpty())
            children[row.value(u"updwdm"_s).toString().trimmed()] << code;
    }
    // Each unit is numbered once: a unit library whose parents run in a circle ends there.
    QSet<QString> numbered{ownUnit};
    int written = 0;
    struct Pending {
        QString code;
        QString number;
    };
    QList<Pending> stack{{ownUnit, u"000"_s}};
    while (!stack.isEmpty()) {
        const Pending parent = stack.takeLast();
        QList<Pending> below;
        // Starting at 101 keeps each level at three digits for up to 899 children; JiuqiUnitLine
        // depends on that width to find the parent's number.
        int number = 101;
        for (const QString &child : children.value(parent.code)) {
            if (numbered.contains(child) || !scope.contains(child))
                continue;
            // Marked as soon as it is numbered, not when it is taken from the stack, so a code
            // listed twice under one parent gets one number.
            numbered.insert(child);
            const QString code = parent.number + QString::number(number++);
            db.execute(u"update hzfmb set a9=? where dwdm=?"_s, {code, child});
            ++written;
            below << Pending{child, code};
        }
        // depth first, the first child first
        for (auto it = below.crbegin(); it != below.crend(); ++it)
            stack << *it;
    }
    transaction.commit();
    return written;
}

// The parent's number is the unit's own without its last three digits: "000101101" gives "000101".
// The own unit has no parent number and is written as "000" whatever its number field holds.
QByteArray JiuqiUnitLine(const JiuqiUnitRow &unit)
{
    QString upperNumber;
    if (!unit.own)
        upperNumber = unit.number.left(std::max<qsizetype>(0, unit.number.size() - 3));
    return FixedLine()
        .add(QString(32, u'A'), 40)
        .add(unit.code, 50)
        .add(unit.name, 100)
        .add(unit.upperCode, 50)
        .add(unit.own ? u"000"_s : unit.number, 50)
        .add(upperNumber, 50)
        .bytes();
}

// The branches add the same widths, 1270 in total, so all kinds share one layout; a field added to
// one branch needs its counterpart in the others.
QByteArray JiuqiCardLine(const JiuqiCard &c, qint64 counter, const Catalogue &catalogue)
{
    const JiuqiKind kind = c.kind;
    const bool equipment = kind == JiuqiKind::Equipment;
    const bool estate = kind == JiuqiKind::Buildings || kind == JiuqiKind::Land;
    const QString count = counter > 0 ? QString::number(counter) : QString();
    FixedLine line;
    // The constant has 25 characters, so with a seven-digit counter the value is 32 long, like the
    // 32 letters of a unit line.
    line.add(u"6C6FA66C1EA4E54D896FD3A1B"_s + count, 40)
        .add(count, 8)
        .add(classTag(c), 8)
        .add(u"176"_s, 8)
        .add(c.unit + c.number, 24)
        .add(c.name, 16)
        .add(u"0"_s, 8)
        .add(u"1"_s, 8)
        .repeat(c.date, 16, 3)
        .add(kind == JiuqiKind::Books ? u"1"_s : u"0"_s, 24)
        .add(u"1"_s, 8);
    const bool ownDepartmentCode = equipment || kind == JiuqiKind::Furniture || kind == JiuqiKind::Books;
    line.add(ownDepartmentCode ? c.departmentCode : QString(), 8).add(c.department, 50);
    line.add(equipment || kind == JiuqiKind::Furniture ? c.model : estate ? u"*"_s : QString(), 24);
    // Equipment and estate cards count as one piece; for estate the count is an area and goes out
    // further down.
    line.add(equipment || estate ? u"1"_s : c.count, 8)
        .add(c.unit, 24)
        .add(c.unitName, 50)
        .add(c.value, 12)
        .add(c.voucher, 24)
        .add(c.upperCode, 24)
        .add(c.remark, 50);
    QString measure = EmptyToStar(c.measure);
    if (estate)
        measure = u"平方米"_s;
    else if (kind == JiuqiKind::Books)
        measure = u"册"_s;
    line.add(measure, 10);
    // The vehicle fields are written for all equipment, vehicle or not; other kinds fill the same
    // six fields of ten with four blanks and two zeros.
    if (equipment)
        line.add(c.plate, 10)
            .add(PlainNumberOrZero(c.displacement), 10)
            .add(c.engine, 10)
            .add(c.chassis, 10)
            .add(VehicleUseCode(c.use), 10)
            .add(u"1"_s, 10);
    else
        line.repeat({}, 10, 4).add(u"0"_s, 10).add(u"0"_s, 10);
    const AssetKind &described = describedKind(kind);
    // the mark of a card in use
    line.add(c.number, 16).add(described.stateIn(CardSet::InUse, c.state) ? u"1"_s : u"0"_s, 16)
        .add(CatalogRwID(catalogue, c.classCode), 16);
    if (estate) {
        const bool land = kind == JiuqiKind::Land;
        // A title counts as held only when holder, certificate number and date are all there; with
        // one missing the mark is "2".
        const bool titled = !c.titleHolder.isEmpty() && !c.certificateNumber.isEmpty() && !c.certificateDate.isEmpty();
        line.repeat(u"0"_s, 16, 6)
            .add(land ? c.place : EmptyToStar(c.place), 16)
            .add(titled ? u"1"_s : u"2"_s, 16)
            .add(c.titleHolder, 16)
            .add(c.certificateNumber, 16)
            .add(c.certificateDate, 16)
            .add(PlainNumberOrZero(c.area), 16)
            .add(PlainNumberOrZero(land ? c.landUsedArea : c.usedArea), 16);
        for (int i = 0; i < 6; ++i)
            line.add(land ? u"0"_s : PlainNumberOrZero(c.useAreas.value(i)), 16);
        line.add(PlainNumberOrZero(c.area), 16).repeat(u"0"_s, 16, 5).add(c.value, 16).repeat(u"0"_s, 16, 5);
    } else {
        // Thirty-one fields match the estate branch: 6 zeros, 7 for place, title and areas, 6 uses
        // and 12 at the end.
        line.repeat(u"0"_s, 16, 31);
    }
    // The three forms have equal widths, 16 + 3 x 50 + 16 = 182. Equipment not disposed of leaves
    // them blank, while other kinds put stars and a zero.
    if (described.stateIn(CardSet::Disposed, c.state))
        line.add(c.disposalDate, 16)
            .add(c.disposalFile, 50)
            .add(c.disposalRemark, 50)
            .add(c.disposalReceiver, 50)
            .add(PlainNumberOrZero(c.disposalProceeds), 16);
    else if (equipment)
        line.add({}, 16).repeat({}, 50, 3).add({}, 16);
    else
        line.add(u"*"_s, 16).repeat(u"*"_s, 50, 3).add(u"0"_s, 16);
    return line.bytes();
}

// The steps depend on their order. The source is checked before anything is written to it or to
// the folder, and the numbering comes before the units are read, since the unit lines and their
// order use a9. The numbering commits on its own, so a failure later in the export leaves the new
// numbers in the source.
JiuqiExportResult ExportJiuqi(const db::Database &source, const Catalogue &catalogue, const UnitScope &scope,
                              const JiuqiExportRequest &request)
{
    // another program's database: its tables as this export reads them, and nothing of its own run
    // by the numbering it writes
    CheckForeignTables(source, sourceTables(), u"数据源"_s);
    if (!QDir().mkpath(request.folder))
        throw Refusal(u"无法建立文件夹：%1"_s.arg(request.folder));
    const QVariantMap own = ownUnitRow(source);
    const QString ownCode = own.value(u"dwdm"_s).toString().trimmed();
    NumberUnitCodes(source, scope, ownCode);
    const auto progress = [&](qint64 position, qint64 maximum, const QString &what) {
        if (request.progress)
            request.progress(int(position), int(maximum), what);
    };

    JiuqiExportResult result;
    JiuqiFiles files(request.folder, request.clock);
    // Units below the own one move the counter without carrying it: with two of them written, the
    // first card gets 1000003.
    qint64 counter = kFirstCounter;
    files.write(JiuqiUnitLine({ownCode, own.value(u"a1"_s).toString().trimmed(),
                               own.value(u"updwdm"_s).toString().trimmed(), QString(), true}));
    ++result.unitLines;

    // the units numbered below the own unit, in number order
    QList<JiuqiUnitRow> units;
    for (const QVariantMap &row : sourceRows(source, u"select dwdm, a1, updwdm, a9 from hzfmb"_s)) {
        JiuqiUnitRow unit{rowText(row, u"dwdm"_s), rowText(row, u"a1"_s), rowText(row, u"updwdm"_s), rowText(row, u"a9"_s), false};
        if (scope.contains(unit.code) && unit.code != ownCode)
            units << unit;
    }
    // in number order, the unnumbered first, whatever the engine does with an empty number
    std::sort(units.begin(), units.end(), [](const JiuqiUnitRow &a, const JiuqiUnitRow &b) {
        return std::tie(a.number, a.code) < std::tie(b.number, b.code);
    });
    for (const JiuqiUnitRow &unit : std::as_const(units)) {
        // A unit with no number gets no line, yet it stays in the list and its cards are still
        // exported.
        if (unit.number.size() < 3)
            continue;
        files.write(JiuqiUnitLine(unit));
        ++result.unitLines;
        ++counter;
        progress(counter - kFirstCounter + 1, units.size(), u"单位"_s);
    }

    // the cards: equipment and furniture unit by unit (the own unit first), the others over the scope
    QStringList unitOrder{ownCode};
    for (const JiuqiUnitRow &unit : std::as_const(units))
        unitOrder << unit.code;
    // A code repeated in the library would otherwise have its cards written twice.
    unitOrder.removeDuplicates();
    const auto writeCards = [&](JiuqiKind kind, const AssetKind &k, const QString &sql, const QVariantList &params,
                                const QHash<QString, Disposal> &disposals) {
        const QList<QVariantMap> rows = sourceRows(source, sql, params);
        qint64 done = 0;
        for (const QVariantMap &row : rows) {
            const JiuqiCard card = cardOf(kind, row, disposals);
            // The kinds read in one query cover the whole table, so the scope is applied here. For
            // the kinds read unit by unit it still matters for the own unit, which enters the
            // order without a scope check.
            if (!scope.contains(card.unit))
                continue;
            files.write(JiuqiCardLine(card, counter, catalogue));
            ++result.cardLines;
            ++counter;
            progress(++done, rows.size(), k.caption);
            // counter - kFirstCounter + 1 is the number of lines written so far, the own unit's
            // line included, so files end at multiples of 5000 lines. The test runs only after a
            // card, so the unit lines stay together in the first file.
            if ((counter - kFirstCounter + 1) % kLinesPerFile == 0)
                files.commit();
        }
    };
    for (const KindLayout &layout : kJiuqiKinds) {
        const AssetKind *k = AssetKinds::instance().find(QString::fromLatin1(layout.key));
        if (!k)
            continue;
        const QHash<QString, Disposal> disposals = loadDisposals(source, *k);
        const QString select = selectOf(cardRoles(*k), k->table);
        const QString order = u" order by a."_s + k->unitColumn + u", a."_s + k->codeColumn;
        if (layout.unitByUnit) {
            for (const QString &unit : std::as_const(unitOrder))
                writeCards(layout.kind, *k, select + u" and a."_s + k->unitColumn + u"=?"_s + order, {unit}, disposals);
        } else {
            writeCards(layout.kind, *k, select + order, {}, disposals);
        }
    }
    // Closes the last, partly filled file. Paths are noted when a file is opened, so the result
    // lists them in the order of writing.
    files.commit();
    result.files = files.files();
    return result;
}

}  // namespace quorin::financeexchange
