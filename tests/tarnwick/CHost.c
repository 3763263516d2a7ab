/* A host in plain C that knows only the driver's entry point table: it loads the driver,
   connects radio 1 and, on every radio-state event, reads what the radio reports.
   Arguments: driver path, port name, then the frequency, mode index, keyer speed and
   power to wait for. Exit code 0 once all four are seen, 1 after 20 s, 2 on a load error. */
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <velmora/Events.h>

typedef void (*TConnect)(const char*, uintptr_t, const char*, int32_t);
typedef void (*TDisconnect)(int32_t);
typedef void (*TGetInt)(int32_t*, int32_t);
typedef void (*TGetFlag)(uint8_t*, int32_t);

int main(int argc, char** argv)
{
    if (argc < 7)
        return 2;
    void* driver = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!driver) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    TConnect connect = (TConnect)dlsym(driver, "CONNECTRADIO");
    TDisconnect disconnect = (TDisconnect)dlsym(driver, "DISCONNECTRADIO");
    TGetInt getFrequency = (TGetInt)dlsym(driver, "GETFREQUENCY");
    TGetInt getMode = (TGetInt)dlsym(driver, "GETMODE");
    TGetInt getSpeed = (TGetInt)dlsym(driver, "GETKEYERSPEED");
    TGetInt getPower = (TGetInt)dlsym(driver, "GETOUTPUTPOWER");
    TGetInt getRit = (TGetInt)dlsym(driver, "GETRITFREQ");
    TGetFlag getRitOn = (TGetFlag)dlsym(driver, "GETRITISON");
    if (!connect || !disconnect || !getFrequency || !getMode || !getSpeed || !getPower || !getRit || !getRitOn)
        return 2;

    int32_t wantFrequency = atoi(argv[3]), wantMode = atoi(argv[4]), wantSpeed = atoi(argv[5]),
            wantPower = atoi(argv[6]);
    uintptr_t radioEvent = PlatformCreateEvent(0);
    connect(argv[2], radioEvent, "K3,x,38400,8,1,NONE,x,NRND", 1);
    printf("connected\n");
    fflush(stdout);

    int result = 1;
    for (int second = 0; second < 20 && result != 0;) {
        if (!PlatformWaitEvent(radioEvent, 1000)) {
            ++second;
            continue;
        }
        int32_t frequency = 0, mode = 0, speed = 0, power = 0, rit = 0;
        uint8_t ritOn = 0;
        getFrequency(&frequency, 1);
        getMode(&mode, 1);
        getSpeed(&speed, 1);
        getPower(&power, 1);
        getRit(&rit, 1);
        getRitOn(&ritOn, 1);
        printf("frequency %d mode %d speed %d power %d rit %d %d\n", frequency, mode, speed, power, rit, ritOn);
        fflush(stdout);
        if (frequency == wantFrequency && mode == wantMode && speed == wantSpeed && power == wantPower)
            result = 0;
    }
    disconnect(1);
    PlatformCloseEvent(radioEvent);
    dlclose(driver);
    return result;
}
