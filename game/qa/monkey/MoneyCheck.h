#pragma once
// Every coin is credited exactly once: the money equals the coins it started with, plus what the
// balls earned and the rewards granted, minus what purchases paid, each counted from the game's
// own events (Ball::OnBallEarn, CoinLedger). A reward's coins fly before they land, so the money may
// lag the books for a moment; a difference that lasts longer than the settle time is a fault. The
// books then take the money as it is, so the next fault is told on its own.
#include <optional>
#include <string>

namespace CorvaneSDKSlim::Monkey {

class MoneyCheck {
public:
    explicit MoneyCheck(double i_SettleSeconds = 10) : m_Settle(i_SettleSeconds) {}

    void Start(long long i_Money) { m_Start = i_Money; }
    void Earned(long long i_Coins) { m_Earned += i_Coins; }
    void Rewarded(long long i_Coins) { m_Rewarded += i_Coins; }
    void Paid(long long i_Coins) { m_Paid += i_Coins; }

    long long Expected() const { return m_Start + m_Earned + m_Rewarded - m_Paid; }
    // After the last Observe: the money matched the books.
    bool Settled() const { return !m_Since; }

    // Every frame.
    std::optional<std::string> Observe(double i_Now, long long i_Money);

private:
    double m_Settle;
    long long m_Start = 0, m_Earned = 0, m_Rewarded = 0, m_Paid = 0;
    std::optional<double> m_Since; // when the money began to differ
};

} // namespace CorvaneSDKSlim::Monkey
