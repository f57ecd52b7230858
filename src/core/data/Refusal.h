#pragma once
// A rule of the system said no. Every logic function refuses by throwing this, with the Chinese
// text the operator reads and, where one input is to blame, the column or input it names (the
// form focuses the widget bound to it). Nothing was written: a command that refuses does so
// before its first write, or inside its transaction, which then rolls back.
//
// Failures of the database engine stay db::DbError; forms show the two differently (a notice for
// a refusal, an error for a failure).

#include <QString>
#include <stdexcept>

namespace quorin {

class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString &message, const QString &field = {})
        : std::runtime_error(message.toStdString()), m_message(message), m_field(field)
    {
    }
    QString message() const { return m_message; }
    // The column or input the refusal is about; empty when none.
    QString field() const { return m_field; }

private:
    QString m_message;
    QString m_field;
};

}  // namespace quorin
