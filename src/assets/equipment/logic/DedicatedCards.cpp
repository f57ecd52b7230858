/*
 * Splits dedicated-equipment cards into two field sets by class code and prepares a card for
 * saving under its set. The set chosen from the code also settles which change table applies and
 * how a duplicate number is worded. The card functions return a changed copy and leave the typed
 * card as it was. Apart from these, a goods name can be looked up in yyclassname to fill in class
 * code, units and years; that read is the only database access here.
 */
#include "assets/equipment/logic/DedicatedCards.h"

#include "core/util/Text.h"

namespace quorin::equipment {

namespace {

constexpr int kCatalogueCodeLength = 6;

// The columns only the basic page carries: the firearms set writes them empty.
const QStringList &basicOnlyColumns()
{
    static const QStringList columns = QStringList{QStringLiteral("code"), QStringLiteral("glclass"),
                                                   QStringLiteral("depotno"), QStringLiteral("field1"),
                                                   QStringLiteral("outlay")}
                                       + OtherInformationColumns();
    return columns;
}

}  // namespace

bool IsFirearmsClass(const QString &classifyno)
{
    // The prefix is tested on the trimmed code, so " 470100" counts as firearms but "047010" does
    // not; an empty code falls to the basic set.
    return classifyno.trimmed().startsWith(QStringLiteral("47"));
}

DedicatedFieldSet FieldSetFor(const QString &classifyno)
{
    return IsFirearmsClass(classifyno) ? DedicatedFieldSet::Firearms : DedicatedFieldSet::Basic;
}

const QStringList &OtherInformationColumns()
{
    static const QStringList columns{
        QStringLiteral("specs"),   QStringLiteral("country"),     QStringLiteral("countryno"), QStringLiteral("factoryno"),
        QStringLiteral("factorydate"), QStringLiteral("scientificno"), QStringLiteral("movedate"), QStringLiteral("assetno"),
        QStringLiteral("fixno"),   QStringLiteral("cp"),          QStringLiteral("pql"),       QStringLiteral("xslc"),
        QStringLiteral("lx"),      QStringLiteral("zsy"),         QStringLiteral("fdjh"),      QStringLiteral("cjh"),
        QStringLiteral("zzl"),     QStringLiteral("hzsl"),        QStringLiteral("hzzk"),      QStringLiteral("qbs"),
        QStringLiteral("cpxh"),    QStringLiteral("ys"),          QStringLiteral("zp"),        QStringLiteral("nc"),
        QStringLiteral("yp"),      QStringLiteral("pmgg"),        QStringLiteral("xdfs"),
    };
    return columns;
}

assets::CardValues BasicSetCard(const assets::CardValues &typed, OutlayWrite outlay)
{
    assets::CardValues card = typed;
    for (const char *column : {"zd1", "zd2", "zd3"})
        card.set(QString::fromLatin1(column), QString());
    // Keeps only the leading character, so "2abc" is stored as "2" and an empty text stays empty.
    if (outlay == OutlayWrite::FirstCharacter)
        card.set(QStringLiteral("outlay"), typed.text(QStringLiteral("outlay")).left(1));
    return card;
}

assets::CardValues FirearmsSetCard(const assets::CardValues &typed)
{
    assets::CardValues card = typed;
    // Blanked rather than skipped, because a save writes every column of the card definition and
    // would otherwise keep values left from the basic page.
    for (const QString &column : basicOnlyColumns())
        card.set(column, QString());
    return card;
}

QString BallisticCheckText(bool checked)
{
    return checked ? QStringLiteral("是") : QStringLiteral("否");
}

std::optional<bool> BallisticCheckOf(const QString &zd1)
{
    if (zd1 == QStringLiteral("是"))
        return true;
    if (zd1 == QStringLiteral("否"))
        return false;
    // Any other text, the empty one included, stays distinct from a recorded no.
    return std::nullopt;
}

const ChangeTable &DedicatedChangeTableFor(DedicatedFieldSet set)
{
    // An empty table makes the update write no change record; it is static because a reference to
    // it is returned.
    static const ChangeTable none;
    return set == DedicatedFieldSet::Basic ? DedicatedChangeTable() : none;
}

QString FirearmsDuplicateNumber()
{
    return QStringLiteral("该编号已经存在，请重新输入！");
}

Refusal DedicatedRefusal(const Refusal &refusal, DedicatedFieldSet set, CardCommand command)
{
    // Recognised by its message text, so both places must keep using msg::duplicateNumber().
    if (set == DedicatedFieldSet::Firearms && command == CardCommand::New && refusal.message() == msg::duplicateNumber())
        return Refusal(FirearmsDuplicateNumber(), refusal.field());
    return refusal;
}

QString CatalogueClassCode(const QString &classify)
{
    // Adds a single zero: "12345" becomes "012345", while "470100" is returned unchanged.
    return classify.size() == kCatalogueCodeLength ? classify : QStringLiteral("0") + classify;
}

std::optional<CatalogueName> LookUpCatalogueName(const db::Database &db, const QString &text)
{
    const QVariantMap row = db.row(QStringLiteral("select classify, pm_dw, pm_l1 from yyclassname where pm_mc like ?"),
                                   {db::likeContaining(text)});
    if (row.isEmpty())
        return std::nullopt;
    CatalogueName entry;
    entry.classifyno = CatalogueClassCode(row.value(QStringLiteral("classify")).toString());
    entry.units = row.value(QStringLiteral("pm_dw")).toString();
    bool isNumber = false;
    const int years = row.value(QStringLiteral("pm_l1")).toString().trimmed().toInt(&isNumber);
    // Text that is not a whole number, such as "" or "5-8", leaves years at its default.
    if (isNumber)
        entry.years = years;
    return entry;
}

}  // namespace quorin::equipment
