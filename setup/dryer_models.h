#pragma once
// The fifteen models of the model-number dryers, by the model index the dryer reports in
// `dryerLengthCode`: the name the hardware setup shows and the rated capacity that the
// unload rate limits are measured against.

#include <array>

struct DryerModel {
    const char* name;
    int capacityBph;  // rated bushels per hour
};

inline constexpr std::array<DryerModel, 15> kDryerModels{{
    {"Model 310", 3000},
    {"Model 312", 3000},
    {"Model 314", 3000},
    {"Model 316", 3000},
    {"Model 318", 3000},
    {"Model 320", 3000},
    {"Model 322", 3000},
    {"Model 410", 4000},
    {"Model 412", 4000},
    {"Model 414", 4000},
    {"Model 640", 6400},
    {"Model 810", 8000},
    {"Model 812", 8000},
    {"Model 814", 8000},
    {"Model 816", 8000},
}};

inline constexpr int kDryerModelCount = static_cast<int>(kDryerModels.size());

// The rated capacity of a model, or 0 for an index outside the table.
constexpr int modelCapacityBph(int modelIndex) {
    return modelIndex >= 0 && modelIndex < kDryerModelCount ? kDryerModels[modelIndex].capacityBph
                                                            : 0;
}

// The model's name, or "" for an index outside the table.
constexpr const char* modelName(int modelIndex) {
    return modelIndex >= 0 && modelIndex < kDryerModelCount ? kDryerModels[modelIndex].name : "";
}

// Model-number dryers report a model code 0x20 to 0x2F; their length byte is a model index.
constexpr bool isModelNumberDryer(int dryerModelCode) {
    return dryerModelCode >= 0x20 && dryerModelCode <= 0x2F;
}
