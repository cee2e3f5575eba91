// What the aircraft driven through their local variables alone (the CRJ and
// the ATR) share: how they are declared, the codes they hand to the generic
// adapter, the command and query rows both take alike, and the steps both
// take when discovery is done. Each adapter joins these rows to its own
// (`kit::Joined`).
#pragma once

#include "adapters/Kit.h"

// What an aircraft driven through its local variables alone (the CRJ, the
// ATR) declares in its namespace: Install fills the table with its
// operations (no take-off data to send), Unload ends its running workers,
// Discover (the discovery thread's) runs the counting discovery over
// DiscoveryTable, the names in the aircraft's order, each with its slot.
#define TARVO_LVAR_AIRCRAFT                                            \
    void Install(::tarvo::Server& server);                             \
    void Discover(::tarvo::Server& server);                            \
    std::span<const ::tarvo::bridge::WantedVariable> DiscoveryTable(); \
    TARVO_ADAPTER_OPERATIONS;                                          \
    ::tarvo::adapters::CountEngineStatesOperation CountEngineStates

namespace tarvo::adapters::kit {

// Handed to the generic adapter, which does for these aircraft what it does
// for any aircraft.
// clang-format off
inline constexpr CodeRange kLvarAircraftGenericCodes[] = {
    {65538, 65539}, {65564, 65564}, {65595, 65596}, {65598, 65598}, {65602, 65604}, {65609, 65609}, {65617, 65617},
    {65698, 65698}, {65707, 65709}, {65714, 65715}, {65758, 65759}, {65762, 65764}, {65789, 65790}, {66040, 66040},
    {66172, 66181}, {66371, 66371}, {66442, 66443}, {66483, 66483}, {69109, 69109},
};

// The simulator's own events, and the shared slots both fill, for the same codes.
inline constexpr PlainRow kLvarAircraftRows[] = {
    SetToZero(65832, Slot::AudioVor1ReceiveSwitch),
    SetToZero(65833, Slot::AudioVor2ReceiveSwitch),
    SetToOne(65837, Slot::AudioVor1ReceiveSwitch),
    SetToOne(65838, Slot::AudioVor2ReceiveSwitch),
    SetToValue(65847, Slot::AudioVor1ReceiveSwitch),
    SetToValue(65848, Slot::AudioVor2ReceiveSwitch),
    SetToValue(65852, Slot::GravityGearExtendSwitch),
    SetToValue(65858, Slot::ProbeWindowHeatSwitch),
    SetToValue(66239, Slot::BeaconLightSwitch),
    SetToValue(66240, Slot::TaxiLightSwitch),
    SetToValue(66363, Slot::Generator1Switch),
    SetToValue(66364, Slot::Generator2Switch),
    SetToValue(66376, Slot::LogoLightSwitch),
    SetToValue(66378, Slot::WingLightSwitch),
    SetToValue(66379, Slot::NavLightSwitch),
    SetToValue(66478, Slot::AudioMarkerReceiveSwitch),
    SetToValue(66484, Slot::Engine1AntiIceSwitch),
    SetToValue(66485, Slot::Engine2AntiIceSwitch),
    SetToValue(68018, Slot::AcEssFeedSwitch),
    SetToValue(68128, Slot::PassengerOxygenSwitch),
    SetToValue(68193, Slot::PassengerOxygenCover),
    SetToValue(68194, Slot::ProbeHeatRightSwitch),
    SetToValue(68270, Slot::Pack1Switch),
    SetToValue(68271, Slot::Pack2Switch),
    SetToValue(68337, Slot::Idg1DisconnectCover),
    SetToValue(68338, Slot::Idg2DisconnectCover),
    SetToValue(68367, Slot::WheelChocksSwitch),
    SetToValue(68742, Slot::AcEssFeedSwitch),
    EventWithValue(65615, "ELEV_TRIM_UP"),
    EventWithValue(65853, "SPOILERS_ARM_TOGGLE"),
    EventWithValue(66079, "GEAR_UP"),
    EventWithValue(66080, "GEAR_DOWN"),
    EventWithValue(66276, "AILERON_TRIM_LEFT"),
    EventWithValue(66277, "AILERON_TRIM_RIGHT"),
    EventWithValue(66293, "AVIONICS_MASTER_SET"),
    EventWithValue(66377, "TOGGLE_RECOGNITION_LIGHTS"),
    EventWithValue(68492, "TURBINE_IGNITION_SWITCH_SET"),
    EventWithOne(65883, "KOHLSMAN_INC"),
    EventWithOne(67958, "KOHLSMAN_INC"),
    EventWithOne(65884, "KOHLSMAN_DEC"),
    EventWithOne(67959, "KOHLSMAN_DEC"),
    EventWithOne(66278, "RUDDER_TRIM_LEFT"),
    EventWithOne(66279, "RUDDER_TRIM_RIGHT"),
    EventWithZero(68843, "RUDDER_TRIM_SET"),
    SetByValue(68847, Slot::WeatherRadarModeSelector, 1.0, 0.0),
    // Both VHF receivers, 300 ms apart.
    SetInTurn(66466, Slot::AudioVhf1ReceiveSwitch, Slot::AudioVhf2ReceiveSwitch, 300),
};

inline constexpr QueryRow kLvarAircraftQueries[] = {
    Generic(16), Generic(23), Generic(24), Generic(27), Generic(38), Generic(60), Generic(71), Generic(72),
    Generic(75), Generic(76), Generic(82), Generic(86), Generic(303, 305), Generic(331, 334), Generic(336),
    Generic(341), Generic(343), Generic(344), Generic(348), Generic(617), Generic(624), Generic(625),
    Generic(631), Generic(638), Generic(643), Generic(644), Generic(650), Generic(657), Generic(662),
    Generic(663), Generic(669), Generic(676), Generic(681), Generic(682), Generic(688), Generic(695),
    Generic(831), Generic(870), Generic(871), Generic(1031), Generic(1610), Generic(1772, 1790),

    Lvar(103, Slot::Autopilot1Light),
    Lvar(106, Slot::HeadingHoldModeState),
    Lvar(108, Slot::AltitudeHoldModeState),
    Lvar(112, Slot::ApproachLight),
    Lvar(115, Slot::FlightLevelChangeModeState),
    Lvar(119, Slot::VerticalSpeedModeState),
    Lvar(141, Slot::Engine1AntiIceSwitch),
    Lvar(176, Slot::Engine2AntiIceSwitch),
    Lvar(369, Slot::TaxiLightSwitch),
    Lvar(565, Slot::Generator1Switch),
    Lvar(575, Slot::Generator2Switch),
    Lvar(619, Slot::NavLightSwitch),
    Lvar(620, Slot::LogoLightSwitch),
    Lvar(621, Slot::WingLightSwitch),
    Lvar(877, Slot::AudioVor1ReceiveSwitch),
    Lvar(878, Slot::AudioVor2ReceiveSwitch),
    Lvar(880, Slot::AudioAdf1ReceiveSwitch),
    Lvar(881, Slot::AudioMarkerReceiveSwitch),
    Lvar(905, Slot::WingAntiIceSwitch),
    Lvar(988, Slot::NoSmokingSignSwitch),
    Lvar(1068, Slot::AcEssFeedSwitch),
    Lvar(1240, Slot::AcEssFeedSwitch),
    Lvar(1085, Slot::Ir1ModeSelector),
    Lvar(1086, Slot::Ir2ModeSelector),
    Lvar(1136, Slot::PassengerOxygenSwitch),
    Lvar(1137, Slot::Pack1Switch),
    Lvar(1138, Slot::Pack2Switch),
    Lvar(1162, Slot::GpwsFlapModeSwitch),
    Lvar(1530, Slot::GpwsFlapModeSwitch),
    Lvar(1164, Slot::ProbeHeatRightSwitch),
    Lvar(1199, Slot::GpwsTerrainSwitch),
    Lvar(1430, Slot::GpwsTerrainSwitch),
    Lvar(1200, Slot::TransponderModeSelector),
    Lvar(1201, Slot::PassengerOxygenCover),
    Lvar(1343, Slot::NosewheelSteeringSwitch),
    Lvar(1344, Slot::WheelChocksSwitch),

    State(324, sim::kSystemsRecord, 5),                               // SPOILERS ARMED
    State(329, sim::kFlightRecord, 20),                               // TRAILING EDGE FLAPS LEFT PERCENT
    State(622, sim::kSystemsRecord, 21),                              // LIGHT RECOGNITION
    State(740, sim::kSystemsRecord, 31),                              // AVIONICS MASTER SWITCH
    State(782, sim::kPositionRecord, 3, RecordField::Kind::Float64),  // ELEVATOR POSITION
    State(784, sim::kPositionRecord, 4, RecordField::Kind::Float64),  // AILERON POSITION
    State(785, sim::kPositionRecord, 8, RecordField::Kind::Float64),  // AILERON TRIM
    State(786, sim::kPositionRecord, 5, RecordField::Kind::Float64),  // RUDDER POSITION
    State(787, sim::kPositionRecord, 7, RecordField::Kind::Float64),  // RUDDER TRIM
    State(949, sim::kSystemsRecord, 4),                               // ANTISKID BRAKES ACTIVE
    State(1301, sim::kEngineRecord, 4),                               // GENERAL ENG STARTER:1
    StateAsInt32(743, sim::kSystemsRecord, 6),                        // AUTO BRAKE SWITCH CB
};
// clang-format on

// The first officer's left armrest raised (RaiseArmrest in Kit.h).
inline void RaiseArmrest(Server& server) {
    RaiseArmrest(server, Slot::FirstOfficerLeftArmrestLever);
}

// The landing lights, left, right and nose, each 1 ms after the last.
inline void SetLandingLights(Server& server, Slot nose, std::int32_t value) {
    SetSlot(server, Slot::LandingLightLeftSwitch, value);
    Pause(server, 1);
    SetSlot(server, Slot::LandingLightRightSwitch, value);
    Pause(server, 1);
    SetSlot(server, nose, value);
}

}  // namespace tarvo::adapters::kit
