/* The driver's entry points, each written once: its name, its parameters and what a host
   tells the operator when a driver lacks it (TARNWICK_SILENT: nothing). The rows are in the
   order a host looks them up; TARNWICK_DRIVER_ENTRY rows are exported but never looked up.
   Define TARNWICK_ENTRY(name, params, missing) and TARNWICK_DRIVER_ENTRY(name, params), then
   include this list; it undefines both at its end. The build writes the driver's version
   script from these rows, so a new entry point is one row here. */
#ifndef TARNWICK_SILENT
#define TARNWICK_SILENT 0
#endif

TARNWICK_ENTRY(VERSIONNO, (int16_t * first, int16_t* second), TARNWICK_SILENT)
TARNWICK_ENTRY(WEBSITEURL, (int32_t length, char* buffer), TARNWICK_SILENT)
TARNWICK_ENTRY(PICFILE, (char* buffer, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(MANUALFILE, (char* buffer, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(PORTINFO, (int32_t length, char* buffer, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(STOREVFOMEMORY, (const char* text, int32_t radioId), "Function StoreVFOMemory not found in DLL")
TARNWICK_ENTRY(GETNUMVFOMEMORIES, (int32_t * count, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(GETVFOMEMORYATINDEX, (int32_t length, char* buffer, int32_t memoryIndex, int32_t radioId),
               TARNWICK_SILENT)
TARNWICK_ENTRY(CONNECTRADIO, (const char* portName, uintptr_t radioEvent, const char* portSettings, int32_t radioId),
               "Library function pConnectRadio not found")
TARNWICK_ENTRY(DISCONNECTRADIO, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SETLOGREQUESTEVENTHANDLE, (uintptr_t logRequestEvent, int32_t radioId),
               "Library function pSetLogRequestEventHandle not found")
TARNWICK_ENTRY(SETMSGEVENTHANDLES, (uintptr_t msgOverEvent, uintptr_t msgStartEvent, int32_t radioId),
               "Library function pSetMsgEventHandles not found")
TARNWICK_ENTRY(GETMSGID, (int32_t * messageIndex, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(CHANGEFREQUENCY, (int32_t frequencyHz, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(CHANGEPADDLESPEED, (int32_t wordsPerMinute, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(INCREMENTPADDLESPEED, (int32_t step, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SENDMORSEMESSAGE, (const char* text, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SETAUTOREPEATDELAYTIME, (const char* reports, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SETAUTOREPEATSTATUS, (int32_t on, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SETMSGATINDEX, (const char* text, int32_t messageIndex, int32_t radioId),
               "SetMsgAtIndex is not available")
TARNWICK_ENTRY(SENDMSGATINDEX, (int32_t messageIndex, int32_t radioId), "SendMsgAtIndex is not available")
TARNWICK_ENTRY(SENDAUTOREPEATMESSAGE, (int32_t unused, const char* repeatText, const char* firstText, int32_t radioId),
               TARNWICK_SILENT)
TARNWICK_ENTRY(STOPAUTOREPEATMESSAGE, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(GETFREQUENCY, (int32_t * frequencyHz, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(GETOUTPUTPOWER, (int32_t * watts, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(READFREQUENCY, (int32_t radioId), "Library function pReadFrequency not found")
TARNWICK_ENTRY(GETRITFREQ, (int32_t * offsetHz, int32_t radioId), "Library function pGetRitFreq not found")
TARNWICK_ENTRY(GETXITFREQ, (int32_t * offsetHz, int32_t radioId), "Library function pGetXitFreq not found")
TARNWICK_ENTRY(GETRITISON, (uint8_t * on, int32_t radioId), "Library function pGetRitIsOn not found")
TARNWICK_ENTRY(GETXITISON, (uint8_t * on, int32_t radioId), "Library function pGetXitIsOn not found")
TARNWICK_ENTRY(CLEARRITFREQ, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(MOVERITFREQUP, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(MOVERITFREQDOWN, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SETRITSTATUS, (int32_t on, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(READRITSTATUS, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SETXITSTATUS, (int32_t on, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(READXITSTATUS, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(TOGGLESWRTUNE, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(CHANGEAFGAIN, (int32_t up, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SETBAUDRATE, (const char* baud, int32_t radioId), "Library function pSetBaudRate not found")
TARNWICK_ENTRY(CHANGEMODE, (int32_t modeIndex, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(READMODE, (int32_t radioId), "Library function pReadMode not found")
TARNWICK_ENTRY(GETMODE, (int32_t * modeIndex, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(GETNUMMODES, (int32_t * count, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(GETMODENAMEATINDEX, (int32_t length, char* buffer, int32_t modeIndex, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(GETKEYERSPEED, (int32_t * wordsPerMinute, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SHOWABOUT, (), TARNWICK_SILENT)
TARNWICK_ENTRY(SHOWKEYBOARD, (int32_t radioId), "Keyboard is not available")
TARNWICK_ENTRY(HIDEKEYBOARD, (int32_t radioId), "Hide Keyboard is not available")
TARNWICK_ENTRY(SHOWMSGBUTTONS, (int32_t radioId), "Message buttons are not available")
TARNWICK_ENTRY(HIDEMSGBUTTONS, (int32_t radioId), "Hide Message buttons is not available")
TARNWICK_ENTRY(INITTITLEBARFLAG, (uint8_t flag), "Library function pInitTitleBarFlag not found")
TARNWICK_ENTRY(SHOWTITLEBARS, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(HIDETITLEBARS, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(TURNOFFRADIO, (int32_t radioId), "The Turn off radio function is not available")
TARNWICK_ENTRY(SHOWCONFIG, (), "Configuration display is not available")
TARNWICK_ENTRY(HIDECONFIGPANEL, (int32_t radioId), "Hide configuration panel is not available")
TARNWICK_ENTRY(HIDECLOSEPANEL, (int32_t radioId), "Hide close panel is not available")
TARNWICK_ENTRY(HIDESMALLPANEL, (int32_t radioId), "Hide small panel is not available")
TARNWICK_ENTRY(SHOWSMALLPANEL, (int32_t radioId), "Show small panel is not available")
TARNWICK_ENTRY(REMOVEMOREFORMCAPTION, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(DISABLEMOREFORMESCAPEKEY, (int32_t radioId), "Disable more form escape key is not available")
TARNWICK_ENTRY(SHOWMORECONTROLS, (int32_t radioId), "More controls function is not available")
TARNWICK_ENTRY(SHOWSMALLMORECONTROLS, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SUPPORTSMORECONTROLS, (uint8_t * flag), TARNWICK_SILENT)
TARNWICK_ENTRY(SUPPORTSSMALLMORECONTROLS, (uint8_t * flag), TARNWICK_SILENT)
TARNWICK_ENTRY(SETENDTIMES, (const char* dateTimeB, const char* dateTimeA), TARNWICK_SILENT)
TARNWICK_ENTRY(SETSTARTTIME, (const char* dateTime), TARNWICK_SILENT)
TARNWICK_ENTRY(RADIOISPAGING, (uint8_t * paging, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SETRADIOFOCUSTOPAGING, (int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(PORTCONNECTSTORADIO, (uint8_t * connected), TARNWICK_SILENT)
TARNWICK_ENTRY(SUPPORTSRIT, (uint8_t * flag), "RadioSupportsRit function is not available")
TARNWICK_ENTRY(SUPPORTSXIT, (uint8_t * flag), "RadioSupportsXit function is not available")
TARNWICK_ENTRY(SETRADIODIRECTORY, (const char* directory), TARNWICK_SILENT)
TARNWICK_ENTRY(UPDATEBANDLIMITS, (const char* path), TARNWICK_SILENT)
TARNWICK_ENTRY(GETSECSINCELASTRESPONSE, (int32_t * seconds, int32_t radioId), TARNWICK_SILENT)
TARNWICK_ENTRY(SETCENTEREDFORMSINFO, (int32_t bottom, int32_t right, int32_t top, int32_t left, uint8_t flag),
               TARNWICK_SILENT)
/* The radio's network control port for Hamlib clients: on != 0 listens at address
   ("127.0.0.1" when empty) and port, 0 closes it; writes the TCP port listened on, 0 when
   closed or when it could not listen. */
TARNWICK_ENTRY(SETRADIOSHARING,
               (int32_t on, const char* address, int32_t port, int32_t* listeningPort, int32_t radioId),
               TARNWICK_SILENT)
/* Who the network control ports let in: addresses and CIDR ranges separated by commas or
   blanks (empty: 127.0.0.1 and ::1 only), and the minutes a silent client is kept (0: ten).
   Both slots; a host calls it before SETRADIOSHARING. */
TARNWICK_ENTRY(SETRADIOSHARINGPEERS, (const char* allowList, int32_t idleMinutes), TARNWICK_SILENT)
/* The radio's port for flrig's XML-RPC clients (fldigi, WaveLogGate, QLog, Hamlib's FLRig
   model), as SETRADIOSHARING; allowCatString != 0 lets clients send raw CAT commands. */
TARNWICK_ENTRY(SETFLRIGSHARING,
               (int32_t on, const char* address, int32_t port, int32_t allowCatString, int32_t* listeningPort,
                int32_t radioId),
               TARNWICK_SILENT)
/* The radio's cwdaemon UDP port for loggers that key CW (tlf, CQRLOG, QLog, not1mm), as
   SETRADIOSHARING; writes the UDP port. */
TARNWICK_ENTRY(SETCWDAEMONSHARING,
               (int32_t on, const char* address, int32_t port, int32_t* listeningPort, int32_t radioId),
               TARNWICK_SILENT)
TARNWICK_DRIVER_ENTRY(TURNONSWRTUNING, (int32_t radioId))
TARNWICK_DRIVER_ENTRY(TURNOFFSWRTUNING, (int32_t radioId))
TARNWICK_DRIVER_ENTRY(UPDATEMORECONTROLS, (int32_t ignored))

#undef TARNWICK_ENTRY
#undef TARNWICK_DRIVER_ENTRY
