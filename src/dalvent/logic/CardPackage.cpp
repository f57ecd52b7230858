#include "dalvent/logic/CardPackage.h"

#include <QSqlQuery>

#include "core/data/AssetKinds.h"
#include "core/data/CodeLists.h"
#include "core/data/UnitScope.h"
#include "core/db/Database.h"
#include "core/util/Gbk.h"
#include "dalvent/DalventModule.h"

namespace quorin::dalvent {

using namespace Qt::StringLiterals;

QString PackageCardTable()
{
    return u"assetscfg"_s;
}

QString PackageDepartmentTable()
{
    return u"dept"_s;
}

QStringList PackageDepartmentColumns()
{
    return {u"deptid"_s, u"deptname"_s, u"grade"_s};
}

QHash<QString, QStringList> CardPackageTables()
{
    return {{PackageCardTable(), PackageCardColumnNames()}, {PackageDepartmentTable(), PackageDepartmentColumns()}};
}

namespace {

// One field of the card and the kind's column it is read from; an empty column: the kind keeps none.
struct Field {
    QString column;
    QString PackageSourceCard::*text = nullptr;
    double PackageSourceCard::*figure = nullptr;
};

QList<Field> fieldsOf(const AssetKind &k)
{
    const QList<Field> all = {
        {k.codeColumn, &PackageSourceCard::number},
        {k.nationalClass, &PackageSourceCard::classCode},
        {k.measureColumn, &PackageSourceCard::measure},
        {k.nameColumn, &PackageSourceCard::name},
        {k.modelColumn, &PackageSourceCard::model},
        {k.exchange.acquired, &PackageSourceCard::acquired},
        {k.placeColumn, &PackageSourceCard::place},
        {k.keeperColumn, &PackageSourceCard::keeper},
        {k.departmentColumn, &PackageSourceCard::department},
        {k.exchange.remark, &PackageSourceCard::remark},
        {k.stateColumn, &PackageSourceCard::state},
        {k.exchange.plate, &PackageSourceCard::plate},
        {k.exchange.certificate, &PackageSourceCard::certificate},
        {k.exchange.outlay, &PackageSourceCard::outlay},
        {k.package.certifiedArea, &PackageSourceCard::certifiedArea},
        {k.value, nullptr, &PackageSourceCard::value},
        {k.registeredValue.isEmpty() ? k.value : k.registeredValue, nullptr, &PackageSourceCard::registeredValue},
        {k.count, nullptr, &PackageSourceCard::count},
        {k.unitPrice.isEmpty() ? k.value : k.unitPrice, nullptr, &PackageSourceCard::unitPrice},
    };
    QList<Field> read;
    for (const Field &f : all)
        if (!f.column.isEmpty())
            read << f;
    return read;
}

}  // namespace

void ForEachPackageSourceCard(const db::Database &db, const UnitScope &scope, const QString &kind,
                              const SqlCondition &condition, const std::function<void(const PackageSourceCard &)> &card)
{
    const AssetKind &k = KindOf(kind);
    const QList<Field> fields = fieldsOf(k);
    QStringList columns;
    for (const Field &f : fields)
        columns << f.column;
    const SqlCondition where = scope.condition(k.unitColumn) + condition;
    const QString sql = u"select %1 from %2 where 1=1%3 order by %4"_s.arg(columns.join(u", "_s), k.table, where.text,
                                                                          k.codeColumn);
    PackageSourceCard one;
    const auto take = [&](const Field &f, const QVariant &v) {
        if (f.text)
            one.*f.text = v.toString();
        else
            one.*f.figure = v.toDouble();
    };
    QSqlQuery query = db.exec(sql, where.params);
    while (query.next()) {
        for (int i = 0; i < fields.size(); ++i)
            take(fields[i], query.value(i));
        card(one);
    }
}

QStringList SecondDepartmentChoices(const db::Database &main)
{
    if (!main.isValid())
        return {};
    try {
        return CodeListNames(main, u"二级部门"_s);
    } catch (const db::DbError &) {
        return {};   // the option then offers nothing, as a main database that is not there
    }
}

void ClearPackageRemarks(const db::Database &package)
{
    db::Transaction t(package, db::TransactionStart::Writing);
    package.execute(u"update %1 set Remarks=?"_s.arg(PackageCardTable()), {u""_s});
    t.commit();
}

QString GbkMid(const QString &text, int first, int length)
{
    const int from = first - 1;
    const int to = from + length;   // one past the last byte taken
    QString out;
    int at = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // a surrogate pair is one character
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, n);
        const int bytes = static_cast<int>(ToGbk(character).size());
        if (at >= from && at + bytes <= to)
            out += character;
        at += bytes;
        i += n - 1;
        if (at >= to)
            break;
    }
    return out;
}

}  // namespace quorin::dalvent
