#pragma once
// The system's time service, for a program that may not set the clock itself.

#include "platform/clock.h"

// Asks the time service (timedatectl over D-Bus, started without a shell and without
// asking for a password) to set the local time; true when it did.
bool setTimeThroughService(const LocalTime& t);
