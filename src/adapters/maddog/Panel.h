// How the Maddog's cockpit is reached: mouse events on its panel event
// variables, and its switch and lever variables by slot.
#pragma once

#include "adapters/Slots.h"
#include "host/Server.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvo::adapters::maddog {

// The aircraft's panel event variables, written only by calculator code.
enum class Panel : std::uint8_t {
    Fgcp,
    Overhead,
    Pedestal,
    Cm2Hyd,
    ExtLights,
    Cockpit,
    Trp,
    Radio,
    Nav1,
    Nav2,
    Tcas,
    Fire,
    Cm1Clock,
    Cm1Alt,
    Cm1Glear,
    Cm2Fms,
};

// Mouse flags, added to the control's index on its panel.
enum class Mouse : std::uint32_t {
    None = 0,                 // the number alone
    Left = 0x20000000,        // 536870912
    Right = 0x80000000,       // 2147483648
    Middle = 0x40000000,      // 1073741824
    WheelUp = 0x4000,         // 16384: one step up, toward a higher speed
    WheelDown = 0x2000,       // 8192: one step down, one flap notch further out
    LeftRelease = 0x20000,    // 131072
    MiddleRelease = 0x40000,  // 262144
};

struct Click {
    Mouse mouse = Mouse::None;
    Panel panel = Panel::Fgcp;
    std::uint16_t index = 0;
};

// clang-format off
constexpr Click L(Panel panel, std::uint16_t index) { return {Mouse::Left, panel, index}; }
constexpr Click R(Panel panel, std::uint16_t index) { return {Mouse::Right, panel, index}; }
constexpr Click Up(Panel panel, std::uint16_t index) { return {Mouse::WheelUp, panel, index}; }
constexpr Click Dn(Panel panel, std::uint16_t index) { return {Mouse::WheelDown, panel, index}; }
constexpr Click Rel(Panel panel, std::uint16_t index) { return {Mouse::LeftRelease, panel, index}; }
// clang-format on

// In the order of Panel.
inline constexpr std::array<std::string_view, 16> kPanelVariables = {
    "fgcp_event",      "overhead_event", "pedestal_event",  "CM2_hyd_event", "ext_lights_event", "cockpit_event",
    "trp_event",       "radio_event",    "nav1_event",      "nav2_event",    "tcas_event",       "fire_event",
    "CM1_clock_event", "CM1_alt_event",  "CM1_glear_event", "CM2_FMS_event",
};
static_assert(kPanelVariables.size() == static_cast<std::size_t>(Panel::Cm2Fms) + 1);

// A click's calculator code, built at compile time so that command tables can
// hold it as text.
class ClickCode {
public:
    constexpr explicit ClickCode(Click click) {
        const auto flag = static_cast<std::uint32_t>(click.mouse);
        if (flag != 0) {
            Number(flag);
            Append(" ");
        }
        Number(click.index);
        if (flag != 0) Append(" +");
        Append(" (>L:");
        Append(kPanelVariables[static_cast<std::size_t>(click.panel)]);
        Append(",number)");
    }
    constexpr std::string_view Text() const { return {chars_.data(), size_}; }

private:
    constexpr void Append(std::string_view text) {
        for (const char c : text) chars_[size_++] = c;
    }
    constexpr void Number(std::uint32_t number) {
        std::array<char, 10> digits{};
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number != 0);
        while (count > 0) chars_[size_++] = digits[--count];
    }

    // The longest text, a right click on CM1_glear_event at index 65535, has 46.
    std::array<char, 64> chars_{};
    std::size_t size_ = 0;
};

template <Click click>
inline constexpr ClickCode kClickCode{click};
// The click's calculator code as text that lives as long as the program.
template <Click click>
inline constexpr std::string_view Code = kClickCode<click>.Text();

// "536870912 42 + (>L:overhead_event,number)": flag and index in decimal, the
// flag unsigned; a click without a flag writes the index alone.
std::string MouseEvent(Click click);

// Executes the click's calculator code; nothing without a bridge.
void Send(Server& server, Click click);

// The slot's variable truncated toward zero, or nothing when it cannot be read.
std::optional<std::int32_t> ReadInt(Server& server, Slot slot);

}  // namespace tarvo::adapters::maddog
