#pragma once
// Bitmap ids of the setup dialogs' picture buttons: the normal face, the pressed face at the
// next id.

// MOISTURE CONTROL SETUP of the Drying Mode Selection dialog, 171 x 46.
inline constexpr int kMoistureSetupFace = 780;
