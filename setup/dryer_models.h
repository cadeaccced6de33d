#pragma once
// The fifteen models of the model-number dryers, by the model index the dryer reports in
// `dryerLengthCode`: the name the hardware setup shows, and the rated capacity that the
// unload rate limits are measured against.

#include <array>

inline constexpr std::array<const char*, 15> kDryerModelNames{{
    "Model 310",
    "Model 312",
    "Model 314",
    "Model 316",
    "Model 318",
    "Model 320",
    "Model 322",
    "Model 410",
    "Model 412",
    "Model 414",
    "Model 640",
    "Model 810",
    "Model 812",
    "Model 814",
    "Model 816",
}};

inline constexpr int kDryerModelCount = static_cast<int>(kDryerModelNames.size());

// Rated bushels per hour from a model index on, up to the next row's; the last row holds for
// every index above it, whether or not the table names a model there.
struct CapacityFrom {
    int firstIndex;
    int bph;
};
inline constexpr CapacityFrom kCapacityByModel[] = {{0, 3000}, {7, 4000}, {10, 6400}, {11, 8000}};

constexpr int modelCapacityBph(int modelIndex) {
    int bph = kCapacityByModel[0].bph;
    for (const CapacityFrom& c : kCapacityByModel)
        if (modelIndex >= c.firstIndex) bph = c.bph;
    return bph;
}

// The model's name, or "" for an index outside the table.
constexpr const char* modelName(int modelIndex) {
    return modelIndex >= 0 && modelIndex < kDryerModelCount ? kDryerModelNames[modelIndex] : "";
}

// Model-number dryers report a model code 0x20 to 0x2F; their length byte is a model index.
constexpr bool isModelNumberDryer(int dryerModelCode) {
    return dryerModelCode >= 0x20 && dryerModelCode <= 0x2F;
}
