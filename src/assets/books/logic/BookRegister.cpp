/*
 * Loads, checks and saves the cards of the book register. Creating, saving as and modifying all
 * pass through cardsOf, which turns the typed texts into finished card values and throws a Refusal
 * naming the field at the first fault; only then are the cards handed to the shared card store to
 * be written. Numbers are proposed by year and serial, and a run of single items counts up from
 * its first number.
 */
#include "assets/books/logic/BookRegister.h"

#include <QRegularExpression>
#include <cmath>

#include "assets/books/logic/BookCards.h"
#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/common/logic/Departments.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"

namespace quorin::books {

using namespace Qt::StringLiterals;

namespace {

// The register's list shows number and title; a chosen row is loaded by its id.
const QString kBookList = u"select id, code, name from books where "_s;

// The serial of a number: the characters after the year.
constexpr int kYearLength = 4;
// Used both to cut the serial out of a number and to pad the next one, so the proposed numbers
// keep the form they are read in.
constexpr int kSerialDigits = 4;
// Single items number on by the last eight characters.
constexpr int kSingleDigits = 8;

QString textOf(const QHash<QString, QString> &texts, const QString &column)
{
    return texts.value(column);
}

// A text of nothing but spaces counts as empty, and so does a column that is not in the hash.
bool empty(const QHash<QString, QString> &texts, const QString &column)
{
    return textOf(texts, column).trimmed().isEmpty();
}

// The checks of the register's order; the column to focus.
void checkRequired(const QHash<QString, QString> &texts, BookCommand command, const assets::CardValues &loaded)
{
    // The number, name and value are checked before the condition, so with several faults the
    // operator is told about those first.
    assets::CheckNumberNameAndValue(texts, command == BookCommand::Modify, loaded, u"total"_s, u"金额"_s);
    if (empty(texts, u"account"_s))
        throw Refusal(u"请选择现状！"_s, u"account"_s);
}

// What the save writes beside the typed values: the state of the condition, the department of
// the unit's code list and the unit's name.
void deriveValues(const db::Database &db, const Session &session, assets::CardValues &card, const QString &noDepartment)
{
    // The number is trimmed first, so that the stored number equals the one cardsOf checks for
    // duplicates.
    card.set(u"code"_s, card.code().trimmed());
    card.set(u"state"_s, BookStateOf(card.value(u"account"_s).toString()));
    card.set(u"dwname"_s, SqlText(session.CurUnitName));
    const std::optional<QString> office =
        assets::FindDepartment(db, session.CurUnitCode, card.value(u"office"_s).toString());
    if (!office)
        throw Refusal(noDepartment, u"office"_s);
    // What is stored is the department text found in the unit's list, not what was typed. The code
    // is cut from the front of that text, so the two always belong together.
    card.set(u"office"_s, *office);
    card.set(u"officecode"_s, office->left(assets::kDepartmentCodeLength));
}

// The cards a checked save writes, in order.
QList<assets::CardValues> cardsOf(const db::Database &db, const Session &session, const BookSave &save, BookCommand command,
                                  const assets::CardValues &loaded)
{
    // the funding cells' defaults come first, in every mode
    QHash<QString, QString> texts = save.texts;
    // The filled cells are written back over the typed texts before anything is checked or
    // converted, so the checks and the saved card both see the defaults.
    assets::GridCells funding = assets::GridCellsOf(BookFundingCellColumns(), texts);
    assets::FillEmptyFundingCells(funding, BookFundingCellColumns(), {});
    const QHash<QString, QString> cells = assets::GridColumnTexts(BookFundingCellColumns(), funding);
    for (auto it = cells.cbegin(); it != cells.cend(); ++it)
        texts.insert(it.key(), it.value());

    checkRequired(texts, command, loaded);
    const assets::CardTable &table = BookCardTable();
    assets::CardValues typed = assets::CardValues::fromTexts(table, texts);
    const double amount = typed.value(u"total"_s).toDouble();
    // The three funding sources are held against the amount only for a new card; saving as and
    // modifying skip this check.
    if (command == BookCommand::New)
        assets::RequireFundsMakeUp(typed.value(u"caizxjfly"_s).toDouble(), typed.value(u"syjfly"_s).toDouble(),
                                   typed.value(u"qitjfly"_s).toDouble(), amount,
                                   save.kind == BookEntry::SingleItems ? u"单价"_s : u"金额"_s);
    const int quantity = typed.value(u"num"_s).toInt();
    // Besides refusing a missing quantity, this keeps the divisions by quantity further down from
    // dividing by zero.
    if (quantity < 1)
        throw Refusal(u"数量应为1到100000000之间的整数！"_s, u"num"_s);
    // A modification concerns the one loaded card, so the entry kind is ignored for it and the
    // quantity never splits it.
    const bool single = save.kind == BookEntry::SingleItems && command != BookCommand::Modify;

    if (command == BookCommand::Modify) {
        deriveValues(db, session, typed, u"该部门号不存在，请重新输入!"_s);
        // The figures follow what was typed only when the quantity or the amount changed: a
        // partly disposed card keeps its held and registered figures otherwise.
        const bool figuresChanged = quantity != loaded.value(u"num"_s).toInt()
                                    || std::fabs(amount - loaded.value(u"total"_s).toDouble()) > 1e-9;
        // For example, a card loaded with num 3, total 60 and kc_num 5 keeps all of them, its
        // price included, when neither quantity nor amount is touched. Typing quantity 4 sets
        // price to 15, kc_num to 4 and kc_total to 60. A price typed by hand is replaced in both
        // cases.
        if (figuresChanged) {
            typed.set(u"price"_s, amount / quantity);
            typed.set(u"kc_num"_s, quantity);
            typed.set(u"kc_total"_s, amount);
        } else {
            for (const char16_t *c : {u"num", u"total", u"price", u"kc_num", u"kc_total"})
                typed.set(QString::fromUtf16(c), loaded.value(QString::fromUtf16(c)));
        }
        // The card's own id goes along so that its unchanged number does not count as taken.
        assets::RequireCodeFree(db, table, loaded.unit(), typed.code(), loaded.id());
        assets::CheckStorable(table, typed);
        return {typed};
    }

    const QString unit = session.unitScope().requireCurrent();
    const QString noDepartment = command == BookCommand::SaveAs && !single ? u"该单位号不存在，请重新输入!"_s
                                                                           : u"该部门号不存在，请重新输入!"_s;
    QList<assets::CardValues> cards;
    QStringList numbers;
    QString number = typed.code().trimmed();
    // Single items give one card per copy, other entries one card for the whole quantity. Nothing
    // is written inside the loop, so the database cannot know the numbers of earlier rounds; the
    // numbers list stands in for it.
    for (int round = 0; round < (single ? quantity : 1); ++round) {
        // a number used already, by any unit or by an earlier round
        if (numbers.contains(number) || assets::CodeTaken(db, table, unit, number))
            throw Refusal(table.duplicateCodeMessage, u"code"_s);
        // Done once, on the values every later card is copied from. It follows the first number
        // check, so a taken number is reported before an unknown department.
        if (round == 0)
            deriveValues(db, session, typed, noDepartment);
        assets::CardValues card = typed;
        card.set(u"code"_s, number);
        std::optional<QString> next;
        if (single) {
            // The following number is worked out in the last round as well, so even one single
            // item is refused when its number cannot be counted on.
            next = NextSingleBookNumber(number);
            if (!next)
                throw Refusal(u"本系统图书编号必须为数字！"_s, u"code"_s);
        }
        const int num = single ? 1 : quantity;
        card.set(u"num"_s, num);
        card.set(u"kc_num"_s, num);
        // For single items the typed amount is the price of each: 3 copies at 25.5 become three
        // cards with total 25.5. Otherwise it is the value of the whole entry: 3 copies for 25.5
        // become one card with price 8.5.
        card.set(u"price"_s, single ? amount : amount / quantity);
        card.set(u"total"_s, amount);
        card.set(u"kc_total"_s, amount);
        // Each card is checked before any is inserted, so a refusal in a late round leaves no
        // earlier cards behind.
        assets::CheckStorable(table, card);
        cards << card;
        numbers << number;
        if (next)
            number = *next;
    }
    return cards;
}

QStringList insertCards(const db::Database &db, const Session &session, const QList<assets::CardValues> &cards)
{
    assets::NewCardsRequest request;
    request.cards = cards;
    request.stamps = {{u"optioner"_s, SqlText(session.CurUserName)}, {u"class6"_s, u"05"_s}};
    // The whole run goes to the card store in one call, with the same stamps for each card. The
    // numbers returned below are in the order the cards were built.
    assets::InsertCards(db, session.unitScope(), BookCardTable(), request);
    QStringList numbers;
    for (const assets::CardValues &card : cards)
        numbers << card.code();
    return numbers;
}


}  // namespace

BookChoices LoadBookChoices(const db::Database &db, const QString &unitCode)
{
    using assets::CodeListChoices;
    using assets::CodeListOrder;
    BookChoices c;
    c.secondLevel = CodeListChoices(db, u"二级部门"_s, CodeListOrder::Code);
    c.fundings = CodeListChoices(db, u"经费来源"_s, CodeListOrder::Name);
    c.persons = CodeListChoices(db, u"领/管员"_s, CodeListOrder::Stored);
    c.departments = assets::DepartmentTexts(db, unitCode);
    return c;
}

QString ProposeBookNumber(const db::Database &db, const QDate &today)
{
    const QString year = today.toString(u"yyyy"_s);
    // The search covers the cards of every unit, disposed ones included, as the duplicate check
    // also looks beyond the current unit. max compares the numbers as text, which finds the
    // highest serial as long as the serials are padded to equal length.
    const QString highest = SqlText(db.scalar(u"select max(code) as maxcode from books where code like ?"_s, {db::likePrefix(year)}));
    if (highest.trimmed().isEmpty())
        return year + u"0001"_s;
    const QString serialText = highest.mid(kYearLength, kSerialDigits);
    bool ok = false;
    const qlonglong serial = serialText.toLongLong(&ok);
    // only digits make a serial ("A001", " 12" and "+1" do not)
    if (!ok || serialText.isEmpty() || serialText.contains(QRegularExpression(u"[^0-9]"_s)))
        return year + u"0001"_s;
    // With 20240017 as the highest number, the serial 0017 gives 20240018. The proposal reserves
    // nothing; the save checks the number again.
    return year + QStringLiteral("%1").arg(serial + 1, kSerialDigits, 10, QLatin1Char('0'));
}

ListQuery BookSearchList(BookSearch by, const QString &text, const UnitScope &scope)
{
    // The current unit's cards only: a change writes the current unit into the card, so a card of
    // another unit found here would move to it.
    const SqlCondition unit = scope.currentCondition();
    const QString column = by == BookSearch::Title ? u"name"_s : u"code"_s;
    // Any state but 1 is found here, a null one included, which is wider than the state='0' of the
    // book queries. The text's parameter comes before the unit's, as in the SQL.
    return {kBookList + column + u" like ?"_s + unit.text + u" and isnull(state,'')<>'1' order by code"_s,
            QVariantList{db::likePrefix(text)} + unit.params};
}

// A card outside the scope gives the same empty result as one that no longer exists. The scope
// here may be wider than the current unit that the search is limited to.
std::optional<assets::CardValues> LoadBook(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition inScope = scope.condition(u"dwbm"_s);
    const QVariantMap row = db.row(u"select * from books where id=?"_s + inScope.text, QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return assets::CardValues::fromRow(BookCardTable(), row);
}

// A dry run of the same steps the saves take, returning the cards that would be written. The saves
// repeat it, since a number may have been taken in the meantime.
QList<assets::CardValues> CheckBookSave(const db::Database &db, const Session &session, const BookSave &save,
                                        BookCommand command, const assets::CardValues &loaded)
{
    return cardsOf(db, session, save, command, loaded);
}

QStringList InsertBooks(const db::Database &db, const Session &session, const BookSave &save)
{
    return insertCards(db, session, cardsOf(db, session, save, BookCommand::New, {}));
}

QStringList SaveBooksAs(const db::Database &db, const Session &session, const BookSave &save)
{
    return insertCards(db, session, cardsOf(db, session, save, BookCommand::SaveAs, {}));
}

QString UpdateBook(const db::Database &db, const Session &session, const assets::CardValues &loaded, const BookSave &save)
{
    // A modification always yields exactly one card or throws, so taking the first is valid. The
    // loaded values travel with the typed ones in the request.
    const assets::CardValues typed = cardsOf(db, session, save, BookCommand::Modify, loaded).constFirst();
    assets::CardUpdateRequest request;
    request.loaded = loaded;
    request.typed = typed;
    request.changeOperator = session.CurUserName;
    return assets::UpdateCard(db, session, session.unitScope(), BookCardTable(), request);
}

void DeleteBook(const db::Database &db, const Session &session, const assets::CardValues &loaded)
{
    assets::DeleteCard(db, session.unitScope(), BookCardTable(), loaded);
}

QString BookStateOf(const QString &condition)
{
    return assets::StatusOfCondition(condition);
}

// Counts up the last eight characters and keeps what stands before them: TS20240099 becomes
// TS20240100. A shorter number is padded, so 12 becomes 00000013. A0012 gives no result, as its
// last characters include a letter.
std::optional<QString> NextSingleBookNumber(const QString &number)
{
    const QString digits = number.right(kSingleDigits);
    if (digits.isEmpty() || digits.contains(QRegularExpression(u"[^0-9]"_s)))
        return std::nullopt;
    const qlonglong next = digits.toLongLong() + 1;
    const QString text = QString::number(next);
    // After 99999999 there is no eight-digit successor, so the number itself is returned; in
    // cardsOf the next round then finds it in its list and refuses it as a duplicate.
    if (text.size() > kSingleDigits)
        return number;
    return number.left(number.size() - digits.size()) + text.rightJustified(kSingleDigits, QLatin1Char('0'));
}

const QList<assets::GridCellColumn> &BookFundingCellColumns()
{
    return assets::ShortFundingCellColumns();
}

assets::GridLayout DefaultBookFundingLayout()
{
    return assets::DefaultShortFundingLayout();
}

QString BookFundingLayoutFile()
{
    return assets::ShortFundingLayoutFile();
}

QString BookPictureFolder()
{
    return u"tstx"_s;
}

}  // namespace quorin::books
