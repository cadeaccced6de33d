/*
 * Parses and runs the simulator's command language. A table of CommandSpec rows gives each
 * command's name, operation, usage, help and typed arguments. parseCommand splits a line into
 * lowercase words, finds the row, checks the argument count and each argument's type and range,
 * and yields a Command of an Op and 64-bit values. applyCommand carries that out on the board, the
 * model or the line settings and returns any output, error, wait or quit in an Outcome.
 * commandHelp lists the same table, so the usage text and the parser share one source.
 */
#include "sim/commands.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "sim/bytes.h"

namespace sim {

namespace {

// A number is an integer, a keyword maps a word to a value, and seconds are decimal seconds held
// as milliseconds.
enum class ArgKind { number, keyword, seconds };

// For seconds arguments, min and max are in milliseconds; fallback is the value used when an
// optional argument is left out.
struct ArgSpec {
    ArgKind kind;
    int64_t min, max;
    const char* keywords;  // "word=value ..." for keyword arguments
    bool optional;
    int64_t fallback;
};

constexpr ArgSpec num(int64_t min, int64_t max) {
    return {ArgKind::number, min, max, nullptr, false, 0};
}
constexpr ArgSpec optNum(int64_t min, int64_t max, int64_t fallback) {
    return {ArgKind::number, min, max, nullptr, true, fallback};
}
constexpr ArgSpec keyword(const char* keywords) {
    return {ArgKind::keyword, 0, 0, keywords, false, 0};
}
// The limit is given in seconds and stored in milliseconds, so seconds(3600) accepts up to
// 3600000.
constexpr ArgSpec seconds(int64_t maxSeconds) {
    return {ArgKind::seconds, 0, maxSeconds * 1000, nullptr, false, 0};
}

struct CommandSpec {
    const char* name;  // one or two words
    Op op;
    const char* usage;
    const char* help;
    std::vector<ArgSpec> args;
    bool repeatLast = false;  // the last argument may be given any number of times (once at least)
};

// The table is built once, on first use. Its row order is the order help lists, and findSpec takes
// the first row whose name matches.
const std::vector<CommandSpec>& specs() {
    static const std::vector<CommandSpec> table = {
        {"set",
         Op::set,
         "set OFFSET VALUE...",
         "write status bytes from OFFSET on (0-255 each)",
         {num(0, kStatusBytes - 1), num(0, 255)},
         true},
        {"word",
         Op::word,
         "word OFFSET VALUE le|be",
         "write a 16-bit value, low byte (le) or high byte (be) first",
         {num(0, kStatusBytes - 2), num(-32768, 65535), keyword("le=0 be=1")}},
        {"bit",
         Op::bit,
         "bit OFFSET BIT 0|1",
         "clear or set one bit of a status byte",
         {num(0, kStatusBytes - 1), num(0, 7), num(0, 1)}},
        {"warn",
         Op::warn,
         "warn NODE ID",
         "shutdown warning (186 node, 185 id): the dryer cools down, stops",
         {num(0, 255), num(0, 255)}},
        {"clear-warning", Op::clearWarning, "clear-warning", "clear the shutdown warning", {}},
        {"knob on",
         Op::knobOn,
         "knob on [VALUE]",
         "take the knob, VALUE selects 2 HIGH, 1 MED (default), 0 LOW",
         {optNum(0, 63, 1)}},
        {"knob off", Op::knobOff, "knob off", "release the knob", {}},
        {"knob turn",
         Op::knobTurn,
         "knob turn DELTA",
         "turn the knob: the speed it selects moves by DELTA percent",
         {num(-100, 100)}},
        {"mode",
         Op::mode,
         "mode cf|batch",
         "continuous flow or staged batch drying",
         {keyword("cf=0 batch=1")}},
        {"start", Op::start, "start", "start the dryer: fans, purge, ignition, loading", {}},
        {"stop", Op::stop, "stop", "stop the dryer through its cool-down", {}},
        {"run",
         Op::run,
         "run on|off",
         "let the dryer run, or hold it still so that values stay as set",
         {keyword("on=1 off=0")}},
        {"step",
         Op::step,
         "step [N]",
         "advance the dryer N seconds at once (default 1)",
         {optNum(1, 86400, 1)}},
        {"silent",
         Op::silent,
         "silent SECONDS",
         "answer no frame for SECONDS (0 ends it)",
         {seconds(3600)}},
        {"corrupt",
         Op::corrupt,
         "corrupt PERCENT",
         "send that share of frames with a bad check",
         {num(0, 100)}},
        {"short",
         Op::shortFrames,
         "short N",
         "send the next N frames one byte short",
         {num(0, 100000)}},
        {"pad",
         Op::pad,
         "pad N",
         "send the next N frames with extra bytes after the check",
         {num(0, 100000)}},
        {"pace",
         Op::pace,
         "pace on|off",
         "send at the line rate (302 bytes take about 87 ms)",
         {keyword("on=1 off=0")}},
        {"pieces", Op::pieces, "pieces N", "send each frame in N pieces", {num(1, 302)}},
        {"late", Op::late, "late MS", "answer MS milliseconds after the frame", {num(0, 10000)}},
        {"wait",
         Op::wait,
         "wait SECONDS",
         "hold the following commands (fractions allowed)",
         {seconds(86400)}},
        {"seed",
         Op::seed,
         "seed N",
         "restart the random sequences of the dryer and the line",
         {num(0, std::numeric_limits<int64_t>::max())}},
        {"show",
         Op::show,
         "show OFFSET [COUNT]",
         "print status bytes in hex",
         {num(0, kStatusBytes - 1), optNum(1, kStatusBytes, 1)}},
        {"polls", Op::polls, "polls", "print the number of frames answered so far", {}},
        {"help", Op::help, "help", "list the commands", {}},
        {"quit", Op::quit, "quit", "end the simulator", {}},
    };
    return table;
}

// Text from '#' on is dropped and every word is lowercased, so "SET 10 0XFF # note" gives set, 10
// and 0xff; this is why keywords and the hex prefix match in any case.
std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string w; in >> w;) {
        for (char& c : w)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        words.push_back(w);
    }
    return words;
}

// Words starting with 0x or -0x are read in base 16, and all others in base 10. The whole word
// must be used and must not overflow, so "0x1f" gives 31 and "12a" is refused.
bool parseInteger(const std::string& text, int64_t& value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const bool hex = text.rfind("0x", 0) == 0 || text.rfind("-0x", 0) == 0;
    value = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
    return errno == 0 && end && *end == '\0';
}

// A leading '-' is refused, as is any word strtod stops short on. !(s >= 0) also turns away NaN,
// and the 1e7 bound turns away infinity. The result rounds to the nearest millisecond, so "2.5"
// gives 2500.
bool parseSeconds(const std::string& text, int64_t& ms) {
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    const double s = std::strtod(text.c_str(), &end);
    if (!end || *end != '\0' || !(s >= 0) || s > 1e7) return false;
    ms = static_cast<int64_t>(s * 1000 + 0.5);
    return true;
}

// One argument; an empty string on success, else what is wrong.
std::string parseArg(const ArgSpec& spec, const std::string& word, int64_t& value) {
    switch (spec.kind) {
        // Each "word=value" pair is tried in turn; when none matches, the message lists the words,
        // e.g. "'x' is not le or be".
        case ArgKind::keyword: {
            std::istringstream in(spec.keywords);
            std::string choices;
            for (std::string pair; in >> pair;) {
                const auto eq = pair.find('=');
                if (pair.substr(0, eq) == word) {
                    value = std::atoll(pair.c_str() + eq + 1);
                    return {};
                }
                choices += (choices.empty() ? "" : " or ") + pair.substr(0, eq);
            }
            return "'" + word + "' is not " + choices;
        }
        case ArgKind::seconds:
            // The limit is checked in milliseconds but reported in whole seconds: "wait 90000"
            // exceeds 86400000 ms and is reported as not from 0 to 86400.
            if (!parseSeconds(word, value) || value > spec.max)
                return "'" + word + "' is not a time in seconds from 0 to " +
                       std::to_string(spec.max / 1000);
            return {};
        case ArgKind::number:
            if (!parseInteger(word, value)) return "'" + word + "' is not a number";
            if (value < spec.min || value > spec.max)
                return word + " is out of range " + std::to_string(spec.min) + ".." +
                       std::to_string(spec.max);
            return {};
    }
    return {};
}

// `words` must not be empty. A one-word name matches the first word alone, and a two-word name
// needs both words, so "knob" by itself matches no row. `used` tells the caller where the
// arguments begin.
const CommandSpec* findSpec(const std::vector<std::string>& words, size_t& used) {
    for (const CommandSpec& spec : specs()) {
        const std::string name = spec.name;
        const auto space = name.find(' ');
        if (space == std::string::npos) {
            if (words[0] == name) {
                used = 1;
                return &spec;
            }
        } else if (words.size() > 1 && words[0] == name.substr(0, space) &&
                   words[1] == name.substr(space + 1)) {
            used = 2;
            return &spec;
        }
    }
    return nullptr;
}

// Each byte becomes two upper-case hex digits, space separated, so 10 and 255 print as "0A FF";
// buf holds the two digits and the terminator.
std::string hexBytes(const uint8_t* bytes, int count) {
    std::string out;
    char buf[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
        if (i) out += ' ';
        out += buf;
    }
    return out;
}

}  // namespace

Parsed parseCommand(const std::string& line) {
    const std::vector<std::string> words = splitWords(line);
    // An empty or comment-only line gives neither a command nor an error, which the queue treats
    // as nothing to run.
    if (words.empty()) return {};
    size_t used = 0;
    const CommandSpec* spec = findSpec(words, used);
    if (!spec) {
        if (words[0] == "knob")
            return {{}, "knob: expected knob on [VALUE], knob off or knob turn DELTA"};
        return {{}, "unknown command '" + words[0] + "' (help lists the commands)"};
    }
    const std::string usage = std::string(" (usage: ") + spec->usage + ")";
    Command command{spec->op, {}};
    const size_t given = words.size() - used;
    size_t required = 0;
    for (const ArgSpec& a : spec->args)
        required += a.optional ? 0 : 1;
    // Extra arguments are allowed only when repeatLast is set, and missing ones only for optional
    // arguments.
    if (given < required || (!spec->repeatLast && given > spec->args.size()))
        return {{}, std::string(spec->name) + ": wrong number of arguments" + usage};
    // Arguments past the table reuse its last row, so "set 5 1 2 3" checks 1, 2 and 3 each as
    // 0-255. Absent optional arguments take their fallback, so "step" gives 1. A command with no
    // rows must have no arguments here, so the loop does not run.
    for (size_t i = 0; i < std::max(given, spec->args.size()); ++i) {
        const ArgSpec& a = spec->args[std::min(i, spec->args.size() - 1)];
        int64_t value = a.fallback;
        if (i < given) {
            const std::string why = parseArg(a, words[used + i], value);
            if (!why.empty()) return {{}, std::string(spec->name) + ": " + why + usage};
        }
        command.args.push_back(value);
    }
    // set spans as many bytes as it has values, and show spans its count. "set 298 1 2 3" would
    // reach byte 300, so it is refused as bytes 298..300.
    const bool ranged = command.op == Op::set || command.op == Op::show;
    const int64_t span = command.op == Op::set ? static_cast<int64_t>(command.args.size()) - 1
                         : ranged              ? command.args[1]
                                               : 0;
    if (ranged && command.args[0] + span > kStatusBytes)
        return {{},
                std::string(spec->name) + ": bytes " + std::to_string(command.args[0]) + ".." +
                    std::to_string(command.args[0] + span - 1) +
                    " reach past the last status byte " + std::to_string(kStatusBytes - 1)};
    return {command, {}};
}

Outcome applyCommand(Simulator& sim, const Command& command, int64_t nowMs) {
    Outcome out;
    const auto& a = command.args;
    // The arguments were range-checked by parseCommand, so offsets index the status bytes
    // directly.
    uint8_t* s = sim.board.status.data();
    switch (command.op) {
        case Op::set:
            for (size_t i = 1; i < a.size(); ++i)
                s[a[0] + i - 1] = static_cast<uint8_t>(a[i]);
            break;
        case Op::word:
            if (a[2] == 0)
                writeLe16(s, static_cast<int>(a[0]), static_cast<int>(a[1]));
            else
                writeBe16(s, static_cast<int>(a[0]), static_cast<int>(a[1]));
            break;
        case Op::bit:
            setBit(s[a[0]], static_cast<int>(a[1]), a[2] != 0);
            break;
        case Op::warn:
            s[field::warningNode.offset] = static_cast<uint8_t>(a[0]);
            s[field::warningId.offset] = static_cast<uint8_t>(a[1]);
            break;
        case Op::clearWarning:
            s[field::warningNode.offset] = s[field::warningId.offset] = 0;
            break;
        case Op::knobOn:
            knobOn(sim.board, static_cast<int>(a[0]));
            break;
        case Op::knobOff:
            knobOff(sim.board);
            break;
        case Op::knobTurn:
            if (!knobTurn(sim.board, static_cast<int>(a[0])))
                out.error = "knob turn: the knob is not in use or selects no speed (knob on 0|1|2)";
            break;
        case Op::mode:
            sim.model.setMode(sim.board, static_cast<int>(a[0]));
            break;
        case Op::start:
            // A nonzero warning id or node refuses the start, so a scenario must clear the warning
            // first.
            if (s[field::warningId.offset] || s[field::warningNode.offset])
                out.error = "start: a shutdown warning is active (clear-warning first)";
            else
                sim.model.start(sim.board);
            break;
        case Op::stop:
            sim.model.stop(sim.board);
            break;
        case Op::run:
            sim.modelRunning = a[0] != 0;
            break;
        case Op::step:
            // The steps all run before this call returns, whatever the run flag says; "step 60"
            // calls the model's step 60 times.
            for (int64_t i = 0; i < a[0]; ++i)
                sim.model.step(sim.board);
            break;
        case Op::silent:
            // The silence is a deadline counted from nowMs, so "silent 0" ends any silence at
            // once.
            sim.line.silentUntilMs = nowMs + a[0];
            break;
        case Op::corrupt:
            sim.line.corruptPercent = static_cast<int>(a[0]);
            break;
        case Op::shortFrames:
            sim.line.shortFrames = static_cast<int>(a[0]);
            break;
        case Op::pad:
            sim.line.padFrames = static_cast<int>(a[0]);
            break;
        case Op::pace:
            sim.line.pace = a[0] != 0;
            break;
        case Op::pieces:
            sim.line.pieces = static_cast<int>(a[0]);
            break;
        case Op::late:
            sim.line.lateMs = static_cast<int>(a[0]);
            break;
        case Op::wait:
            out.waitMs = a[0];
            break;
        case Op::seed:
            sim.model.reseed(static_cast<uint64_t>(a[0]));
            // The line's generator gets a seed derived from N by XOR, so it is not seeded with the
            // same value as the model.
            sim.lineRng.reseed(static_cast<uint64_t>(a[0]) ^ 0x5EEDull);
            break;
        case Op::show:
            // The output reads "OFFSET: bytes"; for example, "show 10 2" gives "10: 0A FF" when
            // those bytes hold 10 and 255.
            out.output = std::to_string(a[0]) + ": " + hexBytes(s + a[0], static_cast<int>(a[1]));
            break;
        case Op::polls:
            out.output = "polls " + std::to_string(sim.framesAnswered);
            break;
        case Op::help:
            out.output = commandHelp();
            break;
        case Op::quit:
            out.quit = true;
            break;
    }
    return out;
}

std::string commandHelp() {
    std::string text;
    for (const CommandSpec& spec : specs()) {
        std::string usage = spec.usage;
        // Each usage is padded to 26 columns, with at least one space after it, so the help text
        // lines up unless a usage is 26 characters or longer.
        usage.resize(std::max<size_t>(usage.size() + 1, 26), ' ');
        text += "  " + usage + spec.help + "\n";
    }
    text += "  Numbers are decimal or 0x hex; '#' starts a comment.\n";
    return text;
}

}  // namespace sim
