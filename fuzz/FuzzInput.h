#pragma once
// Shared by the fuzz targets: the readers take paths, so each input is written to a file in a
// private temporary folder first (the same file for every input of a run).

#include <QString>
#include <cstddef>
#include <cstdint>

namespace quorin::fuzz {

// The run's private folder, made on first use and removed when the program ends.
QString scratchFolder();
// Writes the bytes to <scratch>/<name> (replacing what the previous input left) and returns the path.
QString writeInput(const QString &name, const uint8_t *data, size_t size);
// Empties <scratch>/<name> (a folder) and returns its path.
QString freshFolder(const QString &name);

}  // namespace quorin::fuzz
