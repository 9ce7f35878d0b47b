#pragma once
// A named parameter of an analytics event: a key with one value that is a text, a whole number or a
// real number, the flag of the kind set.
#include <cstdint>
#include <string>

namespace CorvaneSDKSlim {

struct kv {
    std::string key;
    bool IsString = false;
    std::string valueString;
    bool IsLong = false;
    std::int64_t valueLong = 0;
    bool IsDouble = false;
    double valueDouble = 0;

    void ClearValues() {
        IsString = IsLong = IsDouble = false;
        valueString.clear();
        valueLong = 0;
        valueDouble = 0;
    }
    void SetValueString(std::string i_Value) {
        ClearValues();
        valueString = std::move(i_Value);
        IsString = true;
    }
    void SetValueLong(std::int64_t i_Value) {
        ClearValues();
        valueLong = i_Value;
        IsLong = true;
    }
    void SetValueDouble(double i_Value) {
        ClearValues();
        valueDouble = i_Value;
        IsDouble = true;
    }
};

} // namespace CorvaneSDKSlim
