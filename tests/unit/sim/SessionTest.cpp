#include "sim/Session.h"

#include "SimFixture.h"
#include "adapters/Selection.h"
#include "sim/ClientEvents.h"
#include "sim/SessionState.h"

#include <algorithm>
#include <map>
#include <set>

namespace tarvo::sim {
namespace {

using SessionTest = SimFixture;

// Collapses runs of AddToDataDefinition calls for one definition into one line,
// so the whole set-up reads as its steps.
std::vector<std::string> Steps(const std::vector<std::string>& calls) {
    std::vector<std::string> steps;
    std::string lastDefinition;
    int datums = 0;
    const auto flush = [&] {
        if (datums > 0) steps.push_back("define " + lastDefinition + " x" + std::to_string(datums));
        datums = 0;
    };
    for (const std::string& call : calls) {
        if (call.starts_with("AddToDataDefinition [")) {
            const std::string definition = call.substr(21, call.find(',') - 21);
            if (definition != lastDefinition) flush();
            lastDefinition = definition;
            ++datums;
            continue;
        }
        flush();
        lastDefinition.clear();
        if (call.starts_with("MapClientEventToSimEvent") || call.starts_with("AddClientEventToNotificationGroup")) {
            continue;  // checked on their own below
        }
        steps.push_back(call);
    }
    flush();
    return steps;
}

TEST_F(SessionTest, SetUpDeclaresEverythingInItsOrder) {
    SetUpSession(fake.server);
    const std::vector<std::string> expected = {
        R"(SubscribeToSystemEvent [150,"Sim"])",
        R"(SubscribeToSystemEvent [151,"Frame"])",
        R"(SubscribeToSystemEvent [152,"AircraftLoaded"])",
        R"(SubscribeToSystemEvent [153,"PositionChanged"])",
        R"(SubscribeToSystemEvent [154,"FlightPlan"])",
        // {request, definition, user object, SECOND, no flags, origin, interval, limit}
        "define 0 x39", "RequestDataOnSimObject [0,0,0,4,0,0,1,0]",
        "define 2 x21", "RequestDataOnSimObject [2,2,0,4,0,0,1,0]",
        "define 3 x81", "RequestDataOnSimObject [3,3,0,4,0,0,2,0]",
        "define 12 x10", "RequestDataOnSimObject [12,12,0,4,0,0,5,0]",
        "define 1 x16", "RequestDataOnSimObject [1,1,0,4,0,0,2,0]",
        "define 4 x48", "RequestDataOnSimObject [4,4,0,4,0,0,3,0]",
        "define 5 x12", "RequestDataOnSimObject [5,5,0,4,0,0,5,0]",
        "define 6 x5",
        "define 7 x6",
        "define 8 x8", "RequestDataOnSimObject [8,8,0,4,0,0,10,0]",
        "define 9 x5", "RequestDataOnSimObject [9,9,0,4,0,0,20,0]",
        "define 10 x18", "RequestDataOnSimObject [10,10,0,4,0,0,15,0]",
        "define 11 x2", "RequestDataOnSimObject [11,11,0,4,0,0,10,0]",
        "define 13 x1", "define 14 x1", "define 15 x1", "define 16 x1", "define 17 x1", "define 18 x1",
        "define 19 x1", "define 20 x1", "define 21 x1",
        "SetNotificationGroupPriority [0,1]",
    };
    EXPECT_EQ(Steps(Calls()), expected);
    EXPECT_EQ(fake.journal.EntriesStartingWith("Files.AppendLine"),
              (std::vector<std::string>{"Files.AppendLine Logging started",
                                        "Files.AppendLine CreatedSimconnect data definitions",
                                        "Files.AppendLine Mapped Simconnect Events"}));
}

TEST_F(SessionTest, DatumsReachTheSimulatorExactlyAsWritten) {
    SetUpSession(fake.server);
    // {definition, datum index, name, unit, type}: units whose letter case matters,
    // the strings, the initial position and the write-only lights.
    struct Row {
        std::uint32_t definition;
        std::size_t index;
        const char* name;
        const char* unit;
        std::uint32_t type;
    };
    const Row rows[] = {
        {0, 0, "SIM ON GROUND", "Bool", SIMCONNECT_DATATYPE_INT32},
        {0, 27, "GROUND VELOCITY", "knots", SIMCONNECT_DATATYPE_INT32},
        {0, 31, "AUTOPILOT VERTICAL HOLD VAR", "Feet/minute", SIMCONNECT_DATATYPE_INT32},
        {0, 38, "AUTOPILOT ALTITUDE LOCK VAR:3", "feet", SIMCONNECT_DATATYPE_INT32},
        {1, 12, "G FORCE", "GForce", SIMCONNECT_DATATYPE_FLOAT64},
        {1, 15, "KOHLSMAN SETTING HG", "inHg", SIMCONNECT_DATATYPE_FLOAT64},
        {3, 13, "LIGHT LANDING:4", "Bool", SIMCONNECT_DATATYPE_INT32},
        {3, 69, "FUELSYSTEM PUMP SWITCH:16", "Enum", SIMCONNECT_DATATYPE_INT32},
        {3, 80, "CIRCUIT SWITCH ON:111", "Bool", SIMCONNECT_DATATYPE_INT32},
        {4, 20, "FUELSYSTEM VALVE SWITCH:1", "Bool", SIMCONNECT_DATATYPE_INT32},
        {4, 47, "PROP DEICE SWITCH:4", "Bool", SIMCONNECT_DATATYPE_INT32},
        {6, 4, "ATC ID", "", SIMCONNECT_DATATYPE_STRINGV},
        {7, 5, "DESIGN SPEED VS0", "Knot", SIMCONNECT_DATATYPE_INT32},
        {8, 0, "SEA LEVEL PRESSURE", "Hectopascal", SIMCONNECT_DATATYPE_INT32},
        {10, 0, "PARTIAL PANEL ADF", "Enum", SIMCONNECT_DATATYPE_INT32},
        {10, 17, "PARTIAL PANEL TACAN", "Enum", SIMCONNECT_DATATYPE_INT32},
        {12, 9, "EXIT OPEN:9", "Percent over 100", SIMCONNECT_DATATYPE_FLOAT64},
        {13, 0, "Initial Position", "", SIMCONNECT_DATATYPE_INITPOSITION},
        {17, 0, "LIGHT LANDING:4", "Bool", SIMCONNECT_DATATYPE_FLOAT64},
        {21, 0, "LIGHT POTENTIOMETER:86", "amps", SIMCONNECT_DATATYPE_FLOAT64},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.definition) + "/" + std::to_string(row.index));
        const auto datums = world.Definition("ZULtoMSFS", row.definition);
        ASSERT_LT(row.index, datums.size());
        EXPECT_EQ(datums[row.index].name, row.name);
        EXPECT_EQ(datums[row.index].unit, row.unit);
        EXPECT_EQ(datums[row.index].type, row.type);
        EXPECT_EQ(datums[row.index].epsilon, 0.0f);
        EXPECT_EQ(datums[row.index].datumId, SIMCONNECT_UNUSED);
    }
}

// Every key event, in the order it is mapped: rising ids, but for 297 after
// 217, 396 and 407 after 413, and the magnetos by position.
struct MappedEvent {
    std::uint32_t id;
    const char* name;
};
// clang-format off
const MappedEvent kMappedEvents[] = {
    {159, "AP_MASTER"}, {160, "YAW_DAMPER_TOGGLE"}, {161, "AUTO_THROTTLE_ARM"}, {162, "AUTO_THROTTLE_TO_GA"},
    {163, "AP_AIRSPEED_HOLD"}, {164, "AP_VS_HOLD"}, {165, "AP_SPD_VAR_SET"}, {167, "HEADING_BUG_SET"},
    {168, "AP_VS_VAR_SET_ENGLISH"}, {169, "VOR1_SET"}, {170, "VOR2_SET"}, {171, "AP_ATT_HOLD"}, {172, "AP_LOC_HOLD"},
    {173, "AP_APR_HOLD"}, {174, "AP_HDG_HOLD"}, {175, "AP_ALT_HOLD"}, {176, "AP_NAV1_HOLD"},
    {177, "AP_MAX_BANK_INC"}, {178, "AP_MAX_BANK_DEC"}, {179, "AP_N1_HOLD"}, {180, "TOGGLE_FLIGHT_DIRECTOR"},
    {181, "SYNC_FLIGHT_DIRECTOR_PITCH"}, {182, "AP_ALT_VAR_DEC"}, {183, "AP_ALT_VAR_INC"}, {184, "HEADING_BUG_DEC"},
    {185, "HEADING_BUG_INC"}, {186, "AP_SPD_VAR_DEC"}, {187, "AP_SPD_VAR_INC"}, {188, "AP_VS_VAR_DEC"},
    {189, "AP_VS_VAR_INC"}, {190, "INC_AUTOBRAKE_CONTROL"}, {191, "DEC_AUTOBRAKE_CONTROL"}, {192, "ELEV_TRIM_DN"},
    {193, "ELEV_TRIM_UP"}, {194, "RUDDER_TRIM_LEFT"}, {195, "RUDDER_TRIM_RIGHT"}, {196, "AILERON_TRIM_LEFT"},
    {197, "AILERON_TRIM_RIGHT"}, {198, "TOGGLE_TAXI_LIGHTS"}, {199, "TOGGLE_BEACON_LIGHTS"},
    {200, "TOGGLE_NAV_LIGHTS"}, {201, "STROBES_TOGGLE"}, {202, "LANDING_LIGHTS_TOGGLE"}, {203, "TOGGLE_LOGO_LIGHTS"},
    {204, "TOGGLE_RECOGNITION_LIGHTS"}, {205, "TOGGLE_WING_LIGHTS"}, {206, "PANEL_LIGHTS_TOGGLE"},
    {207, "TOGGLE_CABIN_LIGHTS"}, {211, "TOGGLE_MASTER_BATTERY"}, {212, "TOGGLE_ALTERNATOR1"},
    {213, "TOGGLE_ALTERNATOR2"}, {214, "TOGGLE_ALTERNATOR3"}, {215, "TOGGLE_ALTERNATOR4"}, {216, "APU_STARTER"},
    {217, "APU_OFF_SWITCH"}, {297, "FUELSYSTEM_VALVE_TOGGLE"}, {218, "APU_GENERATOR_SWITCH_TOGGLE"},
    {219, "TOGGLE_EXTERNAL_POWER"}, {220, "CABIN_NO_SMOKING_ALERT_SWITCH_TOGGLE"},
    {221, "CABIN_SEATBELTS_ALERT_SWITCH_TOGGLE"}, {222, "TOGGLE_PUSHBACK"}, {223, "PARKING_BRAKES"},
    {224, "PITOT_HEAT_TOGGLE"}, {225, "DECISION_HEIGHT_DEC"}, {226, "DECISION_HEIGHT_INC"},
    {227, "TOGGLE_STRUCTURAL_DEICE"}, {228, "TOGGLE_PROPELLER_DEICE"}, {229, "ANTISKID_BRAKES_TOGGLE"},
    {230, "CROSS_FEED_TOGGLE"}, {231, "SLEW_TOGGLE"}, {232, "PRESSURIZATION_PRESSURE_ALT_INC"},
    {233, "PRESSURIZATION_PRESSURE_ALT_DEC"}, {234, "PRESSURIZATION_PRESSURE_DUMP_SWTICH"}, {235, "GEAR_DOWN"},
    {236, "GEAR_UP"}, {237, "FLAPS_INCR"}, {238, "FLAPS_DECR"}, {239, "FLAPS_UP"}, {240, "FLAPS_SET"},
    {241, "FLAPS_DOWN"}, {242, "SPOILERS_ARM_TOGGLE"}, {243, "SPOILERS_SET"}, {244, "COM_RADIO_SET"},
    {245, "COM_STBY_RADIO_SET"}, {246, "COM2_RADIO_SET"}, {247, "COM2_STBY_RADIO_SET"}, {248, "ADF_SET"},
    {249, "NAV1_RADIO_SET"}, {250, "NAV2_RADIO_SET"}, {251, "COM1_RADIO_SWAP"}, {252, "COM2_RADIO_SWAP"},
    {253, "NAV1_RADIO_SWAP"}, {254, "NAV2_RADIO_SWAP"}, {255, "COM_RECEIVE_ALL_SET"}, {256, "MARKER_SOUND_SET"},
    {257, "RADIO_VOR1_IDENT_SET"}, {258, "RADIO_VOR2_IDENT_SET"}, {259, "RADIO_VOR1_IDENT_ENABLE"},
    {260, "RADIO_VOR1_IDENT_DISABLE"}, {261, "RADIO_VOR2_IDENT_ENABLE"}, {262, "RADIO_VOR2_IDENT_DISABLE"},
    {263, "COM_RADIO_WHOLE_DEC"}, {264, "COM_RADIO_WHOLE_INC"}, {265, "COM_RADIO_FRACT_DEC"},
    {266, "COM_RADIO_FRACT_INC"}, {267, "KOHLSMAN_INC"}, {268, "KOHLSMAN_DEC"}, {269, "KOHLSMAN_SET"},
    {270, "TOGGLE_STARTER1"}, {271, "TOGGLE_STARTER2"}, {272, "TOGGLE_STARTER3"}, {273, "TOGGLE_STARTER4"},
    {274, "THROTTLE_FULL"}, {275, "THROTTLE_DECR"}, {276, "THROTTLE_INCR"}, {277, "THROTTLE_CUT"},
    {278, "MIXTURE1_SET"}, {279, "MIXTURE2_SET"}, {280, "MIXTURE3_SET"}, {281, "MIXTURE4_SET"},
    {282, "MIXTURE1_RICH"}, {283, "MIXTURE2_RICH"}, {284, "MIXTURE3_RICH"}, {285, "MIXTURE4_RICH"},
    {286, "TURBINE_IGNITION_SWITCH_SET"}, {287, "TURBINE_IGNITION_SWITCH_SET1"},
    {288, "TURBINE_IGNITION_SWITCH_SET2"}, {289, "TURBINE_IGNITION_SWITCH_SET3"},
    {290, "TURBINE_IGNITION_SWITCH_SET4"}, {291, "AVIONICS_MASTER_SET"}, {292, "XPNDR_SET"},
    {293, "ANTI_ICE_TOGGLE_ENG1"}, {294, "ANTI_ICE_TOGGLE_ENG2"}, {295, "ANTI_ICE_TOGGLE_ENG3"},
    {296, "ANTI_ICE_TOGGLE_ENG4"}, {298, "TOGGLE_AIRCRAFT_EXIT"}, {300, "ATC_MENU_OPEN"}, {301, "ATC_MENU_CLOSE"},
    {302, "ATC_MENU_1"}, {303, "ATC_MENU_2"}, {304, "ATC_MENU_3"}, {305, "ATC_MENU_4"}, {306, "ATC_MENU_5"},
    {307, "ATC_MENU_6"}, {308, "ATC_MENU_7"}, {309, "ATC_MENU_8"}, {310, "ATC_MENU_9"}, {311, "ATC_MENU_0"},
    {312, "AXIS_AILERONS_SET"}, {313, "AXIS_ELEVATOR_SET"}, {314, "AXIS_RUDDER_SET"},
    {315, "FLY_BY_WIRE_ELAC_TOGGLE"}, {316, "FLY_BY_WIRE_FAC_TOGGLE"}, {317, "FLY_BY_WIRE_SEC_TOGGLE"},
    {318, "SIM_RATE_INCR"}, {319, "SIM_RATE_DECR"}, {320, "VIEW_RESET"}, {321, "ZOOM_1X"}, {322, "ZOOM_IN"},
    {323, "ZOOM_OUT"}, {324, "PAUSE_SET"}, {325, "VIEW_FORWARD"}, {326, "VIEW_FORWARD_RIGHT"}, {327, "VIEW_RIGHT"},
    {328, "VIEW_REAR_RIGHT"}, {329, "VIEW_REAR"}, {330, "VIEW_REAR_LEFT"}, {331, "PAN_LEFT"},
    {332, "VIEW_FORWARD_LEFT"}, {333, "VIEW_DOWN"}, {334, "VIEW_UP"}, {335, "EYEPOINT_UP"}, {336, "EYEPOINT_DOWN"},
    {337, "EYEPOINT_RIGHT"}, {338, "EYEPOINT_LEFT"}, {339, "EYEPOINT_FORWARD"}, {340, "EYEPOINT_BACK"},
    {341, "VIEW_MODE"}, {342, "FUELSYSTEM_PUMP_TOGGLE"}, {343, "PILOT_TRANSMITTER_SET"},
    {344, "COPILOT_TRANSMITTER_SET"}, {345, "FLIGHT_LEVEL_CHANGE_ON"}, {346, "AP_PANEL_SPEED_HOLD"},
    {347, "AP_PANEL_HEADING_HOLD"}, {348, "AP_PANEL_VS_HOLD"}, {349, "AP_PANEL_ALTITUDE_HOLD"},
    {350, "AP_NAV1_HOLD_ON"}, {351, "AP_MANAGED_SPEED_IN_MACH_ON"}, {352, "AP_MANAGED_SPEED_IN_MACH_OFF"},
    {353, "SPEED_SLOT_INDEX_SET"}, {354, "HEADING_SLOT_INDEX_SET"}, {355, "ALTITUDE_SLOT_INDEX_SET"},
    {356, "VS_SLOT_INDEX_SET"}, {358, "SLEW_AHEAD_PLUS"}, {359, "SLEW_AHEAD_MINUS"}, {360, "SLEW_HEADING_PLUS"},
    {361, "SLEW_HEADING_MINUS"}, {362, "SLEW_LEFT"}, {363, "SLEW_RIGHT"}, {364, "SLEW_ON"}, {365, "SLEW_OFF"},
    {366, "APU_BLEED_AIR_SOURCE_TOGGLE"}, {367, "BLEED_AIR_SOURCE_CONTROL_SET"}, {368, "ELECTRICAL_CIRCUIT_TOGGLE"},
    {369, "SET_AUTOBRAKE_CONTROL"}, {370, "RUDDER_TRIM_SET"}, {371, "PROP_PITCH1_INCR"}, {372, "PROP_PITCH2_INCR"},
    {373, "PROP_PITCH3_INCR"}, {374, "PROP_PITCH4_INCR"}, {375, "PROP_PITCH1_DECR"}, {376, "PROP_PITCH2_DECR"},
    {377, "PROP_PITCH3_DECR"}, {378, "PROP_PITCH4_DECR"}, {379, "PROP_PITCH1_SET"}, {380, "PROP_PITCH2_SET"},
    {381, "PROP_PITCH3_SET"}, {382, "PROP_PITCH4_SET"}, {383, "BAROMETRIC_STD_PRESSURE"},
    {384, "TOGGLE_FUEL_VALVE_ENG1"}, {385, "TOGGLE_FUEL_VALVE_ENG2"}, {386, "TOGGLE_FUEL_VALVE_ENG3"},
    {387, "TOGGLE_FUEL_VALVE_ENG4"}, {388, "SELECT_1"}, {389, "SELECT_2"},
    {390, "ELECTRICAL_BUS_TO_BUS_CONNECTION_TOGGLE:2"}, {392, "A32NX.FCU_SPD_SET"}, {393, "A32NX.FCU_HDG_SET"},
    {394, "A32NX.FCU_ALT_SET"}, {395, "A32NX.FCU_VS_SET"}, {397, "A32NX.FCU_VS_PUSH"}, {398, "A32NX.FCU_VS_PULL"},
    {399, "A32NX.FCU_LOC_PUSH"}, {400, "A32NX.FCU_APPR_PUSH"}, {401, "A32NX.FCU_EXPED_PUSH"},
    {402, "A32NX.FCU_AP_1_PUSH"}, {403, "A32NX.FCU_AP_2_PUSH"}, {404, "A32NX.FCU_AP_DISCONNECT_PUSH"},
    {405, "A32NX.FCU_ATHR_PUSH"}, {406, "A32NX.FCU_ATHR_DISCONNECT_PUSH"}, {408, "A32NX.FCU_SPD_PUSH"},
    {409, "A32NX.FCU_SPD_PULL"}, {410, "A32NX.FCU_HDG_PUSH"}, {411, "A32NX.FCU_HDG_PULL"},
    {412, "A32NX.FCU_ALT_PUSH"}, {413, "A32NX.FCU_ALT_PULL"}, {396, "A32NX.FCU_SPD_MACH_TOGGLE_PUSH"},
    {407, "A32NX.FCU_TRK_FPA_TOGGLE_PUSH"}, {414, "MAGNETO1_OFF"}, {415, "MAGNETO2_OFF"}, {416, "MAGNETO3_OFF"},
    {417, "MAGNETO4_OFF"}, {422, "MAGNETO1_LEFT"}, {423, "MAGNETO2_LEFT"}, {424, "MAGNETO3_LEFT"},
    {425, "MAGNETO4_LEFT"}, {418, "MAGNETO1_RIGHT"}, {419, "MAGNETO2_RIGHT"}, {420, "MAGNETO3_RIGHT"},
    {421, "MAGNETO4_RIGHT"}, {426, "MAGNETO1_BOTH"}, {427, "MAGNETO2_BOTH"}, {428, "MAGNETO3_BOTH"},
    {429, "MAGNETO4_BOTH"}, {430, "MAGNETO1_START"}, {431, "MAGNETO2_START"}, {432, "MAGNETO3_START"},
    {433, "MAGNETO4_START"},
};
// clang-format on

TEST_F(SessionTest, ClientEventsAreMappedInGroupZeroInMappingOrder) {
    SetUpSession(fake.server);
    std::vector<std::string> expected;
    for (const MappedEvent& event : kMappedEvents) {
        const std::string id = std::to_string(event.id);
        expected.push_back("MapClientEventToSimEvent [" + id + ",\"" + event.name + "\"]");
        expected.push_back("AddClientEventToNotificationGroup [0," + id + ",0]");
    }
    expected.push_back("SetNotificationGroupPriority [0,1]");
    std::vector<std::string> mapping;
    for (const std::string& call : Calls()) {
        if (call.starts_with("MapClientEventToSimEvent [") || call.starts_with("AddClientEventToNotificationGroup [") ||
            call.starts_with("SetNotificationGroupPriority [")) {
            mapping.push_back(call);
        }
    }
    EXPECT_EQ(mapping, expected);
    EXPECT_EQ(std::size(kMappedEvents), 268u);
}

TEST(ClientEventOrder, MovedRowsFollowTheRowsTheyBelongWith) {
    const auto order = ClientEventMappingOrder();
    const auto after = [&](std::uint32_t id) {
        const auto at = std::find(order.begin(), order.end(), id);
        return at + 1 == order.end() ? 0u : *(at + 1);
    };
    EXPECT_EQ(order.front(), 159u);
    EXPECT_EQ(after(217), 297u);
    EXPECT_EQ(after(297), 218u);
    EXPECT_EQ(after(296), 298u);
    EXPECT_EQ(after(395), 397u);
    EXPECT_EQ(after(413), 396u);
    EXPECT_EQ(after(396), 407u);
    EXPECT_EQ(after(407), 414u);
    // Magnetos: off 414-417, left 422-425, right 418-421, both and start 426-433.
    const std::vector<std::uint32_t> magnetos(std::find(order.begin(), order.end(), 414u), order.end());
    EXPECT_EQ(magnetos, (std::vector<std::uint32_t>{414, 415, 416, 417, 422, 423, 424, 425, 418, 419, 420, 421, 426,
                                                    427, 428, 429, 430, 431, 432, 433}));
    EXPECT_EQ(std::set<std::uint32_t>(order.begin(), order.end()).size(), order.size());
    EXPECT_EQ(ClientEventName(390), "ELECTRICAL_BUS_TO_BUS_CONNECTION_TOGGLE:2");
    EXPECT_FALSE(ClientEventName(166).has_value());
    EXPECT_FALSE(ClientEventName(391).has_value());
}

TEST_F(SessionTest, PeriodicRecordsArriveEveryIntervalPlusOneSeconds) {
    SetUpSession(fake.server);
    Pump();
    std::map<std::uint32_t, int> received;
    trace.clear();
    for (int second = 0; second < 42; ++second) {
        world.AdvanceTime(1000);
        Pump();
    }
    for (const auto& entry : trace) {
        if (entry.direction == "send" && entry.function == "SIMOBJECT_DATA") ++received[std::stoul(entry.arguments[0])];
    }
    // 42 seconds: the flight record every 2 s, systems every 3 s, fuel every 21 s.
    EXPECT_NEAR(received[kFlightRecord], 42 / 2, 1);
    EXPECT_NEAR(received[kSystemsRecord], 42 / 3, 1);
    EXPECT_NEAR(received[kFuelRecord], 42 / 21, 1);
    EXPECT_EQ(received.count(kIdentityStrings), 0u);
    EXPECT_EQ(received.count(kDesignRecord), 0u);
}

}  // namespace
}  // namespace tarvo::sim
