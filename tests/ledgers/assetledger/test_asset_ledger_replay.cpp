// The asset ledgers at a cut-off D put every equipment and furniture card back where it stood on D:
// a table of cards moved and modified before, on and after D, each checked in the ledger of its
// sub-department and of the top-level department above it, on one seeded database.

#include <gtest/gtest.h>

#include "../books/LedgersDb.h"
#include "core/util/Text.h"
#include "ledgers/assetledger/logic/AssetLedger.h"

namespace quorin::ledgers::test {

namespace {

using namespace Qt::StringLiterals;

const QString kHere = u"10101、教研室"_s;      // the sub-department whose ledger is built
const QString kSibling = u"10102、图书室"_s;   // another sub-department of 101
const QString kAway = u"10201、总务处"_s;      // a department of another top level

struct Move {
    const char *sj;
    QString from, to;
};
struct Change {
    const char *sj;
    const char *oldMan, *newMan, *oldState, *newState, *oldPlace, *newPlace;
    const char *dwbm = "U1";
};

struct ReplayCase {
    const char *card;
    bool furniture;
    QString office;                 // the present office
    const char *man, *state, *place;  // present custodian, state, location
    QList<Move> moves;
    QList<Change> changes;
    // office code|custodian|state|location in each ledger; empty when the card is not listed
    const char *inHere;
    const char *inTopLevel;
};

class AssetLedgerReplay : public LedgersDb {
protected:
    void TearDown() override
    {
        EndAssetLedgers(db(), ledgers);
        LedgersDb::TearDown();
    }

    void seed(const ReplayCase &c)
    {
        const QString type = c.furniture ? u"家具"_s : u"设备"_s;
        if (c.furniture)
            add(u"fitment"_s, {{"fitmentno", c.card}, {"name", "家具"}, {"num", 1}, {"price", 10}, {"office", c.office},
                               {"optiondate", "2009-01-01"}, {"dutyman", c.man}, {"state", c.state}, {"field2", c.place},
                               {"sign", "0"}});
        else
            add(u"apparatus"_s, {{"fixtureno", c.card}, {"name", "设备"}, {"class6", "03"}, {"classifyno", "301"}, {"num", 1},
                                 {"price", 100}, {"office", c.office}, {"optiondate", "2009-01-01"}, {"buydate", "2009-01-01"},
                                 {"dutyman", c.man}, {"state", c.state}, {"field2", c.place}, {"sign", "0"}});
        for (const Move &m : c.moves)
            add(u"bdk"_s, {{"type", type}, {"classify", "调拨"}, {"code", c.card}, {"sj", m.sj}, {"oldoffice", m.from},
                           {"newoffice", m.to}});
        for (const Change &m : c.changes)
            add(u"bdk"_s, {{"type", type}, {"classify", "修改"}, {"code", c.card}, {"sj", m.sj}, {"oldman", m.oldMan},
                           {"newman", m.newMan}, {"oldstate", m.oldState}, {"newstate", m.newState}, {"field1", m.oldPlace},
                           {"field2", m.newPlace}, {"oldoffice", c.office}, {"newoffice", c.office}, {"dwbm", m.dwbm}});
    }

    // card -> office code|custodian|state|location in the general equipment ledger
    QMap<QString, QString> ledgerOf(const QString &node)
    {
        AssetLedgerRequest request;
        request.nodeText = node;
        request.unitName = u"第一中学"_s;
        request.cutoff = QDate(2010, 6, 30);
        BuildAssetLedgers(db(), session, session.unitScope(), request, ledgers);
        const ListQuery list = RunRowsList(ledgers.runs[0], u"fixtureno,name,office,dutyman,state,field2"_s.split(u','));
        QMap<QString, QString> out;
        for (const QVariantMap &r : db().rows(list.sql, list.params)) {
            if (SqlText(r.value("name")) == u"合计："_s)
                continue;
            out.insert(SqlText(r.value("fixtureno")),
                       QStringList{SqlText(r.value("office")).left(5), SqlText(r.value("dutyman")), SqlText(r.value("state")),
                                   SqlText(r.value("field2"))}
                           .join(u'|'));
        }
        return out;
    }

    AssetLedgers ledgers;
};

TEST_F(AssetLedgerReplay, MovesAndModificationsBeforeOnAndAfterTheCutoffAreReplayedToIt)
{
    const ReplayCase cases[] = {
        // moves (D = 2010-06-30; a move on D counts as made by then)
        {"M1", false, kAway, "甲", "在用", "", {{"2010-07-01", kHere, kAway}}, {}, "10101|甲|在用|", "10101|甲|在用|"},
        {"M2", false, kHere, "甲", "在用", "", {{"2010-07-01", kAway, kHere}}, {}, "", ""},
        {"M3", false, kHere, "甲", "在用", "", {{"2010-06-30", kAway, kHere}}, {}, "10101|甲|在用|", "10101|甲|在用|"},
        {"M4", false, kAway, "甲", "在用", "", {{"2010-06-30", kHere, kAway}}, {}, "", ""},
        {"M5", false, kAway, "甲", "在用", "", {{"2010-01-01", kAway, kHere}, {"2010-08-01", kHere, kAway}}, {},
         "10101|甲|在用|", "10101|甲|在用|"},
        {"M6", false, kHere, "甲", "在用", "", {{"2010-01-01", kHere, kAway}, {"2010-08-01", kAway, kHere}}, {}, "", ""},
        // between two sub-departments: the top level held it throughout
        {"M7", false, kHere, "甲", "在用", "", {{"2010-08-01", kSibling, kHere}}, {}, "", "10102|甲|在用|"},
        {"M8", false, kSibling, "甲", "在用", "", {{"2010-03-01", kHere, kSibling}}, {}, "", "10102|甲|在用|"},
        // a furniture card that left after D
        {"F1", true, kAway, "乙", "在用", "", {{"2010-09-01", kHere, kAway}}, {}, "10101|乙|在用|", "10101|乙|在用|"},
        // modifications: before D kept, after D undone newest first, also on a card changed on both sides
        {"X1", false, kHere, "乙", "闲置", "", {},
         {{"2010-05-01", "甲", "乙", "在用", "在用", "", ""}, {"2010-09-01", "乙", "乙", "在用", "闲置", "", ""}},
         "10101|乙|在用|", "10101|乙|在用|"},
        {"X2", false, kHere, "丙", "在用", "二楼", {}, {{"2010-07-01", "甲", "乙", "在用", "在用", "一楼", "二楼"},
                                                      {"2010-08-01", "乙", "丙", "在用", "在用", "", ""}},
         "10101|甲|在用|一楼", "10101|甲|在用|一楼"},
        {"X3", false, kHere, "乙", "在用", "", {}, {{"2010-06-30", "甲", "乙", "在用", "在用", "", ""}}, "10101|乙|在用|",
         "10101|乙|在用|"},
        // another unit's change of the same number does not touch this card
        {"X4", false, kHere, "乙", "在用", "", {}, {{"2010-07-01", "甲", "乙", "在用", "在用", "", "", "U2"}}, "10101|乙|在用|",
         "10101|乙|在用|"},
        // moved away after D and modified after D: back in the department with its old custodian
        {"X5", false, kAway, "乙", "在用", "", {{"2010-07-01", kHere, kAway}}, {{"2010-07-02", "甲", "乙", "在用", "在用", "", ""}},
         "10101|甲|在用|", "10101|甲|在用|"},
        {"F2", true, kHere, "乙", "报废", "", {}, {{"2010-07-01", "甲", "乙", "在用", "报废", "", ""}}, "10101|甲|在用|",
         "10101|甲|在用|"},
    };
    for (const ReplayCase &c : cases)
        seed(c);
    const QMap<QString, QString> here = ledgerOf(u"10101.教研室"_s);
    const QMap<QString, QString> top = ledgerOf(u"10100.教务处"_s);
    for (const ReplayCase &c : cases) {
        EXPECT_EQ(here.value(QString::fromLatin1(c.card)), QString::fromUtf8(c.inHere)) << c.card << " in 10101";
        EXPECT_EQ(top.value(QString::fromLatin1(c.card)), QString::fromUtf8(c.inTopLevel)) << c.card << " in 101";
    }
}

}  // namespace

}  // namespace quorin::ledgers::test
