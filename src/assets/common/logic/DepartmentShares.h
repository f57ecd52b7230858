#pragma once
// The department shares of an asset card (bmmore rows): which departments of the unit use the
// card and how much of its book value each one carries, as a ratio in per cent and an amount.
// The shares are stored apart from the card's own save; a save replaces the card's rows as a whole.

#include <QList>
#include <QString>
#include <optional>

#include "assets/common/logic/Departments.h"
#include "core/db/Database.h"

namespace quorin::assets {

// The card on screen whose shares are shown and stored: its number, name, class code and the
// price text of the editor.
struct SharedCard {
    QString fixtureno, name, classify, priceText;
    // The card's owning unit as stored (empty for a card the upload has not stamped yet). The
    // shares are the rows of the card's number within this unit, so that a card of another unit
    // with the same number keeps its own.
    QString dwbm = {};
};

// One share as the panel's grid holds it: texts, as typed or as stored.
struct DepartmentShare {
    QString bmbh;     // department code
    QString bmname;   // department name
    QString zybl;     // ratio, per cent
    QString zyzj;     // amount
};

// The stored shares of the card: the rows of exactly its number (not of numbers it begins) and
// unit, the figures in their shortest decimal form; a figure that was never stored reads empty
// (a save then asks for it).
QList<DepartmentShare> LoadDepartmentShares(const db::Database &db, const SharedCard &card);

// A department chooser entry ("00001、办公室") split into its code (the first five characters)
// and its name (the text after the code and its separator, at most 20 bytes in GBK, cut between
// characters).
DepartmentEntry SplitDepartmentEntry(const QString &entry);

// Refuses "请选择部门！", "请输入占用比率！" or "请输入占用资金！" when an input field of a new share
// is empty (the field is "department", "zybl" or "zyzj").
void CheckNewShare(const QString &entry, const QString &ratio, const QString &amount);
// The share the input fields give: the entry's code and name, the ratio and amount as typed.
DepartmentShare NewShare(const QString &entry, const QString &ratio, const QString &amount);

// The other figure of a share from the one typed and the card's book value ("0.00"); both must be
// amounts of at most two decimals:
// amount = book value x ratio / 100, ratio = amount x 100 / book value.
struct ShareConversion {
    std::optional<QString> text;   // the other field's new text; none leaves it as it is
    QString message;               // what the operator must put right, when a figure does not read
};
ShareConversion ShareAmountFromRatio(const QString &bookValue, const QString &ratio);
ShareConversion ShareRatioFromAmount(const QString &bookValue, const QString &amount);

// The shares a panel loaded for a card (as LoadDepartmentShares gave them). A save of the same
// card's shares is given them, and refuses (msg::changedByOther() of LoadedRows.h) when the stored
// shares are no longer the loaded ones.
struct LoadedShares {
    SharedCard card;
    QList<DepartmentShare> rows;
};

// Replaces the card's stored shares by these rows, in order: refused without a card number
// ("基本资料还未填完整,不可登记资产多部门使用！"), with an empty cell ("请输入多部门信息！"), with a
// ratio, amount or price that is not an amount of at most two decimals ("数据存储出错，请重新保存！"
// and the cell; see core/data/FieldChecks.h) or with a text longer than its column, all before
// anything is written. The delete and the inserts are one transaction: a database failure leaves
// the stored shares as they were. With the shares loaded for this card (same number and unit), the
// transaction first requires them to be still the stored ones, and afterwards they hold the shares
// as now stored. Returns the notice "保存成功".
QString SaveDepartmentShares(const db::Database &db, const SharedCard &card, const QList<DepartmentShare> &rows,
                             LoadedShares *loaded = nullptr);

namespace msg {
inline QString sharesNeedCard() { return QStringLiteral("基本资料还未填完整,不可登记资产多部门使用！"); }
}  // namespace msg

}  // namespace quorin::assets
