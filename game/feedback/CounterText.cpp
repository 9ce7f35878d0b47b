/*
 * Formats an integer amount for display, either as a plain number or placed, optionally shortened,
 * into a text format.
 */
#include "game/feedback/CounterText.h"

#include "engine/ui/Text.h"
#include "game/core/Culture.h"

namespace CorvaneSDKSlim::Collectable {

std::string hideBigNumber(int i_Value) {
    const double n = i_Value;
    // The thresholds are tested from the largest down, so the first match decides: 12345678 fails
    // this test, passes the next and becomes 12.35M. Negative amounts match none and stay plain.
    if (i_Value >= 100000000)
        return Culture::FormatNumber(n / 1000000.0, "0.#M");
    if (i_Value >= 1000000)
        return Culture::FormatNumber(n / 1000000.0, "0.##M");
    if (i_Value >= 100000)
        return Culture::FormatNumber(n / 1000.0, "0.#k");
    if (i_Value >= 10000)
        return Culture::FormatNumber(n / 1000.0, "0.##k");
    return Culture::FormatInt(i_Value);
}

std::string CounterText(int i_Value, bool i_IsUseTextFormat, bool i_IsHideBigNumbers,
                        std::string& io_TextFormat, const engine::Text& i_Text) {
    if (!i_IsUseTextFormat)
        return Culture::FormatInt(i_Value);
    // The format is captured before the caller replaces the text with a finished number; later
    // calls reuse it.
    if (io_TextFormat.empty())
        io_TextFormat = i_Text.GetText();
    const std::string number = i_IsHideBigNumbers ? hideBigNumber(i_Value) : Culture::FormatInt(i_Value);
    return Culture::FormatComposite(io_TextFormat, {number});
}

} // namespace CorvaneSDKSlim::Collectable
