#pragma once
// The world's package as the package run builds it, for the tests that read the package's
// bytes and for those that receive it again: the three units prepared with the fixture's task
// file, the package written into a folder of the test's own, the run's private folders under
// another.

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FinanceWorld.h"
#include "SeedReports.h"
#include "TestDb.h"
#include "core/settings/Settings.h"
#include "assets/intangible/logic/IntangibleTables.h"
#include "financeexchange/logic/FinancePackage.h"
#include "financeexchange/logic/FinancePreparation.h"

namespace quorin::financeexchange::test {

using namespace Qt::StringLiterals;

// The package's own golden files; those of single tasks the package writes alike are shared with
// their tests in the folder above.
inline const QString kFixtures = QStringLiteral(QUORIN_FINANCE_FIXTURES "/package");
inline const QString kSharedFixtures = QStringLiteral(QUORIN_FINANCE_FIXTURES);
inline const QDateTime kPackageClock(QDate(2024, 3, 5), QTime(9, 7, 3));

inline QByteArray fixtureBytes(const QString &name)
{
    QFile own(QDir(kFixtures).filePath(name));
    if (own.open(QIODevice::ReadOnly))
        return own.readAll();
    QFile shared(QDir(kSharedFixtures).filePath(name));
    return shared.open(QIODevice::ReadOnly) ? shared.readAll() : QByteArray();
}

class WorldPackage : public FinanceWorld {
protected:
    void SetUp() override
    {
        FinanceWorld::SetUp();
        db().execute(u"delete from "_s + intangible::IntangibleFinance().table);
        // the run's private folders go under a folder of the test's own
        m_oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
    }
    void TearDown() override
    {
        qputenv("TMPDIR", m_oldTemp);
        FinanceWorld::TearDown();
    }
    // What is left in the test's temporary folder.
    QStringList leftInTemp() const { return QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    // The preparation of the three units with the fixture's task file.
    Preparation prepared(const QByteArray &taskFile = fixtureBytes(u"LDTY.xml"_s))
    {
        const QString path = m_save.filePath(u"LDTY.xml"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(taskFile);
        file.close();
        PreparationRequest request;
        request.markedCodes = {u"U1"_s, u"U2"_s, u"U3"_s};
        request.taskAddress = path;
        const Preparation done = PrepareFinanceRun(db(), session, request);
        QFile::remove(path);
        return done;
    }
    PackageRequest packageOf(const Preparation &preparation) const
    {
        PackageRequest request;
        request.run = preparation.run;
        request.baseDate = kWorldBaseDate;
        request.saveFolder = m_save.path();
        request.ownName = u"测试单位"_s;
        request.taskXml = preparation.taskXml;
        request.clock = kPackageClock;
        request.version = 7;
        request.programFolder = ProgramDir();
        return request;
    }
    QStringList rowsOf(const QString &table)
    {
        QStringList rows;
        QSqlQuery q = db().exec(u"select * from "_s + table + u" order by 1"_s);
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            rows << values.join(u'|');
        }
        return rows;
    }

    QTemporaryDir m_save;

private:
    QTemporaryDir m_temp;
    QByteArray m_oldTemp;
};

}  // namespace quorin::financeexchange::test
