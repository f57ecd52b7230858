/*
 * Writes the current unit's asset cards into the package's FoxPro tables under a ten-character key
 * made of unit code and report type. ExportToFoxPro checks the request, takes the package's lock
 * file, undoes half-done replacements and looks for rows already under the key. Each chosen block
 * then opens a PackageTable, which streams cards from the database into an appender, and all
 * appenders are committed together at the end. That order carries the guarantee: a refusal in a
 * later block comes before the commit, so the earlier blocks have not yet replaced their tables.
 */
#include "verifypackages/logic/FoxProExport.h"

#include <QHash>
#include <QLockFile>
#include <memory>
#include <vector>

#include "core/data/AssetKinds.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "office/FileReplace.h"
#include "office/FoxProTable.h"
#include "assets/common/logic/ExchangeCards.h"
#include "verifypackages/logic/PackageFolder.h"
#include "verifypackages/logic/VerificationCodes.h"

namespace quorin::verifypackages {

using namespace Qt::StringLiterals;

namespace {

// How long an export waits for another workstation's export into the same package to end.
constexpr int kPackageTurnWaitMs = 60000;

// The first two digits of the class decide the table. The vehicle block selects these prefixes and
// the equipment block excludes them, so a card is not exported twice when both are chosen.
const QStringList kVehiclePrefixes = {u"52"_s, u"53"_s, u"54"_s, u"55"_s, u"56"_s};

// One table of the run: its appender, the key and the rows given so far.
class PackageTable {
public:
    PackageTable(const QString &path, const QString &name, const QString &mainCode)
        : m_name(name), m_mainCode(mainCode)
    {
        try {
            m_table = std::make_unique<office::FoxProAppender>(path);
        } catch (const office::OfficeError &e) {
            throw Refusal(e.message());
        }
        m_fieldCount = m_table->fields().size();
        // the key columns must hold the key whole: a cut key would file the rows under another unit
        requireWidth(u"p_maincode"_s, int(mainCode.size()));
        // Six digits is the least that row numbers need. The check also proves that the column
        // exists, which the at() call after it relies on.
        requireWidth(u"p_float"_s, 6);
        m_floatWidth = m_table->fields().at(m_table->fieldIndex(u"p_float"_s)).width;
    }

    office::FoxProAppender *appender() const { return m_table.get(); }

    // Appends one card's row: the key columns, then the values by column name (a column the
    // table lacks is passed over).
    void append(const assets::ExchangeCard &card, const QList<std::pair<QString, QVariant>> &values)
    {
        QVariantList &record = m_record;
        // Resets the reused record to nulls, so a column not set for this card does not carry over
        // the previous card's value.
        record.fill(QVariant(), m_fieldCount);
        const auto put = [&](const QString &column, const QVariant &value) {
            const int i = fieldIndex(column);
            if (i >= 0)
                record[i] = value;
        };
        put(u"p_date"_s, u" "_s);
        put(u"p_maincode"_s, m_mainCode);
        put(u"p_fix"_s, u"001"_s);
        // a row number wider than its field would be cut into another row's number
        const QString rowNumber = QString::number(m_table->appended() + 1).rightJustified(6, u'0');
        // Padding only widens: row 7 becomes 000007, but row 1000000 has seven digits and is
        // refused if the field is six wide.
        if (rowNumber.size() > m_floatWidth)
            throw Refusal(u"卡片%1的值%2超出清产核资表%3字段%4的宽度"_s.arg(card.number, rowNumber, m_name, u"p_float"_s));
        put(u"p_float"_s, rowNumber);
        for (const auto &value : values)
            put(value.first, value.second);
        // The too-wide error is caught ahead of the general one, as handlers are tried in order,
        // so that the message can name the field and the value.
        try {
            m_table->append(record);
        } catch (const office::FoxProValueTooWide &e) {
            throw Refusal(u"卡片%1的值%2超出清产核资表%3字段%4的宽度"_s.arg(card.number, e.text, m_name, e.field));
        } catch (const office::OfficeError &e) {
            throw Refusal(u"卡片%1：%2"_s.arg(card.number, e.message()));
        }
    }

private:
    // The columns' places, looked up once per name rather than once per row.
    int fieldIndex(const QString &column)
    {
        // A missing column is cached too, as a negative index, so it is searched for only once.
        auto it = m_fieldIndexes.constFind(column);
        if (it == m_fieldIndexes.constEnd())
            it = m_fieldIndexes.insert(column, m_table->fieldIndex(column));
        return *it;
    }

    void requireWidth(const QString &column, int width) const
    {
        const int i = m_table->fieldIndex(column);
        if (i < 0 || m_table->fields().at(i).width < width)
            throw Refusal(u"清产核资表%1的字段%2不能容纳单位代码或序号"_s.arg(m_name, column));
    }

    QString m_name;
    QString m_mainCode;
    int m_floatWidth = 0;
    std::unique_ptr<office::FoxProAppender> m_table;
    qsizetype m_fieldCount = 0;
    QHash<QString, int> m_fieldIndexes;
    QVariantList m_record;   // the row being built, its room kept from row to row
};

// Turns a card's acquisition date into years in use as of the request's day. An unusable date ends
// the whole export, because the caller builds the row's values before appending it.
int yearsOf(const assets::ExchangeCard &card, const QDate &today)
{
    const std::optional<int> years = YearsInUse(card.acquired, today);
    if (!years)
        throw Refusal(u"卡片%1的购置日期（%2）不是有效日期"_s.arg(card.number, card.acquired));
    return *years;
}

// The package's status of a card: the digit of its condition for a card held, else 报损.
QString packageStatus(const assets::ExchangeCard &card)
{
    return assets::ExchangeStateIn(card, CardSet::Held) ? PackageStatusOfCondition(card.condition)
                                                         : PackageStatusOfCondition(u"报损"_s);
}

// Joins the three parts without a separator. The import puts the joined text into the card's name
// alone, so standard and model do not come back as separate fields.
QString fullName(const assets::ExchangeCard &card)
{
    return card.name + card.standard + card.model;
}

// Disposed cards are selected as well as held ones; packageStatus then marks them as 报损 whatever
// their condition says.
SqlCondition heldOrDisposed(const AssetKind &kind)
{
    return {kind.cardsIn(CardSet::HeldOrDisposed, {}), {}};
}

SqlCondition classPrefixes(const AssetKind &kind, bool vehicles)
{
    SqlCondition in = InListCondition(u"substr(%1,1,2)"_s.arg(kind.nationalClass), kVehiclePrefixes);
    // The negation is a plain text replacement, so it depends on InListCondition writing exactly "
    // in (". If that spelling changes, the equipment block would select the vehicles instead of
    // leaving them out.
    if (!vehicles)
        in.text.replace(u" in ("_s, u" not in ("_s);
    return in;
}

}  // namespace

// Works on trimmed input: " 123456789 " with "0  单户报表" gives 1234567890. The checks run in the
// order of the fields, so a missing code is reported before a wrong length and both before a
// missing report type.
QString PackageMainCode(const QString &unitCode, const QString &reportType)
{
    const QString code = unitCode.trimmed();
    if (code.isEmpty())
        throw Refusal(u"请输入单位代码！"_s, u"edtcode"_s);
    if (code.size() != 9)
        throw Refusal(u"输入单位代码应为9位数,与清产核资相对应！"_s, u"edtcode"_s);
    const QString type = reportType.trimmed();
    if (type.isEmpty())
        throw Refusal(u"请选择报表类型！"_s, u"cblx"_s);
    return code + type.at(0);
}

namespace {

// The package and key of a request, and the tables it chose. Refuses a key that cannot be, a
// folder that is no package and a request without a table.
struct ExportTarget {
    QString mainCode;
    PackageFolder folder;
    QStringList tables;
};

ExportTarget targetOf(const FoxProExportRequest &request)
{
    // Braced initialisers are evaluated from left to right, so a bad unit code or report type is
    // refused before the folder is opened.
    ExportTarget target{PackageMainCode(request.unitCode, request.reportType), OpenPackageFolder(request.folder), {}};
    if (request.equipment)
        target.tables << QString::fromLatin1(kEquipmentTable);
    if (request.vehicles)
        target.tables << QString::fromLatin1(kVehicleTable);
    if (request.buildings)
        target.tables << QString::fromLatin1(kBuildingTable);
    if (target.tables.isEmpty())
        throw Refusal(u"请选择要导出的资产数据类别！"_s);
    return target;
}

QStringList rowsAlreadyUnder(const ExportTarget &target)
{
    QStringList existing;
    try {
        // Rows in tables the operator did not choose are ignored, since this run will not add to
        // them.
        for (const ExistingRows &rows : RowsUnderKey(target.folder, target.mainCode))
            if (target.tables.contains(rows.table))
                existing << u"%1 %2条"_s.arg(rows.table).arg(rows.rows);
    } catch (const office::OfficeError &e) {
        throw Refusal(e.message());
    }
    return existing;
}

}  // namespace

// Answers the question before a run without taking the package's lock. Another workstation may add
// rows in the meantime, which is why ExportToFoxPro looks again once it holds the lock.
QStringList RowsAlreadyUnderKey(const FoxProExportRequest &request)
{
    return rowsAlreadyUnder(targetOf(request));
}

int ExportToFoxPro(const db::Database &db, const Session &session, const FoxProExportRequest &request)
{
    const ExportTarget target = targetOf(request);
    const QString &mainCode = target.mainCode;
    const PackageFolder &folder = target.folder;
    // Each export moves its finished copy over the table: two workstations exporting into one
    // package at once would drop the records of the one that moved first, so they take turns.
    QLockFile turn(folder.exportTurnPath());
    // A lock file left behind by a workstation that died counts as stale after this time and can
    // be taken over, rather than blocking the package for good.
    turn.setStaleLockTime(kPackageTurnStaleMs);
    if (!turn.tryLock(kPackageTurnWaitMs))
        throw Refusal(u"清产核资数据正由另一工作站导出，请稍后再试。"_s);
    // before anything else: a replacement of the tables a killed export left half done is undone
    office::RecoverReplacements(folder.data);
    if (!request.appendToExisting) {
        // Checked under the lock and after the recovery, so the answer describes the tables this
        // run will append to.
        const QStringList existing = rowsAlreadyUnder(target);
        if (!existing.isEmpty())
            throw Refusal(u"清产核资数据中已有单位%1的数据（%2），继续导出将再次添加。"_s.arg(mainCode, existing.join(u"，"_s)));
    }

    const UnitScope scope = session.unitScope();
    std::vector<std::unique_ptr<PackageTable>> tables;
    const auto report = [&request](int percent) {
        if (request.progress)
            request.progress(percent);
    };
    int written = 0;

    if (request.equipment) {
        // The reference points into the vector and would dangle if it grew; each block therefore
        // finishes with its table before the next one adds another.
        auto &table = tables.emplace_back(std::make_unique<PackageTable>(
            folder.tablePath(QString::fromLatin1(kEquipmentTable)), QString::fromLatin1(kEquipmentTable), mainCode));
        const QStringList kinds = {u"equipment"_s, u"furniture"_s, u"books"_s, u"clothing"_s, u"things"_s, u"relics"_s};
        for (int i = 0; i < kinds.size(); ++i) {
            const AssetKind &kind = KindOf(kinds[i]);
            SqlCondition where = heldOrDisposed(kind);
            // Only the equipment kind needs the filter, because the vehicle block reads its cards
            // from that kind and no other.
            if (kinds[i] == u"equipment"_s)
                where += classPrefixes(kind, false);
            const bool joined = kinds[i] == u"equipment"_s || kinds[i] == u"furniture"_s;
            assets::ForEachExchangeCard(db, scope, kinds[i], where, kind.nationalClass, [&](const assets::ExchangeCard &card) {
                // The column letters form a contract with the import, which takes this table's
                // count from f1 and its value from h1. Moving a value to another letter means
                // changing equipmentBlockCards too.
                table->append(card, {{u"a1"_s, card.classCode},
                                     {u"b1"_s, joined ? fullName(card) : card.name},
                                     {u"c1"_s, card.acquired},
                                     {u"d1"_s, yearsOf(card, request.today)},
                                     {u"e1"_s, card.count},
                                     {u"f1"_s, card.count},
                                     {u"g1"_s, card.value},
                                     {u"h1"_s, card.value},
                                     {u"i1"_s, packageStatus(card)},
                                     {u"j1"_s, card.remark}});
                ++written;
            });
            // Integer steps over the six kinds: 5 + 30 * 1 / 6 reports 10 after the first and 35
            // after the last.
            report(5 + 30 * (i + 1) / int(kinds.size()));
        }
    }
    if (request.vehicles) {
        auto &table = tables.emplace_back(std::make_unique<PackageTable>(
            folder.tablePath(QString::fromLatin1(kVehicleTable)), QString::fromLatin1(kVehicleTable), mainCode));
        const AssetKind &kind = KindOf(u"equipment"_s);
        assets::ForEachExchangeCard(db, scope, u"equipment"_s, heldOrDisposed(kind) + classPrefixes(kind, true),
                            kind.nationalClass, [&](const assets::ExchangeCard &card) {
                                const QString use = VehicleUseCode(card.vehicleUse);
                                // The import reads the count from i1, the value from k1 and the
                                // status from l1. Blank displacement and mileage are written as 0,
                                // and a use without a code as 6, so these columns are not left
                                // empty.
                                table->append(card, {{u"a1"_s, card.classCode},
                                                     {u"b1"_s, fullName(card)},
                                                     {u"c1"_s, card.plate},
                                                     {u"d1"_s, card.displacement.trimmed().isEmpty() ? u"0"_s : card.displacement},
                                                     {u"e1"_s, card.acquired},
                                                     {u"f1"_s, yearsOf(card, request.today)},
                                                     {u"g1"_s, card.mileage.trimmed().isEmpty() ? u"0"_s : card.mileage},
                                                     {u"h1"_s, card.count},
                                                     {u"i1"_s, card.count},
                                                     {u"j1"_s, card.value},
                                                     {u"k1"_s, card.value},
                                                     {u"l1"_s, packageStatus(card)},
                                                     {u"m1"_s, use.isEmpty() ? u"6"_s : use},
                                                     {u"n1"_s, card.remark}});
                                ++written;
                            });
        report(70);
    }
    if (request.buildings) {
        auto &table = tables.emplace_back(std::make_unique<PackageTable>(
            folder.tablePath(QString::fromLatin1(kBuildingTable)), QString::fromLatin1(kBuildingTable), mainCode));
        const AssetKind &kind = KindOf(u"buildings"_s);
        assets::ForEachExchangeCard(db, scope, u"buildings"_s, heldOrDisposed(kind), kind.nationalClass,
                            [&](const assets::ExchangeCard &card) {
                                // Column c1 holds years in use instead of a date. The import can
                                // therefore restore only the year of acquisition and fills in its
                                // own month and day.
                                table->append(card, {{u"a1"_s, card.classCode},
                                                     {u"b1"_s, card.name},
                                                     {u"c1"_s, yearsOf(card, request.today)},
                                                     {u"d1"_s, card.count},
                                                     {u"e1"_s, card.usedArea},
                                                     {u"f1"_s, card.letArea},
                                                     {u"g1"_s, 1},
                                                     {u"h1"_s, 1},
                                                     {u"i1"_s, card.value},
                                                     {u"j1"_s, card.value},
                                                     {u"k1"_s, packageStatus(card)},
                                                     {u"l1"_s, card.department},
                                                     {u"m1"_s, card.remark}});
                                ++written;
                            });
        report(95);
    }

    QList<office::FoxProAppender *> appenders;
    for (const auto &table : tables)
        appenders << table->appender();
    // Up to here the rows have only been handed to the appenders. The tables are replaced in this
    // one call, so a new block must be added before it.
    try {
        office::CommitTogether(appenders, request.today);
    } catch (const office::OfficeError &e) {
        throw Refusal(e.message());
    }
    report(100);
    return written;
}

}  // namespace quorin::verifypackages
