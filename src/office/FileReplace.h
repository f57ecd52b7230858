#pragma once
// How this library replaces a file whole. A writer makes the new contents in a hidden file beside
// the target (".<name>.XXXXXX"), flushes it to disk and moves it over the target in one rename, so
// the target is the old file or the new one at every moment, also after a power cut. The hidden
// file is locked (flock) while its writer lives: the next writer of the same target removes the
// ones a killed run left behind (also one killed while it made the file, ".<name>.XXXXXX~"), and
// leaves a live writer's alone.
//
// Several files replaced as one (ReplaceTogether) keep a copy of each old file (".old") and a
// journal (".replacing") naming the files while they are moved; a run killed or failing between
// two moves is undone from the copies, by the run itself or, after a kill, by the next
// RecoverReplacements of the folder.

#include <QFile>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace quorin::office {

// Flushes the finished temporary file to disk and moves it over the target in one step (rename(2)),
// then flushes the folder: the target is the old file or the new one at every moment, never
// missing or empty. False when the move failed; the target is then untouched.
bool replaceFileWith(const QString &temporary, const QString &target);

// A new empty hidden file beside `target` for its replacement: ".<name>.XXXXXX<suffix>", made
// private to the user and locked while this object lives. Making one first finishes an interrupted
// replacement of the folder (RecoverReplacements) and removes the hidden files of `target` that a
// killed run left. The destructor removes the file unless it replaced the target.
class ReplacementFile {
public:
    // Throws OfficeError ("无法保存文件：<name>（…）").
    explicit ReplacementFile(const QString &target, const QString &suffix = {});
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    const QString &path() const { return m_path; }
    const QString &target() const { return m_target; }
    // The file, open for reading and writing (a writer that opens the path itself need not use it).
    QFile &file() { return m_file; }
    // Moves the file over the target (replaceFileWith); false when that failed.
    bool replaceTarget();
    // Moves the file over `path` (a file of ReplaceTogether); false when that failed.
    bool moveTo(const QString &path);
    // The file written through file() or by a library to disk; false on a write error.
    bool sync();
    // Leaves the file on disk when this object ends (where it is needed after the run).
    void keep() { m_moved = true; }

private:
    QString m_target;
    QString m_path;
    QFile m_file;
    bool m_moved = false;
};

// The files a killed run left in `folder` by a replacement of several files undone from their
// old copies, and those copies and the run's other hidden files removed. Files of a run still
// alive (on this or another workstation) are left as they are.
void RecoverReplacements(const QString &folder);

// One file of a replacement of several: its finished new contents and the file it replaces.
struct Replacement {
    ReplacementFile *replacement;
    QString target;
};

// Replaces the targets, all in one folder, by their new contents as one: each old file is copied
// aside and a journal written before the first move; a failing move puts back the files already
// moved. Throws OfficeError (`failure` gives the message for the target and the reason); the
// targets are then all as they were.
void ReplaceTogether(const QList<Replacement> &files,
                     const std::function<QString(const QString &target, const QString &why)> &failure);

// For tests: called at each step of a replacement with the step's name ("flush <name>",
// "move <name>", "copied aside", "journal written", "moved", "journal removed"); a hook may end
// the process there (a stop) or answer false (the step fails as a failing disk would). Null
// (the default) lets every step go on.
using ReplaceStepHook = std::function<bool(const QString &step)>;
void SetReplaceStepHook(ReplaceStepHook hook);

}  // namespace quorin::office
