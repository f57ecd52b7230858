#pragma once
// The tables of intangible assets (wxzc), their follow-up items (wxfj) and disposals (wxbs), the
// property account's scratch rows (wxzctemp) and its printed columns (tempwx).

#include <QList>
#include <QPair>
#include <QString>

namespace quorin::db {
class SchemaRegistry;
}

namespace quorin::intangible {

void DeclareIntangibleTables(db::SchemaRegistry &schema);

// The property account's columns as tempwx holds them at first: caption and account column, in
// the list's order.
QList<QPair<QString, QString>> IntangibleAccountColumns();

// The columns of an asset that the finance exchange's card task reads, so that it names none of
// the table's own; empty where the table keeps no such column.
struct IntangibleFinanceColumns {
    QString table;
    QString unit;
    QString identifier;
    QString code;           // the asset's number
    QString name;           // the asset's name
    QString kind;           // its type (专利权, 商标权 ...), which gives its finance kind
    QString date;           // the day it was registered
    QString value;
    QString remark;
    QString voucher;
    QString registrar;      // the office that registered it
    QString patentNumber;
    QString approval;       // the approval number
};
const IntangibleFinanceColumns &IntangibleFinance();

}  // namespace quorin::intangible
