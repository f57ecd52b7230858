#pragma once
// The temporary folder and unique temporary files the engine and the upload console use.

#include <QString>

namespace quorin::transfer {

// The user's temporary folder (with a trailing separator); empty when there is none.
QString GetTempDir();
// A new unique name in the folder, starting with the prefix. With unique 0 the empty file is
// created too (so no other caller gets the name); otherwise the name carries the number in hex
// and nothing is created. Empty when the folder refuses.
QString GetTempFile(const QString &folder, const QString &prefix, unsigned unique);

}  // namespace quorin::transfer
