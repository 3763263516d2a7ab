// Waiting for a condition while the windows get their events: the replies the driver hands
// to the user-interface thread and the windows' own timers go on meanwhile.
#pragma once
#include <QEventLoop>
#include <QTimer>

#include <chrono>

#include "WaitUntil.h"

template <typename TCondition>
bool Serve(TCondition condition, std::chrono::milliseconds deadline = std::chrono::seconds(20))
{
    return WaitUntil(condition, deadline, [] {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    });
}
