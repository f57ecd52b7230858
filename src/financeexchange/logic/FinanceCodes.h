#pragma once
// The finance code list (jc_bmls): the departments, persons and storage places each unit's cards
// name, with the codes the finance software knows them by. Refreshed from the cards when the
// operator asks for it, then loaded once per run and looked up in memory.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"
#include "financeexchange/logic/TaskRecords.h"

namespace quorin {
struct Session;
}

namespace quorin::financeexchange {

enum class CodeKind { Department = 1, Person = 2, Place = 3 };

// The classify text of a kind ("使用部门", "使用人", "存放地点").
QString CodeKindText(CodeKind kind);
// The code of a kind's default row ("0010", "001", "0010").
QString DefaultCode(CodeKind kind);
// The name the code list keeps for a raw name on a card: the text after its first "." or "、"
// (the whole name when it has neither).
QString FinanceCodeName(const QString &rawName);

class FinanceCodes {
public:
    struct Row {
        QString rwid;
        QString stdcode;
        QString stdname;
    };
    // The largest rwid of the unit's rows of the kind named so, the default row taking part.
    QString rwid(CodeKind kind, const QString &unit, const QString &rawName) const;
    // The same for the stdcode.
    QString stdcode(CodeKind kind, const QString &unit, const QString &rawName) const;
    // The code list's name for the raw name (empty when the unit has no row of it).
    QString codedName(CodeKind kind, const QString &unit, const QString &rawName) const;

    void add(CodeKind kind, const QString &unit, const Row &row);

private:
    // The row the look-ups take: of the unit's rows of the kind named so and its default rows,
    // the one of the largest `field` (text order, as the code list's own max does).
    const Row *chosen(CodeKind kind, const QString &unit, const QString &rawName, QString Row::*field) const;

    struct UnitRows {
        QHash<QString, QList<Row>> byName;
        QList<Row> defaults;
    };
    // by kind (1 to 3), then unit
    QHash<QString, UnitRows> m_units[3];
};

FinanceCodes LoadFinanceCodes(const db::Database &db, const ScratchRun &run);
// The card kinds whose departments, persons and places the code list holds.
const QStringList &FinanceCodeKinds();

// Gives every unit of the run its rows again from its cards, in a transaction of its own with the
// run's units locked; then drops the unnamed rows of the run's units. The rows carry the year of
// the run (this year when empty). Units outside the session's visible units are left alone.
void RefreshFinanceCodes(const db::Database &db, const Session &session, const ScratchRun &run,
                         const QString &year = {});
// The code-list task file of a kind (slot 25 departments, 26 persons, 27 places), written in the
// query-export style: the run's units' rows with G_ID, RWID, STDCODE, STDNAME, ORGID, ZTYEAR,
// CLASSIFY, DWBM, UNITID, XX_1, in level-code, unit and code order.
TaskRecords CodeListRecords(const db::Database &db, const ScratchRun &run, CodeKind kind);
// The kind of a code-list slot (25, 26, 27).
CodeKind CodeListKind(int slot);

// Drops the unnamed rows of the run's units only (a run that keeps the code list as it is).
void DropUnnamedFinanceCodes(const db::Database &db, const Session &session, const ScratchRun &run);

}  // namespace quorin::financeexchange
