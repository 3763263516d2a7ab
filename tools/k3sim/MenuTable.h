/*
 * Lists every menu entry the simulator knows, with its name and whether MP may access it. The ids
 * run from 0 to 118 in order with no gaps, so each entry sits at the array index equal to its id.
 * Display code finds names through FindMenuEntry. kLastMainMenuId splits the ids between the two
 * menus.
 */
#pragma once
// The K3's menu entries as MN numbers them; entries 0 to 13 form the MAIN menu (MENU tap),
// the rest the CONFIG menu (CONFIG hold). MP reads and writes the entries marked mp.

#include <string_view>

namespace k3sim {

struct TMenuEntry {
  // MN number; FindMenuEntry matches on this, not on the array position.
  int id;
  // The label shown for the entry, at most eight characters in this table.
  std::string_view name;
  // True for 15 of the entries, from LCD ADJ (2) to ATTEN (117).
  bool mp;
};

// Lies outside the table's ids, so FindMenuEntry returns nullptr for it.
constexpr int kMenuNone = 255;
// Tests against this must use <=, since id 13 itself is still in MAIN.
constexpr int kLastMainMenuId = 13;

// 119 entries; a new one would take id 119 to keep ids equal to their positions.
constexpr TMenuEntry kMenuEntries[] = {
    {0, "ALARM", false},     {1, "IAMBIC", false},    {2, "LCD ADJ", true},    {3, "LCD BRT", true},
    {4, "LED BRT", true},    {5, "MSG RPT", true},    {6, "PADDLE", false},    {7, "RPT OFS", true},
    {8, "RX EQ", false},     {9, "TX EQ", false},     {10, "VOX GN", false},   {11, "ANTIVOX", false},
    {12, "WEIGHT", false},   {13, "2 TONE", false},   {14, "AFV TIM", false},  {15, "MIC+LIN", false},
    {16, "TX DLY", false},   {17, "AGC SLP", false},  {18, "FM MODE", false},  {19, "DIGOUT1", true},
    {20, "AGC HLD", false},  {21, "FM DEV", false},   {22, "EXT ALC", false},  {23, "KAT3", true},
    {24, "BAT MIN", false},  {25, "TX INH", false},   {26, "SER NUM", false},  {27, "TXG VCE", false},
    {28, "FW REVS", false},  {29, "DATE", false},     {30, "DATE MD", false},  {31, "DDS FRQ", false},
    {32, "LIN OUT", true},   {33, "KIO3", false},     {34, "ADC REF", false},  {35, "RFI DET", false},
    {36, "KDVR3", false},    {37, "AGC-S", false},    {38, "FLx BW", false},   {39, "FLx FRQ", false},
    {40, "FLx GN", false},   {41, "FLx ON", false},   {42, "FLTX md", false},  {43, "FP TEMP", false},
    {44, "FSK POL", false},  {45, "AUTOINF", false},  {46, "KBPF3", false},    {47, "AF LIM", false},
    {48, "KNB3", false},     {49, "KRC2 AC", false},  {50, "KRX3", false},     {51, "KXV3", false},
    {52, "LCD TST", false},  {53, "MIC SEL", false},  {54, "NB SAVE", false},  {55, "KPA3", true},
    {56, "PA TEMP", false},  {57, "RS232", false},    {58, "TUN PWR", true},   {59, "SYNC DT", false},
    {60, "SMTR MD", false},  {61, "AGC-F", false},    {62, "REF CAL", false},  {63, "SQ MAIN", false},
    {64, "SQ SUB", false},   {65, "SMTR OF", false},  {66, "SMTR SC", false},  {67, "SMTR PK", false},
    {68, "SPLT SV", false},  {69, "SPKRS", false},    {70, "SW TEST", false},  {71, "SW TONE", false},
    {72, "TECH MD", false},  {73, "TIME", false},     {74, "AGC THR", true},   {75, "PTT RLS", false},
    {76, "BND MAP", false},  {77, "TTY LTR", false},  {78, "TX ALC", false},   {79, "TXGN pwr", false},
    {80, "SUB AF", false},   {81, "PWR SET", false},  {82, "MIC BTN", false},  {83, "VCO MD", true},
    {84, "VFO CTS", false},  {85, "VFO FST", false},  {86, "VFO IND", false},  {87, "VFO OFS", false},
    {88, "WMTR pwr", false}, {89, "XVx ON", false},   {90, "XVx RF", false},   {91, "XVx IF", false},
    {92, "XVx PWR", false},  {93, "XVx OFS", false},  {94, "XVx ADR", false},  {95, "AF GAIN", false},
    {96, "TX ESSB", false},  {97, "SPKR+PH", false},  {98, "VFO B->A", false}, {99, "AGC PLS", false},
    {100, "RIT CLR", false}, {101, "TX GATE", false}, {102, "MEM 0-9", false}, {103, "PTT KEY", false},
    {104, "VFO CRS", false}, {105, "AFX MD", true},   {106, "SIG RMV", false}, {107, "AFSK TX", false},
    {108, "AGC DCY", false}, {109, "PB CTRL", false}, {110, "MACRO x", false}, {111, "L-MIX-R", true},
    {112, "CW QRQ", false},  {113, "TX DVR", false},  {114, "TX MON", false},  {115, "DUAL PB", false},
    {116, "VFO LNK", false}, {117, "ATTEN", true},    {118, "PREAMP2", false},
};

// The entry with that MN number, or nullptr.
const TMenuEntry* FindMenuEntry(int id);

}  // namespace k3sim
