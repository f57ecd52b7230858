/*
 * Checks, completes and stores the furniture cards typed in the register, and serves its searches,
 * pictures and manufacturer contacts. New, copied and modified cards pass through cardsOf, which
 * turns the typed texts into finished card values or throws a Refusal; after that the shared card
 * store writes them. A single-items entry becomes several cards of quantity one, a batch stays one
 * card. The cards are built completely before the first write, so a refusal during the checks
 * leaves the database untouched. Pictures are copied after the write, and a failed copy does not
 * undo the save.
 */
#include "assets/furniture/logic/FurnitureRegister.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/common/logic/Departments.h"
#include "assets/common/logic/FundingGrid.h"
#include "assets/furniture/logic/FurnitureCards.h"
#include "assets/furniture/logic/FurnitureNumbering.h"
#include "core/util/Decimal.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/db/Dialect.h"
#include "core/db/Schema.h"
#include "core/util/Text.h"

namespace quorin::furniture {

namespace {

// The register's list shows class, number and name; a chosen row is loaded by its id.
const QString kCardList = QStringLiteral("select id, classifyno, fitmentno, name, buydate from fitment where ");
const QString kInUse = QStringLiteral("在用");

QString textOf(const QHash<QString, QString> &texts, const char *column)
{
    return texts.value(QString::fromLatin1(column));
}

// A missing column and one holding only blanks both count as empty.
bool empty(const QHash<QString, QString> &texts, const char *column)
{
    return textOf(texts, column).trimmed().isEmpty();
}

// The checks of the register's order, with the words of each command; the column to focus.
void checkRequired(const QHash<QString, QString> &texts, FurnitureCommand command, const assets::CardValues &loaded)
{
    const FieldName price{QStringLiteral("dj"), QStringLiteral("单价")};
    const FieldName value{QStringLiteral("price"), QStringLiteral("原值")};
    // A change needs a loaded card, recognised by an id other than 0, and does not test class and
    // number for blanks. New cards and copies have no id yet and must bring both.
    if (command == FurnitureCommand::Modify) {
        if (loaded.id() == 0)
            throw Refusal(QStringLiteral("请选择要修改的设备！"));
        if (empty(texts, "state"))
            throw Refusal(QStringLiteral("请选择设备现状！"), QStringLiteral("state"));
        if (empty(texts, "office"))
            throw Refusal(QStringLiteral("请选择使用部门！"), QStringLiteral("office"));
    } else {
        if (empty(texts, "classifyno"))
            throw Refusal(command == FurnitureCommand::New ? QStringLiteral("请选择要增加的家具类型！")
                                                           : QStringLiteral("请输入要增加的家具类型！"),
                          QStringLiteral("classifyno"));
        if (empty(texts, "fitmentno"))
            throw Refusal(QStringLiteral("请输入家具编号！"), QStringLiteral("fitmentno"));
        if (empty(texts, "state"))
            throw Refusal(QStringLiteral("请选择家具现状！"), QStringLiteral("state"));
        if (empty(texts, "office"))
            throw Refusal(QStringLiteral("请选择使用部门！"), QStringLiteral("office"));
    }
    if (empty(texts, "dj"))
        throw Refusal(QStringLiteral("请输入单价！"), price.column);
    // The call is made for its refusal; the returned amount is not used, as cardsOf reads the
    // figures again from the typed card.
    CheckedAmount(textOf(texts, "dj"), price, kMoneyDecimals, QStringLiteral("输入的单价无效！"));
    if (empty(texts, "price"))
        throw Refusal(QStringLiteral("请输入金额！"), value.column);
    CheckedAmount(textOf(texts, "price"), value, kMoneyDecimals, QStringLiteral("输入的金额无效！"));
    // cardsOf fills a blank src before it calls this function, except for SaveAs. So this refusal
    // can only be reached by a copy.
    if (empty(texts, "src"))
        throw Refusal(QStringLiteral("请选择设备取得方式！"), QStringLiteral("src"));
}

// The years of use as a whole number from 1 to 10000 (10 when none is given).
QString serviceYears(const QString &text)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("10");
    bool ok = false;
    const int years = text.trimmed().toInt(&ok);
    if (!ok || years < 1 || years > 10000)
        throw Refusal(QStringLiteral("使用年限应为1到10000之间的整数！"), QStringLiteral("service_nx"));
    // The number is written back from its value, so " 007 " is stored as "7".
    return QString::number(years);
}

double money(double value)
{
    return MoneyOf(value);
}

// What the save writes beside the typed values: the codes derived from them, the department of
// the unit's code list, the education mark and the unit's name.
void deriveValues(const db::Database &db, const Session &session, assets::CardValues &card)
{
    // The status follows the condition on every save, so a sign typed or loaded earlier does not
    // survive.
    card.set(QStringLiteral("sign"), FurnitureSignOf(card.value(QStringLiteral("state")).toString()));
    // Just the exact text "经营" gives "2"; any other direction, an empty one included, gives "1".
    card.set(QStringLiteral("usekind"),
             card.value(QStringLiteral("usedirection")).toString() == QStringLiteral("经营") ? QStringLiteral("2")
                                                                                             : QStringLiteral("1"));
    card.set(QStringLiteral("class6"), QStringLiteral("03"));
    card.set(QStringLiteral("service_nx"), serviceYears(card.value(QStringLiteral("service_nx")).toString()));
    card.set(QStringLiteral("dwname"), SqlText(session.CurUnitName));
    // The department is looked up among those of the session's current unit. The text found
    // replaces the typed one.
    const std::optional<QString> office =
        assets::FindDepartment(db, session.CurUnitCode, card.value(QStringLiteral("office")).toString());
    // This test must come before the two lines below, which read through the optional.
    if (!office)
        throw Refusal(QStringLiteral("该部门号不存在，请重新输入!"), QStringLiteral("office"));
    card.set(QStringLiteral("office"), *office);
    // The code is cut from the department text found, not from the typed one, so office and
    // officecode agree.
    card.set(QStringLiteral("officecode"), office->left(assets::kDepartmentCodeLength));
}

void checkEducationClass(const assets::CardValues &card)
{
    // A card marked for education use needs a class of its own. The mark must already be "1" or
    // "0", which cardsOf sees to before calling.
    if (card.value(QStringLiteral("zb_true")).toString() == QLatin1String("1")
        && card.value(QStringLiteral("zb_classifyno")).toString().trimmed().isEmpty())
        throw Refusal(QStringLiteral("改设备为教育装备所用！请选择装备分类号！"));
}

// The cards a checked save writes, in order.
QList<assets::CardValues> cardsOf(const db::Database &db, const Session &session, const FurnitureSave &save,
                                  FurnitureCommand command, const assets::CardValues &loaded)
{
    // The work is done on a copy, because the defaults and funding cells below are written into
    // the texts while the caller's save stays as typed.
    QHash<QString, QString> texts = save.texts;
    if (command != FurnitureCommand::SaveAs && texts.value(QStringLiteral("src")).trimmed().isEmpty())
        texts.insert(QStringLiteral("src"), QStringLiteral("购置"));
    // Required fields are tested on the texts before they are converted, so a blank field is
    // refused in the words of its own check.
    checkRequired(texts, command, loaded);
    const assets::CardTable &table = FurnitureCardTable();
    assets::CardValues typed = assets::CardValues::fromTexts(table, texts);
    const int quantity = typed.value(QStringLiteral("num")).toInt();
    // A quantity that is missing converts to 0 and is refused here too. The division of the funds
    // and the constFirst calls of the save functions depend on a quantity of at least one.
    if (quantity < 1)
        throw Refusal(QStringLiteral("数量应为1到10000之间的整数！"), QStringLiteral("num"));
    const double unitPrice = typed.value(QStringLiteral("dj")).toDouble();
    // The value is computed and not taken from the typed price: 3 pieces at 120.50 make 361.50.
    // The typed price has to be a valid amount but is not stored; each path below sets price
    // itself.
    const double value = money(quantity * unitPrice);

    // the save's funding defaults (a copy takes the cells as they are)
    if (command != FurnitureCommand::SaveAs) {
        // The funding cells are taken out of the texts, prepared for the computed value and put
        // back.
        assets::GridCells funding = assets::GridCellsOf(assets::FundingCellColumns(), texts);
        assets::PrepareFundingCells(funding, NumberText(value));
        const QHash<QString, QString> cells = assets::GridColumnTexts(assets::FundingCellColumns(), funding);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            texts.insert(it.key(), it.value());
        // The card was converted before the funding cells changed, so it is built again here.
        // Without this the fund check below would see the amounts as they were before the
        // preparation.
        typed = assets::CardValues::fromTexts(table, texts);
    }
    // the funds make up the value stored: quantity × unit price
    assets::RequireFundsMakeUp(typed.value(QStringLiteral("caizxjfly")).toDouble(), typed.value(QStringLiteral("syjfly")).toDouble(),
                               typed.value(QStringLiteral("qitjfly")).toDouble(), value, QStringLiteral("原值"));

    // Anything but "1", including an empty mark, becomes "0", so later code meets two values only.
    typed.set(QStringLiteral("zb_true"), typed.value(QStringLiteral("zb_true")).toString() == QLatin1String("1")
                                             ? QStringLiteral("1")
                                             : QStringLiteral("0"));
    // The number is trimmed before the duplicate checks and before the next numbers are derived
    // from it; a trailing blank would otherwise count as part of the counter.
    typed.set(QStringLiteral("fitmentno"), typed.code().trimmed());
    deriveValues(db, session, typed);
    // A change keeps one card as one card, whatever entry kind the save carries.
    const bool single = save.kind == EntryKind::SingleItems && command != FurnitureCommand::Modify;
    // The education class is checked for every save except a copy made as single items.
    if (!(command == FurnitureCommand::SaveAs && single))
        checkEducationClass(typed);

    if (command == FurnitureCommand::Modify) {
        // The unit price is compared with a small tolerance because both sides are doubles; the
        // quantity is a whole number and compared exactly.
        const bool figuresChanged = quantity != loaded.value(QStringLiteral("num")).toInt()
                                    || std::fabs(unitPrice - loaded.value(QStringLiteral("dj")).toDouble()) > 1e-9;
        typed.set(QStringLiteral("num"), quantity);
        // Changing 4 pieces at 25 to 5 sets both price and startprice to 125. With quantity and
        // unit price unchanged, the loaded price stays even if it is not 100, and the start
        // figures are not recomputed.
        if (figuresChanged) {
            typed.set(QStringLiteral("price"), value);
            typed.set(QStringLiteral("startnum"), quantity);
            typed.set(QStringLiteral("startprice"), value);
        } else {
            // a partly disposed or adjusted card keeps its figures
            typed.set(QStringLiteral("price"), loaded.value(QStringLiteral("price")).toDouble());
        }
        // The number is checked in the unit of the loaded card, not in the session's current one.
        // The card's id goes along because an unchanged number is already held by this very card.
        assets::RequireCodeFree(db, table, loaded.unit(), typed.code(), loaded.id());
        assets::CheckStorable(table, typed);
        return {typed};
    }

    // Single items share the funds and value amounts typed for all of them: each card takes its
    // part, the last one what the others leave (so the cards add up to what was typed).
    QHash<QString, double> shares;
    // For a batch the hash stays empty, so the loop that hands out shares below does nothing and
    // the single card keeps the whole amounts.
    if (single) {
        for (const assets::GridCellColumn &c : assets::FundingCellColumns()) {
            // Only amount columns are divided. The remaining funding columns reach every card
            // unchanged through the copy of typed. The lookup comes first because a funding column
            // may be absent from the card table.
            if (table.column(c.cardColumn) && table.column(c.cardColumn)->kind == assets::ColumnKind::Amount)
                shares.insert(c.cardColumn, money(typed.value(c.cardColumn).toDouble() / quantity));
        }
    }

    // Reached only for new cards and copies, since a change has returned above. The cards' numbers
    // are tested against this unit.
    const QString unit = session.unitScope().requireCurrent();
    QList<assets::CardValues> cards;
    QStringList numbers;
    QString number = typed.code();
    // Three pieces at 200 give one card with quantity 3 and price 600 as a batch, or three cards
    // with quantity 1 and price 200 as single items.
    for (int round = 0; round < (single ? quantity : 1); ++round) {
        assets::CardValues card = typed;
        card.set(QStringLiteral("fitmentno"), number);
        const int num = single ? 1 : quantity;
        const double price = single ? money(unitPrice) : value;
        // The start figures of a new card equal its current ones.
        card.set(QStringLiteral("startnum"), num);
        card.set(QStringLiteral("num"), num);
        card.set(QStringLiteral("startprice"), price);
        card.set(QStringLiteral("price"), price);
        for (auto it = shares.cbegin(); it != shares.cend(); ++it) {
            // The last card takes the remainder so that rounding loses nothing. With shares
            // rounded to two decimals, 100.00 over 3 cards gives 33.33, 33.33 and 33.34.
            const bool last = round == quantity - 1;
            card.set(it.key(), last ? money(typed.value(it.key()).toDouble() - it.value() * (quantity - 1)) : it.value());
        }
        // a number used already, in the unit or by an earlier round
        if ((numbers.contains(number) && number != UnnumberedCode()) || assets::CodeTaken(db, table, unit, number))
            throw Refusal(table.duplicateCodeMessage, QStringLiteral("fitmentno"));
        // The test matches the way the following number is formed: N digits for new cards, four
        // for copied single items. It runs before the step to the next number, so a bad ending is
        // refused in these words. A copy made as a batch needs no counter and is not tested.
        if (command == FurnitureCommand::New)
            CheckNumberDigits(number, save.digits);
        else if (single)
            CheckFourDigits(number);
        // Each card is checked as it will be written, with its own number and shares. A refusal in
        // a late round still comes before any insert, because the list is returned only when
        // complete.
        assets::CheckStorable(table, card);
        cards << card;
        numbers << number;
        if (single) {
            // When the counter is exhausted the number is kept. With four digits "20249999" has no
            // successor, so a further round meets the same number in the list and is refused as a
            // duplicate; after the last round it does not matter.
            if (command == FurnitureCommand::New)
                number = NextNumber(number, save.digits).value_or(number);
            else
                number = NextNumberByFour(number);
        }
    }
    return cards;
}

QStringList insertCards(const db::Database &db, const Session &session, const QList<assets::CardValues> &cards)
{
    assets::NewCardsRequest request;
    // The cards go to the store as one request, not one call per card, with the current user's
    // name as the stamp for optioner.
    request.cards = cards;
    request.stamps = {{QStringLiteral("optioner"), SqlText(session.CurUserName)}};
    assets::InsertCards(db, session.unitScope(), FurnitureCardTable(), request);
    QStringList numbers;
    // The numbers are returned in the order of the cards, so the first belongs to the first card
    // built.
    for (const assets::CardValues &card : cards)
        numbers << card.code();
    return numbers;
}

}  // namespace

const QList<FurnitureClass> &FurnitureClasses()
{
    // Built at the first call and kept for the life of the program, so callers may hold on to the
    // reference.
    static const QList<FurnitureClass> classes{
        {QStringLiteral("家具用具"), QStringLiteral("900000"), QStringLiteral("12025101")},
        {QStringLiteral("床类"), QStringLiteral("901000"), QStringLiteral("12025102")},
        {QStringLiteral("台、桌类"), QStringLiteral("902000"), QStringLiteral("12025103")},
        {QStringLiteral("椅凳类"), QStringLiteral("903000"), QStringLiteral("12025104")},
        {QStringLiteral("沙发类"), QStringLiteral("904000"), QStringLiteral("12025105")},
        {QStringLiteral("橱柜类"), QStringLiteral("905000"), QStringLiteral("12025106")},
        {QStringLiteral("架类"), QStringLiteral("906000"), QStringLiteral("12025107")},
    };
    return classes;
}

FurnitureChoices LoadFurnitureChoices(const db::Database &db)
{
    using assets::CodeListChoices;
    using assets::CodeListOrder;
    // The lists are fetched by their stored names, so those texts have to match the code lists in
    // the database exactly. Some are sorted by name or code, others keep their stored order.
    FurnitureChoices c;
    c.directions = CodeListChoices(db, QStringLiteral("使用方向"), CodeListOrder::Name);
    c.secondLevel = CodeListChoices(db, QStringLiteral("二级部门"), CodeListOrder::Code);
    c.conditions = CodeListChoices(db, QStringLiteral("仪器现状"), CodeListOrder::Code);
    c.levels = CodeListChoices(db, QStringLiteral("管理级别"), CodeListOrder::Stored);
    c.fundings = CodeListChoices(db, QStringLiteral("经费来源"), CodeListOrder::Name);
    c.stores = CodeListChoices(db, QStringLiteral("仓库"), CodeListOrder::Name);
    c.otherClasses = CodeListChoices(db, QStringLiteral("其他分类"), CodeListOrder::Stored);
    c.persons = CodeListChoices(db, QStringLiteral("领/管员"), CodeListOrder::Stored);
    return c;
}

ListQuery FurnitureSearchList(FurnitureSearch by, const QString &text, const UnitScope &scope)
{
    // The search covers the current unit only. Its parameters are appended after the pattern
    // because its text follows the pattern's question mark.
    const SqlCondition unit = scope.currentCondition();
    QString where;
    QString pattern;
    switch (by) {
    case FurnitureSearch::Class:
        where = QStringLiteral("classifyno like ?");
        pattern = db::likePrefix(text);
        break;
    case FurnitureSearch::Number:
        where = QStringLiteral("fitmentno like ?");
        pattern = db::likePrefix(text);
        break;
    // Names are searched anywhere in the text, whereas class and number must begin with what was
    // typed.
    case FurnitureSearch::Name:
        where = QStringLiteral("name like ?");
        pattern = db::likeContaining(text);
        break;
    }
    // Cards with sign '1' are left out. A card whose sign is null is left out as well, since the
    // comparison is not true for null.
    return {kCardList + where + unit.text + QStringLiteral(" and sign<>'1' order by fitmentno"), QVariantList{pattern} + unit.params};
}

ListQuery CustodianSearchList(const QString &departmentText, const QString &custodian, const UnitScope &scope)
{
    const SqlCondition unit = scope.currentCondition();
    // Only the leading department code is matched, so the typed name after it plays no part. Two
    // empty texts give patterns that match any text, which lists the unit's cards by purchase
    // date.
    return {kCardList + QStringLiteral("office like ? and dutyman like ?") + unit.text
                + QStringLiteral(" and sign<>'1' order by buydate, id"),
            QVariantList{db::likePrefix(departmentText.left(assets::kDepartmentCodeLength)), db::likePrefix(custodian)}
                + unit.params};
}

std::optional<assets::CardValues> LoadFurniture(const db::Database &db, const UnitScope &scope, int id)
{
    // The scope is part of the query, so a card outside it looks the same as one that does not
    // exist: both give no value.
    const SqlCondition inScope = scope.conditionWithUnstamped();
    const QVariantMap row = db.row(QStringLiteral("select * from fitment where id=?") + inScope.text, QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return assets::CardValues::fromRow(FurnitureCardTable(), row);
}

QList<assets::CardValues> CheckFurnitureSave(const db::Database &db, const Session &session, const FurnitureSave &save,
                                             FurnitureCommand command, const assets::CardValues &loaded)
{
    // Runs the same steps as a real save but inserts nothing. The save runs them again, so a
    // number that was free here can still be refused there if it has been taken in between.
    return cardsOf(db, session, save, command, loaded);
}

QStringList InsertFurniture(const db::Database &db, const Session &session, const FurnitureSave &save)
{
    // No loaded card exists for a new entry, so an empty one is passed. A refusal in cardsOf is
    // thrown before insertCards starts.
    const QStringList numbers = insertCards(db, session, cardsOf(db, session, save, FurnitureCommand::New, {}));
    // A picture is filed for a batch only, under the number of its one card; single items get
    // none. The returned path is ignored, so the numbers are reported even if the copy fails.
    if (save.kind == EntryKind::Batch)
        CopyFurniturePicture(save.pictureFile, numbers.constFirst());
    return numbers;
}

QStringList SaveFurnitureAs(const db::Database &db, const Session &session, const FurnitureSave &save)
{
    // A copy does not take the picture along, whichever entry kind is used.
    return insertCards(db, session, cardsOf(db, session, save, FurnitureCommand::SaveAs, {}));
}

QString UpdateFurniture(const db::Database &db, const Session &session, const assets::CardValues &loaded,
                        const FurnitureSave &save)
{
    // For a change cardsOf returns exactly one card, so taking the first is complete.
    const assets::CardValues typed = cardsOf(db, session, save, FurnitureCommand::Modify, loaded).constFirst();
    assets::CardUpdateRequest request;
    // The store gets the card as loaded next to the card as typed, so loaded must be the values
    // from before the edit and not a fresh reading of the fields.
    request.loaded = loaded;
    request.typed = typed;
    request.changeOperator = session.CurUserName;
    request.specify = typed.value(QStringLiteral("specify")).toString();
    request.units = typed.value(QStringLiteral("units")).toString();
    const QString memo = assets::UpdateCard(db, session, session.unitScope(), FurnitureCardTable(), request);
    // The picture is filed under the number as saved, which may differ from the loaded one. With
    // no picture file chosen the call does nothing.
    CopyFurniturePicture(save.pictureFile, typed.code());
    return memo;
}

void DeleteFurniture(const db::Database &db, const Session &session, const assets::CardValues &loaded)
{
    assets::DeleteCard(db, session.unitScope(), FurnitureCardTable(), loaded);
}

QString FurnitureSignOf(const QString &condition)
{
    // This condition is settled here, before the shared mapping is asked, and gives "8" for
    // furniture. Trimming applies to this comparison; the shared mapping receives the text
    // untrimmed.
    if (condition.trimmed() == QStringLiteral("闲置"))
        return QStringLiteral("8");
    return assets::StatusOfCondition(condition);
}

QString FurniturePictureFolder()
{
    // Copying, looking up and printing pictures all take the folder from here, so a change moves
    // them together.
    return QStringLiteral("jjtx");
}

QString CopyFurniturePicture(const QString &source, const QString &number)
{
    // Every refusal or failed step below gives an empty path, which callers can treat as "no
    // picture copied"; a Refusal from the picture check is not passed on.
    const QString path = source.trimmed();
    if (path.isEmpty())
        return {};
    // The ending of the source name decides, in any letter case: "desk.GIF" is filed as ".gif",
    // other names as ".jpg".
    const QString extension = path.endsWith(QStringLiteral("gif"), Qt::CaseInsensitive) ? QStringLiteral(".gif")
                                                                                          : QStringLiteral(".jpg");
    const QString target = assets::CardPictureFile(FurniturePictureFolder(), number, extension);
    if (target.isEmpty())
        return {};
    // a regular file only, read no further than a picture may be
    const QByteArray bytes = assets::PictureFileBytes(path);
    // Only a Refusal is turned into an empty result; any other exception goes on to the caller.
    try {
        assets::CheckPictureBytes(bytes, path);
    } catch (const Refusal &) {
        return {};
    }
    // QSaveFile does not create folders, so the target's folder has to exist before it is opened.
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target on commit. A short or failed
    // write therefore leaves an earlier picture in place.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return {};
    return target;
}

QStringList FurniturePictureFiles(const QString &number)
{
    QStringList files;
    // Both extensions are tried because copying a picture of one kind does not remove one of the
    // other. A card can thus have two files, with the ".jpg" first.
    for (const QString &extension : {QStringLiteral(".jpg"), QStringLiteral(".gif")}) {
        const QString file = assets::CardPictureFile(FurniturePictureFolder(), number, extension);
        if (!file.isEmpty() && QFileInfo::exists(file))
            files << file;
    }
    return files;
}

QStringList ManufacturerColumns()
{
    // The same list picks the fields read from a contact and the columns of a new one, so a column
    // added here takes part in both and must exist in zlk.
    return QStringLiteral("dw,name,xb,yb,phone,call,sj,email,wz,zh,address,czf").split(QLatin1Char(','));
}

namespace {

// zlk also holds the leases' lessees, filed under a unit (officecode) where the leases are part of
// the program; the manufacturers are the contacts filed under none.
QString ManufacturerRows()
{
    // The column is named in the SQL only when the schema has it, as a query on an unknown column
    // would fail. The coalesce lets a null officecode count as empty.
    return db::SchemaRegistry::instance().knowsColumn(QStringLiteral("zlk"), QStringLiteral("officecode"))
               ? QStringLiteral(" and coalesce(officecode,'')=''")
               : QString();
}

}  // namespace

QStringList ManufacturerNames(const db::Database &db)
{
    QStringList names;
    // The comparison with '' drops empty names and null ones too, and distinct lists a company
    // with several contacts once.
    for (const QVariantMap &row :
         db.rows(QStringLiteral("select distinct dw from zlk where dw<>''%1 order by dw").arg(ManufacturerRows())))
        names << row.value(QStringLiteral("dw")).toString();
    return names;
}

std::optional<QHash<QString, QString>> FindManufacturer(const db::Database &db, const QString &company)
{
    // The company must match in full, as the name list offers it; a partial name finds nothing.
    const QVariantMap row = db.row(QStringLiteral("select * from zlk where dw=?%1").arg(ManufacturerRows()), {SqlText(company)});
    if (row.isEmpty())
        return std::nullopt;
    QHash<QString, QString> contact;
    for (const QString &column : ManufacturerColumns())
        contact.insert(column, SqlText(row.value(column)));
    return contact;
}

void AddManufacturer(const db::Database &db, const QHash<QString, QString> &contact)
{
    const QString company = contact.value(QStringLiteral("dw")).trimmed();
    // A contact without a company name is passed over silently, since the name is what the other
    // functions search by.
    if (company.isEmpty())
        return;
    const QStringList columns = ManufacturerColumns();
    QVariantList values;
    FieldCaptions captions;
    // The values follow the order of the column list, which the insert below relies on to pair
    // each question mark with its column.
    for (const QString &column : columns)
        values << SqlText(contact.value(column));
    // The values are checked before the transaction opens, so a refusal here has nothing to roll
    // back.
    CheckRowValues(QStringLiteral("zlk"), columns, values, captions);
    db::Transaction tx(db);
    // An existing company is left as it is: its contact data are not updated. The count and the
    // insert share one transaction.
    if (db.scalar(QStringLiteral("select count(*) from zlk where dw=?%1").arg(ManufacturerRows()), {company}).toInt() == 0)
        db.execute(QStringLiteral("insert into zlk (%1) values (%2)")
                       .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                   values);
    tx.commit();
}

}  // namespace quorin::furniture
