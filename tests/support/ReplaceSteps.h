#pragma once
// What a run stopped between two steps of a file replacement leaves on disk: the folder copied
// as it stands at each step (a kill, or the machine switched off, once the step's writes are
// flushed), and the steps made to fail one at a time. For the test programs that link the office
// library.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <functional>

#include "office/FileReplace.h"

namespace quorin::test {

// Copies `from` with every file and folder in it (hidden ones included) to `to`.
inline void CopyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString copy = QDir(to).filePath(QDir(from).relativeFilePath(path));
        if (it.fileInfo().isDir())
            QDir().mkpath(copy);
        else
            QFile::copy(path, copy);
    }
}

// The files of `folder` (hidden ones included, not those of its subfolders), by name.
inline QStringList FilesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Runs `write` once with `folder` copied under `snapshots` at each step of its replacements, as
// "<snapshots>/<n>" (n from 1); gives the names of the steps in order.
inline QStringList FolderAtEachStep(const QString &folder, const QString &snapshots, const std::function<void()> &write)
{
    QStringList steps;
    office::SetReplaceStepHook([&](const QString &step) {
        steps << step;
        CopyFolder(folder, QDir(snapshots).filePath(QString::number(steps.size())));
        return true;
    });
    try {
        write();
    } catch (...) {
        office::SetReplaceStepHook(nullptr);
        throw;
    }
    office::SetReplaceStepHook(nullptr);
    return steps;
}

// Sets a hook that fails the steps whose name starts with `prefix`, the `n`-th of them (from 1),
// while it lives.
class FailingStep {
public:
    FailingStep(const QString &prefix, int n)
    {
        office::SetReplaceStepHook([prefix, n, seen = 0](const QString &step) mutable {
            return !(step.startsWith(prefix) && ++seen == n);
        });
    }
    ~FailingStep() { office::SetReplaceStepHook(nullptr); }
    FailingStep(const FailingStep &) = delete;
    FailingStep &operator=(const FailingStep &) = delete;
};

}  // namespace quorin::test
