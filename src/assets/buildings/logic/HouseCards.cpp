/*
 * Turns the texts of the house editor into cards of the table house, and numbers, finds, stores
 * and deletes them, leaving the general table work to the assets functions. A save goes in steps:
 * TypedHouse() checks the texts and makes CardValues, CheckHouse() tests that these can be stored
 * under a free code, and InsertHouse(), SaveHouseAs() or UpdateHouse() writes them. Derived
 * columns are worked out anew in the writing step, because CheckHouse() fills them only in its own
 * copy. A loaded card with id 0 means that none was chosen. CopyHousePicture() works on files
 * alone.
 */
#include "assets/buildings/logic/HouseCards.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

#include "assets/buildings/logic/HouseRecords.h"
#include "assets/buildings/logic/HouseState.h"
#include "assets/common/logic/CardPicture.h"
#include "assets/common/logic/CardStore.h"
#include "assets/common/logic/Departments.h"
#include "assets/common/logic/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/SqlCondition.h"
#include "core/util/Text.h"

namespace quorin::buildings {

using assets::ChangeEffect;
using assets::CompareAs;
using assets::Watch;

namespace {

// Ends in "where", so a real condition must follow directly; the unit condition can only come
// after it, as a continuation.
const QString kHouseListColumns = QStringLiteral("select * from house where ");

// The department text before its first full stop; empty when it has none.
QString departmentCode(const QString &office)
{
    // "01002.abc" gives "01002". A text without a full stop gives an empty code, not the whole
    // text.
    const qsizetype stop = office.indexOf(QLatin1Char('.'));
    return stop < 0 ? QString() : office.left(stop);
}

// The checks a save makes in the editor's order, with the messages of each command.
void checkRequired(const HouseTexts &texts, HouseCommand command)
{
    // A text of blanks alone counts as empty.
    auto empty = [&texts](const char *column) { return texts.value(QString::fromLatin1(column)).trimmed().isEmpty(); };
    // The rows run in the order of refusal. Where focus is false, the refusal carries no field
    // name.
    const struct {
        const char *column;
        const char16_t *message;
        bool focus;
    } required[] = {
        {"code", u"请输入房屋编号！", true},     {"name", u"请输入房屋名称！", true},
        {"structure", u"请选择房屋结构！", true}, {"uses", u"请选择房屋用途！", true},
        {"office", u"请选择使用部门！", false},
        // a card never takes the state of a condition nobody chose
        {"usestate", u"请选择现状！", true},
    };
    for (const auto &r : required) {
        if (empty(r.column))
            throw Refusal(QString::fromUtf16(r.message), r.focus ? QString::fromLatin1(r.column) : QString());
    }
    // Only a new card gets messages that name the particular area; save-as and modify share the
    // general wording.
    const bool newCard = command == HouseCommand::New;
    const struct {
        const char *column;
        const char16_t *emptyMessage;
        const char16_t *invalidMessage;
    } amounts[] = {
        {"engrossarea", u"请输入占地面积！", newCard ? u"输入的占地面积无效！" : u"输入的面积无效！"},
        {"buildarea", u"请输入建筑面积！", newCard ? u"输入的建筑面积无效！" : u"输入的面积无效！"},
        {"lendarea", u"请输入出租面积！", u"输入的面积无效！"},
        {"total", u"请输入金额！", u"输入的金额无效！"},
    };
    for (const auto &a : amounts) {
        const QString column = QString::fromLatin1(a.column);
        // Emptiness is tested before the amount, so that a blank field gets its own message and
        // not the one for an invalid number.
        if (empty(a.column))
            throw Refusal(QString::fromUtf16(a.emptyMessage), column);
        // The result is used without a test, so each column named in amounts must exist in
        // HouseCardTable().
        const assets::CardColumn *c = HouseCardTable().column(column);
        CheckedAmount(texts.value(column), HouseCardTable().field(column), c->decimals, QString::fromUtf16(a.invalidMessage));
    }
}

// The values a save works out itself: the department's code, the use kind, the unit's name and
// the state of the condition.
void deriveValues(assets::CardValues &values, const Session &session)
{
    // Whatever these columns held before is overwritten. The state follows from usestate, so a
    // changed condition moves the card's state with it.
    values.set(QStringLiteral("officecode"), departmentCode(values.value(QStringLiteral("office")).toString()));
    values.set(QStringLiteral("usekind"), QStringLiteral("1"));
    values.set(QStringLiteral("dwname"), SqlText(session.CurUnitName));
    values.set(QStringLiteral("state"), HouseStateOf(values.value(QStringLiteral("usestate")).toString()));
}

// The names a refusal of a derived column gives.
FieldCaptions derivedCaptions()
{
    return {{QStringLiteral("officecode"), QStringLiteral("部门代码")}, {QStringLiteral("dwname"), QStringLiteral("单位名称")}};
}

// The department of the unit's code list that the text names, as "code.name".
void resolveDepartment(const db::Database &db, const Session &session, assets::CardValues &values)
{
    // The typed department is replaced by the one found in the list, and officecode is then taken
    // from that text. Setting both together keeps the code and the name from disagreeing.
    const std::optional<QString> office =
        assets::FindDepartment(db, session.CurUnitCode, values.value(QStringLiteral("office")).toString());
    if (!office)
        throw Refusal(QStringLiteral("该部门号不存在，请重新输入!"), QStringLiteral("office"));
    values.set(QStringLiteral("office"), *office);
    values.set(QStringLiteral("officecode"), departmentCode(*office));
}

QString textOf(const QVariant &value)
{
    // A null, such as max(code) over no rows, becomes an empty text, which NumberHouses() then
    // treats as no number.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return NumberText(value.toDouble());
    return value.toString();
}

// A new card of the unit (save-as: with its condition row), through the kit's store.
void insertHouse(const db::Database &db, const Session &session, const assets::CardValues &typed, HouseCommand command,
                 bool codeProposed)
{
    // Works on a copy, so the caller's values stay as typed even if the save is refused.
    assets::CardValues values = typed;
    deriveValues(values, session);
    resolveDepartment(db, session, values);
    const UnitScope scope = session.unitScope();
    assets::NewCardsRequest request;
    request.cards = {values};
    request.stamps = {{QStringLiteral("optioner"), SqlText(session.CurUserName)}, {QStringLiteral("zd1"), HouseKind()}};
    request.codeProposed = codeProposed;
    // Numbers through the database object handed to the callback, not the outer one, so the count
    // is taken wherever the store is working at that moment.
    request.nextCode = [&session](const db::Database &d) -> std::optional<QString> { return NumberHouses(d, session).next; };
    // Save-as adds a condition row for the card, taking code, unit and unit name from the card as
    // the store hands it over, not from the typed values. The row's usekind receives the card's
    // uses, not the card's own usekind, which is a constant "1". The condition '好', the empty
    // abstract and the state '0' are fixed in the SQL, so nine parameters fill the twelve columns.
    if (command == HouseCommand::SaveAs) {
        request.hooks.alsoWrite = [&session](const db::Database &d, const assets::CardValues &card) {
            d.execute(QStringLiteral("insert into housestates (housecode,housename,optiondate,states,usekind,total,buildarea,"
                                     "optioner,abstract,state,dwbm,dwname) values (?,?,?,'好',?,?,?,?,'','0',?,?)"),
                      {card.value(QStringLiteral("code")), card.value(QStringLiteral("name")), TodayText(),
                       card.value(QStringLiteral("uses")), card.value(QStringLiteral("total")),
                       card.value(QStringLiteral("buildarea")), SqlText(session.CurUserName), card.unit(),
                       card.value(QStringLiteral("dwname"))});
        };
    }
    assets::InsertCards(db, scope, HouseCardTable(), request);
}

}  // namespace

QString HouseKind()
{
    return QStringLiteral("房屋");
}

HouseNumbering NumberHouses(const db::Database &db, const Session &session, const QDate &today)
{
    const QString year = today.toString(QStringLiteral("yyyy"));
    HouseNumbering n;
    // Looks only at codes of the current unit that begin with the year. The state is not filtered,
    // so the numbers of disposed cards count as well.
    n.highest = textOf(db.scalar(QStringLiteral("select max(code) from house where code like ? and dwbm=?"),
                                 {year + QLatin1Char('%'), SqlText(session.CurUnitCode)}));
    // With the year 2024, a highest code of "20240017" proposes "20240018". No code at all, a code
    // such as "2024A3", or a number at or above the 32-bit maximum gives "20240001" instead. The
    // upper bound keeps the proposed number within 32 bits.
    bool ok = false;
    const qint64 number = n.highest.trimmed().toLongLong(&ok);
    if (ok && number >= 0 && number < std::numeric_limits<qint32>::max())
        n.next = QString::number(number + 1);
    else
        n.next = year + QStringLiteral("0001");
    return n;
}

QString HouseNumberHint(const HouseNumbering &numbering)
{
    // The text ends after the colon when the unit has no code for the year.
    return QStringLiteral("当前房屋库中最大编号为：") + numbering.highest;
}

ListQuery HouseSearchList(HouseSearch by, const QString &text, const UnitScope &scope)
{
    const SqlCondition unit = scope.currentCondition();
    // A code or classification number matches anywhere in the column, a name only from its
    // beginning. The test for a null zd1 is spelled out because in SQL a comparison with null is
    // not true, so zd1<>'构筑物' alone would drop those cards.
    switch (by) {
    case HouseSearch::Code:
    case HouseSearch::Classification: {
        const QString column = by == HouseSearch::Code ? QStringLiteral("code") : QStringLiteral("classifyno");
        return {kHouseListColumns + column + QStringLiteral(" like ? and state<>'1' and (zd1<>'构筑物' or zd1 is null)")
                    + unit.text + QStringLiteral(" order by code"),
                QVariantList{db::likeContaining(text)} + unit.params};
    }
    case HouseSearch::Name:
        return {kHouseListColumns + QStringLiteral("name like ? and state<>'1' and zd1<>'构筑物'") + unit.text
                    + QStringLiteral(" order by code"),
                QVariantList{db::likePrefix(text)} + unit.params};
    }
    // Reached only by a value outside the cases above; the list is then empty of SQL.
    return {};
}

ListQuery UnitHouseList(const UnitScope &scope)
{
    const SqlCondition unit = scope.currentCondition();
    return {kHouseListColumns + QStringLiteral("state<>'1' and zd1<>'构筑物'") + unit.text + QStringLiteral(" order by code"),
            unit.params};
}

ListQuery HouseOfCode(const QString &code, const UnitScope &scope)
{
    const SqlCondition unit = scope.currentCondition();
    return {kHouseListColumns + QStringLiteral("code=? and state<>'1' and zd1<>'构筑物'") + unit.text,
            QVariantList{SqlText(code)} + unit.params};
}

std::optional<assets::CardValues> LoadHouse(const db::Database &db, const UnitScope &scope, int id)
{
    // An id outside this scope gives none, the same answer as for a deleted card.
    const SqlCondition inScope = scope.conditionWithUnstamped();
    const QVariantMap row = db.row(QStringLiteral("select * from house where id=?") + inScope.text, QVariantList{id} + inScope.params);
    if (row.isEmpty())
        return std::nullopt;
    return assets::CardValues::fromRow(HouseCardTable(), row);
}

assets::CardValues TypedHouse(const HouseTexts &texts, HouseCommand command, const assets::CardValues &loaded)
{
    if (command == HouseCommand::Modify && loaded.id() == 0)
        throw Refusal(QStringLiteral("请选择要修改的记录！"));
    // Runs on the raw texts before they are converted, so the operator sees the editor's own
    // messages first.
    checkRequired(texts, command);
    assets::CardValues values = assets::CardValues::fromTexts(HouseCardTable(), texts);
    // The code is stored without surrounding blanks, so that " 20240001" and "20240001" do not
    // pass for two codes.
    values.set(QStringLiteral("code"), SqlText(texts.value(QStringLiteral("code")).trimmed()));
    // the years of service are kept as text
    values.set(QStringLiteral("service_nx"), texts.value(QStringLiteral("service_nx")).trimmed().isEmpty()
                                                 ? QString()
                                                 : QString::number(values.value(QStringLiteral("service_nx")).toInt()));
    // the areas kept as text in their grid cells must still be areas
    for (const char *column : {"usehq", "useqt", "buildx", "builsy"}) {
        // These columns get an area check through a column description made for the purpose. The
        // checked result is discarded: the call is there for its refusal, and an empty cell
        // passes.
        const QString c = QString::fromLatin1(column);
        const QString text = texts.value(c).trimmed();
        if (!text.isEmpty())
            assets::CheckedColumnValue(assets::AreaColumn(c, HouseCardTable().field(c).caption), text);
    }
    return values;
}

void CheckHouse(const db::Database &db, const Session &session, const assets::CardValues &typed, HouseCommand command,
                const assets::CardValues &loaded)
{
    if (command == HouseCommand::Modify && loaded.id() == 0)
        throw Refusal(QStringLiteral("请选择要修改的记录！"));
    assets::CardValues values = typed;
    deriveValues(values, session);
    // Derived columns are checked too, under the captions of derivedCaptions(), since an overlong
    // department code or unit name would otherwise fail only at the write.
    assets::CheckStorable(HouseCardTable(), values, derivedCaptions());
    // A modified card is compared within the unit it is stored under, which may differ from the
    // session's, and its own id is passed so that it does not clash with itself. A card not stored
    // yet passes 0.
    const QString unit = command == HouseCommand::Modify ? loaded.unit() : SqlText(session.CurUnitCode);
    assets::RequireCodeFree(db, HouseCardTable(), unit, values.code(), command == HouseCommand::Modify ? loaded.id() : 0);
}

void InsertHouse(const db::Database &db, const Session &session, const assets::CardValues &typed, bool codeProposed)
{
    insertHouse(db, session, typed, HouseCommand::New, codeProposed);
}

void SaveHouseAs(const db::Database &db, const Session &session, const assets::CardValues &typed)
{
    // Passes false, so the code is not marked as one proposed by the numbering.
    insertHouse(db, session, typed, HouseCommand::SaveAs, false);
}

QString UpdateHouse(const db::Database &db, const Session &session, const assets::CardValues &loaded,
                    const assets::CardValues &typed)
{
    if (loaded.id() == 0)
        throw Refusal(QStringLiteral("请选择要修改的记录！"));
    assets::CardValues values = typed;
    deriveValues(values, session);
    // Asked again although CheckHouse() has done so: another workstation may have taken the code
    // while the operator was confirming.
    assets::RequireCodeFree(db, HouseCardTable(), loaded.unit(), values.code(), loaded.id());
    resolveDepartment(db, session, values);
    assets::CardUpdateRequest request;
    // Both versions go along: the card as loaded and the values to store.
    request.loaded = loaded;
    request.typed = values;
    request.changeOperator = session.CurUserName;
    return assets::UpdateCard(db, session, session.unitScope(), HouseCardTable(), request);
}

void DeleteHouse(const db::Database &db, const Session &session, const assets::CardValues &loaded)
{
    assets::DeleteCard(db, session.unitScope(), HouseCardTable(), loaded);
}

QStringList HousePictureExtensions()
{
    // The entries are lower case with a leading dot, the form CopyHousePicture() builds for its
    // comparison. An extension missing here is neither kept on a copy nor cleared away afterwards.
    return {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".png"), QStringLiteral(".bmp"),
            QStringLiteral(".gif")};
}

QString CopyHousePicture(const QString &source, const QString &code)
{
    if (source.trimmed().isEmpty())
        return {};
    // "a.PNG" gives ".png"; "a.tiff" and a name without a suffix both become ".jpg". Only the
    // target's name changes, the bytes are copied unconverted.
    QString extension = QLatin1Char('.') + QFileInfo(source.trimmed()).suffix().toLower();
    if (!HousePictureExtensions().contains(extension))
        extension = QStringLiteral(".jpg");
    const QString target = assets::CardPictureFile(QStringLiteral("fwtx"), code, extension);
    if (target.isEmpty())
        return {};
    QDir().mkpath(QFileInfo(target).absolutePath());
    // a regular file only, read no further than a picture may be
    const QByteArray bytes = assets::PictureFileBytes(source.trimmed());
    // only a picture is copied as the card's picture (the editor checked it before the save)
    try {
        assets::CheckPictureBytes(bytes, source);
    } catch (const Refusal &) {
        // An unusable picture ends in an empty path, not a refusal, as do the other failures
        // handled here. The caller learns from the empty result that nothing was copied.
        return {};
    }
    // QSaveFile replaces the target only on commit(), so a failed write leaves an existing picture
    // whole. The source has been read completely by now, so it may even be the target itself.
    // Pictures of other types are removed only after the commit, which keeps the old one when the
    // copy fails.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return {};
    // one picture per card: an older one of another type would be read first
    for (const QString &other : HousePictureExtensions())
        if (other != extension)
            QFile::remove(assets::CardPictureFile(QStringLiteral("fwtx"), code, other));
    return target;
}

}  // namespace quorin::buildings
