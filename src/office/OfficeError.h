#pragma once
// Errors of the file-format readers and writers. Every file that cannot be read or written is
// reported with a plain Chinese message naming the file; nothing here crashes on a bad file.

#include <QString>
#include <stdexcept>

namespace quorin::office {

class OfficeError : public std::runtime_error {
public:
    explicit OfficeError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// "文件已损坏或不是有效的<kind>文件：<file name>"
QString damagedFileMessage(const QString &kind, const QString &path);
[[noreturn]] void throwDamaged(const QString &kind, const QString &path);
// "找不到文件：<file name>"
QString missingFileMessage(const QString &path);

// Upper bounds for sizes read from files, so a damaged or hostile file cannot make the
// program allocate without end.
inline constexpr qint64 kMaxXmlPartBytes = 256LL * 1024 * 1024;     // one part of an .xlsx/.docx
inline constexpr qint64 kMaxInputFileBytes = 1024LL * 1024 * 1024;  // a table or workbook file

}  // namespace quorin::office
