/*
 * Builds the eleven-class book by turning the picked class into the kinds of cards to list and
 * handing them to WriteCardBook. The checked class number picks the kinds in elevenClassCards; the
 * run function checks, writes and commits in that order.
 */
#include "ledgers/books/logic/ElevenClassLedger.h"

#include "core/data/Session.h"
#include "ledgers/books/logic/CardBook.h"

namespace quorin::ledgers {

using namespace Qt::StringLiterals;

namespace {

QList<int> elevenClasses()
{
    QList<int> classes;
    for (int i = 1; i <= 11; ++i)
        classes << i;
    return classes;
}

// The order of the kinds is the order of the book: class 10 lists books before relics. Class 04
// becomes the equipment cards with class11 compared with the class code as a bound parameter.
QList<BookCards> elevenClassCards(const CheckedLedgerRequest &checked)
{
    switch (checked.classNumber) {
    case 1:
        return {{u"land"_s}};
    case 2:
        return {{u"buildings"_s}};
    case 10:
        return {{u"books"_s}, {u"relics"_s}};
    case 11:
        return {{u"furniture"_s}, {u"things"_s}, {u"clothing"_s}};
    default:
        // the class code is one of the picker's own two digits (03 … 09)
        return {{u"equipment"_s, u"c.class11=?"_s, {checked.classCode}}};
    }
}

}  // namespace

QStringList ElevenClassItems()
{
    return {u"01、土地"_s,
            u"02、房屋及建筑物"_s,
            u"03、专用设备"_s,
            u"04、通用设备"_s,
            u"05、交通运输设备"_s,
            u"06、电气设备"_s,
            u"07、电子产品及通迅设备"_s,
            u"08、仪器仪表、计量标准器具及量具、衡器"_s,
            u"09、文艺体育设备"_s,
            u"10、图书文物及陈列品"_s,
            u"11、家具用具及其他"_s};
}

int RunElevenClassLedger(const db::Database &db, const Session &session, const UnitScope &scope,
                         const DetailLedgerRequest &request, ScratchRun &run)
{
    const CheckedLedgerRequest checked = CheckLedgerRequest(request, elevenClasses(), u"class11"_s);
    db::Transaction transaction(db, db::TransactionStart::Writing);
    const ScratchRun written = StartScratchRun(db, kDetailLedgerTable, session, run);
    const int rows = WriteCardBook(db, written, scope, request, checked, elevenClassCards(checked));
    transaction.commit();
    // Changed after the commit, so a failure before it leaves the caller with the run of the
    // earlier ledger.
    run = written;
    return rows;
}

}  // namespace quorin::ledgers
