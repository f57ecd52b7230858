// The main of the ordinary build's replay program: fuzz_replay TARGET [options] FOLDER-OR-FILE...
// feeds every file of the folders (or the files) named on the command line to the fuzz target
// TARGET once, in name order, each in a child process of its own, and fails when an input makes
// the target crash (the child dies), throw anything but the readers' own errors, or pass the
// bounds every reader keeps: 100 MB of memory (the child's peak resident size) and 2 s of
// processor time. --max-rss-mb=N and --max-cpu-ms=N change them. The targets built with libFuzzer
// use libFuzzer's own main instead.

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

}  // namespace

int main(int argc, char **argv)
{
    Target target = nullptr;
    for (const quorin::fuzz::ReplayTarget *t = quorin::fuzz::kReplayTargets; argc > 1 && t->name; ++t) {
        if (std::strcmp(argv[1], t->name) == 0)
            target = t->run;
    }
    if (!target) {
        std::fprintf(stderr, "usage: %s target corpus-folder-or-file...\ntargets:", argv[0]);
        for (const quorin::fuzz::ReplayTarget *t = quorin::fuzz::kReplayTargets; t->name; ++t)
            std::fprintf(stderr, " %s", t->name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    QStringList inputs;
    long maxRssMb = 100;
    long maxCpuMs = 2000;
    for (int i = 2; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg.startsWith(QStringLiteral("--max-rss-mb="))) {
            maxRssMb = arg.section(u'=', 1).toLong();
            continue;
        }
        if (arg.startsWith(QStringLiteral("--max-cpu-ms="))) {
            maxCpuMs = arg.section(u'=', 1).toLong();
            continue;
        }
        if (QFileInfo(arg).isDir()) {
            const QDir dir(arg);
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
                inputs << dir.filePath(name);
        } else {
            inputs << arg;
        }
    }
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "usage: %s target corpus-folder-or-file...\n", argv[0]);
        return 2;
    }
    for (const QString &input : inputs) {
        QFile f(input);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(input));
            return 1;
        }
        const QByteArray data = f.readAll();
        const Outcome out = replayInChild(target, data);
        std::fprintf(stderr, "%s: %ld MB, %ld ms\n", qPrintable(QFileInfo(input).fileName()), out.maxRssKb / 1024,
                     out.cpuMs);
        if (!out.finished) {
            std::fprintf(stderr, "%s: the reader crashed or threw\n", qPrintable(input));
            return 1;
        }
        if (out.maxRssKb > maxRssMb * 1024 || out.cpuMs > maxCpuMs) {
            std::fprintf(stderr, "%s: beyond the bounds of %ld MB and %ld ms\n", qPrintable(input), maxRssMb, maxCpuMs);
            return 1;
        }
    }
    std::printf("%lld inputs replayed\n", static_cast<long long>(inputs.size()));
    return 0;
}
