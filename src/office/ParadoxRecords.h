#pragma once
// Internal to the Paradox reader: the raw records of a .DB file, read with pxlib where a
// damaged file cannot hurt the program.

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

extern "C" {
#include <paradox.h>
}

namespace quorin::office {

struct ParadoxRecords {
    QList<pxfield_t> fields;   // px_fname points into `names`
    QList<QByteArray> names;
    int recordSize = 0;
    int numRecords = 0;
    QByteArray records;        // numRecords records of recordSize bytes, as pxlib decrypted them
};

// pxlib trusts what it reads: a damaged table makes it read past the end of the file, or loop
// for ever on a block chain that decrypts into a cycle. So the header and (for tables without
// a password) the block chain are checked first, and pxlib then reads the table in a child
// process with a time limit. Nothing when the file is damaged in any of these ways.
std::optional<ParadoxRecords> readParadoxRecords(const QString &path);

// pxlib's error callback: failures are seen in return values and reported with the file's name.
void ignorePxErrors(pxdoc_t *, int, const char *, void *);

}  // namespace quorin::office
