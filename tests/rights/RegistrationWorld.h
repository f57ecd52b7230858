#pragma once
// The units of the registration tests, in the report year 2012 below the own unit U1 (the top of
// the installation while qmr.ini names no other):
//
//   000     U1  省直汇总   汇总单位 (the own unit, fmb)
//   001     S1  教育厅     汇总单位
//   001001  R1  第一中学   填报单位
//   002     R2  卫生厅     填报单位   (also a unit of 2011)
//
// Registrations: R1 and R2 of 2012 and R2 of 2011 with declared figures and no verified ones; R9
// of 2012 below U1, no unit of the year, verified all filled.

#include <QTemporaryDir>

#include "RightsDb.h"
#include "core/settings/Settings.h"
#include "rights/logic/RightsTables.h"

namespace quorin::rights::test {

class RegistrationWorld : public RightsDb {
protected:
    static constexpr const char16_t *kYear = u"2012";

    void SetUp() override
    {
        RightsDb::SetUp();
        m_previousDir = ProgramDir();
        SetProgramDir(m_home.path());
        for (const char *t : {"hzfmb_nb", "n_tassetreg"})
            db().execute(QStringLiteral("delete from ") + QString::fromLatin1(t));
        // the own unit as the asset tests know it, with its kind
        db().execute(QStringLiteral("delete from fmb"));
        db().execute(QStringLiteral("insert into fmb (dwdm, a7, updwdm, a1, xx_1) values ('U1', 'U1', '', '第一中学', '1')"));
        setOwnKind(QStringLiteral("汇总单位"));
        struct Unit {
            const char *code, *parent, *level, *kind, *year;
            const char16_t *name;
        };
        const Unit units[] = {
            {"U1", "", "000", "汇总单位", "2012", u"省直汇总"},    {"S1", "U1", "001", "汇总单位", "2012", u"教育厅"},
            {"R1", "S1", "001001", "填报单位", "2012", u"第一中学"}, {"R2", "U1", "002", "填报单位", "2012", u"卫生厅"},
            {"R2", "U1", "002", "填报单位", "2011", u"卫生厅"},
        };
        for (const Unit &u : units)
            db().execute(QStringLiteral("insert into hzfmb_nb (dwdm, a7, updwdm, xx_1, tblx, nd, a1, bank, zh) "
                                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {QString::fromLatin1(u.code), QString::fromLatin1(u.code), QString::fromLatin1(u.parent),
                          QString::fromLatin1(u.level), QString::fromUtf8(u.kind), QString::fromLatin1(u.year),
                          QString::fromUtf16(u.name), QStringLiteral("工行"), QStringLiteral("6222")});
        addRegistration(QStringLiteral("R1"), QStringLiteral("第一中学"), QStringLiteral("S1"), QStringLiteral("2012"), 10);
        addRegistration(QStringLiteral("R2"), QStringLiteral("卫生厅"), QStringLiteral("U1"), QStringLiteral("2012"), 20);
        addRegistration(QStringLiteral("R2"), QStringLiteral("卫生厅"), QStringLiteral("U1"), QStringLiteral("2011"), 30);
        addRegistration(QStringLiteral("R9"), QStringLiteral("其他"), QStringLiteral("U1"), QStringLiteral("2012"), 40);
        QStringList filled;
        for (const QString &column : RegistrationFigureColumns(1))
            filled << column + QStringLiteral("=7");
        db().execute(QStringLiteral("update n_tassetreg set ") + filled.join(u',') + QStringLiteral(" where comid='R9'"));
    }

    void TearDown() override
    {
        SetProgramDir(m_previousDir);
        db().execute(QStringLiteral("update fmb set tblx=null"));
        RightsDb::TearDown();
    }

    void setOwnKind(const QString &kind)
    {
        db().execute(QStringLiteral("update fmb set tblx=?"), {kind});
    }

    // A registration row whose declared figure of item k is base + k, the verified ones empty.
    void addRegistration(const QString &code, const QString &name, const QString &parent, const QString &year,
                         double base)
    {
        QStringList columns = {QStringLiteral("comid"), QStringLiteral("comname"), QStringLiteral("updwdm"),
                               QStringLiteral("sbnd")};
        QVariantList values = {code, name, parent, year};
        const QStringList declared = RegistrationFigureColumns(0);
        for (int k = 0; k < declared.size(); ++k) {
            columns << declared.at(k);
            values << base + k;
        }
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        db().execute(QStringLiteral("insert into n_tassetreg (") + columns.join(u',') + QStringLiteral(") values (") +
                         marks.join(u',') + u')',
                     values);
    }

    // The unit row of the year as the unit list hands it on.
    QVariantMap unit(const QString &code, const QString &year = QString::fromUtf16(kYear)) const
    {
        return db().row(QStringLiteral("select * from hzfmb_nb where dwdm=? and nd=?"), {code, year});
    }

    double figure(const QString &code, const QString &year, const QString &column) const
    {
        return db().scalar(QStringLiteral("select ") + column +
                               QStringLiteral(" from n_tassetreg where comid=? and sbnd=?"),
                           {code, year})
            .toDouble();
    }

private:
    QTemporaryDir m_home;
    QString m_previousDir;
};

}  // namespace quorin::rights::test
