/*
 * Holds the connections and the session that the rest of Dalvent works on. A constructor sets the
 * operator's name, builds the data module on the main database, makes the own unit current and
 * then tries the package system database. The summary database joins the same data module when it
 * is first asked for. A null data module stands for a closed main database, and main() and
 * summary() test for it before use.
 */
#include "dalvent/logic/DalventData.h"

#include <optional>

#include "core/data/DataModule.h"
#include "core/data/DbSettings.h"
#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/data/Units.h"
#include "core/db/Database.h"
#include "dalvent/logic/PackageDb.h"
#include "dalvent/logic/PackageConfig.h"

namespace quorin::dalvent {

struct DalventData::Private {
    QString folder;
    // Declared ahead of the data module, which is given its address: members are destroyed in
    // reverse order, so the session outlives the module.
    Session session;
    std::unique_ptr<TDataM1> data;
    std::optional<db::Database> system;
    // the summary database of the databases given, until it is first asked for
    std::function<const db::Database &()> openSummary;
};

namespace {

// No login: the own unit is the current one.
void ChooseOwnUnit(const db::Database &main, Session &session)
{
    const QString own = GetOwnUnitCode(main);
    // An own unit code without a known name leaves the session's unit as it was.
    if (const std::optional<QString> name = KnownUnitName(main, own))
        session.chooseDefaultUnit(own, *name);
}

}  // namespace

DalventData::DalventData(const QString &folder) : d(std::make_unique<Private>())
{
    d->folder = folder;
    d->session.CurUserName = QString::fromUtf16(kDalventOperator);
    try {
        d->data = std::make_unique<TDataM1>(folder, &d->session);
        ChooseOwnUnit(d->data->main(), d->session);
    } catch (const db::DbError &) {
        // Also reached when the module was built but choosing the unit failed; dropping it keeps
        // mainOpen() from reporting a half prepared database.
        d->data.reset();
    }
    reconnectSystem();
}

DalventData::DalventData(const db::Database &main, std::function<const db::Database &()> summary)
    : d(std::make_unique<Private>())
{
    d->session.CurUserName = QString::fromUtf16(kDalventOperator);
    d->data = std::make_unique<TDataM1>(main);
    d->openSummary = std::move(summary);
    ChooseOwnUnit(main, d->session);
    reconnectSystem();
}

DalventData::~DalventData() = default;

bool DalventData::mainOpen() const
{
    return d->data != nullptr;
}

const db::Database &DalventData::main() const
{
    if (!d->data)
        throw db::DbError(NotConfiguredText(QString::fromLatin1(kRoleMain)));
    return d->data->main();
}

TDataM1 *DalventData::dataModule() const
{
    return d->data.get();
}

const db::Database &DalventData::summary()
{
    if (!d->data)
        throw db::DbError(NotConfiguredText(QString::fromLatin1(kRoleSummary)));
    if (d->openSummary) {
        d->data->useDatabase(QString::fromLatin1(kRoleSummary), d->openSummary());
        // Cleared after the hand-over has succeeded, so a supplier that throws is asked again at
        // the next call and one that succeeds is not.
        d->openSummary = nullptr;
    }
    return d->data->database(QString::fromLatin1(kRoleSummary));
}

const db::Database *DalventData::system() const
{
    return d->system ? &*d->system : nullptr;
}

bool DalventData::reconnectSystem()
{
    // The old connection goes first, so a pointer taken earlier from system() must not be used
    // after this call.
    d->system.reset();
    try {
        d->system = OpenPackage(SystemSource(), SystemTables());
    } catch (const Refusal &) {
    } catch (const db::DbError &) {
    }
    return d->system.has_value();
}

Session &DalventData::session() const
{
    return d->session;
}

}  // namespace quorin::dalvent
