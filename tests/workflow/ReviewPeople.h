#pragma once
// The reviewers of the budget and plan tests: one person for each approval level (and an owner
// with none), written into users, and a session logged in as any of them.

#include "core/data/Session.h"
#include "core/db/Database.h"

namespace quorin::workflow::test {

struct Person {
    const char *id;
    const char *name;
    const char *level;
};

inline constexpr Person kPeople[] = {
    {"90001", "张三", ""},  {"90002", "李二", "2"}, {"90003", "王三", "3"}, {"90004", "赵四", "4"},
    {"90005", "钱五", "5"}, {"90006", "孙六", "6"}, {"90000", "周零", "0"}, {"90012", "吴二", "2"},
};

inline void StorePeople(const db::Database &db)
{
    db.execute(QStringLiteral("delete from users where userid like '900%'"));
    for (const Person &p : kPeople)
        db.execute(QStringLiteral("insert into users (userid, displayname, levelid) values (?, ?, ?)"),
                   {QString::fromLatin1(p.id), QString::fromUtf8(p.name), QString::fromLatin1(p.level)});
}

// The session of the person of the display name.
inline Session LoggedIn(const QString &name)
{
    Session session;
    for (const Person &p : kPeople)
        if (QString::fromUtf8(p.name) == name) {
            session.CurUserID = QString::fromLatin1(p.id);
            session.CurUserName = name;
        }
    return session;
}

}  // namespace quorin::workflow::test
