#pragma once
// Lets GoogleTest print Qt values in failure messages.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }
inline void PrintTo(const QVariant &v, std::ostream *os) { *os << v.toString().toStdString(); }
QT_END_NAMESPACE

// Lets a QString follow "<<" in an assertion's message.
inline std::ostream &operator<<(std::ostream &os, const QString &s) { return os << s.toStdString(); }
