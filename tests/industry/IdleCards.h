#pragma once
// The small world of the idle-asset statistics: the own unit U1 (第一中学, a summary unit) with two
// units below it whose codes share a beginning, 001 (一分队) and 0010 (二分队); thresholds 500
// (equipment) and 100 (furniture); idle cards (state '8') of every kind beside cards in use, each
// written through its kind's description:
//   equipment   001: class 03 2 items at 1000, class 05 1 item at 100 (below the threshold), no
//               class 1 item at 600, class 03 1 item at 900 registered 2021-01-01 (after the
//               cut-off), class 03 in use at 700
//               0010: class 04 3 items at 1200, class 04 1 item at 500 (the threshold itself)
//   accessories 001: class 03 600 on the first card, class 05 100 (below the threshold)
//   furniture   001: 3 items 300, 1 item 50 (below the threshold); 0010: 1 item 200
//   books       001: 10 volumes 200           relics 001: 1 item 5000; 0010: 2 items 100
//   clothing    001: 4 items 40               animals and plants 001: 2 items 20
//   land        001: 100.5 m² 8000, a plot in use; 0010: 20 m² 2000
//   buildings   001: 200 m² 40000, a building in use; 0010: 80 m² 16000
//   construction projects 001: 300 m² 60000 在建, one 已转为财产; 0010: 50 m² 1000 在建 (no idle
//               assets: a project is not yet an asset)
// Every card but the one of 2021 is registered in 2020.

#include <QString>
#include <QVariantList>

#include "IndustryDb.h"
#include "core/data/AssetKinds.h"

namespace quorin::industry::test {

class IdleWorld : public IndustryDb {
protected:
    void SetUp() override
    {
        IndustryDb::SetUp();
        seedOwnUnit();
        addUnit(QStringLiteral("001"), QStringLiteral("U1"), QStringLiteral("一分队"));
        addUnit(QStringLiteral("0010"), QStringLiteral("U1"), QStringLiteral("二分队"));
        setBase(500, 100);
        seedCards(db());
    }

private:
    static void seedCards(const db::Database &db)
    {
        using assets::test::InsertReportCard;
        const auto classed = [](const char *kind, const char *code) {
            return QVariantMap{{KindOf(QString::fromLatin1(kind)).elevenClassColumn, QString::fromLatin1(code)}};
        };
        const struct {
            const char *kind;
            const char *code;
            const char *unit;
            double count;
            double value;
            const char *date;
            const char *state;
            const char *class11;   // equipment and accessories only
        } cards[] = {
            {"equipment", "A1", "001", 2, 1000, "2020-01-01", "8", "03"},
            {"equipment", "A2", "001", 1, 100, "2020-02-02", "8", "05"},
            {"equipment", "A3", "001", 1, 600, "2020-03-03", "8", ""},
            {"equipment", "A4", "001", 1, 900, "2021-01-01", "8", "03"},
            {"equipment", "A5", "001", 1, 700, "2020-04-04", "0", "03"},
            {"equipment", "A6", "0010", 3, 1200, "2020-05-05", "8", "04"},
            {"equipment", "A7", "0010", 1, 500, "2020-05-05", "8", "04"},
            {"accessories", "A1", "001", 0, 600, "2020-01-01", "8", "03"},
            {"accessories", "A2", "001", 0, 100, "2020-02-02", "8", "05"},
            {"furniture", "F1", "001", 3, 300, "2020-06-06", "8", nullptr},
            {"furniture", "F2", "001", 1, 50, "2020-06-06", "8", nullptr},
            {"furniture", "F3", "0010", 1, 200, "2020-06-06", "8", nullptr},
            {"books", "B1", "001", 10, 200, "2020-07-07", "8", nullptr},
            {"relics", "R1", "001", 1, 5000, "2020-07-07", "8", nullptr},
            {"relics", "R2", "0010", 2, 100, "2020-07-07", "8", nullptr},
            {"clothing", "C1", "001", 4, 40, "2020-08-08", "8", nullptr},
            {"things", "T1", "001", 2, 20, "2020-08-08", "8", nullptr},
            {"land", "E1", "001", 100.5, 8000, "2020-09-09", "8", nullptr},
            {"land", "E2", "001", 5, 1, "2020-09-09", "0", nullptr},
            {"land", "E3", "0010", 20, 2000, "2020-09-09", "8", nullptr},
            {"buildings", "H1", "001", 200, 40000, "2020-10-10", "8", nullptr},
            {"buildings", "H2", "001", 500, 90000, "2020-10-10", "0", nullptr},
            {"buildings", "H3", "0010", 80, 16000, "2020-10-10", "8", nullptr},
        };
        for (const auto &c : cards)
            InsertReportCard(db, {.kind = QString::fromLatin1(c.kind), .code = QString::fromLatin1(c.code),
                                  .unit = QString::fromLatin1(c.unit), .count = c.count, .value = c.value,
                                  .date = QString::fromLatin1(c.date), .state = QString::fromLatin1(c.state),
                                  .extra = c.class11 ? classed(c.kind, c.class11) : QVariantMap{}});
        // the construction projects are no asset kind: their register's table as it stands
        const QString project =
            QStringLiteral("insert into zjgc (itemcode,itemname,dwbm,fundbuildarea,budgetsum,state,optiondate) values (?,?,?,?,?,?,?)");
        db.execute(project, {"Z1", "库房", "001", 300, 60000, "在建", "2020-10-10"});
        db.execute(project, {"Z2", "宿舍", "001", 100, 1000, "已转为财产", "2020-10-10"});
        db.execute(project, {"Z3", "车棚", "0010", 50, 1000, "在建", "2020-10-10"});
    }
};

}  // namespace quorin::industry::test
