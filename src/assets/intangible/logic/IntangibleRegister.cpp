/*
 * Turns the register's typed texts into asset rows and back into lists, loaded assets and a
 * printed card. A save first goes through CheckIntangibleSave, which builds the complete card,
 * fixed values included, and throws Refusal before anything is written. The two ways of adding
 * share insertAsset, while a modification also needs the asset as it was loaded. The shared card
 * store does the writing, guided by IntangibleCardTable. The list and the load read only rows with
 * sign '0', so an asset that has been disposed of can't be reached through them.
 */
#include "assets/intangible/logic/IntangibleRegister.h"

#include "assets/common/logic/CardPrint.h"
#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/intangible/logic/IntangibleCards.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/data/Units.h"
#include "core/db/Dialect.h"
#include "core/util/Text.h"
#include "report/LayoutEngine.h"

namespace quorin::intangible {

using namespace Qt::StringLiterals;

namespace {

// A number is read as a whole number by its last eight characters.
constexpr int kNumberDigits = 8;

// Tests at most the last eight characters: "WX20240001" passes because "20240001" is all digits,
// while "WX-2024001" fails on the "-" in "-2024001". A shorter number is tested whole, so "A12"
// fails.
bool endsInWholeNumber(const QString &number)
{
    const QString digits = number.right(kNumberDigits);
    // Without this an empty number would pass, since the loop below would find nothing to reject.
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        // Compares with the ASCII digits, so full-width digits are refused, which QChar::isDigit
        // would accept.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// What the register writes whatever the fields say.
void setFixedValues(assets::CardValues &card)
{
    // These calls must follow the reading of the typed texts, because they overwrite whatever the
    // fields held for the same columns.
    card.set(u"classifyno"_s, IntangibleClass());
    card.set(u"zlmc"_s, QString());
    card.set(u"tdlyfs"_s, QString());
    card.set(u"syqs"_s, 1);
    card.set(u"tsqs"_s, 1);
    card.set(u"sign"_s, QString::fromUtf16(kIntangibleLive));
    card.set(u"fixturename"_s, card.value(u"name"_s));
}

int insertAsset(const db::Database &db, const Session &session, const QHash<QString, QString> &texts, IntangibleCommand command)
{
    // The checks run again here even if the form has already run them, and a Refusal leaves before
    // InsertCards is reached.
    assets::CardValues card = CheckIntangibleSave(db, texts, command);
    assets::NewCardsRequest request;
    // Copied from the checked card, not from the texts, so it matches the trimmed number that is
    // stored.
    card.set(u"fixtureno"_s, card.code());
    request.cards = {card};
    return assets::InsertCards(db, session.unitScope(), IntangibleCardTable(), request).constFirst();
}

}  // namespace

IntangibleChoices LoadIntangibleChoices(const db::Database &db)
{
    IntangibleChoices c;
    c.secondLevel = assets::CodeListChoices(db, u"二级部门"_s, assets::CodeListOrder::Code);
    c.persons = assets::CodeListChoices(db, u"领/管员"_s, assets::CodeListOrder::Stored);
    return c;
}

assets::CardValues CheckIntangibleSave(const db::Database &db, const QHash<QString, QString> &texts,
                                       IntangibleCommand command, const assets::CardValues &loaded)
{
    const assets::CardTable &table = IntangibleCardTable();
    assets::CheckNumberNameAndValue(texts, command == IntangibleCommand::Modify, loaded, u"price"_s, u"价值"_s);

    QHash<QString, QString> typed = texts;
    // the number of a loaded asset stays what it is
    if (command == IntangibleCommand::Modify)
        typed.insert(u"code"_s, loaded.code());
    assets::CardValues card = assets::CardValues::fromTexts(table, typed);
    card.set(u"code"_s, card.code().trimmed());
    setFixedValues(card);
    // A modified asset already holds its number, so its id goes along; a new one has no row yet
    // and passes 0.
    assets::RequireCodeFree(db, table, {}, card.code(), command == IntangibleCommand::Modify ? loaded.id() : 0);
    // A modification skips this test, so an asset whose stored number doesn't end in digits can
    // still be edited.
    if (command != IntangibleCommand::Modify && !endsInWholeNumber(card.code()))
        throw Refusal(u"本系统无形资产编号必须为数字！"_s, u"code"_s);
    // Comes last so that the fixed values are checked along with the typed ones.
    assets::CheckStorable(table, card);
    return card;
}

int InsertIntangible(const db::Database &db, const Session &session, const QHash<QString, QString> &texts)
{
    return insertAsset(db, session, texts, IntangibleCommand::New);
}

int SaveIntangibleAs(const db::Database &db, const Session &session, const QHash<QString, QString> &texts)
{
    return insertAsset(db, session, texts, IntangibleCommand::SaveAs);
}

QString UpdateIntangible(const db::Database &db, const Session &session, const assets::CardValues &loaded,
                         const QHash<QString, QString> &texts)
{
    assets::CardUpdateRequest request;
    request.loaded = loaded;
    request.typed = CheckIntangibleSave(db, texts, IntangibleCommand::Modify, loaded);
    request.changeOperator = session.CurUserName;
    request.specify = u" "_s;
    // Taken from the checked card, so the items receive the same values as the asset. The hook
    // below captures these locals by reference and must not outlive this call.
    const QString name = SqlText(request.typed.value(u"name"_s));
    const QString type = SqlText(request.typed.value(u"wxname"_s));
    const assets::CardCompanion items = IntangibleCardTable().companions.constFirst();
    request.hooks.alsoWrite = [&](const db::Database &d, const assets::CardValues &written) {
        // the items keep their asset's name and type
        const SqlCondition unit = assets::CompanionUnitCondition(items, written.unit());
        // The parameters follow the placeholders: name, type, number, then those of the unit
        // condition, whose text is appended last.
        d.execute(u"update wxfj set fixturename=?, wxname=? where fixtureno=?"_s + unit.text,
                  QVariantList{name, type, written.code()} + unit.params);
    };
    return assets::UpdateCard(db, session, session.unitScope(), IntangibleCardTable(), request);
}

void DeleteIntangible(const db::Database &db, const Session &session, const assets::CardValues &loaded)
{
    assets::DeleteCard(db, session.unitScope(), IntangibleCardTable(), loaded);
}

ListQuery IntangibleList(const QString &classPrefix, const UnitScope &scope)
{
    const SqlCondition unit = scope.conditionWithUnstamped(u"dwbm"_s);
    return {u"select id, code, name from wxzc where classifyno like ? and sign='0'"_s + unit.text + u" order by code, id"_s,
            QVariantList{db::likePrefix(classPrefix)} + unit.params};
}

std::optional<assets::CardValues> LoadIntangible(const db::Database &db, const UnitScope &scope, int id)
{
    const SqlCondition unit = scope.conditionWithUnstamped(u"dwbm"_s);
    // No row can mean an unknown id, a disposed asset or one outside the scope; the caller gets
    // the same empty result for each.
    const QVariantMap row = db.row(u"select * from wxzc where id=? and sign='0'"_s + unit.text, QVariantList{id} + unit.params);
    if (row.isEmpty())
        return std::nullopt;
    return assets::CardValues::fromRow(IntangibleCardTable(), row);
}

report::LaidOutDocument IntangibleCardDocument(const db::Database &db, const QString &unitCode,
                                               const QHash<QString, QString> &texts)
{
    using assets::CardCell;
    // A column missing from the texts gives an empty string, so its caption is printed with a
    // blank beside it.
    auto cell = [&texts](const char16_t *caption, const char16_t *column) {
        return CardCell::of(QString::fromUtf16(caption), texts.value(QString::fromUtf16(column)));
    };
    const QList<assets::CardRow> rows{
        {{cell(u"编    号", u"code"), cell(u"经营类型", u"jyzl")}},
        {{cell(u"资产类型", u"wxname"), cell(u"取得方式", u"qdfs")}},
        {{cell(u"名    称", u"name"), cell(u"二级部门", u"office2")}},
        {{cell(u"登记日期", u"optiondate"), cell(u"凭 证 号", u"voucher")}},
        {{cell(u"报帐日期", u"accountdate"), cell(u"价值", u"price"), cell(u"责 任 人", u"dutyman")}},
        {{cell(u"摘 要", u"bz")}, 24},
    };
    // the name beside "制表：" stays blank, as on the cards filled in by hand
    return report::layoutReport(
        assets::ManagementCardLayout(u"无形资产管理卡"_s, PrintedUnitOf(db, unitCode).line(), rows, QString()));
}

}  // namespace quorin::intangible
