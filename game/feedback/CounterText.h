#pragma once
// The text a counter shows for an amount. Numbers are written the same in every culture the game
// knows ('.' for the decimal point), so a counter reads alike on every device.
#include <string>

namespace engine {
class Text;
}

namespace CorvaneSDKSlim::Collectable {

// Big amounts shortened for a small counter: from 10000 "12.5k", from 100000 "123.5k", from
// 1000000 "1.23M", from 100000000 "100M"; below 10000 the plain number.
std::string hideBigNumber(int i_Value);

// The counter's text: with `i_IsUseTextFormat` the authored format (the text's content when first
// used, cached in `io_TextFormat`) filled with the amount, shortened when `i_IsHideBigNumbers`;
// without a format the plain number.
std::string CounterText(int i_Value, bool i_IsUseTextFormat, bool i_IsHideBigNumbers,
                        std::string& io_TextFormat, const engine::Text& i_Text);

} // namespace CorvaneSDKSlim::Collectable
