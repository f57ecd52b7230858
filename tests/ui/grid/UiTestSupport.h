#pragma once
// Helpers of the shared-widget tests: a generated card list and the answering of message boxes.

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "core/db/Database.h"

namespace quorin::test {

// Table gridcards with `rows` cards: id 1..rows, zcbh "ZC<id>", mc "资产<id>", price id * 1.5,
// rq "2024-03-15", memo "备注" on odd ids and null on even ones.
inline void makeCardList(const db::Database &db, int rows)
{
    db.execRaw(QStringLiteral("create table gridcards (id integer primary key, zcbh varchar(20), mc varchar(100), "
                              "price float, rq varchar(10), memo varchar(50))"));
    db.execRaw(QStringLiteral(
                   "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                   "insert into gridcards (id, zcbh, mc, price, rq, memo) "
                   "select i, 'ZC' || cast(i as varchar(10)), '资产' || cast(i as varchar(10)), i * 1.5, '2024-03-15', "
                   "case when i % 2 = 1 then '备注' end from n")
                   .arg(rows));
}

// Answers the next message box that opens (within the current event processing) and keeps its text.
class MessageCatcher {
public:
    MessageCatcher() : m_text(std::make_shared<QString>())
    {
        auto text = m_text;
        auto timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, timer, [text, timer] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                *text = box->text();
                box->done(QMessageBox::Ok);
                timer->deleteLater();
            }
        });
        timer->start();
        m_timer = timer;
    }
    ~MessageCatcher()
    {
        if (m_timer)
            m_timer->deleteLater();
    }
    QString text() const { return *m_text; }

private:
    std::shared_ptr<QString> m_text;
    QPointer<QTimer> m_timer;
};

}  // namespace quorin::test
