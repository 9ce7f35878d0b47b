/*
 * Splits warnings and errors by thread: a line from the thread that built the sink reaches the
 * handler inside the logging call, others are queued until Drain. The handler runs under the base
 * sink's mutex_, which is not recursive, so it must not log to this sink or call Drain or Detach.
 */
#include "game/qa/QALogSink.h"

namespace CorvaneSDKSlim::QAReport {

QALogSink::QALogSink(Handler handler)
    : m_handler(std::move(handler)), m_mainThread(std::this_thread::get_id()) {}

void QALogSink::sink_it_(const spdlog::details::log_msg& msg) {
    eLogKind kind;
    if (msg.level == spdlog::level::warn)
        kind = eLogKind::Warning;
    else if (msg.level == spdlog::level::err || msg.level == spdlog::level::critical)
        kind = eLogKind::Error;
    else
        return; // plain messages are not reported
    std::string text(msg.payload.data(), msg.payload.size());
    if (std::this_thread::get_id() == m_mainThread) {
        if (m_handler)
            m_handler(kind, text);
        return;
    }
    const std::lock_guard lock(m_queueMutex);
    m_queue.emplace_back(kind, std::move(text));
}

void QALogSink::Drain() {
    std::vector<std::pair<eLogKind, std::string>> due;
    {
        // This lock ends before mutex_ is taken. sink_it_ holds mutex_ while it takes the queue
        // lock, so holding both here in the opposite order could deadlock.
        const std::lock_guard lock(m_queueMutex);
        if (m_queue.empty())
            return;
        due.swap(m_queue);
    }
    // Under the sink's own lock, as a line from this thread would be.
    const std::lock_guard lock(mutex_);
    for (auto& [kind, text] : due)
        if (m_handler)
            m_handler(kind, text);
}

void QALogSink::Detach() {
    const std::lock_guard lock(mutex_);
    m_handler = nullptr;
}

} // namespace CorvaneSDKSlim::QAReport
