#pragma once
// The ruled account-book pages of the ledgers, A4 landscape: every amount printed in digit cells
// headed by their places (亿 千 百 十 万 千 百 十 元 角 分), one character of the amount in fen a
// cell, aligned on 分 (eleven cells in the general ledger, ten in the detail ledgers), with red
// rules at the table's edges, at each amount group's edges and between 元 and 角, green rules
// after every third place left of 元 and thin black rules elsewhere.
//
// - the eleven-class ("固  定  资  产  明  细  帐") and the budget-unit ("预算单位固定资产明细帐")
//   detail ledgers: 20 rows a page, the whole date, unit price, debit, credit and balance in ten
//   cells each, quantities beside them;
// - the six-class detail ledger: 21 rows a page, month and day under the year of the ledger,
//   "明细帐科目:" the class, "打印时间：" in the page footer;
// - the general ledger ("固 定 资 产 总 帐"): 19 rows a page, month and day under the year,
//   "总帐科目名称：" the account, the balance side (借/贷) beside the balance.
//
// A page names the units whose rows it holds (PrintedUnitOfUnits). An amount too large for its
// cells prints empty cells and is named in the document's notices.

#include <QString>

#include "core/data/ScratchRuns.h"
#include "report/LaidOutDocument.h"
#include "report/ReportLayout.h"

namespace quorin::ledgers {

enum class DetailBook { ElevenClass, BudgetUnit, SixClass };

// The texts a page's header takes from the form.
struct PageHeading {
    QString unitLine;     // "单位：…" or empty
    QString yearLabel;    // the six-class and general ledgers: "2024年"
    QString subject;      // the six-class ledger's class, the general ledger's account name
    QString covered;      // the units the book covers ("本单位", "含下级单位"), after the title in brackets
};

report::ReportLayout DetailLedgerPage(DetailBook book, const PageHeading &heading);
report::ReportLayout GeneralLedgerPage(const PageHeading &heading);

// The pages of a run of zcmx or cwmx; the unit line names the units of the run's rows.
report::LaidOutDocument DetailLedgerDocument(const db::Database &db, const ScratchRun &run, DetailBook book,
                                             PageHeading heading, const QString &currentUnit);
report::LaidOutDocument GeneralLedgerDocument(const db::Database &db, const ScratchRun &run, PageHeading heading,
                                              const QString &currentUnit);

}  // namespace quorin::ledgers
