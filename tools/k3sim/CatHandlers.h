/*
 * Declares every CAT handler in one place, grouped by the .cpp file that defines them. Each
 * handler takes one TCatCall, whose params hold the text after the mnemonic. A handler answers
 * with Reply or Refuse and edits radio directly. Side effects that need follow-up, such as ifEvent
 * or a TChange from the radio, are recorded in change rather than acted on by the handler.
 */
#pragma once
// Handlers of the CAT command table, grouped by what they touch.

#include "CatCommands.h"

namespace k3sim {

// Levels, filters and modes.
void CatAfGain(TCatCall& c);
void CatAfGainSub(TCatCall& c);
void CatRfGain(TCatCall& c);
void CatRfGainSub(TCatCall& c);
void CatMicGain(TCatCall& c);
void CatKeyerSpeed(TCatCall& c);
void CatPower(TCatCall& c);
void CatPreamp(TCatCall& c);
void CatPreampSub(TCatCall& c);
void CatAttenuator(TCatCall& c);
void CatAttenuatorSub(TCatCall& c);
void CatNoiseBlanker(TCatCall& c);
void CatAntenna(TCatCall& c);
void CatAgc(TCatCall& c);
void CatFilterWidth(TCatCall& c);
void CatFilterWidthSub(TCatCall& c);
void CatBandwidth(TCatCall& c);
void CatBandwidthSub(TCatCall& c);
void CatDataMode(TCatCall& c);
void CatMode(TCatCall& c);
void CatModeSub(TCatCall& c);

// VFOs, split, RIT/XIT and locks.
void CatVfoA(TCatCall& c);
void CatVfoB(TCatCall& c);
void CatReceiveVfo(TCatCall& c);
void CatTransmitVfo(TCatCall& c);
void CatUp(TCatCall& c);
void CatDown(TCatCall& c);
void CatUpB(TCatCall& c);
void CatDownB(TCatCall& c);
void CatRitOn(TCatCall& c);
void CatXitOn(TCatCall& c);
void CatRitClear(TCatCall& c);
void CatRitUp(TCatCall& c);
void CatRitDown(TCatCall& c);
void CatRitOffset(TCatCall& c);
void CatLock(TCatCall& c);
void CatLockSub(TCatCall& c);

// Status and display.
void CatInfo(TCatCall& c);
void CatDisplay(TCatCall& c);
void CatVfoBDisplay(TCatCall& c);
void CatIcons(TCatCall& c);
void CatIdentity(TCatCall& c);
void CatOptions(TCatCall& c);
void CatRevision(TCatCall& c);
void CatSMeter(TCatCall& c);
void CatSMeterSub(TCatCall& c);
void CatSMeterHigh(TCatCall& c);
void CatBarGraph(TCatCall& c);

// Meta commands, power and menus.
void CatAutoInfo(TCatCall& c);
// CatK2Mode and CatK3Mode set k2Ext and k3Ext, which change the reply formats of many other
// handlers.
void CatK2Mode(TCatCall& c);
void CatK3Mode(TCatCall& c);
void CatPowerState(TCatCall& c);
void CatMenu(TCatCall& c);
void CatMenuParameter(TCatCall& c);

// Transmitting, CW and switches.
void CatKey(TCatCall& c);
void CatTextBuffer(TCatCall& c);
void CatTransmitQuery(TCatCall& c);
void CatReceive(TCatCall& c);
void CatTransmit(TCatCall& c);
void CatSwitchTap(TCatCall& c);
void CatSwitchHold(TCatCall& c);
// On a K3 this reads the SWR; on a K2 the same mnemonic presses a switch.
void CatSwitchOrSwr(TCatCall& c);

}  // namespace k3sim
