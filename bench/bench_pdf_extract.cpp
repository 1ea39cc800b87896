// Extraction plus post-pass of a 50-page statement with each PDF back-end, against Poppler's
// pdftotext -bbox and MuPDF's mutool stext output on the same file. Every run is a fresh process
// (this program runs itself for the back-ends), so the times include start-up for all four and
// each peak memory is that process's own. The four take turns, run by run, so that a machine
// busy for a while slows them alike. CPU time is the steadier figure on a busy machine.
#include "StatementPdf.h"

#include "pdf/extract/PDFLibraries.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kPages = 50;
constexpr int kRepeats = 7;

struct TMeasure {
    double seconds = 0;    // wall time
    double cpuSeconds = 0; // user and system time of the process
    long peakKiB = 0;
    bool ok = false;
};

// The high-water mark of a running process's resident memory. Read from /proc while it runs:
// the peak that wait4 reports also holds this (larger) process's size at the moment of spawning.
long HighWaterKiB(pid_t pid)
{
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status)
        return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
            break;
    }
    std::fclose(status);
    return kib;
}

double Seconds(const timeval& t)
{
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// One run of `args` with its output discarded, its memory sampled every millisecond.
TMeasure RunOnce(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    TMeasure m;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        pid_t done = 0;
        while ((done = wait4(pid, &status, WNOHANG, &usage)) == 0) {
            m.peakKiB = std::max(m.peakKiB, HighWaterKiB(pid));
            usleep(1000);
        }
        if (done == pid) {
            m.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            m.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
            m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return m;
}

// Median times and largest peak over the runs.
TMeasure Summary(const std::vector<TMeasure>& runs)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    TMeasure result{0, 0, 0, true};
    for (const TMeasure& m : runs) {
        result.ok = result.ok && m.ok;
        result.peakKiB = std::max(result.peakKiB, m.peakKiB);
        wall.push_back(m.seconds);
        cpu.push_back(m.cpuSeconds);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    result.seconds = wall[wall.size() / 2];
    result.cpuSeconds = cpu[cpu.size() / 2];
    return result;
}

// The child: extract and post-process the file with one library.
int Extract(int library, const char* fileName)
{
    QStringList captions;
    TPDFLibraries::FillPDFLibraries(captions);
    TPageList pages;
    TPDFLibraries::CreateExtractor(library)->Process(QString::fromLocal8Bit(fileName), pages);
    size_t words = 0;
    for (const auto& page : pages)
        words += page->Texts.size();
    std::printf("%zu pages, %zu words\n", pages.size(), words);
    return pages.size() == kPages ? 0 : 1;
}

std::string Tool(const char* name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name)).toStdString();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 4 && std::strcmp(argv[1], "--extract") == 0)
        return Extract(std::atoi(argv[2]), argv[3]);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
    if (!WriteStatementPdf(pdf, kPages)) {
        std::fprintf(stderr, "cannot write the test statement\n");
        return 1;
    }
    const std::string file = pdf.toStdString();
    const std::string self = "/proc/self/exe";
    const std::string pdftotext = Tool("pdftotext");
    const std::string mutool = Tool("mutool");
    struct TCase {
        const char* name;
        std::vector<std::string> args;
    };
    std::vector<TCase> cases{{"MuPDF back-end + post-pass", {self, "--extract", "0", file}},
                             {"Poppler back-end + post-pass", {self, "--extract", "1", file}}};
    if (!pdftotext.empty())
        cases.push_back(
            {"pdftotext -bbox",
             {pdftotext, "-bbox", file, dir.filePath(QStringLiteral("out.html")).toStdString()}});
    if (!mutool.empty())
        cases.push_back({"mutool draw -F stext",
                         {mutool, "draw", "-F", "stext", "-o",
                          dir.filePath(QStringLiteral("out.xml")).toStdString(), file}});

    std::vector<std::vector<TMeasure>> runs(cases.size());
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        for (size_t i = 0; i < cases.size(); ++i)
            runs[i].push_back(RunOnce(cases[i].args));
    }
    std::vector<TMeasure> results;
    for (const std::vector<TMeasure>& caseRuns : runs)
        results.push_back(Summary(caseRuns));
    const TMeasure reference = results.size() > 2 ? results[2] : TMeasure{};
    const auto ratio = [](double value, double base) { return base > 0 ? value / base : 0.0; };
    std::printf("%d-page statement, medians of %d runs, each a fresh process\n", kPages, kRepeats);
    std::printf("%-30s %9s %7s %9s %7s %10s\n", "", "wall ms", "ratio", "CPU ms", "ratio",
                "peak MiB");
    for (size_t i = 0; i < cases.size(); ++i) {
        const TMeasure& m = results[i];
        std::printf("%-30s %9.1f %6.2fx %9.1f %6.2fx %10.1f%s\n", cases[i].name, m.seconds * 1000,
                    ratio(m.seconds, reference.seconds), m.cpuSeconds * 1000,
                    ratio(m.cpuSeconds, reference.cpuSeconds), m.peakKiB / 1024.0,
                    m.ok ? "" : "  (failed)");
    }
    std::printf("ratios against pdftotext -bbox\n");
    return 0;
}
