// Drawing latency as the user sees it: programs that each show 96 x 80 blocks get a left-button
// stroke through XTest, one block a move, and after each move this probe reads the screen back
// through a second X connection every 0.1 ms until the block under the pointer has changed. The
// programs take turns, one round each at a time, each round in a fresh process.
//   latency_probe [--moves N] [--rounds R] [--gap-ms G] NAME=COMMAND...
// COMMAND runs under /bin/sh and prints "ready X Y BLOCK" once its blocks are on the screen.
// Prints each program's median, 95th percentile and mean, and their ratios to the first one's.
#include "stroke_path.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Program {
    std::string name;
    std::string command;
    std::vector<double> latencies; // ms
    int missed = 0;
};

struct Running {
    pid_t pid = -1;
    int x = 0, y = 0, block = 0;
};

void pause(double ms) { std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms)); }

// Starts `command` and waits for its "ready" line; pid -1 if it never came.
Running start(const std::string &command)
{
    Running running;
    int out[2];
    if (pipe(out) != 0)
        return running;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl("/bin/sh", "sh", "-c", ("exec " + command).c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    running.pid = pid;
    std::string line;
    pollfd readable{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&readable, 1, 30000) > 0) {
        char buffer[256];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    if (std::sscanf(line.c_str(), "ready %d %d %d", &running.x, &running.y, &running.block) != 3) {
        std::fprintf(stderr, "latency_probe: no ready line from: %s\n", command.c_str());
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        running.pid = -1;
    }
    return running;
}

bool changed(Display *display, int x, int y)
{
    XImage *image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return false;
    const bool white = (XGetPixel(image, 0, 0) & 0xFFFFFF) == 0xFFFFFF;
    XDestroyImage(image);
    return !white;
}

// The time until the block read at (x, y) changes, in ms; negative when it did not within a second.
double waitForChange(Display *reader, int x, int y, Clock::time_point since)
{
    for (;;) {
        if (changed(reader, x, y))
            return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
        if (Clock::now() - since > std::chrono::seconds(1))
            return -1;
        pause(0.1);
    }
}

void strokeOnce(Program &program, Display *hand, Display *reader, int moves, double gap)
{
    const Running running = start(program.command);
    if (running.pid < 0) {
        program.missed += moves;
        return;
    }
    pause(200);
    const int screen = DefaultScreen(hand);
    // The pointer at a block's middle; the screen read at its top left, clear of the cursor.
    auto at = [&](int move, int offset) {
        const bench::Block block = bench::strokeBlock(move);
        return std::pair<int, int>{running.x + block.x * running.block + offset,
                                   running.y + block.y * running.block + offset};
    };
    const auto first = at(0, running.block / 2);
    XTestFakeMotionEvent(hand, screen, first.first, first.second, CurrentTime);
    XSync(hand, False);
    pause(50);
    XTestFakeButtonEvent(hand, Button1, True, CurrentTime);
    XSync(hand, False);
    waitForChange(reader, at(0, 1).first, at(0, 1).second, Clock::now());
    pause(50);
    for (int move = 1; move <= moves; ++move) {
        const auto pointer = at(move, running.block / 2);
        const auto read = at(move, 1);
        const Clock::time_point sent = Clock::now();
        XTestFakeMotionEvent(hand, screen, pointer.first, pointer.second, CurrentTime);
        XFlush(hand);
        const double latency = waitForChange(reader, read.first, read.second, sent);
        if (latency < 0)
            ++program.missed;
        else
            program.latencies.push_back(latency);
        pause(gap);
    }
    XTestFakeButtonEvent(hand, Button1, False, CurrentTime);
    XSync(hand, False);
    kill(running.pid, SIGTERM);
    waitpid(running.pid, nullptr, 0);
}

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[rank];
}

} // namespace

int main(int argc, char *argv[])
{
    int moves = 600;
    int rounds = 3;
    double gap = 4;
    std::vector<Program> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--moves" && i + 1 < argc)
            moves = std::atoi(argv[++i]);
        else if (argument == "--rounds" && i + 1 < argc)
            rounds = std::atoi(argv[++i]);
        else if (argument == "--gap-ms" && i + 1 < argc)
            gap = std::atof(argv[++i]);
        else if (argument.find('=') != std::string::npos)
            programs.push_back({argument.substr(0, argument.find('=')), argument.substr(argument.find('=') + 1), {}, 0});
        else {
            std::fprintf(stderr, "usage: latency_probe [--moves N] [--rounds R] [--gap-ms G] NAME=COMMAND...\n");
            return 2;
        }
    }
    Display *hand = XOpenDisplay(nullptr);
    Display *reader = XOpenDisplay(nullptr);
    int event, error, major, minor;
    if (!hand || !reader || !XTestQueryExtension(hand, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "latency_probe: needs an X display with XTEST\n");
        return 1;
    }
    if (programs.empty() || rounds < 1 || moves < rounds)
        return 2;
    for (int round = 0; round < rounds; ++round)
        for (Program &program : programs)
            strokeOnce(program, hand, reader, moves / rounds, gap);

    std::printf("%-22s %8s %8s %8s %10s %10s %7s\n", "program", "median", "p95", "mean", "median x", "p95 x",
                "missed");
    const double baseMedian = percentile(programs.front().latencies, 0.5);
    const double baseP95 = percentile(programs.front().latencies, 0.95);
    for (const Program &program : programs) {
        double sum = 0;
        for (double latency : program.latencies)
            sum += latency;
        const double median = percentile(program.latencies, 0.5);
        const double p95 = percentile(program.latencies, 0.95);
        std::printf("%-22s %8.3f %8.3f %8.3f %10.2f %10.2f %7d\n", program.name.c_str(), median, p95,
                    program.latencies.empty() ? 0.0 : sum / static_cast<double>(program.latencies.size()),
                    median / baseMedian, p95 / baseP95, program.missed);
    }
    return 0;
}
