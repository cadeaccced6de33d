#pragma once
// A picture button of a screen: its name, command id, rectangle and the bitmap ids of its
// normal and pressed faces.

#include "platform/panel.h"

struct FaceButtonRow {
    const char* text;
    int id;
    Rect rect;
    int faceNormal;
    int facePressed;
};
