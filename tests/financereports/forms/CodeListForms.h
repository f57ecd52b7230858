#pragma once
// Forms driven offscreen over small national code lists of their own: the program folder moved to
// a fresh folder whose "lsexcel/产权参数" holds the lists given, put back afterwards.
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "../FinanceReportsDb.h"
#include "FormDriver.h"
#include "core/settings/Settings.h"
#include "financereports/forms/Tfrm_cq_xzqhdm.h"

namespace quorin::financereports::test {

class CodeListForms : public FinanceReportsDb, public assets::test::FormDriver {
protected:
    // The lists, file name and text, written before the forms start.
    void startWithLists(const QList<QPair<QString, QString>> &lists)
    {
        FinanceReportsDb::SetUp();
        m_previous = ProgramDir();
        SetProgramDir(home.path());
        QDir().mkpath(home.filePath(QStringLiteral("lsexcel/产权参数")));
        for (const auto &[name, text] : lists)
            write(name, text);
        startForms(db(), session);
    }
    void TearDown() override
    {
        stopForms();
        SetProgramDir(m_previous);
    }
    void write(const QString &name, const QString &text)
    {
        QFile file(home.filePath(QStringLiteral("lsexcel/产权参数/") + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    static QTreeWidgetItem *node(Tfrm_cq_xzqhdm &form, const QString &code)
    {
        const auto found = form.TreeView1->findItems(code + QStringLiteral("."), Qt::MatchStartsWith | Qt::MatchRecursive);
        return found.value(0);
    }
    static void clickNode(Tfrm_cq_xzqhdm &form, const QString &code)
    {
        QTreeWidgetItem *item = node(form, code);
        ASSERT_NE(item, nullptr) << code.toStdString();
        QTest::mouseClick(form.TreeView1->viewport(), Qt::LeftButton, {}, form.TreeView1->visualItemRect(item).center());
    }

    QTemporaryDir home;

private:
    QString m_previous;
};

}  // namespace quorin::financereports::test
