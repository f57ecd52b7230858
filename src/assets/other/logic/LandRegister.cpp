/*
 * Turns the land tab's texts into a card, refuses what may not be stored, and hands the rest to
 * the shared card store. An add, a save-as and a modification all pass through CheckLandSave:
 * checkedTexts fills defaults and checks the fields, landCard derives the stored values, and the
 * number is then checked against the database. The first failing check throws a Refusal, so the
 * write after it is not reached. Loading and deleting go straight to the store.
 */
#include "assets/other/logic/LandRegister.h"

#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/CodeLists.h"
#include "assets/common/logic/Departments.h"
#include "assets/other/logic/OtherCards.h"
#include "core/data/FieldChecks.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/util/Text.h"

namespace quorin::other {

using namespace Qt::StringLiterals;

namespace {

// Shared by both translations of the use direction, so that the text shown and the text recognised
// cannot drift apart.
const QString kBusinessUse = u"经营"_s;

using LandTexts = QHash<QString, QString>;

bool landBlank(const LandTexts &texts, const QString &column)
{
    // A column missing from the texts counts as blank, just as one holding only spaces does.
    return texts.value(column).trimmed().isEmpty();
}

void landRequire(const LandTexts &texts, const QString &column, const QString &message)
{
    if (landBlank(texts, column))
        throw Refusal(message, column);
}

// A figure the tab requires: refused with its own words when empty and when it is no number.
void requireFigure(const LandTexts &texts, const QString &column, const QString &emptyMessage, const QString &badMessage,
                   int decimals = kAnyDecimals)
{
    // Emptiness is tested first, so that an empty field gets its own message and not the one for a
    // bad number.
    landRequire(texts, column, emptyMessage);
    const FieldName field = LandCardTable().field(column);
    CheckedAmount(texts.value(column), field, decimals, badMessage);
}

// The shared area, plot ratio and building density: required on a modification and a save-as;
// a new card takes 0 for an empty one.
void checkPlotFigures(LandTexts &texts, LandCommand command)
{
    // The order here is the order of refusal. On an add with gyft empty and rjl "abc", gyft
    // becomes "0" and passes, then rjl is refused with "输入的容积率无效！".
    const struct {
        const char16_t *column;
        const char16_t *empty;
        const char16_t *bad;
    } figures[] = {
        {u"gyft", u"请输入共有分摊面积！", u"输入的共有分摊面积无效！"},
        {u"rjl", u"请输入容积率！", u"输入的容积率无效！"},
        {u"jzmd", u"请输入建筑密度！", u"输入的建筑密度无效！"},
    };
    for (const auto &f : figures) {
        const QString column = QString::fromUtf16(f.column);
        // The 0 is put into the texts themselves, so it is also what the card stores.
        if (command == LandCommand::Add && landBlank(texts, column))
            texts.insert(column, u"0"_s);
        requireFigure(texts, column, QString::fromUtf16(f.empty), QString::fromUtf16(f.bad));
    }
}

// "保存" first fills the grids' empty cells; the save-as writes them as they are.
void fillGridDefaults(LandTexts &texts)
{
    // The cells are lifted out of the texts into grids, filled there, and written back under their
    // card columns by the loop below.
    assets::GridCells funding = assets::GridCellsOf(LandFundingCellColumns(), texts);
    assets::FillEmptyFundingCells(funding, LandFundingCellColumns(), {});
    assets::GridCells other = assets::GridCellsOf(assets::OtherInformationCellColumns(), texts);
    assets::PrepareOtherInformationCells(other);
    for (const auto *grid : {&funding, &other}) {
        // Each grid must be read back with the column list it was built from; the address tells
        // which of the two this pass handles.
        const QList<assets::GridCellColumn> &columns =
            grid == &funding ? LandFundingCellColumns() : assets::OtherInformationCellColumns();
        const LandTexts cells = assets::GridColumnTexts(columns, *grid);
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            texts.insert(it.key(), it.value());
    }
}

// The other information keeps its figures as texts: each one typed must be a number.
void checkOtherInformation(const LandTexts &texts)
{
    for (const assets::GridCellColumn &c : assets::OtherInformationCellColumns()) {
        // An empty figure passes, because a save-as does not fill the cells beforehand.
        const QString text = texts.value(c.cardColumn).trimmed();
        if (assets::OtherInformationFigure(c) && !text.isEmpty())
            CheckedFigure(text, LandCardTable().field(c.cardColumn), kAnyDecimals);
    }
}

// The checks of the tab's order; the texts as the command writes them.
LandTexts checkedTexts(const LandTexts &typed, LandCommand command, const assets::CardValues &loaded)
{
    // A copy, so the defaults reach the card to be written but not the caller's texts.
    LandTexts texts = typed;
    // Id 0 means no card is loaded, which is also what the default argument of CheckLandSave
    // gives.
    if (command == LandCommand::Modify && loaded.id() == 0)
        throw Refusal(u"请选择要修改的记录！"_s);
    if (command != LandCommand::SaveAs)
        fillGridDefaults(texts);
    // The plot figures are checked before the number here, but after it on an add. With an empty
    // number and a gyft of "x", a modification is refused for gyft, an add for the number.
    if (command != LandCommand::Add)
        checkPlotFigures(texts, command);
    // A card is found, re-keyed and disposed of by its number: a modification keeps one too.
    landRequire(texts, u"code"_s, u"请输入编号！"_s);
    if (command == LandCommand::Add)
        checkPlotFigures(texts, command);
    landRequire(texts, u"name"_s, u"请输入名称！"_s);
    landRequire(texts, u"zd1"_s, command == LandCommand::SaveAs ? u"请选择使用现状！"_s : u"请选择使用状况！"_s);
    requireFigure(texts, u"area"_s, command == LandCommand::Add ? u"请输入使用面积！"_s : u"请输入面积！"_s,
                  u"输入的面积无效！"_s);
    requireFigure(texts, u"total"_s, u"请输入金额！"_s, u"输入的金额无效！"_s, kMoneyDecimals);
    checkOtherInformation(texts);
    return texts;
}

// The card as the command writes it: the typed values and what follows from them.
assets::CardValues landCard(const LandTexts &texts)
{
    // All texts are taken over first; the assignments below then replace those whose stored form
    // differs, so they must come after this.
    assets::CardValues card = assets::CardValues::fromTexts(LandCardTable(), texts);
    // Trimmed before the check for duplicates, so " T01 " is compared and stored as "T01".
    const QString code = texts.value(u"code"_s).trimmed();
    card.set(u"code"_s, code);
    card.set(u"usekind"_s, LandUseKindOf(texts.value(u"usekind"_s)));
    // Anything but "1", a missing text included, is stored as "0".
    card.set(u"sjgc"_s, texts.value(u"sjgc"_s).trimmed() == u"1"_s ? u"1"_s : u"0"_s);
    const QString usingUnit = texts.value(u"zd2"_s).trimmed();
    card.set(u"zd2"_s, usingUnit);
    // The using unit starts with its department code, so the office code is cut from its front; a
    // shorter text is taken whole.
    card.set(u"officecode"_s, usingUnit.left(assets::kDepartmentCodeLength));
    return card;
}

int insertLand(const db::Database &db, const Session &session, const assets::CardValues &card)
{
    assets::NewCardsRequest request;
    // One card goes in, so the first id returned is that of the new card. The office stamp takes
    // zd2 from the finished card, already trimmed.
    request.cards = {card};
    // the using unit is the office the card was registered with
    request.stamps = {{u"optioner"_s, SqlText(session.CurUserName)},
                      {u"dwname"_s, SqlText(session.CurUnitName)},
                      {u"state"_s, QString::fromUtf16(kOtherInUse)},
                      {u"office"_s, card.value(u"zd2"_s)}};
    return assets::InsertCards(db, session.unitScope(), LandCardTable(), request).value(0);
}

}  // namespace

LandChoices LoadLandChoices(const db::Database &db, const QString &unitCode)
{
    LandChoices c;
    // The using units depend on the unit given; the second-level departments are read without it.
    c.usingUnits = assets::DepartmentTexts(db, unitCode);
    c.secondLevel = assets::CodeListChoices(db, u"二级部门"_s, assets::CodeListOrder::Code);
    return c;
}

QString LandUseDirectionOf(const QString &usekind)
{
    // Every value but "2" shows as "其他", so an empty usekind translated there and back comes out
    // as "1".
    return usekind.trimmed() == u"2"_s ? kBusinessUse : u"其他"_s;
}

QString LandUseKindOf(const QString &direction)
{
    return direction.trimmed() == kBusinessUse ? u"2"_s : u"1"_s;
}

const QList<assets::GridCellColumn> &LandFundingCellColumns()
{
    // Built once and kept for the program's run, so the references handed out, as in
    // fillGridDefaults, stay valid.
    static const QList<assets::GridCellColumn> cells =
        assets::ShortFundingCellColumns() + QList<assets::GridCellColumn>{{3, 0, u"price_jz"_s}};
    return cells;
}

assets::CardValues CheckLandSave(const db::Database &db, const Session &session, const QHash<QString, QString> &texts,
                                 LandCommand command, const assets::CardValues &loaded)
{
    // The checks on the texts alone come first; the database is asked about the number only once
    // they pass.
    const assets::CardValues card = landCard(checkedTexts(texts, command, loaded));
    const assets::CardTable &table = LandCardTable();
    if (command == LandCommand::Modify) {
        // The card's own id goes along so that keeping its number is not taken for a duplicate.
        // The unit is the loaded card's, not the current one.
        assets::RequireCodeFree(db, table, loaded.unit(), card.code(), loaded.id());
    } else {
        assets::RequireCodeFree(db, table, session.unitScope().requireCurrent(), card.code());
    }
    // Tests the finished card, with its derived values, and not the typed texts.
    assets::CheckStorable(table, card);
    return card;
}

int AddLand(const db::Database &db, const Session &session, const QHash<QString, QString> &texts)
{
    return insertLand(db, session, CheckLandSave(db, session, texts, LandCommand::Add));
}

int SaveLandAs(const db::Database &db, const Session &session, const QHash<QString, QString> &texts)
{
    // Differs from AddLand only in the command: empty plot figures are refused here instead of
    // becoming 0, and the grid cells stay as typed.
    return insertLand(db, session, CheckLandSave(db, session, texts, LandCommand::SaveAs));
}

QString UpdateLand(const db::Database &db, const Session &session, const assets::CardValues &loaded,
                   const QHash<QString, QString> &texts)
{
    assets::CardUpdateRequest request;
    // The card as loaded goes along with the typed one, since a change can only be told by
    // comparing the two.
    request.loaded = loaded;
    request.typed = CheckLandSave(db, session, texts, LandCommand::Modify, loaded);
    request.changeOperator = session.CurUserName;
    return assets::UpdateCard(db, session, session.unitScope(), LandCardTable(), request);
}

void DeleteLand(const db::Database &db, const Session &session, const assets::CardValues &loaded)
{
    assets::DeleteCard(db, session.unitScope(), LandCardTable(), loaded);
}

std::optional<assets::CardValues> LoadLand(const db::Database &db, const UnitScope &scope, int id)
{
    return assets::LoadCard(db, scope, LandCardTable(), id);
}

assets::DepreciationKey LandDepreciationKey(const QString &number, const QString &name, const QString &unit)
{
    // The number is trimmed as landCard trims it, so that the key matches the stored card; name
    // and unit are used as given.
    return {LandKind(), number.trimmed(), name, unit};
}

QString LandPictureFolder()
{
    return u"tdtx"_s;
}

}  // namespace quorin::other
