#pragma once
// What the monkey player found broken: one "violation:" line per fault as it is found, with the
// game time and what differed. A kind that keeps breaking is told a few times, then counted, and
// the count is told once at the end, so a fault that lasts does not fill the output.
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

namespace CorvaneSDKSlim::Monkey {

// "M:SS" or "H:MM:SS.s" of game seconds.
std::string Clock(double i_Seconds);

class ViolationLog {
public:
    explicit ViolationLog(std::FILE* i_Out, int i_ToldPerKind = 3)
        : m_Out(i_Out), m_ToldPerKind(i_ToldPerKind) {}

    void Add(std::string_view i_Kind, double i_Time, const std::string& i_What);
    // One line per kind that was found more often than it was told.
    void Summarise();
    int Total() const { return m_Total; }
    int Count(std::string_view i_Kind) const;

private:
    struct Kind {
        int count = 0;
        double first = 0, last = 0;
    };
    std::FILE* m_Out;
    int m_ToldPerKind;
    int m_Total = 0;
    std::map<std::string, Kind, std::less<>> m_Kinds;
};

} // namespace CorvaneSDKSlim::Monkey
