#pragma once
// Front-panel switches as the CAT switch commands name them: SWTnn/SWHnn on the K3,
// SWnn on the K2. Each row says what a tap and a hold change in the radio.

#include "SimRadio.h"

namespace k3sim {

enum class TSwitchAction {
  None,  // accepted; changes nothing the CAT port reports
  BandDown,
  BandUp,
  Vox,
  Qsk,
  SwapVfos,
  Bset,
  CopyAToB,
  Split,
  Menu,
  Config,
  Xmit,
  Tune,
  ModeDown,
  ModeUp,
  Alt,
  TestMode,
  AtuTune,
  Atu,
  PlayMessage,
  Preamp,
  Att,
  RxAnt,
  Antenna,
  AgcSpeed,
  AgcOnOff,
  Xfil,
  DualPassband,
  Notch,
  ManualNotch,
  NoiseBlanker,
  NoiseReduction,
  MessageBank,
  Cwt,
  TextDecode,
  Scan,
  Afx,
  DataMode,
  Rit,
  Xit,
  Sub,
  Diversity,
  Fine,
  Coarse,
  LockA,
  ClearOffset,
  PreampAttCycle,
  MessageArm,
};

struct TK3Switch {
  int code;
  TSwitchAction tap;
  TSwitchAction hold;
  int message;  // message memory the M keys play
};

constexpr TK3Switch kK3Switches[] = {
    {8, TSwitchAction::None, TSwitchAction::None, 0},  // DISP / METER
    {9, TSwitchAction::BandDown, TSwitchAction::Vox, 0},
    {10, TSwitchAction::BandUp, TSwitchAction::Qsk, 0},
    {11, TSwitchAction::SwapVfos, TSwitchAction::Bset, 0},
    {12, TSwitchAction::None, TSwitchAction::None, 0},  // REV (FM repeaters only)
    {13, TSwitchAction::CopyAToB, TSwitchAction::Split, 0},
    {14, TSwitchAction::Menu, TSwitchAction::Config, 0},
    {15, TSwitchAction::None, TSwitchAction::None, 0},  // V>M / AF REC
    {16, TSwitchAction::Xmit, TSwitchAction::Tune, 0},
    {17, TSwitchAction::ModeDown, TSwitchAction::Alt, 0},
    {18, TSwitchAction::ModeUp, TSwitchAction::TestMode, 0},
    {19, TSwitchAction::AtuTune, TSwitchAction::Atu, 0},
    {21, TSwitchAction::PlayMessage, TSwitchAction::PlayMessage, 1},
    {23, TSwitchAction::None, TSwitchAction::None, 0},  // M>V / AF PLAY
    {24, TSwitchAction::Preamp, TSwitchAction::Att, 0},
    {25, TSwitchAction::RxAnt, TSwitchAction::None, 0},
    {26, TSwitchAction::Antenna, TSwitchAction::None, 0},
    {27, TSwitchAction::AgcSpeed, TSwitchAction::AgcOnOff, 0},
    {29, TSwitchAction::Xfil, TSwitchAction::DualPassband, 0},
    {31, TSwitchAction::PlayMessage, TSwitchAction::PlayMessage, 2},
    {32, TSwitchAction::Notch, TSwitchAction::ManualNotch, 0},
    {33, TSwitchAction::NoiseBlanker, TSwitchAction::None, 0},
    {34, TSwitchAction::NoiseReduction, TSwitchAction::None, 0},
    {35, TSwitchAction::PlayMessage, TSwitchAction::PlayMessage, 3},
    {37, TSwitchAction::None, TSwitchAction::MessageBank, 0},
    {39, TSwitchAction::PlayMessage, TSwitchAction::PlayMessage, 4},
    {40, TSwitchAction::Cwt, TSwitchAction::TextDecode, 0},
    {41, TSwitchAction::None, TSwitchAction::Scan, 0},
    {42, TSwitchAction::None, TSwitchAction::None, 0},  // SPOT / PITCH
    {43, TSwitchAction::Afx, TSwitchAction::DataMode, 0},
    {45, TSwitchAction::Rit, TSwitchAction::None, 0},
    {47, TSwitchAction::Xit, TSwitchAction::None, 0},
    {48, TSwitchAction::Sub, TSwitchAction::Diversity, 0},
    {49, TSwitchAction::Fine, TSwitchAction::Coarse, 0},
    {50, TSwitchAction::None, TSwitchAction::LockA, 0},
    {53, TSwitchAction::ClearOffset, TSwitchAction::None, 0},
    {56, TSwitchAction::None, TSwitchAction::None, 0},  // knob pushes
    {57, TSwitchAction::None, TSwitchAction::None, 0},
    {58, TSwitchAction::None, TSwitchAction::None, 0},
    {59, TSwitchAction::None, TSwitchAction::None, 0},
};

struct TK2Switch {
  int code;
  TSwitchAction action;
};

// After MSG (SW16) the keys 08..15 pick message memory 1..8 instead.
constexpr TK2Switch kK2Switches[] = {
    {1, TSwitchAction::BandUp},
    {3, TSwitchAction::BandDown},
    {6, TSwitchAction::NoiseBlanker},
    {8, TSwitchAction::None},
    {9, TSwitchAction::SwapVfos},
    {10, TSwitchAction::CopyAToB},
    {11, TSwitchAction::PreampAttCycle},
    {12, TSwitchAction::None},
    {13, TSwitchAction::Xfil},
    {14, TSwitchAction::ClearOffset},
    {15, TSwitchAction::None},
    {16, TSwitchAction::MessageArm},
    {22, TSwitchAction::None},
    {23, TSwitchAction::LockA},
    {33, TSwitchAction::Rit},
};

// Presses a K3 switch; known is false for a code the radio does not have.
TChange PressK3Switch(TSimRadio& radio, int code, bool hold, TMicros now, bool& known);
TChange PressK2Switch(TSimRadio& radio, int code, TMicros now, bool& known);

// Bandwidth (10 Hz units) of each crystal filter position.
constexpr int kFilterWidths[] = {280, 180, 50, 25, 600};

}  // namespace k3sim
