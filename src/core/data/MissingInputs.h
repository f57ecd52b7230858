#pragma once
// The inputs a save needs that the clerk left empty, named in one refusal: each input's own request
// ("请输入分类号！"), one a line in the order of the form, the first of them the input focused. The
// clerk fills them all after one message rather than learning of them one save at a time.

#include <QStringList>

#include "core/data/Refusal.h"

namespace quorin {

class MissingInputs {
public:
    // Notes the request when the input is empty.
    void need(bool empty, const QString &request, const QString &field = {})
    {
        if (!empty)
            return;
        if (m_requests.isEmpty())
            m_field = field;
        m_requests << request;
    }
    bool any() const { return !m_requests.isEmpty(); }
    // Refuses naming every input noted; does nothing when none was.
    void refuse() const
    {
        if (any())
            throw Refusal(m_requests.join(QLatin1Char('\n')), m_field);
    }

private:
    QStringList m_requests;
    QString m_field;
};

}  // namespace quorin
