#pragma once
// The simulated radio's state and the operations the front panel and the CAT port share.

#include "Bands.h"
#include "Keyer.h"
#include "MenuTable.h"
#include "SimTime.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace k3sim {

enum class TModel { K3, K2 };

// What a change did, so the auto-info modes can report it.
struct TChange {
  bool ifEvent = false;             // a frequency/mode event: AI1 pushes an IF
  bool bandChange = false;          // the radio is busy for the band change
  bool refused = false;             // the radio would not do it (locked VFO, bad value)
  std::vector<std::string> pushes;  // GET texts whose replies AI2 pushes

  void Push(const std::string& get);
  void Merge(const TChange& other);
};

struct TVfo {
  long long hz = 14060000;
  char mode = '3';  // MD digit
  bool locked = false;
};

struct TBandMemory {
  long long hzA = 0;
  long long hzB = 0;
  char mode = '3';
  int preamp = 0;
  int att = 0;
  int antenna = 1;
  bool visited = false;
};

struct TSimRadio {
  TModel model = TModel::K3;
  bool powerOn = true;

  TVfo vfoA;
  TVfo vfoB;
  int band = 5;         // index into kBandSegments
  int dataSubMode = 0;  // DT: 0 DATA A, 1 AFSK A, 2 FSK D, 3 PSK D
  bool split = false;   // transmit on VFO B
  bool rxOnB = false;   // K2: receive on VFO B
  bool linked = false;  // VFO B follows VFO A
  bool bandsIndependent = false;

  bool ritOn = false;
  bool xitOn = false;
  int ritOffset = 0;  // Hz, shared by RIT and XIT

  int afGain = 150, afGainSub = 150;
  int rfGain = 250, rfGainSub = 250;
  int micGain = 30;
  int power = 100;
  int keyerSpeed = 20;
  int preamp = 0, preampSub = 0;
  int att = 0, attSub = 0;
  bool nb = false, nbSub = false;
  bool nr = false;
  bool notch = false, manualNotch = false;
  bool agcOn = true, agcFast = false;
  int antenna = 1;
  bool rxAnt = false;
  bool atuOn = true;
  bool vox = false, qsk = false;
  bool testMode = false;
  bool subOn = false;
  bool diversity = false;
  bool cwt = false;
  bool dualPassband = false;
  bool afx = false;
  bool fine = false, coarse = false;
  bool scan = false;
  bool bset = false;
  bool textDecode = false;
  bool msgBank2 = false;
  int xfil = 1;         // crystal filter 1..5
  int bandwidth = 270;  // 10 Hz units
  int bandwidthSub = 270;

  std::string options = "APXSDF------";  // OM slots 3..14
  std::map<char, std::string> revisions = {{'M', "05.67"},
                                           {'D', "02.86"},
                                           {'A', "01.24"},
                                           {'R', "01.09"},
                                           {'F', "01.15"}};

  bool pttOn = false;   // XMIT or TX
  bool tuning = false;  // TUNE
  int swrTenths = 13;   // SWR the ATU measures, 1.3:1
  int sMeter = 9;       // bars 0..21 (S9)
  int sMeterSub = 5;

  int autoInfo = 0;
  int k2Ext = 0;
  int k3Ext = 0;

  int menuId = kMenuNone;
  bool menuFromConfig = false;
  std::map<int, int> menuValues;

  int vfoBDisplay = 0;       // DBnn alternate display
  std::string scrollText;    // DBc characters shown in VFO B
  std::string rxText;        // decoded text TB hands out
  std::string vfoBOverride;  // operator-forced VFO B text (control "set dbtext")

  std::array<TBandMemory, kBandCount> bands{};
  bool k2MessageArmed = false;
  std::array<std::string, 8> messages = {"CQ CQ DE K3SIM K3SIM K", "TU 5NN", "QRZ?", "73", "", "", "", ""};
  TKeyer keyer;
  bool playingMessage = false;  // the keyer holds a message memory's text
  bool bandChangeIf = false;    // the next IF reports a band change (K22)

  explicit TSimRadio(TModel m = TModel::K3);

  bool IsK2() const { return model == TModel::K2; }
  bool HasOption(char letter) const;
  int MaxPower() const;
  bool Transmitting(TMicros now) const;
  bool InMenu() const { return menuId != kMenuNone; }
  // VFO the receiver listens on (VFO B only on a K2 set to B).
  const TVfo& RxVfo() const { return rxOnB ? vfoB : vfoA; }

  // A typed frequency as the radio takes it: in range, the hertz digit only with FINE.
  long long EnteredHz(long long hz) const;
  // Frequency entry: snaps to the range and changes band when needed.
  TChange EnterVfoA(long long hz);
  TChange SetVfoB(long long hz);
  // Knob or UP/DN: moves within the band, refused while locked.
  TChange TurnVfo(bool vfoBKnob, long long deltaHz);
  TChange StepBandBy(int direction);
  TChange SetMode(bool vfoBMode, char digit);
  TChange SetSplit(bool on);
  TChange SwapVfos();
  TChange CopyAToB();
  TChange SetRitOffset(int hz);
  TChange MenuValueStep(int direction);
  // Switched on at the front panel: the CAT modes start from their power-up defaults.
  void PowerUp(TMicros now);
  int MenuValue() const;
  int RitLimit() const { return IsK2() ? 9990 : 9999; }

 private:
  void StoreBand();
  void RecallBand(int index);
};

// Clamps v into [lo, hi].
int Clamp(int v, int lo, int hi);

}  // namespace k3sim
