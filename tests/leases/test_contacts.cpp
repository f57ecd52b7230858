// The lessees' contacts: filed under a unit, listed for the unit and the units below it (codes
// compared whole), kept apart from the furniture register's manufacturers in the same table, and
// changed or deleted only as they were listed.

#include <gtest/gtest.h>

#include "LeasesDb.h"
#include "QtPrint.h"
#include "assets/furniture/logic/FurnitureRegister.h"
#include "core/data/LoadedRows.h"
#include "core/data/Refusal.h"
#include "core/db/Schema.h"
#include "leases/logic/Contacts.h"
#include "leases/logic/LeaseTables.h"

namespace quorin::leases {
namespace {

using namespace Qt::StringLiterals;

class Contacts : public test::LeasesDb {
public:
    void SetUp() override
    {
        LeasesDb::SetUp();
        seedUnitLibrary();   // U1 第一中学 with U2 第二中学 below it
        // U10: a unit beside U1 whose code begins with U1's
        db().execute(u"insert into hzfmb (dwdm,a7,updwdm,a1,xx_1) values ('U10','U10','','第十中学','2')"_s);
        session.CurUnitCode = u"U1"_s;
        seedContacts();
    }
    // a manufacturer of the furniture register, and a lessee of each unit, in place of what zlk held
    void seedContacts()
    {
        db().execute(u"delete from zlk"_s);
        // a manufacturer of the furniture register, and a lessee of each unit
        furniture::AddManufacturer(db(), {{u"dw"_s, u"华泰家具厂"_s}, {u"name"_s, u"王厂长"_s}});
        const std::pair<QString, QString> lessees[] = {{u"甲公司"_s, u"U1"_s}, {u"乙公司"_s, u"U2"_s}, {u"丙公司"_s, u"U10"_s}};
        for (const auto &lessee : lessees)
            db().execute(u"insert into zlk (dw, name, officecode) values (?, '联系人', ?)"_s, {lessee.first, lessee.second});
    }

public:
    // the cases of a table reach the fixture's world through these
    const Session &operatorSession() const { return session; }
    UnitScope scope() const { return session.unitScopeWithSubunits(db()); }
    QVariantMap listed(const QString &dw) const
    {
        for (const QVariantMap &row : LesseeContacts(db(), session, scope()))
            if (row.value(u"dw"_s).toString() == dw)
                return row;
        return {};
    }
    // every contact as "dw@officecode:name", sorted
    QStringList stored() const
    {
        QStringList rows;
        for (const QVariantMap &r : db().rows(u"select dw, officecode, name from zlk"_s))
            rows << r.value(u"dw"_s).toString() + u"@"_s + r.value(u"officecode"_s).toString() + u":"_s +
                        r.value(u"name"_s).toString();
        rows.sort();
        return rows;
    }
    QStringList dwOf(const QList<QVariantMap> &rows) const
    {
        QStringList names;
        for (const QVariantMap &r : rows)
            names << r.value(u"dw"_s).toString();
        names.sort();
        return names;
    }
};

QString RefusalOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Refusal &r) {
        return r.message();
    }
    return {};
}

// Whose contacts a unit lists: its own and its subunits', never a manufacturer's nor those of a
// unit whose code merely begins with its code.
TEST_F(Contacts, AUnitListsItsOwnAndItsSubunitsLessees)
{
    const struct {
        const char *unit;
        QStringList names;
    } cases[] = {
        {"", {u"乙公司"_s, u"甲公司"_s}},
        {"U1", {u"乙公司"_s, u"甲公司"_s}},
        {"U2", {u"乙公司"_s}},
        {"U10", {}},   // outside the scope of U1 and the units below it
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(dwOf(LesseeContacts(db(), session, scope(), QString::fromLatin1(c.unit))), c.names);
    }

    // a barred subunit's lessees are left out, and none can be filed there
    db().execute(u"insert into userright (code, userright, office) values (?, 'U2', 'F')"_s, {session.CurUserID});
    session.loadBarredUnits(db());
    EXPECT_EQ(dwOf(LesseeContacts(db(), session, scope())), QStringList{u"甲公司"_s});
    EXPECT_EQ(RefusalOf([&] { AddContact(db(), scope(), u"U2"_s, {{u"dw"_s, u"丁公司"_s}}); }),
              UnitScope::outOfScopeText());
}

// The manufacturers' lists of the furniture register and the lessees' lists never show each other.
TEST_F(Contacts, ManufacturersAndLesseesStayApart)
{
    EXPECT_EQ(furniture::ManufacturerNames(db()), QStringList{u"华泰家具厂"_s});
    EXPECT_FALSE(furniture::FindManufacturer(db(), u"甲公司"_s).has_value());
    // a manufacturer of a lessee's name is a row of its own
    furniture::AddManufacturer(db(), {{u"dw"_s, u"甲公司"_s}, {u"name"_s, u"厂长"_s}});
    QStringList names = furniture::ManufacturerNames(db());
    names.sort();
    EXPECT_EQ(names, (QStringList{u"华泰家具厂"_s, u"甲公司"_s}));
    EXPECT_EQ(dwOf(LesseeContacts(db(), session, scope(), u"U1"_s)), (QStringList{u"乙公司"_s, u"甲公司"_s}));
    EXPECT_EQ(db().scalar(u"select count(*) from zlk where dw='甲公司'"_s).toInt(), 2);
}

// Every write as the form makes it; a refused one leaves every contact as it was.
TEST_F(Contacts, AddModifyAndDeleteAsListed)
{
    const QStringList seeded = stored();
    const struct {
        const char *name;
        std::function<void(Contacts &)> write;
        QString refusal;
        QStringList after;   // empty: as seeded
    } cases[] = {
        {"增加 under the chosen unit",
         [](Contacts &t) {
             const QVariantMap row = AddContact(t.db(), t.scope(), u"U2"_s,
                                                {{u"dw"_s, u"丁公司"_s}, {u"name"_s, u"赵六"_s}, {u"xb"_s, u"男"_s}});
             EXPECT_FALSE(row.value(u"bh"_s).isNull());
             EXPECT_EQ(t.dwOf(LesseeContacts(t.db(), t.operatorSession(), t.scope(), u"U2"_s)),
                       (QStringList{u"丁公司"_s, u"乙公司"_s}));
         },
         {},
         {u"丁公司@U2:赵六"_s, u"丙公司@U10:联系人"_s, u"乙公司@U2:联系人"_s, u"华泰家具厂@:王厂长"_s,
          u"甲公司@U1:联系人"_s}},
        {"增加 without a unit", [](Contacts &t) { AddContact(t.db(), t.scope(), {}, {{u"dw"_s, u"丁公司"_s}}); },
         u"请先在单位列表中选择联系人所属的单位。"_s, {}},
        {"增加 with a sex of three characters",
         [](Contacts &t) { AddContact(t.db(), t.scope(), u"U1"_s, {{u"dw"_s, u"丁公司"_s}, {u"xb"_s, u"女女女"_s}}); },
         u"性别不能超过2个字符（现有3个字符）"_s, {}},
        {"修改 files the contact under the chosen unit",
         [](Contacts &t) {
             ModifyContact(t.db(), t.scope(), t.listed(u"乙公司"_s), u"U1"_s, {{u"dw"_s, u"乙公司"_s}, {u"name"_s, u"钱七"_s}});
         },
         {},
         {u"丙公司@U10:联系人"_s, u"乙公司@U1:钱七"_s, u"华泰家具厂@:王厂长"_s, u"甲公司@U1:联系人"_s}},
        {"修改 of a contact another operator changed since",
         [](Contacts &t) {
             const QVariantMap loaded = t.listed(u"乙公司"_s);
             t.db().execute(u"update zlk set phone='123' where dw='乙公司'"_s);
             ModifyContact(t.db(), t.scope(), loaded, u"U2"_s, {{u"dw"_s, u"乙公司"_s}, {u"name"_s, u"钱七"_s}});
         },
         ChangedByOtherText(), {}},
        {"删除 the listed contact", [](Contacts &t) { DeleteContact(t.db(), t.scope(), t.listed(u"甲公司"_s)); }, {},
         {u"丙公司@U10:联系人"_s, u"乙公司@U2:联系人"_s, u"华泰家具厂@:王厂长"_s}},
        {"删除 with no contact listed", [](Contacts &t) { DeleteContact(t.db(), t.scope(), {}); },
         u"请先在联系人列表中选择联系人。"_s, {}},
        {"删除 of a contact another operator deleted",
         [](Contacts &t) {
             const QVariantMap loaded = t.listed(u"甲公司"_s);
             t.db().execute(u"delete from zlk where dw='甲公司'"_s);
             t.db().execute(u"insert into zlk (dw, name, officecode) values ('甲公司', '联系人', 'U1')"_s);
             DeleteContact(t.db(), t.scope(), loaded);
         },
         ChangedByOtherText(), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        seedContacts();
        EXPECT_EQ(RefusalOf([&] { c.write(*this); }), c.refusal);
        if (c.refusal.isEmpty())
            EXPECT_EQ(stored(), c.after);
        else
            EXPECT_EQ(stored().size(), seeded.size());
    }
}

// An older database's contacts (the manufacturers' table without a key or a unit) gain both at
// start, keep their rows, and a second start changes nothing.
TEST_F(Contacts, OlderContactTableGainsItsKeyAndUnitAtStart)
{
    db().execute(u"drop table zlk"_s);
    db().execute(u"create table zlk (dw varchar(200), name varchar(50), xb varchar(10), yb varchar(20), "
                 "phone varchar(50), call varchar(50), sj varchar(50), email varchar(100), wz varchar(100), "
                 "zh varchar(100), address varchar(200), czf varchar(50))"_s);
    db().execute(u"insert into zlk (dw, name) values ('华泰家具厂', '王厂长')"_s);
    db().execute(u"insert into zlk (dw, name) values ('长城家具厂', '李厂长')"_s);

    const db::SchemaRegistry &schema = db::SchemaRegistry::instance();
    EXPECT_EQ(schema.find(u"zlk"_s)->owner, u"furniture"_s);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        EXPECT_EQ(schema.ensureSchema(db()), QStringList());
        EXPECT_TRUE(db::FieldExists(db(), u"zlk"_s, u"officecode"_s));
        EXPECT_EQ(db().rows(u"select bh, dw from zlk order by bh"_s),
                  (QList<QVariantMap>{{{u"bh"_s, 1}, {u"dw"_s, u"华泰家具厂"_s}}, {{u"bh"_s, 2}, {u"dw"_s, u"长城家具厂"_s}}}));
    }
    const QVariantMap added = AddContact(db(), scope(), u"U1"_s, {{u"dw"_s, u"甲公司"_s}});
    EXPECT_EQ(added.value(u"bh"_s).toInt(), 3);
    EXPECT_EQ(furniture::ManufacturerNames(db()).size(), 2);
}

// "联系资料预览表" lists the contacts it is given, under the form's captions.
TEST_F(Contacts, PreviewListsTheContacts)
{
    const QStringList texts = ContactsDocument(LesseeContacts(db(), session, scope(), u"U2"_s)).allTexts();
    for (const QString &text : {u"联系资料预览表"_s, u"单位"_s, u"姓名"_s, u"电    话"_s, u"地    址"_s, u"乙公司"_s})
        EXPECT_TRUE(texts.contains(text)) << text;
    EXPECT_FALSE(texts.contains(u"甲公司"_s));
}

}  // namespace
}  // namespace quorin::leases
