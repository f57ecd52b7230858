/*
 * Builds the budget-unit book: the picked class becomes a list of card kinds, the equipment cards
 * among them narrowed by an SQL condition on classification prefix and class11, and WriteCardBook
 * writes them as one book. equipmentOf supplies that condition and fourClassCards adds the kinds
 * held in other tables. The conditions name the card table as c, so they depend on the alias used
 * by the query they are put into.
 */
#include "ledgers/books/logic/FourClassLedger.h"

#include "core/data/AssetKinds.h"
#include "core/data/Session.h"
#include "ledgers/books/logic/CardBook.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

const QList<int> kFourClasses{1, 2, 3, 4, 41, 42, 43, 44, 45};

// The classification prefixes that are general equipment although their class says special.
const QString kGeneralPrefixes = u"c.classifyno like '4631%' or c.classifyno like '464%' or c.classifyno like '465%'"
                                 u" or c.classifyno like '68%' or c.classifyno like '69%' or c.classifyno like '71%'"
                                 u" or c.classifyno like '707%' or c.classifyno like '708%' or c.classifyno like '748%'"_s;
// Begins with "and", so it has to follow a condition in brackets: "and" binds tighter than "or",
// and without the brackets the exclusions would apply to the last alternative alone.
const QString kNotGeneral = u" and c.classifyno not like '748%' and c.classifyno not like '707%' and c.classifyno not like '708%'"
                            u" and c.classifyno not like '4631%' and c.classifyno not like '464%' and c.classifyno not like '465%'"_s;

QString equipmentOf(int classNumber)
{
    switch (classNumber) {
    case 2:
        return u"c.classifyno like '5%'"_s;
    case 3:
        return u"c.class11='03' or c.class11='06' or "_s + kGeneralPrefixes;
    case 4:
        // Classification 4631 matches the prefix 46 here and is then turned out by kNotGeneral;
        // class 3 takes it through kGeneralPrefixes.
        return u"(c.classifyno like '43%' or c.classifyno like '45%' or c.class11='09' or c.class11='08'"
               u" or c.classifyno like '70%' or c.classifyno like '74%' or c.classifyno like '46%')"_s
               + kNotGeneral;
    case 41:
        return u"c.classifyno like '45%'"_s;
    case 42:
        // 707 and 708 also begin with 70, but they are general prefixes that class 3 lists.
        return u"c.classifyno like '70%' and c.classifyno not like '707%' and c.classifyno not like '708%'"_s;
    case 43:
        return u"c.class11='08' and c.classifyno not like '748%'"_s;
    case 44:
        return u"c.class11='09'"_s;
    default:
        // press, public security and the rest: the special prefixes 43 and 46 less the general ones
        return u"(c.classifyno like '43%' or c.classifyno like '46%') and c.classifyno not like '4631%'"
               u" and c.classifyno not like '464%' and c.classifyno not like '465%'"_s;
    }
}

// Class 1 has no equipment and returns early. For the others the equipment cards come first, and
// for class 3 five further kinds follow them, in the order the book lists them.
QList<BookCards> fourClassCards(int classNumber)
{
    if (classNumber == 1)
        return {{u"buildings"_s}};
    QList<BookCards> cards{{u"equipment"_s, equipmentOf(classNumber)}};
    if (classNumber == 3) {
        // furniture by its value held here, not its unit price
        cards << BookCards{u"furniture"_s, {}, {}, KindOf(u"furniture"_s).value} << BookCards{u"books"_s}
              << BookCards{u"relics"_s} << BookCards{u"things"_s} << BookCards{u"clothing"_s};
    }
    return cards;
}

}  // namespace

QStringList FourClassItems()
{
    return {u"01、房屋及建筑物类"_s, u"02、交通运输工具类"_s, u"03、通用设备类"_s,
            u"04、专用设备类"_s,     u"41、医疗卫生类"_s,     u"42、广播电视类"_s,
            u"43、科研类"_s,         u"44、文化体育类"_s,     u"45、新闻出版、公安政法及其他类"_s};
}

int RunFourClassLedger(const db::Database &db, const Session &session, const UnitScope &scope,
                       const DetailLedgerRequest &request, ScratchRun &run)
{
    const CheckedLedgerRequest checked = CheckLedgerRequest(request, kFourClasses, u"class6"_s);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const ScratchRun written = StartScratchRun(db, kDetailLedgerTable, session, run);
    const int rows = WriteCardBook(db, written, scope, request, checked, fourClassCards(checked.classNumber));
    transaction.commit();
    // Set once the commit has gone through; a refusal or a database error leaves run as it was.
    run = written;
    return rows;
}

}  // namespace quorin::ledgers
