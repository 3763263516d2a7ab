// Inside the platform library: the dispatcher in force, for the thread class's hand-overs.
#pragma once
#include <velmora/UiThread.h>

namespace platform::detail {
IUiDispatcher& CurrentDispatcher();
}
