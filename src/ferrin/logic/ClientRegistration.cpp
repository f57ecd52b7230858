#include "ferrin/logic/ClientRegistration.h"

#include "core/data/Refusal.h"

namespace quorin::ferrin {

void RegisterClient(const ClientRequest &request)
{
    Q_UNUSED(request);
    throw Refusal(QStringLiteral("尚未完成"));
}

}  // namespace quorin::ferrin
