// The main of the ordinary build's replay program: fuzz_replay TARGET [options] FOLDER-OR-FILE...
// feeds every file of the folders (or the files) named on the command line to the fuzz target
// TARGET once, in name order, each in a child process of its own, and fails when an input makes
// the target crash (the child dies), throw anything but the readers' own errors, or pass the
// bounds every reader keeps: 100 MB of memory (the child's peak resident size) and 2 s of
// processor time (scaled under AddressSanitizer). --max-rss-mb=N and --max-cpu-ms=N change them.
// fuzz_replay --all [options] CORPUS-FOLDER replays every target from the subfolder of its own name
// in one program (the ordinary test run: a start of this program costs more than most corpora); a
// failing target is named with its input, the others still run, and the program fails when any did.
// The targets built with libFuzzer use libFuzzer's own main instead.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ReplayTargets.h"
#include "core/util/Sanitized.h"

namespace {

using Target = int (*)(const uint8_t *data, size_t size);

struct Outcome {
    bool finished = false;   // the child ran the input and exited normally
    long maxRssKb = 0;
    long cpuMs = 0;
};

Outcome replayInChild(Target target, const QByteArray &data)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        target(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()));
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            return {};
    }
    Outcome out;
    out.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.maxRssKb = usage.ru_maxrss;
    out.cpuMs = usage.ru_utime.tv_sec * 1000 + usage.ru_utime.tv_usec / 1000 + usage.ru_stime.tv_sec * 1000
                + usage.ru_stime.tv_usec / 1000;
    return out;
}

// Under AddressSanitizer (scripts/sanitize.sh) the same bounds, scaled by what the instrumented
// build costs.
struct Bounds {
    long maxRssMb = 100 * quorin::kSanitizedSlowdown;
    long maxCpuMs = 2000 * quorin::kSanitizedSlowdown;
};

// Replays the inputs through the target; false (after naming the input) at the first that fails.
bool replayAll(const char *name, Target target, const QStringList &inputs, const Bounds &bounds)
{
    for (const QString &input : inputs) {
        QFile f(input);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read %s\n", name, qPrintable(input));
            return false;
        }
        const QByteArray data = f.readAll();
        const Outcome out = replayInChild(target, data);
        std::fprintf(stderr, "%s: %s: %ld MB, %ld ms\n", name, qPrintable(QFileInfo(input).fileName()),
                     out.maxRssKb / 1024, out.cpuMs);
        if (!out.finished) {
            std::fprintf(stderr, "%s: %s: the reader crashed or threw\n", name, qPrintable(input));
            return false;
        }
        if (out.maxRssKb > bounds.maxRssMb * 1024 || out.cpuMs > bounds.maxCpuMs) {
            std::fprintf(stderr, "%s: %s: beyond the bounds of %ld MB and %ld ms\n", name, qPrintable(input),
                         bounds.maxRssMb, bounds.maxCpuMs);
            return false;
        }
    }
    return true;
}

QStringList filesOf(const QString &path)
{
    QStringList files;
    if (QFileInfo(path).isDir()) {
        const QDir dir(path);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            files << dir.filePath(name);
    } else {
        files << path;
    }
    return files;
}

int usage(const char *program)
{
    std::fprintf(stderr, "usage: %s target|--all corpus-folder-or-file...\ntargets:", program);
    for (const quorin::fuzz::ReplayTarget *t = quorin::fuzz::kReplayTargets; t->name; ++t)
        std::fprintf(stderr, " %s", t->name);
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    const bool all = argc > 1 && std::strcmp(argv[1], "--all") == 0;
    Target target = nullptr;
    for (const quorin::fuzz::ReplayTarget *t = quorin::fuzz::kReplayTargets; argc > 1 && t->name; ++t) {
        if (std::strcmp(argv[1], t->name) == 0)
            target = t->run;
    }
    if (!target && !all)
        return usage(argv[0]);
    QStringList paths;
    Bounds bounds;
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("--max-rss-mb=")))
            bounds.maxRssMb = arg.section(u'=', 1).toLong();
        else if (arg.startsWith(QStringLiteral("--max-cpu-ms=")))
            bounds.maxCpuMs = arg.section(u'=', 1).toLong();
        else
            paths << arg;
    }
    if (paths.isEmpty() || (all && paths.size() != 1))
        return usage(argv[0]);

    if (!all) {
        QStringList inputs;
        for (const QString &path : paths)
            inputs << filesOf(path);
        if (inputs.isEmpty())
            return usage(argv[0]);
        if (!replayAll(argv[1], target, inputs, bounds))
            return 1;
        std::printf("%lld inputs replayed\n", static_cast<long long>(inputs.size()));
        return 0;
    }

    // every target from its own corpus folder; one without inputs fails as well
    QStringList failed;
    long long replayed = 0;
    for (const quorin::fuzz::ReplayTarget *t = quorin::fuzz::kReplayTargets; t->name; ++t) {
        const QString folder = QDir(paths.first()).filePath(QString::fromLatin1(t->name));
        const QStringList inputs = QFileInfo(folder).isDir() ? filesOf(folder) : QStringList();
        if (inputs.isEmpty())
            std::fprintf(stderr, "%s: no corpus in %s\n", t->name, qPrintable(folder));
        if (inputs.isEmpty() || !replayAll(t->name, t->run, inputs, bounds))
            failed << QString::fromLatin1(t->name);
        else
            replayed += inputs.size();
    }
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "failed targets: %s\n", qPrintable(failed.join(u' ')));
        return 1;
    }
    std::printf("%lld inputs replayed\n", replayed);
    return 0;
}
