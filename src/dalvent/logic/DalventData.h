#pragma once
// Dalvent's data module: the main database when it is configured, the summary database on first
// use, the package system database, and the session Dalvent works under (no login: the own unit
// is the current one, no unit barred, entries made by "系统管理员"). Never throws on start: a
// connection that fails stays closed.

#include <QString>
#include <functional>
#include <memory>

namespace quorin {
class TDataM1;
struct Session;
namespace db {
class Database;
}
}  // namespace quorin

namespace quorin::dalvent {

class DalventData {
public:
    // Reads qmr.ini "配置数据库" of the folder, opens the main database and the package system
    // database when they can be opened.
    explicit DalventData(const QString &folder);
    // On databases already open (tests, tools): the main database, and the summary database that
    // `summary` gives when it is first needed; the package system database as the data sources
    // give it.
    DalventData(const db::Database &main, std::function<const db::Database &()> summary);
    ~DalventData();
    DalventData(const DalventData &) = delete;
    DalventData &operator=(const DalventData &) = delete;

    bool mainOpen() const;
    // The main database; throws db::DbError naming the missing configuration when closed.
    const db::Database &main() const;
    // The data module of the main database; null while it is closed.
    TDataM1 *dataModule() const;
    // The summary database (opened on first use). Throws db::DbError.
    const db::Database &summary();
    // The package system database (sysqc); null when it could not be opened.
    const db::Database *system() const;
    // Opens the package system database again (after its data source was written); false when
    // it cannot be opened, which leaves it closed.
    bool reconnectSystem();
    Session &session() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The entries Dalvent makes are made by this operator.
inline constexpr const char16_t *kDalventOperator = u"系统管理员";

}  // namespace quorin::dalvent
