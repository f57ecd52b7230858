/*
 * Holds what the export and import share about the card package: its table and column names, its
 * equipment classes, the measure each category gets, and a cut of text by GBK bytes. It also
 * offers the second-level departments from the main database and empties the package's remarks,
 * the one write made here.
 */
#include "dalvent/logic/CardPackage.h"

#include "assets/common/logic/ExchangeCards.h"
#include "core/data/CodeLists.h"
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

QStringList PackageEquipmentClasses()
{
    return {u"03"_s, u"04"_s, u"06"_s, u"07"_s, u"08"_s, u"09"_s};
}

// Vehicles give false, so a caller that treats them like equipment has to test for them itself.
bool EquipmentLike(PackageCategory category)
{
    return category == PackageCategory::Equipment || category == PackageCategory::EquipmentTen
           || category == PackageCategory::Furniture;
}

QString PackageMeasure(PackageCategory category, const assets::ExchangeCard &card)
{
    switch (category) {
    case PackageCategory::Buildings:
        return u""_s;   // an empty text, not a null
    case PackageCategory::Books:
    case PackageCategory::Relics:
        return u"册"_s;
    case PackageCategory::Clothing:
        return u"套"_s;
    case PackageCategory::Land:
        return u"平方米"_s;
    // Equipment, furniture and vehicles end here, as would a category added without its own case.
    default:
        return card.units;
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

// Walks the text by character, adding up GBK bytes, and keeps a character only when all its bytes
// lie in the range. For "中文A" with first 2 and length 3 the range is offsets 1 to 4: 中 starts at 0
// and is dropped, 文 fills 2 to 4 and is kept, and the loop stops before A.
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
        // Steps over the second half of a surrogate pair, which was already counted with the
        // first.
        i += n - 1;
        if (at >= to)
            break;
    }
    return out;
}

}  // namespace quorin::dalvent
