#pragma once
// The supervision platform's settings in qmr.ini, section "省直监管网": the preset addresses the
// address box offers and the code that guards the unit-library upload. Read, never written.

#include <QString>
#include <QStringList>

namespace quorin::networkexchange {

// Key "地址": the preset base addresses separated by ";" (each ends with "/"), the first the
// default; without the key the three built-in ones.
QStringList PlatformAddresses();

// Key "超级验证码", with its built-in default.
QString PlatformSuperCode();

}  // namespace quorin::networkexchange
