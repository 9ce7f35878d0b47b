// A process that writes to a preferences store until it is killed, for the crash test. It carries
// on from the stored counter and, after each round of sets, reports the counter on stdout.
// Usage: bt_prefs_writer DATA_DIR
#include <cstdio>
#include <string>

#include <unistd.h>

#include "engine/prefs/SqlitePrefsStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bt_prefs_writer DATA_DIR\n");
        return 2;
    }
    // Checkpoints as often as possible, so that kills land in them too.
    auto opened = engine::SqlitePrefsStore::Open(
        argv[1], {.checkpointFrames = 8, .checkpointPeriod = std::chrono::milliseconds(1)});
    if (!opened.store) {
        std::fprintf(stderr, "bt_prefs_writer: %s\n", opened.error.c_str());
        return 1;
    }
    auto& store = *opened.store;
    for (int n = store.GetInt("Counter") + 1;; ++n) {
        store.SetInt("Counter", n);
        store.SetFloat("Half", static_cast<float>(n) * 0.5f);
        store.SetString("Text", std::to_string(n));
        // Rows that fill and split pages, so the b-tree changes shape under the kills.
        store.SetString("Filler" + std::to_string(n % 97),
                        std::string(static_cast<std::size_t>(n % 700), 'f'));
        if (!store.LastError().empty()) {
            std::fprintf(stderr, "bt_prefs_writer: %s\n", store.LastError().c_str());
            return 1;
        }
        const std::string line = std::to_string(n) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return 1;
    }
}
