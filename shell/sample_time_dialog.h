#pragma once
// The sample time dialog (245) of the status chart: 1, 5, 10 or 15 minutes between
// short-term samples, and CLEAR TABLE.

#include "platform/panel/dialog.h"
#include "platform/panel/panel.h"

inline constexpr int kSampleTimeDialogId = 245;
inline constexpr int kSampleTimeAcceptId = 1189;
inline constexpr int kSampleTimeClearId = 1190;

// One row per sample time: its button and the radio indicator left of it.
struct SampleTimeChoice {
    int minutes;
    int buttonId;
    int indicatorId;
    const char* text;
};
inline constexpr SampleTimeChoice kSampleTimeChoices[] = {
    {1, 1223, 1222, "1 MINUTE"},
    {5, 1225, 1224, "5 MINUTE"},
    {10, 1227, 1226, "10 MINUTE"},
    {15, 1229, 1228, "15 MINUTE"},
};

constexpr int sampleChoiceY(int row) {
    return 20 + 26 * row;
}

inline constexpr ControlTemplate kSampleTimeControls[] = {
    {-1, ControlKind::groupFrame, "SET SAMPLE TIME", 7, 5, 144, 124},
    {1222, ControlKind::radioIndicator, "", 20, sampleChoiceY(0) + 6, 12, 10},
    {1223, ControlKind::pushButton, "1 MINUTE", 38, sampleChoiceY(0), 100, 22},
    {1224, ControlKind::radioIndicator, "", 20, sampleChoiceY(1) + 6, 12, 10},
    {1225, ControlKind::pushButton, "5 MINUTE", 38, sampleChoiceY(1), 100, 22},
    {1226, ControlKind::radioIndicator, "", 20, sampleChoiceY(2) + 6, 12, 10},
    {1227, ControlKind::pushButton, "10 MINUTE", 38, sampleChoiceY(2), 100, 22},
    {1228, ControlKind::radioIndicator, "", 20, sampleChoiceY(3) + 6, 12, 10},
    {1229, ControlKind::pushButton, "15 MINUTE", 38, sampleChoiceY(3), 100, 22},
    {-1, ControlKind::groupFrame, "OPTIONS", 7, 136, 144, 38},
    {kSampleTimeClearId, ControlKind::pushButton, "CLEAR TABLE", 38, 148, 100, 20},
    {kSampleTimeAcceptId, ControlKind::pushButton, "ACCEPT / EXIT", 29, 184, 100, 26},
};
inline constexpr DialogTemplate kSampleTimeDialog{kSampleTimeDialogId,
                                                  "Select Data Log Sample Time - 35",
                                                  158,
                                                  218,
                                                  styleCaption,
                                                  Rgb{192, 192, 192},
                                                  kSampleTimeControls};

// Opens the dialog over the status chart; an open one is brought to the front instead.
Window openSampleTimeDialog(Window chart);
