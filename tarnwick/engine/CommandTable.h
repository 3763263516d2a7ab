// The questions the driver asks the radio, with the pause each one needs, the poll cycle
// and the start-up sequence built from them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "EnumTables.h"
#include "PanelControls.h"

namespace tarnwick {

enum class TQuery : uint8_t {
    ReadVfoA,
    ReadVfoB,
    ReadMode,
    ReadAutoInfo,
    ReadK3Mode,
    ReadId,
    ReadPowerState,
    ReadRit,
    ReadXit,
    ReadLock,
    QueryFr,
    Receive,
    ReadAfGain,
    ReadSubAfGain,
    ReadRfGain,
    ReadSubRfGain,
    ReadKeyerSpeed,
    ReadPower,
    ReadMicGain,
    ReadDisplay,
    ReadVfoBDisplay,
    ReadIcons,
    ReadInfo,
    ReadBandwidth,
    ReadSMeter,
    ReadTransmitState,
    ReadBufferState,
    ReadOptions,
    ReadMcuRev,
    ReadDspRev,
    ReadAuxDspRev,
    ReadDvrRev,
    ReadFrontPanelRev,
    ReadDataMode,
};

struct TQuerySpec {
    TQuery query;
    std::string_view text;
    int waitMs;   // the radio's time to answer before the next command
};

// Index = TQuery value.
inline constexpr TQuerySpec Queries[] = {
    {TQuery::ReadVfoA, "FA;", 100},       {TQuery::ReadVfoB, "FB;", 100},        {TQuery::ReadMode, "MD;", 100},
    {TQuery::ReadAutoInfo, "AI;", 100},   {TQuery::ReadK3Mode, "K3;", 100},      {TQuery::ReadId, "ID;", 100},
    {TQuery::ReadPowerState, "PS;", 100}, {TQuery::ReadRit, "RT;", 100},         {TQuery::ReadXit, "XT;", 100},
    {TQuery::ReadLock, "LK;", 100},       {TQuery::QueryFr, "FR;", 100},         {TQuery::Receive, "RX;", 100},
    {TQuery::ReadAfGain, "AG;", 0},       {TQuery::ReadSubAfGain, "AG$;", 0},    {TQuery::ReadRfGain, "RG;", 0},
    {TQuery::ReadSubRfGain, "RG$;", 0},   {TQuery::ReadKeyerSpeed, "KS;", 0},    {TQuery::ReadPower, "PC;", 0},
    {TQuery::ReadMicGain, "MG;", 0},      {TQuery::ReadDisplay, "DS;", 0},       {TQuery::ReadVfoBDisplay, "DB;", 0},
    {TQuery::ReadIcons, "IC;", 0},        {TQuery::ReadInfo, "IF;", 0},          {TQuery::ReadBandwidth, "FW;", 0},
    {TQuery::ReadSMeter, "SM;", 0},       {TQuery::ReadTransmitState, "TQ;", 0}, {TQuery::ReadBufferState, "TB;", 0},
    {TQuery::ReadOptions, "OM;", 0},      {TQuery::ReadMcuRev, "RVM;", 0},       {TQuery::ReadDspRev, "RVD;", 0},
    {TQuery::ReadAuxDspRev, "RVA;", 0},   {TQuery::ReadDvrRev, "RVR;", 0},       {TQuery::ReadFrontPanelRev, "RVF;", 0},
    {TQuery::ReadDataMode, "DT;", 100},
};

static_assert(InEnumOrder(Queries, &TQuerySpec::query), "the query table is indexed by TQuery");

constexpr const TQuerySpec& QuerySpec(TQuery query)
{
    return Queries[static_cast<int>(query)];
}

struct TPollStep {
    TQuery query;
    bool needsSubReceiver;   // asked only when the options reply names a sub receiver
};

// One poll cycle, about 500 ms with its waits; its TB reply paces the stored messages.
inline constexpr TPollStep PollCycleSteps[] = {
    {TQuery::ReadIcons, false},       {TQuery::ReadRit, false},           {TQuery::ReadXit, false},
    {TQuery::ReadDisplay, false},     {TQuery::ReadLock, false},          {TQuery::ReadMode, false},
    {TQuery::ReadVfoBDisplay, false}, {TQuery::ReadInfo, false},          {TQuery::ReadBandwidth, false},
    {TQuery::ReadAfGain, false},      {TQuery::ReadSubAfGain, true},      {TQuery::ReadRfGain, false},
    {TQuery::ReadSubRfGain, true},    {TQuery::ReadKeyerSpeed, false},    {TQuery::ReadPower, false},
    {TQuery::ReadSMeter, false},      {TQuery::ReadTransmitState, false}, {TQuery::ReadBufferState, false},
    {TQuery::ReadMicGain, false},     {TQuery::ReadVfoB, false},
};

// Front-panel switches the driver presses through "SWH" (hold) or "SWT" (tap) + code.
enum class TSwitch : uint8_t { VfoAB, Tune, AtuBypass, AtuTune, AgcOff, CwTuningAid };

struct TSwitchSpec {
    TSwitch switchId;
    std::string_view code;
    bool hold;
};

// Index = TSwitch value.
inline constexpr TSwitchSpec Switches[] = {
    {TSwitch::VfoAB, K3Switch(TPanelKey::VfoAB), false},
    {TSwitch::Tune, K3Switch(TPanelKey::Transmit), true},
    {TSwitch::AtuBypass, K3Switch(TPanelKey::AtuTune), true},
    {TSwitch::AtuTune, K3Switch(TPanelKey::AtuTune), false},
    {TSwitch::AgcOff, K3Switch(TPanelKey::Agc), true},
    {TSwitch::CwTuningAid, K3Switch(TPanelKey::CwTune), false},
};

static_assert(InEnumOrder(Switches, &TSwitchSpec::switchId), "the switch table is indexed by TSwitch");

constexpr const TSwitchSpec& SwitchSpec(TSwitch switchId)
{
    return Switches[static_cast<int>(switchId)];
}

struct TStartupStep {
    std::string_view text;
    // How long the radio is given to answer this question before the next step goes out; 0
    // for a setting, which the radio has carried out once it answers the question after it.
    int answerWaitMs;
    bool polledOnly;   // only when the host asked for radio-state events
};

// Brings the radio into the state the driver expects: auto-info on, extended K3 replies,
// both VFOs unlocked, out of any menu.
inline constexpr TStartupStep StartupSteps[] = {
    {"PS;", 100, false},  {"AI1;", 0, false}, {"AI;", 100, false}, {"MD;", 100, false}, {"FA;", 100, false},
    {"OM;", 0, false},    {"RVM;", 0, false}, {"RVD;", 0, false},  {"RVA;", 0, false},  {"RVR;", 0, false},
    {"RVF;", 0, false},   {"ID;", 100, true}, {"RX;", 0, true},    {"FB;", 100, true},  {"FR;", 100, true},
    {"RT;", 100, true},   {"XT;", 100, true}, {"K31;", 0, true},   {"K3;", 100, true},  {"LK0;", 0, true},
    {"SWT11;", 0, true},  {"LK0;", 0, true},  {"SWT11;", 0, true}, {"DS;", 0, true},    {"IC;", 0, true},
    {"MN255;", 0, false},
};

// After the port opens the radio is asked for its identity this often until it answers: one
// on a slow adapter may miss the first bytes.
inline constexpr std::string_view WakeUpQuestion = "ID;";
inline constexpr int WakeUpAskEveryMs = 200;

}   // namespace tarnwick
