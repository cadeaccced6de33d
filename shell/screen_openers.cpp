#include "shell/screen_openers.h"

ScreenOpeners screenOpeners;
