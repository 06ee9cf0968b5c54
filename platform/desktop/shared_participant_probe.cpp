// A program that the shared-desktop tests run beside themselves:
//   shared_participant_probe <program name> <window class> <window title> <log file>
//                            [block | ask | yield | forward <title>]
// It joins the user's desktop, makes one top-level window and writes every batch of keys it
// receives as a line to the log file before it counts as processed. With "block" it first
// writes "<log file>.blocked" and waits for "<log file>.go" to exist. With "ask" a batch is
// handled as a message box would be: the handler waits for the next batch, which answers it,
// and writes both on one line. With "yield" the handler first lets pending events run for a
// moment, as a DoEvents before the box does, and then asks; a batch that arrives meanwhile
// finds no box and is written on a line of its own as "early <keys>". With "forward" the
// handler sends the batch on, waiting, to the window titled <title> before it writes it.
// "{F12}" ends it.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "desktop.h"
#include "keys.h"

namespace {

// Appends a line to a file the test reads; a line that cannot be written ends the probe with
// a failure, so that a lost line never passes for one that was not sent.
void writeLine(const std::string& file, const std::string& line, std::ios::openmode mode) {
    std::ofstream out(file, mode);
    out << line << "\n";
    out.close();
    if (!out)
        std::_Exit(3);
}

struct Probe final : desktop::WindowOwner {
    desktop::SharedWindowTable* table = nullptr;
    std::string log;
    std::string mode;
    std::string forwardTo;
    bool ended = false;
    std::vector<forms::KeyStroke> answer;  // of the box that a batch opened
    bool asking = false;
    bool yielding = false;

    void receiveKeys(desktop::Handle, std::span<const forms::KeyStroke> keys) override {
        if (asking) {
            answer.assign(keys.begin(), keys.end());
            return;
        }
        if (yielding) {
            writeLine(log, "early " + forms::formatKeys(keys), std::ios::app);
            return;
        }
        if (mode == "yield") {
            yielding = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (std::chrono::steady_clock::now() < until && table->connected()) {
                table->deliverPendingKeys();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            yielding = false;
        }
        if (mode == "ask" || mode == "yield") {
            asking = true;
            table->waitingForInput();
            while (answer.empty() && table->connected()) {
                table->waitAndDeliver(100);
            }
            asking = false;
            writeLine(log, forms::formatKeys(keys) + " " + forms::formatKeys(answer),
                      std::ios::app);
            answer.clear();
            return;
        }
        if (mode == "forward") {
            table->setForegroundWindow(table->findWindow(std::nullopt, forwardTo));
            table->sendKeys(keys, desktop::KeyWait::Wait);
        }
        if (mode == "block") {
            writeLine(log + ".blocked", "blocked", std::ios::out);
            while (!std::filesystem::exists(log + ".go")) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        writeLine(log, forms::formatKeys(keys), std::ios::app);
        for (const forms::KeyStroke& key : keys) {
            ended = ended || key.keyCode == forms::KeyF12;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        return 2;
    }
    std::string error;
    auto table = desktop::SharedWindowTable::join(desktop::Settings::fromEnvironment(), &error);
    if (!table) {
        writeLine(std::string(argv[4]) + ".error", error, std::ios::out);
        return 1;
    }
    Probe probe;
    probe.table = table.get();
    probe.log = argv[4];
    probe.mode = argc > 5 ? argv[5] : "";
    probe.forwardTo = argc > 6 ? argv[6] : "";
    desktop::ProcessId process = table->attachProcess(argv[1], &probe);
    table->createWindow(process, desktop::WindowSpec{.className = argv[2], .title = argv[3]});
    while (!probe.ended && table->connected()) {
        table->waitAndDeliver(100);
    }
    table->detachProcess(process);
    return 0;
}
