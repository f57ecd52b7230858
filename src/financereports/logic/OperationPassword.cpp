/*
 * Keeps the operation password as a digest in the ini file and lets the administrator alone set or
 * reset it. Both changes check the operator first and then go through one write that turns a
 * failed save into a Refusal.
 */
#include "financereports/logic/OperationPassword.h"

#include "core/data/Refusal.h"
#include "core/data/Session.h"
#include "core/settings/Settings.h"
#include "core/util/Crypto.h"

namespace quorin::financereports {

using namespace Qt::StringLiterals;

namespace {

const QString kSection = u"财政报表"_s;
const QString kDigestKey = u"操作权限密码摘要"_s;
// the administrator's operator id (admin keeps the same constant)
const QString kAdministrator = u"00000"_s;

void RequireAdministrator(const Session &session)
{
    if (session.CurUserID != kAdministrator)
        throw Refusal(u"只有系统管理员才能设置操作权限密码！"_s);
}

void Write(const QString &value)
{
    QString error;
    if (!WriteIniStr(QString(), kSection, kDigestKey, value, &error))
        throw Refusal(u"操作权限密码未能保存：%1"_s.arg(error));
}

}  // namespace

QString OperationPasswordDigest()
{
    // Trimmed, so a value of blanks counts as no password set.
    return ReadIniStr(QString(), kSection, kDigestKey).trimmed();
}

OperationPasswordSetting ReadOperationPasswordSetting()
{
    return {!OperationPasswordDigest().isEmpty(), u"qmr.ini［%1］%2"_s.arg(kSection, kDigestKey)};
}

void SetOperationPassword(const Session &session, const QString &typed, const QString &again)
{
    RequireAdministrator(session);
    if (typed.isEmpty())
        throw Refusal(u"请输入新的操作权限密码！"_s, u"edNew"_s);
    // Compared exactly: blanks and letter case count, since neither text is trimmed.
    if (typed != again)
        throw Refusal(u"两次输入的操作权限密码不一致，请重新输入！"_s, u"edAgain"_s);
    Write(HashPassword(typed));
}

void ResetOperationPassword(const Session &session)
{
    RequireAdministrator(session);
    // An empty digest is the mark for "none set", so ReadOperationPasswordSetting then reports no
    // own password.
    Write(QString());
}

}  // namespace quorin::financereports
