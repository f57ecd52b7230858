#pragma once
// A register form's test over its database fixture: a program folder of its own for the test (the
// settings and pictures the form writes), code lists holding only the test's entries, the forms
// started over the database, and the form opened as the active window.

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <initializer_list>
#include <memory>

#include "FormDriver.h"
#include "core/settings/Settings.h"
#include "report/LaidOutDocument.h"

namespace quorin::assets::test {

// One entry of a code list of classify.
struct CodeListEntry {
    const char16_t *list;
    const char16_t *code;
    const char16_t *name;
};

template <class Db, class Form>
class RegisterFormFixture : public Db, public FormDriver {
protected:
    std::unique_ptr<Form> form;
    QTemporaryDir programDir;
    QString previousDir;
    QString year = QDate::currentDate().toString(QStringLiteral("yyyy"));

    // The lists emptied and the entries written, before the forms start.
    virtual QStringList replacedLists() const = 0;
    virtual QList<CodeListEntry> codeListEntries() const = 0;
    // More of the test's rows, written after the code lists.
    virtual void seed() {}

    void SetUp() override
    {
        Db::SetUp();
        previousDir = ProgramDir();
        SetProgramDir(programDir.path());
        const QStringList lists = replacedLists();
        QStringList marks;
        QVariantList params;
        for (const QString &list : lists) {
            marks << QStringLiteral("?");
            params << list;
        }
        this->db().execute(QStringLiteral("delete from classify where classify in (%1)").arg(marks.join(u", ")), params);
        for (const CodeListEntry &e : codeListEntries())
            this->db().execute(QStringLiteral("insert into classify (classify, code, name) values (?, ?, ?)"),
                               {QString::fromUtf16(e.list), QString::fromUtf16(e.code), QString::fromUtf16(e.name)});
        seed();
        startForms(this->db(), this->session);
    }
    void TearDown() override
    {
        form.reset();
        stopForms();
        SetProgramDir(previousDir);
    }

    void openForm()
    {
        form = open<Form>();
        QApplication::setActiveWindow(form.get());
    }

    // The document the print command's menu item previewed.
    report::LaidOutDocument print(const char *item)
    {
        form->template findChild<QAction *>(QString::fromLatin1(item))->trigger();
        return documents.previewed.value(documents.previewed.size() - 1);
    }
};

}  // namespace quorin::assets::test
