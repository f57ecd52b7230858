/*
 * Loads, converts and saves the department shares of an asset card. A panel loads the rows, adds
 * new ones with CheckNewShare and NewShare, and fills in a ratio or an amount from the other
 * through the two conversions. Figures stay texts until a save, which checks all rows first and
 * then replaces the stored ones in a single transaction. The rows loaded earlier can be handed to
 * the save, which then compares them with the stored rows before deleting and refreshes them after
 * the commit.
 */
#include "assets/common/logic/DepartmentShares.h"

#include "assets/common/logic/LoadedRows.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/SqlCondition.h"
#include "core/util/Gbk.h"
#include "core/util/Text.h"

namespace quorin::assets {

namespace {

constexpr int kCodeLength = 5;
constexpr int kNameBytes = 20;

const QString kStorageFailure = QStringLiteral("数据存储出错，请重新保存！");

// The card's rows: its number exactly and its unit (a row without unit belongs to a card without one).
const QString kCardWhere = QStringLiteral("fixtureno=? and isnull(dwbm,'')=?");
// Loading and deleting share this condition, so a save removes the same rows a load would show. It
// is built from kCardWhere and must stay below it, as these constants are initialised in the order
// they are written.
const QString kCardRows = QStringLiteral(" from bmmore where ") + kCardWhere;

// The values follow the order of the placeholders in kCardWhere. The number is trimmed here just
// as shareValues trims it for the insert, so that rows written by a save are found again.
QVariantList cardKey(const SharedCard &card)
{
    return {card.fixtureno.trimmed(), SqlText(card.dwbm)};
}

// Prices, ratios and amounts of shares are kept in fen and hundredths of a per cent.
std::optional<double> numberIn(const QString &text)
{
    const AmountReading reading = ReadAmount(text, kMoneyDecimals);
    if (!reading.ok())
        return std::nullopt;
    return reading.value;
}

QString fixed2(double value)
{
    return DecimalText(value, 2);
}

// Book value and typed figure as numbers, or what the operator must put right. A book value of 0
// gives nothing to convert, without a message.
struct ConversionInput {
    double bookValue = 0;
    double figure = 0;
    ShareConversion stop;
    bool ok = false;
};

// The typed figure is examined before the book value, and the first fault ends the reading, so the
// operator gets one message at a time.
ConversionInput conversionInput(const QString &bookValue, const QString &figure, const QString &emptyMessage,
                                const QString &figureName)
{
    ConversionInput in;
    if (figure.trimmed().isEmpty()) {
        in.stop.message = emptyMessage;
        return in;
    }
    const std::optional<double> value = numberIn(figure);
    if (!value) {
        in.stop.message = QStringLiteral("%1“%2”不是有效的数字，请重新输入！").arg(figureName, figure.trimmed());
        return in;
    }
    const std::optional<double> base = numberIn(bookValue);
    if (!base) {
        in.stop.message = QStringLiteral("入帐原值“%1”不是有效的数字，请先在折旧资料中填写入帐原值！").arg(bookValue.trimmed());
        return in;
    }
    in.bookValue = *base;
    in.figure = *value;
    // With a book value of 0, ok stays false while the message stays empty: the caller returns no
    // text and no complaint, and ShareRatioFromAmount does not divide by zero.
    in.ok = *base != 0;
    return in;
}

// Refused at the first cell of the rows that is empty.
void checkFilled(const QList<DepartmentShare> &rows)
{
    // An empty list passes, so saving without rows clears the card's stored shares.
    for (const DepartmentShare &s : rows) {
        for (const QString &cell : {s.bmbh, s.bmname, s.zybl, s.zyzj}) {
            if (cell.trimmed().isEmpty())
                throw Refusal(QStringLiteral("请输入多部门信息！"));
        }
    }
}

// A figure that is no number stops the save before the stored rows are touched.
void checkNumbers(const SharedCard &card, const QList<DepartmentShare> &rows)
{
    // An empty price is let through, unlike an empty ratio or amount, and is stored as 0.
    if (!card.priceText.trimmed().isEmpty() && !numberIn(card.priceText))
        throw Refusal(kStorageFailure + QStringLiteral("\n单价“%1”不是数字。").arg(card.priceText.trimmed()),
                               QStringLiteral("price"));
    for (int i = 0; i < rows.size(); ++i) {
        const struct {
            const QString &text;
            const char16_t *caption;
            const char *field;
        } figures[] = {{rows.at(i).zybl, u"占用比率", "zybl"}, {rows.at(i).zyzj, u"占用金额", "zyzj"}};
        for (const auto &f : figures) {
            if (!numberIn(f.text))
                throw Refusal(kStorageFailure + QStringLiteral("\n第%1行的%2“%3”不是数字。")
                                                    .arg(i + 1)
                                                    .arg(QString::fromUtf16(f.caption), f.text.trimmed()),
                              QString::fromLatin1(f.field));
        }
    }
}

const QString kShareInsert = QStringLiteral(
    "insert into bmmore (name, fixtureno, classify, price, bmbh, bmname, zybl, zyzj, dwbm) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The order must match the column list of kShareInsert and the one in checkTexts, since values are
// matched to columns by position. The ratio and amount are converted without a check here, so
// checkNumbers has to run first.
QVariantList shareValues(const SharedCard &card, double price, const DepartmentShare &s)
{
    return {SqlText(card.name), card.fixtureno.trimmed(), SqlText(card.classify), price, SqlText(s.bmbh),
            SqlText(s.bmname), s.zybl.trimmed().toDouble(), s.zyzj.trimmed().toDouble(), SqlText(card.dwbm)};
}

// Every text of the rows within its column, before the stored rows are touched.
void checkTexts(const SharedCard &card, const QList<DepartmentShare> &rows)
{
    static const QStringList columns{QStringLiteral("name"), QStringLiteral("fixtureno"), QStringLiteral("classify"),
                                     QStringLiteral("price"), QStringLiteral("bmbh"),      QStringLiteral("bmname"),
                                     QStringLiteral("zybl"), QStringLiteral("zyzj"),       QStringLiteral("dwbm")};
    static const FieldCaptions captions{
        {QStringLiteral("name"), QStringLiteral("名称")},     {QStringLiteral("fixtureno"), QStringLiteral("编号")},
        {QStringLiteral("classify"), QStringLiteral("分类号")}, {QStringLiteral("bmbh"), QStringLiteral("部门代码")},
        {QStringLiteral("bmname"), QStringLiteral("部门名称")}, {QStringLiteral("dwbm"), QStringLiteral("单位代码")},
    };
    // The check takes its values from the same function as the insert, so both see the texts in
    // the same form. The price is passed as 0 because checkNumbers has already dealt with it.
    for (const DepartmentShare &s : rows)
        CheckRowValues(QStringLiteral("bmmore"), columns, shareValues(card, 0, s), captions);
}

// A stored figure in its shortest form; one never stored is empty.
QString storedFigure(const QVariant &value)
{
    // Null and 0 stay apart: a null gives an empty text, which checkFilled refuses at the next
    // save, while a stored 0 gives a figure.
    return value.isNull() ? QString() : NumberText(value.toDouble());
}

DepartmentShare shareOfRow(const QVariantMap &r)
{
    return DepartmentShare{SqlText(r.value(QStringLiteral("bmbh"))), SqlText(r.value(QStringLiteral("bmname"))),
                           storedFigure(r.value(QStringLiteral("zybl"))), storedFigure(r.value(QStringLiteral("zyzj")))};
}

QVariantMap shareMap(const DepartmentShare &s)
{
    return {{QStringLiteral("bmbh"), s.bmbh},
            {QStringLiteral("bmname"), s.bmname},
            {QStringLiteral("zybl"), s.zybl},
            {QStringLiteral("zyzj"), s.zyzj}};
}

// Name, class and price are left out, so editing them on screen does not switch off the comparison
// with the loaded shares.
bool sameSharedCard(const SharedCard &a, const SharedCard &b)
{
    return a.fixtureno.trimmed() == b.fixtureno.trimmed() && SqlText(a.dwbm) == SqlText(b.dwbm);
}

// The card's shares stored now must be the ones the panel loaded.
void requireSharesAsLoaded(const db::Database &db, const LoadedShares &loaded)
{
    QList<QVariantMap> rows;
    for (const DepartmentShare &s : loaded.rows)
        rows << shareMap(s);
    // Stored rows pass through shareOfRow, as they did when loaded, so both sides hold figures in
    // the same text form and a mere difference in notation does not count as a change.
    RequireRowsAsLoaded(db, {QStringLiteral("bmmore"), kCardWhere, cardKey(loaded.card)}, rows,
                        [](const QVariantMap &row) { return shareMap(shareOfRow(row)); });
}

}  // namespace

QList<DepartmentShare> LoadDepartmentShares(const db::Database &db, const SharedCard &card)
{
    QList<DepartmentShare> shares;
    // bmmore has no order column: the rows come as the database returns them, which for rows
    // inserted together is the order they were inserted in (the grid's).
    const auto rows = db.rows(QStringLiteral("select bmbh, bmname, zybl, zyzj") + kCardRows, cardKey(card));
    for (const QVariantMap &r : rows)
        shares << shareOfRow(r);
    return shares;
}

// For "00001、办公室" the code is the first five characters, the sixth is skipped and the name starts
// at the seventh. The limit of 20 bytes leaves room for ten Chinese characters.
DepartmentEntry SplitDepartmentEntry(const QString &entry)
{
    // The separator is one character ("、" in these lists, "." in older texts).
    return {entry.left(kCodeLength), GbkLeft(entry.mid(kCodeLength + 1), kNameBytes)};
}

void CheckNewShare(const QString &entry, const QString &ratio, const QString &amount)
{
    if (entry.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请选择部门！"), QStringLiteral("department"));
    if (ratio.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入占用比率！"), QStringLiteral("zybl"));
    if (amount.trimmed().isEmpty())
        throw Refusal(QStringLiteral("请输入占用资金！"), QStringLiteral("zyzj"));
}

DepartmentShare NewShare(const QString &entry, const QString &ratio, const QString &amount)
{
    const DepartmentEntry department = SplitDepartmentEntry(entry);
    return {department.code, department.name, ratio, amount};
}

ShareConversion ShareAmountFromRatio(const QString &bookValue, const QString &ratio)
{
    const ConversionInput in = conversionInput(bookValue, ratio, QStringLiteral("请输入占用比率！"), QStringLiteral("占用比率"));
    if (!in.ok)
        return in.stop;
    // A book value of 10000 and a ratio of 12.5 give "1250.00".
    return {fixed2(in.bookValue * in.figure / 100), {}};
}

ShareConversion ShareRatioFromAmount(const QString &bookValue, const QString &amount)
{
    const ConversionInput in = conversionInput(bookValue, amount, QStringLiteral("请输入占用资金！"), QStringLiteral("占用金额"));
    if (!in.ok)
        return in.stop;
    // Rounding means the two conversions need not undo each other: with a book value of 10000, an
    // amount of 3333.33 gives "33.33", which converts back to "3333.00".
    return {fixed2(in.figure * 100 / in.bookValue), {}};
}

QString SaveDepartmentShares(const db::Database &db, const SharedCard &card, const QList<DepartmentShare> &rows,
                             LoadedShares *loaded)
{
    if (card.fixtureno.trimmed().isEmpty())
        throw Refusal(msg::sharesNeedCard());
    checkFilled(rows);
    checkNumbers(card, rows);
    checkTexts(card, rows);
    const double price = numberIn(card.priceText).value_or(0);
    // Loaded rows of another card are neither compared nor updated.
    const bool guarded = loaded && sameSharedCard(loaded->card, card);
    QList<DepartmentShare> stored;
    try {
        db::Transaction transaction(db);
        // This must come before the delete, which would otherwise remove the very rows to be
        // compared.
        if (guarded)
            requireSharesAsLoaded(db, *loaded);
        db.execute(QStringLiteral("delete") + kCardRows, cardKey(card));
        for (const DepartmentShare &s : rows)
            db.execute(kShareInsert, shareValues(card, price, s));
        // Reading the rows back gives them in their stored form, so the panel's next save compares
        // equal unless somebody else has changed them.
        if (guarded)
            stored = LoadDepartmentShares(db, card);
        transaction.commit();
    } catch (const db::DbError &e) {
        throw e.withHead(kStorageFailure);
    }
    // Updated only after the commit: when the save fails, the loaded rows still describe what the
    // panel last read.
    if (guarded)
        loaded->rows = stored;
    return QStringLiteral("保存成功");
}

}  // namespace quorin::assets
