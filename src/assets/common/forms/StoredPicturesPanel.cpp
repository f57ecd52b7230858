#include "assets/common/forms/StoredPicturesPanel.h"

namespace quorin::assets {

StoredPicturesPanel::StoredPicturesPanel(const ui::FormContext &context, const QString &classify, QWidget *parent)
    : QWidget(parent), m_context(context), m_classify(classify)
{
    setObjectName(QStringLiteral("Pan_image"));
}

void StoredPicturesPanel::setCard(const QString &code, const QString &name)
{
    m_code = code;
    m_name = name;
}

}  // namespace quorin::assets
