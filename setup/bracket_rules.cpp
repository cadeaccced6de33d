/*
 * Steps and shows the bracketed five-speed settings held in the working copies of the four bracket
 * bytes in `s.request`. stepBracket routes INC and DEC to a column and pair, bracketDefaults
 * overwrites all four bytes and marks them chosen, and bracketTexts builds each box text from
 * those copies plus setpoints and speeds read from `s.status`. Each function reads the moisture
 * flag afresh, so units and bounds follow whatever working type is current at the call.
 */
#include "setup/bracket_rules.h"

#include "setup/mc_scheme.h"
#include "setup/setup_text.h"

namespace {

constexpr StatusField kOuterLimit = field::bracketSettings[0];
constexpr StatusField kInnerLimit = field::bracketSettings[1];
constexpr StatusField kOuterOffset = field::bracketSettings[2];
constexpr StatusField kInnerOffset = field::bracketSettings[3];

int working(const DryerState& s, StatusField f) {
    return readField(s.request, f);
}

// A refused step writes nothing and returns false, so callers can skip redrawing.
bool setWorking(DryerState& s, StatusField f, int from, int delta, bool allowed) {
    if (!allowed) return false;
    writeField(s.request, f, from + delta);
    return true;
}

// Moisture bounds are outer 3 to 30 (0.3 to 3.0 %) and inner 1 to 6; temperature bounds are outer
// 2 to 5 and inner 1 to 2. Outer DEC and inner INC both need inner < outer, so inner stays at or
// below outer. For example, with temperature outer 2 and inner 2, both moves are refused.
bool stepLimits(DryerState& s, bool outerSelected, int delta) {
    const bool m = bracketIsMoisture(s);
    const int outer = working(s, kOuterLimit), inner = working(s, kInnerLimit);
    if (outerSelected)
        return delta > 0
                   ? setWorking(s, kOuterLimit, outer, +1, outer < (m ? 30 : 5))
                   : setWorking(s, kOuterLimit, outer, -1, inner < outer && outer > (m ? 3 : 2));
    return delta > 0 ? setWorking(s, kInnerLimit, inner, +1, inner < outer && inner < (m ? 6 : 2))
                     : setWorking(s, kInnerLimit, inner, -1, inner > 1);
}

// Offsets run 3 to 30 for the outer pair and 1 to 10 for the inner pair. Outer DEC stops one above
// inner. For example, with outer 4 and inner 4, inner INC is still allowed and gives 5.
bool stepOffsets(DryerState& s, bool outerSelected, int delta) {
    const int outer = working(s, kOuterOffset), inner = working(s, kInnerOffset);
    if (outerSelected)
        return delta > 0 ? setWorking(s, kOuterOffset, outer, +1, outer < 30)
                         : setWorking(s, kOuterOffset, outer, -1, outer > inner + 1 && outer > 3);
    return delta > 0 ? setWorking(s, kInnerOffset, inner, +1, inner < outer + 1 && inner < 10)
                     : setWorking(s, kInnerOffset, inner, -1, inner > 1);
}

// Moisture limits are tenths: 6 prints "+0.6 %". Temperature limits print whole degrees followed
// by kDegreeSign and F.
std::string limitText(bool moisture, char sign, int limit) {
    return moisture ? textf("%c%01d.%d %%", sign, limit / 10, limit % 10)
                    : textf("%c%01d %sF", sign, limit, kDegreeSign);
}

}  // namespace

bool bracketIsMoisture(const DryerState& s) {
    return workingMcType(s) == 4;
}

bool stepBracket(DryerState& s, BracketColumn column, bool outerSelected, int delta) {
    return column == BracketColumn::limits ? stepLimits(s, outerSelected, delta)
                                           : stepOffsets(s, outerSelected, delta);
}

void bracketDefaults(DryerState& s) {
    const bool m = bracketIsMoisture(s);
    writeField(s.request, kOuterLimit, m ? 6 : 3);
    writeField(s.request, kInnerLimit, m ? 3 : 1);
    writeField(s.request, kOuterOffset, 6);
    writeField(s.request, kInnerOffset, 3);
    // A choice: sent at ACCEPT also where a default equals the value the dialog opened with.
    for (RequestKind k : {RequestKind::bracketSettings1, RequestKind::bracketSettings2,
                          RequestKind::bracketSettings3, RequestKind::bracketSettings4})
        markChosen(s, k);
}

BracketTexts bracketTexts(const DryerState& s) {
    const bool m = bracketIsMoisture(s);
    const int outer = working(s, kOuterLimit), inner = working(s, kInnerLimit);
    // The centre and `med` come from the reported status, so INC and DEC on the offsets do not
    // move them.
    const int centre = readField(s.status, field::speedOffset);
    const int med = readField(s.status, field::meterRollSpeed[1]);
    BracketTexts t;
    t.limits = {limitText(m, '+', outer), limitText(m, '+', inner), "", limitText(m, '-', inner),
                limitText(m, '-', outer)};
    if (m) {
        const int setpoint = readField(s.status, field::moistureSetpoint);
        t.limits[2] = textf("%d.%d %%", setpoint / 10, setpoint % 10);
    } else {
        t.limits[2] = textf("%d %sF", readField(s.status, field::grainTempSetpoint), kDegreeSign);
    }

    // Wetter grain slows the metering rolls, hotter grain speeds them up: the rows above the
    // setpoint decrease the speed for moisture and increase it for temperature.
    auto increased = [&](int offset) { return textf("%d", (centre + offset) * 10); };
    // A decrease below a stopped roll shows 0, never a negative speed.
    auto decreased = [&](int offset) {
        const int speed = offset > med ? 0 : centre - offset;
        return textf("%d", speed < 0 ? 0 : speed * 10);
    };
    const int offsets[5] = {working(s, kOuterOffset), working(s, kInnerOffset), 0,
                            working(s, kInnerOffset), working(s, kOuterOffset)};
    // Row 2 is skipped here: its offset box gets the centre speed below, and its actual text stays
    // empty.
    for (int row : {0, 1, 3, 4}) {
        // For moisture, rows 0 and 1 are slower; for temperature, rows 3 and 4 are. For example,
        // with moisture, centre 20 and inner offset 3, row 1 shows "-30" and "170", and row 3
        // shows "+30" and "230".
        const bool slower = (row < 2) == m;
        t.offsets[row] = textf("%c%d", slower ? '-' : '+', offsets[row] * 10);
        t.actual[row] = slower ? decreased(offsets[row]) : increased(offsets[row]);
    }
    t.offsets[2] = textf("%d", centre * 10);
    return t;
}
