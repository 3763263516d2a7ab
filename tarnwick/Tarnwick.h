/* The driver's entry points as a host sees them: plain C, looked up by name after the
   library is loaded. Every one returns at once with its work done; a radioId (1 left,
   2 right) that names no connected radio makes a call write its neutral value and do
   nothing else. Events are handles of the platform's event table (velmora/Events.h). */
#ifndef TARNWICK_H
#define TARNWICK_H
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TARNWICK_API __attribute__((visibility("default")))

TARNWICK_API void VERSIONNO(int16_t* first, int16_t* second);
TARNWICK_API void WEBSITEURL(int32_t length, char* buffer);
TARNWICK_API void PICFILE(char* buffer, int32_t radioId);
TARNWICK_API void MANUALFILE(char* buffer, int32_t radioId);
TARNWICK_API void PORTINFO(int32_t length, char* buffer, int32_t radioId);
TARNWICK_API void GETNUMMODES(int32_t* count, int32_t radioId);
TARNWICK_API void GETMODENAMEATINDEX(int32_t length, char* buffer, int32_t modeIndex, int32_t radioId);
TARNWICK_API void SUPPORTSMORECONTROLS(uint8_t* flag);
TARNWICK_API void SUPPORTSSMALLMORECONTROLS(uint8_t* flag);
TARNWICK_API void SUPPORTSRIT(uint8_t* flag);
TARNWICK_API void SUPPORTSXIT(uint8_t* flag);
TARNWICK_API void SHOWABOUT();
TARNWICK_API void CONNECTRADIO(const char* portName, uintptr_t radioEvent, const char* portSettings, int32_t radioId);
TARNWICK_API void DISCONNECTRADIO(int32_t radioId);
TARNWICK_API void SETRADIODIRECTORY(const char* directory);
TARNWICK_API void SETBAUDRATE(const char* baud, int32_t radioId);
TARNWICK_API void PORTCONNECTSTORADIO(uint8_t* connected);
TARNWICK_API void GETSECSINCELASTRESPONSE(int32_t* seconds, int32_t radioId);
TARNWICK_API void TURNOFFRADIO(int32_t radioId);
TARNWICK_API void SETMSGEVENTHANDLES(uintptr_t msgOverEvent, uintptr_t msgStartEvent, int32_t radioId);
TARNWICK_API void SETLOGREQUESTEVENTHANDLE(uintptr_t logRequestEvent, int32_t radioId);
TARNWICK_API void GETMSGID(int32_t* messageIndex, int32_t radioId);
TARNWICK_API void CHANGEFREQUENCY(int32_t frequencyHz, int32_t radioId);
TARNWICK_API void GETFREQUENCY(int32_t* frequencyHz, int32_t radioId);
TARNWICK_API void READFREQUENCY(int32_t radioId);
TARNWICK_API void CHANGEMODE(int32_t modeIndex, int32_t radioId);
TARNWICK_API void GETMODE(int32_t* modeIndex, int32_t radioId);
TARNWICK_API void READMODE(int32_t radioId);
TARNWICK_API void GETOUTPUTPOWER(int32_t* watts, int32_t radioId);
TARNWICK_API void CHANGEAFGAIN(int32_t up, int32_t radioId);
TARNWICK_API void GETRITFREQ(int32_t* offsetHz, int32_t radioId);
TARNWICK_API void GETXITFREQ(int32_t* offsetHz, int32_t radioId);
TARNWICK_API void GETRITISON(uint8_t* on, int32_t radioId);
TARNWICK_API void GETXITISON(uint8_t* on, int32_t radioId);
TARNWICK_API void CLEARRITFREQ(int32_t radioId);
TARNWICK_API void MOVERITFREQUP(int32_t radioId);
TARNWICK_API void MOVERITFREQDOWN(int32_t radioId);
TARNWICK_API void SETRITSTATUS(int32_t on, int32_t radioId);
TARNWICK_API void SETXITSTATUS(int32_t on, int32_t radioId);
TARNWICK_API void READRITSTATUS(int32_t radioId);
TARNWICK_API void READXITSTATUS(int32_t radioId);
TARNWICK_API void GETKEYERSPEED(int32_t* wordsPerMinute, int32_t radioId);
TARNWICK_API void CHANGEPADDLESPEED(int32_t wordsPerMinute, int32_t radioId);
TARNWICK_API void INCREMENTPADDLESPEED(int32_t step, int32_t radioId);
TARNWICK_API void SENDMORSEMESSAGE(const char* text, int32_t radioId);
TARNWICK_API void SETMSGATINDEX(const char* text, int32_t messageIndex, int32_t radioId);
TARNWICK_API void SENDMSGATINDEX(int32_t messageIndex, int32_t radioId);
TARNWICK_API void SENDAUTOREPEATMESSAGE(int32_t unused, const char* repeatText, const char* firstText, int32_t radioId);
TARNWICK_API void STOPAUTOREPEATMESSAGE(int32_t radioId);
TARNWICK_API void SETAUTOREPEATDELAYTIME(const char* reports, int32_t radioId);
TARNWICK_API void SETAUTOREPEATSTATUS(int32_t on, int32_t radioId);
TARNWICK_API void STOREVFOMEMORY(const char* text, int32_t radioId);
TARNWICK_API void GETNUMVFOMEMORIES(int32_t* count, int32_t radioId);
TARNWICK_API void GETVFOMEMORYATINDEX(int32_t length, char* buffer, int32_t memoryIndex, int32_t radioId);
TARNWICK_API void UPDATEBANDLIMITS(const char* path);
TARNWICK_API void TURNONSWRTUNING(int32_t radioId);
TARNWICK_API void TURNOFFSWRTUNING(int32_t radioId);
TARNWICK_API void TOGGLESWRTUNE(int32_t radioId);
TARNWICK_API void SHOWMORECONTROLS(int32_t radioId);
TARNWICK_API void UPDATEMORECONTROLS(int32_t ignored);
TARNWICK_API void SHOWSMALLMORECONTROLS(int32_t radioId);
TARNWICK_API void SHOWCONFIG();
TARNWICK_API void SHOWKEYBOARD(int32_t radioId);
TARNWICK_API void HIDEKEYBOARD(int32_t radioId);
TARNWICK_API void SHOWMSGBUTTONS(int32_t radioId);
TARNWICK_API void HIDEMSGBUTTONS(int32_t radioId);
TARNWICK_API void HIDECONFIGPANEL(int32_t radioId);
TARNWICK_API void HIDECLOSEPANEL(int32_t radioId);
TARNWICK_API void HIDESMALLPANEL(int32_t radioId);
TARNWICK_API void SHOWSMALLPANEL(int32_t radioId);
TARNWICK_API void REMOVEMOREFORMCAPTION(int32_t radioId);
TARNWICK_API void DISABLEMOREFORMESCAPEKEY(int32_t radioId);
TARNWICK_API void INITTITLEBARFLAG(uint8_t flag);
TARNWICK_API void SHOWTITLEBARS(int32_t radioId);
TARNWICK_API void HIDETITLEBARS(int32_t radioId);
TARNWICK_API void RADIOISPAGING(uint8_t* paging, int32_t radioId);
TARNWICK_API void SETRADIOFOCUSTOPAGING(int32_t radioId);
TARNWICK_API void SETCENTEREDFORMSINFO(int32_t first, int32_t second, int32_t third, int32_t fourth, uint8_t flag);
TARNWICK_API void SETSTARTTIME(const char* dateTime);
TARNWICK_API void SETENDTIMES(const char* dateTimeB, const char* dateTimeA);
/* The radio's network control port for Hamlib clients (NET rigctl): on != 0 listens at
   address ("127.0.0.1" when empty) and port, 0 closes it. Writes the TCP port listened on,
   0 when closed or when it could not listen. */
TARNWICK_API void SETRADIOSHARING(int32_t on, const char* address, int32_t port, int32_t* listeningPort,
                                  int32_t radioId);

#ifdef __cplusplus
}
#endif

#endif
