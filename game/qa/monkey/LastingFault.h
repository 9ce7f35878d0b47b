#pragma once
// A state that counts as a fault only once it has lasted longer than a grace time (a fade, a
// merge), and is then told once until it ends.
#include <optional>

namespace CorvaneSDKSlim::Monkey {

class LastingFault {
public:
    explicit LastingFault(double i_GraceSeconds) : m_Grace(i_GraceSeconds) {}

    // Every frame, with whether the state is broken now. True once per fault: in the frame it has
    // lasted longer than the grace.
    bool Due(double i_Now, bool i_Broken) {
        if (!i_Broken) {
            m_Since.reset();
            m_Told = false;
            return false;
        }
        if (!m_Since)
            m_Since = i_Now;
        if (m_Told || i_Now - *m_Since <= m_Grace)
            return false;
        m_Told = true;
        return true;
    }
    double Since() const { return m_Since.value_or(0); }
    void Reset() { m_Since.reset(), m_Told = false; }

private:
    double m_Grace;
    std::optional<double> m_Since;
    bool m_Told = false;
};

} // namespace CorvaneSDKSlim::Monkey
