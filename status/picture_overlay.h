#pragma once
// The process values written over the dryer picture: one drawing per picture variant, each
// with its own texts, fonts, colours and leader lines, into the picture's off-screen image
// (240 x 420).

#include "link/dryer_state.h"
#include "platform/panel/painter.h"

void DrawOneModuleValues(Painter& painter, const DryerState& s);
void DrawTwoModuleValues(Painter& painter, const DryerState& s);
void DrawThreeModuleValues(Painter& painter, const DryerState& s);
void DrawTowerValues(Painter& painter, const DryerState& s);
