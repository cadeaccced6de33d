#pragma once
// The system's time service, for a program that may not set the clock itself.

#include <string>

#include "platform/system/clock.h"

// The service's program, by its absolute path: a search of PATH could start another one.
inline constexpr const char* kTimeServiceProgram = "/usr/bin/timedatectl";
// How long the service may take before it is given up and stopped.
inline constexpr int kTimeServiceLimitMs = 3000;

// Asks the time service (timedatectl over D-Bus, started without a shell and without asking
// for a password) to set the local time; true when it did. Otherwise `error` says why for
// the operator: plainly when automatic time synchronisation refuses a time set by hand, and
// with the service's own words otherwise. The service's reason also goes to stderr (the
// journal). Blocks for up to the limit: call it off the user-interface thread.
bool setTimeThroughService(const LocalTime& t, std::string& error);

// The same with `program` in the service's place and a limit of `limitMs` (tests).
bool setTimeThroughProgram(const char* program, const LocalTime& t, int limitMs,
                           std::string& error);
