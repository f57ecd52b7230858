// The command registry: a command opens its form on the host window, modally, writes its
// operation-log row first and frees the form; the refusals (not built, denied, no default unit).

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <stdexcept>
#include <gtest/gtest.h>

#include "FormTestContext.h"
#include "ShellTestSupport.h"
#include "TestDb.h"
#include "core/data/DataModule.h"
#include "core/data/Session.h"
#include "core/schema/CoreSchema.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/forms/Form.h"

using namespace quorin;
using namespace quorin::ui;

namespace {

QUORIN_AT_START(schema::registerCoreTables());

// GoogleTest builds a new fixture object for each test, so commands registered or denied in one
// test are gone in the next.
class Commands : public ::testing::Test {
protected:
    test::TestDatabase tdb{true};
    Session session;
    QWidget window;
    CommandRegistry registry;

    void SetUp() override
    {
        session.CurUserID = QStringLiteral("00001");
        session.CurUserName = QStringLiteral("张会计");
        // The registry gets plain pointers to fixture members. It is declared last and so
        // destroyed first, before the window, the session and the database they point to.
        registry.setHost(&window, &tdb.db(), &session);
    }
    // Counts by text and operator name together: a row written under another name than the
    // session's does not count.
    int logRows(const QString &text) const
    {
        return tdb.db().scalar(QStringLiteral("select count(*) from vr_log where xmname = ? and username = ?"),
                               {text, session.CurUserName}).toInt();
    }
};

TEST_F(Commands, OpensItsFormModallyOnTheHostAfterWritingTheLogRowAndFreesIt)
{
    // A QPointer turns null when its dialog is destroyed. That is how the test sees the freeing,
    // which has to be done by the time runCommand() returns.
    QPointer<QDialog> created;
    QWidget *parentSeen = nullptr;
    registry.add(QStringLiteral("N52"), QStringLiteral("组合查询"), [&](QWidget *parent) {
        parentSeen = parent;
        created = new QDialog(parent);
        return created.data();
    }, QStringLiteral("进入房屋组合查询"));

    // No count can be -1, so the check below fails if the handler never ran.
    int rowsWhileOpen = -1;
    bool wasModal = false;
    // Runs from the watcher's timer inside the dialog's modal loop, the moment at which modality
    // and the log can be looked at while the form is open. accept() ends that loop and lets
    // runCommand() return.
    test::ModalWatcher watcher(QStringLiteral("确定"), [&](QWidget *modal) {
        wasModal = modal == created.data() && created->isModal();
        rowsWhileOpen = logRows(QStringLiteral("进入房屋组合查询"));
        created->accept();
    });

    EXPECT_TRUE(registry.runCommand(QStringLiteral("N52")));
    EXPECT_EQ(parentSeen, &window);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(rowsWhileOpen, 1);   // written before the form showed
    EXPECT_TRUE(created.isNull()); // freed when it closed
    EXPECT_TRUE(watcher.messages.isEmpty());
}

TEST_F(Commands, ActionCommandRunsWithTheHostWindow)
{
    QWidget *seen = nullptr;
    Command c;
    c.name = QStringLiteral("N581");
    // An action makes no dialog for the registry to show; runCommand() reports true once it has
    // run.
    c.action = [&](QWidget *w) { seen = w; };
    registry.add(c);
    EXPECT_TRUE(registry.runCommand(QStringLiteral("N581")));
    EXPECT_EQ(seen, &window);
}

// One row of the refusal table: setUp fills an emptied registry, message is the exact text the
// operator must see when X is run.
struct Refusal {
    const char *label;
    std::function<void(CommandRegistry &)> setUp;
    const char16_t *message;
};

TEST_F(Commands, RefusalsSayWhyAndOpenNothing)
{
    bool opened = false;
    // Sets the flag as soon as a form is made, so a refusal that came only after making the form
    // would be noticed too.
    const FormFactory factory = [&](QWidget *parent) {
        opened = true;
        return new QDialog(parent);
    };
    const QList<Refusal> cases{
        {"unknown name", [](CommandRegistry &) {}, u"该功能尚未提供。"},
        {"registered without a form", [](CommandRegistry &r) { r.add(QStringLiteral("X"), QStringLiteral("x"), {}); },
         u"该功能尚未提供。"},
        {"denied to the operator",
         [&](CommandRegistry &r) {
             r.add(QStringLiteral("X"), QStringLiteral("x"), factory);
             r.setDenied({QStringLiteral("X")});
         },
         u"您没有使用该功能的权限！"},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share the command name X, so a command left over from one row would change what
        // the next one meets.
        registry.clear();
        c.setUp(registry);
        test::ModalWatcher watcher;
        EXPECT_FALSE(registry.runCommand(QStringLiteral("X")));
        EXPECT_EQ(watcher.messages, QStringList{QString::fromUtf16(c.message)});
        EXPECT_FALSE(opened);
    }
}

// Runs N37 three times on one registry: the chooser closes without a choice, then chooses, then is
// not needed any more. Its run count goes 1, 2, 2.
TEST_F(Commands, NeedsDefaultUnitRunsTheDefaultUnitCommandFirstThenTheCommandAskedFor)
{
    bool cardFormOpened = false;
    int defaultUnitRuns = 0;
    bool chooses = false;
    // The last argument, true, marks the command as needing a default unit; that is what sends
    // runCommand() to the chooser first.
    registry.add(QStringLiteral("N37"), QStringLiteral("房屋登记"), [&](QWidget *parent) {
        cardFormOpened = true;
        return new QDialog(parent);
    }, QStringLiteral("进入房屋登记"), true);
    Command chooser;
    chooser.name = QString::fromUtf16(kDefaultUnitCommand);
    // Takes the place of the default-unit form. It reads chooses by reference at each run, so the
    // test changes the outcome without registering the command again.
    chooser.action = [&](QWidget *) {
        ++defaultUnitRuns;
        if (chooses)
            session.chooseDefaultUnit(QStringLiteral("100000001"), QStringLiteral("示范市教育局"));
    };
    registry.add(chooser);
    session.CurUnitCode = QStringLiteral("100000001");   // set by the login, but no default unit chosen

    // the operator closes the default-unit form without choosing: nothing opens
    {
        test::ModalWatcher watcher;
        EXPECT_FALSE(registry.runCommand(QStringLiteral("N37")));
        EXPECT_EQ(watcher.messages, QStringList{QStringLiteral("请先选择默认单位！")});
    }
    EXPECT_EQ(defaultUnitRuns, 1);
    EXPECT_FALSE(cardFormOpened);
    // A command stopped for want of a unit leaves no log row; the row appears only with the run
    // that opens the form.
    EXPECT_EQ(logRows(QStringLiteral("进入房屋登记")), 0);

    // a unit chosen there: the command asked for opens its form
    chooses = true;
    {
        test::ModalWatcher watcher;
        EXPECT_TRUE(registry.runCommand(QStringLiteral("N37")));
        EXPECT_EQ(watcher.messages, QStringList{QStringLiteral("请先选择默认单位！")});
    }
    EXPECT_EQ(defaultUnitRuns, 2);
    EXPECT_TRUE(cardFormOpened);
    EXPECT_EQ(logRows(QStringLiteral("进入房屋登记")), 1);

    // from then on without a word
    cardFormOpened = false;
    test::ModalWatcher watcher;
    EXPECT_TRUE(registry.runCommand(QStringLiteral("N37")));
    EXPECT_TRUE(watcher.messages.isEmpty());
    EXPECT_TRUE(cardFormOpened);
    EXPECT_EQ(defaultUnitRuns, 2);
}

TEST_F(Commands, AnErrorOfTheCommandIsShownAndNothingOpens)
{
    // The factory throws before there is a dialog. The registry has to catch the error, show its
    // text and return false, otherwise the exception would end the test.
    registry.add(QStringLiteral("N1"), QStringLiteral("房间登记"),
                 [](QWidget *) -> QDialog * { throw db::DbError(QStringLiteral("表不存在：room")); });
    test::ModalWatcher watcher;
    EXPECT_FALSE(registry.runCommand(QStringLiteral("N1")));
    EXPECT_EQ(watcher.messages, QStringList{QStringLiteral("表不存在：room")});
}

// What the engine says is never shown alone: the box shows the Chinese sentence and keeps the
// engine's text (or an exception's) behind its details button.
TEST_F(Commands, AFailureShowsItsSentenceWithTheEnginesTextAsDetail)
{
    // N1 fails with a real SQL error and gets the database sentence, N2 with a plain C++ exception
    // and gets the program sentence. inDetail is just a fragment, as the wording around it belongs
    // to the engine.
    const struct {
        const char *name;
        std::function<void()> fail;
        QString sentence;
        QString inDetail;
    } cases[] = {
        {"N1", [&] { tdb.db().exec(QStringLiteral("select code from no_such_table")); }, QStringLiteral("数据库执行出错，本次操作未能完成。"),
         QStringLiteral("no_such_table")},
        {"N2", [] { throw std::runtime_error("vector::_M_range_check"); }, QStringLiteral("程序运行出错，本次操作未能完成。"),
         QStringLiteral("_M_range_check")},
    };
    for (const auto &c : cases) {
        // Capturing c by reference works because the array outlives the loop. The return only
        // satisfies the factory's type, since both fail functions throw.
        registry.add(QString::fromLatin1(c.name), QStringLiteral("房间登记"), [&c](QWidget *) -> QDialog * {
            c.fail();
            return nullptr;
        });
        test::ModalWatcher watcher;
        EXPECT_FALSE(registry.runCommand(QString::fromLatin1(c.name)));
        EXPECT_EQ(watcher.messages, QStringList{c.sentence}) << c.name;
        // Must stop the test here: first() below needs a non-empty list.
        ASSERT_EQ(watcher.details.size(), 1) << c.name;
        EXPECT_TRUE(watcher.details.first().contains(c.inDetail)) << watcher.details.first().toStdString();
    }
}

// overrideCursor() is null while no override is set, so it is tested before its shape is read.
bool busyCursorShown()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

TEST_F(Commands, TheFormIsMadeUnderTheBusyCursorAndShownWithout)
{
    // Both flags start with the opposite of the expected value, so neither check can pass if its
    // lambda was not called.
    bool busyWhileMade = false;
    bool busyWhileShown = true;
    QPointer<QDialog> created;
    registry.add(QStringLiteral("N52"), QStringLiteral("组合查询"), [&](QWidget *parent) {
        busyWhileMade = busyCursorShown();
        created = new QDialog(parent);
        return created.data();
    }, QStringLiteral("进入房屋组合查询"));
    test::ModalWatcher watcher(QStringLiteral("确定"), [&](QWidget *) {
        busyWhileShown = busyCursorShown();
        created->accept();
    });
    EXPECT_TRUE(registry.runCommand(QStringLiteral("N52")));
    EXPECT_TRUE(busyWhileMade);
    EXPECT_FALSE(busyWhileShown);
    // The override cursor belongs to the whole application: one set without being restored would
    // also stay for the tests that follow.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A form's command that fails in the database: the operator sees the error and the form stays
// open with what was typed, ready for another try.
TEST_F(Commands, AFormKeepsWhatWasTypedWhenItsSaveFails)
{
    TDataM1 data(tdb.db());
    test::PromptRecorder prompts;
    FormContext context = test::FormContextOf(data, session, prompts);
    bool busyWhileErrorShown = true;
    // Looks at the cursor, then passes the error on to the recorder. The capture copies the old
    // function before the assignment replaces it; calling context.prompts.error from inside would
    // call this lambda again without end.
    context.prompts.error = [&, record = context.prompts.error](QWidget *parent, const QString &text) {
        busyWhileErrorShown = busyCursorShown();
        record(parent, text);
    };
    Form form(context);
    auto *name = new QLineEdit(&form);
    name->setText(QStringLiteral("台式计算机"));
    form.show();

    bool busyWhileSaving = false;
    // run() catches the error itself and reports it as false, after taking the busy cursor away
    // and before showing the prompt.
    EXPECT_FALSE(form.run([&] {
        busyWhileSaving = busyCursorShown();
        throw db::DbError(QStringLiteral("无法连接数据库服务器：服务器没有启动。"));
    }));
    EXPECT_TRUE(busyWhileSaving);
    EXPECT_FALSE(busyWhileErrorShown);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(prompts.errors, QStringList{QStringLiteral("无法连接数据库服务器：服务器没有启动。")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(name->text(), QStringLiteral("台式计算机"));
}

// Putting the exit command on the denied list has no effect: isDenied() stays false and the
// command still runs.
TEST_F(Commands, ExitCommandClosesTheHostWindowAndCannotBeDenied)
{
    registerCoreCommands(registry);
    registry.setDenied({QString::fromUtf16(kExitCommand)});
    EXPECT_FALSE(registry.isDenied(QString::fromUtf16(kExitCommand)));
    // The window has to be visible first, or the last check would hold without the command having
    // closed anything.
    window.show();
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(registry.runCommand(QString::fromUtf16(kExitCommand)));
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
