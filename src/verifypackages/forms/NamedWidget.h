#pragma once

#include <QString>

namespace quorin::verifypackages {

// The widget with its component name, so a form's set-up reads as one line per control.
template <typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

}  // namespace quorin::verifypackages
