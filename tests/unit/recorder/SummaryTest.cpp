// The summary of a recording: hand-made lines and the text a pilot's report
// is answered from.
#include "recorder/Summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::recorder {
namespace {

constexpr const char* kFlightHeader =
    R"({"t":0,"th":0,"kind":"recording","format":1,"program":"Tarvo81_Ldr","part":0,"bound":536870912,"parts":8})";

struct SummaryCase {
    const char* name;
    std::vector<std::string> lines;
    std::string expected;
};

TEST(RecorderSummary, SaysWhatEachAircraftFoundAndWhichCommandsDidNothing) {
    const std::vector<SummaryCase> cases = {
        {"nothing selected",
         {kFlightHeader, R"({"t":5,"th":0,"kind":"startup","version":"2970","catchScrollLock":1,"fmaCallouts":0})"},
         "Flight recording: 1 part, 2 lines.\n"
         "Started by crew app version 2970, catch scroll lock 1, FMA callouts 0.\n"
         "\nNo aircraft was selected.\n"},
        {"two aircraft, misses counted, searches",
         {kFlightHeader, R"({"t":5,"th":0,"kind":"startup","version":"2970","catchScrollLock":0,"fmaCallouts":1})",
          R"({"t":2000000,"th":0,"kind":"aircraft","id":51,"discovers":true})",
          R"({"t":2500000,"th":1,"kind":"search","search":"atcMenu","found":true,"address":305419896,"bytesFrom":305419896,"bytes":"50414e454c"})",
          R"({"t":9000000,"th":2,"kind":"slots","aircraft":51,"slots":[)"
          R"({"slot":"StrobeLightSwitch","variable":"L:ASCRJ_EXTL_STROBE","id":null},)"
          R"({"slot":"NavLightSwitch","variable":"L:ASCRJ_EXTL_NAV","id":4},)"
          R"({"slot":"NavLightSwitch","variable":"L:ASCRJ_EXTL_NAV","id":4},)"
          R"({"slot":"TaxiLightSwitch","variable":"L:ASCRJ_OVHD_TAXI","id":null},)"
          R"({"slot":"TaxiLightSwitch","variable":"L:ASCRJ_TAXI_2","id":null},)"
          R"({"slot":"GsxState","variable":"L:FSDT_GSX_STATE","id":0}]})",
          R"({"t":10000000,"th":0,"kind":"slotMiss","aircraft":51,"code":65560,"slot":"StrobeLightSwitch","variable":"L:ASCRJ_EXTL_STROBE"})",
          R"({"t":11000000,"th":0,"kind":"slotMiss","aircraft":51,"code":66240,"slot":"TaxiLightSwitch","variable":"L:ASCRJ_OVHD_TAXI"})",
          R"({"t":12000000,"th":0,"kind":"slotMiss","aircraft":51,"code":65560,"slot":"StrobeLightSwitch","variable":"L:ASCRJ_EXTL_STROBE"})",
          R"({"t":13000000,"th":3,"kind":"slotMiss","aircraft":51,"code":65560,"slot":"StrobeLightSwitch","variable":"L:ASCRJ_EXTL_STROBE"})",
          R"({"t":20000000,"th":0,"kind":"aircraft","id":17,"discovers":true})",
          R"({"t":21000000,"th":4,"kind":"search","search":"fenixTakeoff","found":false,"stopped":true})"},
         "Flight recording: 1 part, 11 lines.\n"
         "Started by crew app version 2970, catch scroll lock 0, FMA callouts 1.\n"
         "\nAircraft 51, selected at 2.000 s:\n"
         "  Cockpit functions found: 2 of 4.\n"
         "    NavLightSwitch GsxState\n"
         "  Cockpit functions not found: 2.\n"
         "    StrobeLightSwitch (L:ASCRJ_EXTL_STROBE)\n"
         "    TaxiLightSwitch (L:ASCRJ_OVHD_TAXI or L:ASCRJ_TAXI_2)\n"
         "  Crew commands that did nothing for want of their cockpit function:\n"
         "    command 65560: StrobeLightSwitch (L:ASCRJ_EXTL_STROBE), 3 times\n"
         "    command 66240: TaxiLightSwitch (L:ASCRJ_OVHD_TAXI), once\n"
         "\nAircraft 17, selected at 20.000 s:\n"
         "  No slot table: its discovery did not finish while recording.\n"
         "  No crew command missed a cockpit function.\n"
         "\nMemory searches:\n"
         "  atcMenu at 2.500 s: found at 0x12345678\n"
         "  fenixTakeoff at 21.000 s: not found (stopped early)\n"},
        {"a recording that begins after the start, with a part lost to the disk",
         {kFlightHeader, R"({"t":0,"th":0,"kind":"dropped","lines":12})",
          R"({"t":900,"th":0,"kind":"slotMiss","aircraft":1,"code":66239,"slot":"BeaconLightSwitch","variable":null})",
          R"({"t":1000,"th":0,"kind":"aircraft","id":10,"discovers":false})",
          R"({"t":1200,"th":1,"kind":"slots","aircraft":10,"slots":[{"slot":"GsxState","variable":"L:FSDT_GSX_STATE","id":3}]})",
          kFlightHeader},
         "Flight recording: 2 parts, 6 lines.\n"
         "12 lines were dropped (the disk could not keep up): facts may be missing.\n"
         "The start-up is not in the recording: it does not reach back that far.\n"
         "\nAircraft 1, in use before the recording's first selection:\n"
         "  No slot table recorded for it.\n"
         "  Crew commands that did nothing for want of their cockpit function:\n"
         "    command 66239: BeaconLightSwitch (no variable on this aircraft), once\n"
         "\nAircraft 10, selected at 0.001 s:\n"
         "  Cockpit functions found: 1 of 1.\n"
         "    GsxState\n"
         "  Every cockpit function looked for was found.\n"
         "  No crew command missed a cockpit function.\n"},
    };
    for (const SummaryCase& row : cases) {
        SCOPED_TRACE(row.name);
        std::vector<Value> lines;
        for (const std::string& text : row.lines) {
            std::string why;
            auto line = ParseLine(text, &why);
            ASSERT_TRUE(line.has_value()) << why << ": " << text;
            lines.push_back(std::move(*line));
        }
        EXPECT_EQ(Summarize(lines), row.expected);
    }
}

}  // namespace
}  // namespace tarvo::recorder
