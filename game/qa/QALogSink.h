#pragma once
// Hands the warnings and errors of the game's logger to the QA recorder. Lines logged on the main
// thread are handed over at once; lines of other threads (the network worker) wait in a queue the
// recorder drains on the main thread.
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/sinks/base_sink.h>

namespace CorvaneSDKSlim::QAReport {

enum class eLogKind { Warning, Error };

class QALogSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    using Handler = std::function<void(eLogKind, const std::string&)>;

    // Created on the main thread.
    explicit QALogSink(Handler handler);
    // Delivers what other threads logged since the last call (main thread).
    void Drain();
    // No more deliveries (the recorder goes away while the logger may still hold the sink).
    void Detach();

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

private:
    Handler m_handler;
    const std::thread::id m_mainThread;
    std::mutex m_queueMutex;
    std::vector<std::pair<eLogKind, std::string>> m_queue;
};

} // namespace CorvaneSDKSlim::QAReport
