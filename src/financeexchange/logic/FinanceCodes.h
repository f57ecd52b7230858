#pragma once
// The finance code list (jc_bmls): the departments, persons and storage places each unit's cards
// name, with the codes the finance software knows them by. Refreshed from the cards when the
// operator asks for it, then loaded once per run and looked up in memory.

#include <QHash>
#include <QString>

#include "core/data/ScratchRuns.h"
#include "core/db/Database.h"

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
    const Row *named(CodeKind kind, const QString &unit, const QString &rawName) const;
    QString largest(CodeKind kind, const QString &unit, const QString &rawName, QString Row::*field) const;

    // by kind and unit: the rows by name, and the default row
    struct UnitRows {
        QHash<QString, QList<Row>> byName;
        QList<Row> defaults;
    };
    QHash<QString, UnitRows> m_units[3];
};

FinanceCodes LoadFinanceCodes(const db::Database &db, const ScratchRun &run);
// Gives every unit of the run its rows again from its cards, in a transaction of its own with the
// run's units locked; then drops the unnamed rows of the run's units.
void RefreshFinanceCodes(const db::Database &db, const Session &session, const ScratchRun &run);

}  // namespace quorin::financeexchange
