#include "financeexchange/logic/FinanceCodes.h"

#include "core/data/Refusal.h"
#include "core/data/Session.h"

namespace quorin::financeexchange {

using namespace Qt::StringLiterals;

QString CodeKindText(CodeKind kind)
{
    switch (kind) {
    case CodeKind::Department:
        return u"使用部门"_s;
    case CodeKind::Person:
        return u"使用人"_s;
    case CodeKind::Place:
        return u"存放地点"_s;
    }
    return {};
}

QString DefaultCode(CodeKind kind)
{
    return kind == CodeKind::Person ? u"001"_s : u"0010"_s;
}

QString FinanceCodeName(const QString &rawName)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < rawName.size(); ++i)
        if (rawName[i] == u'.' || rawName[i] == u'、') {
            at = i;
            break;
        }
    return at < 0 ? rawName : rawName.mid(at + 1);
}

QString FinanceCodes::rwid(CodeKind, const QString &, const QString &) const
{
    throw Refusal(u"not built"_s);
}

QString FinanceCodes::stdcode(CodeKind, const QString &, const QString &) const
{
    throw Refusal(u"not built"_s);
}

QString FinanceCodes::codedName(CodeKind, const QString &, const QString &) const
{
    throw Refusal(u"not built"_s);
}

void FinanceCodes::add(CodeKind, const QString &, const Row &)
{
    throw Refusal(u"not built"_s);
}

FinanceCodes LoadFinanceCodes(const db::Database &, const ScratchRun &)
{
    throw Refusal(u"not built"_s);
}

void RefreshFinanceCodes(const db::Database &, const Session &, const ScratchRun &)
{
    throw Refusal(u"not built"_s);
}

}  // namespace quorin::financeexchange
