#include "industry/logic/EighteenClassTable.h"

#include "core/data/AssetKinds.h"
#include "industry/logic/ClassCodes.h"
#include "statistics/logic/ClassTablePrints.h"

using namespace Qt::StringLiterals;

namespace quorin::industry {

namespace {

// An industry class is the first two characters of the card's industry class code.
constexpr int kClassLength = 2;

QString twoDigits(int code)
{
    return u"%1"_s.arg(code, 2, 10, QLatin1Char('0'));
}

bool isEquipmentClass(int code)
{
    return (code >= 1 && code <= 13) || code == 17 || code == 18;
}

statistics::ClassFilter industryClasses(const QStringList &codes, bool other)
{
    statistics::ClassFilter classes;
    classes.column = KindOf(u"equipment"_s).industryClassColumn;
    classes.codes = codes;
    classes.other = other;
    classes.codeLength = kClassLength;
    return classes;
}

QList<statistics::SourceOf> equipmentOf(const statistics::ClassFilter &classes)
{
    return {{u"equipment"_s, classes}, {u"accessories"_s, classes}};
}

QList<statistics::SourceOf> booksAndRelics()
{
    return {{u"books"_s, {}}, {u"relics"_s, {}}};
}

QList<statistics::SourceOf> furnitureClothingThings()
{
    return {{u"furniture"_s, {}}, {u"clothing"_s, {}}, {u"things"_s, {}}};
}

QList<statistics::SourceOf> sourcesOf(int code)
{
    if (code == 12)
        return equipmentOf(industryClasses({twoDigits(code)}, false)) + booksAndRelics() + furnitureClothingThings();
    if (isEquipmentClass(code))
        return equipmentOf(industryClasses({twoDigits(code)}, false));
    if (code == 14)
        return {{u"buildings"_s, {}}, {u"expansions"_s, {}}};
    if (code == 16)
        return {{u"land"_s, {}}};
    if (code == 20)
        return booksAndRelics();
    if (code == 21)
        return furnitureClothingThings();
    // a code of no rule: a row of zeros
    return {};
}

}  // namespace

statistics::ClassChangesDefinition EighteenClassDefinition(const QStringList &codes)
{
    statistics::ClassChangesDefinition definition;
    definition.classTable = u"classify18"_s;
    definition.resultTable = u"gz16zj"_s;
    definition.sources = sourcesOf;
    // equipment whose class is none of the list's equipment classes (or has none)
    QStringList equipmentCodes;
    bool twelve = false;
    for (const QString &code : codes) {
        const int number = code.trimmed().toInt();
        if (isEquipmentClass(number))
            equipmentCodes << twoDigits(number);
        twelve = twelve || number == 12;
    }
    definition.others = equipmentOf(industryClasses(equipmentCodes, true));
    // books, relics, furniture, clothing and animals and plants are in class 12 already; without
    // class 12 in the list, rows 20 and 21 are the only ones that hold them
    if (twelve)
        definition.outsideTotals = [](int code) { return code == 20 || code == 21; };
    return definition;
}

void RunEighteenClassChanges(const db::Database &db, const Session &session, const UnitScope &scope,
                             const QString &start, const QString &end, const ScratchRun &chosen, ScratchRun &run)
{
    // the class list, the cards and the rows written: one reading of the database
    db::Transaction transaction(db, db::TransactionStart::Writing);
    QStringList codes;
    for (const ClassRow &row : ReadClassList(db, u"classify18"_s, u"十八类分类表"_s))
        codes << row.code;
    statistics::RunClassChanges(db, session, scope, statistics::UnitChoice::selected(chosen), start, end,
                                EighteenClassDefinition(codes), run);
    transaction.commit();
}

ListQuery EighteenClassList(const ScratchRun &run)
{
    return statistics::ChangesList(run);
}

report::LaidOutDocument EighteenClassDocument(const db::Database &db, const ScratchRun &run, const QString &unitCode,
                                              const QString &start, const QString &end)
{
    return statistics::ClassChangesDocument(db, run, u"固定资产十八类增减表"_s, unitCode, start, end,
                                            {QPageSize::A4, QPageLayout::Portrait});
}

}  // namespace quorin::industry
