/*
 * Turns dryer-mqtt's arguments into a BridgeOptions and enforces the rules that make a run
 * acceptable. parseBridgeOptions first copies each flag's value into a field through a table of
 * member pointers. It then checks, in a fixed order, that the needed flags are present, the name
 * (isSafeTopicName), the broker URL (parseBrokerAddress), plain MQTT to loopback only
 * (isLoopbackHost), and how the TLS and login flags combine. readPasswordFile stands apart from
 * parsing: it opens the named file, refuses one that others may read, and returns its first line.
 */
#include "mqtt/bridge_options.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The fixed help text, shared with the code that prints it for --help.
const char* const bridgeUsage =
    "Usage: dryer-mqtt --feed SOCKET --broker mqtt://HOST:PORT|mqtts://HOST:PORT --name NAME\n"
    "                  [--ca FILE] [--cert FILE --key FILE]\n"
    "                  [--username USER --password-file FILE] [--discovery]\n"
    "\n"
    "Publishes the dryer display's read-only feed to an MQTT broker:\n"
    "  dryer/NAME/state    each snapshot of the feed (retained, QoS 1)\n"
    "  dryer/NAME/warning  the active shutdown warning {\"code\",\"text\"} (retained; empty when\n"
    "                      it clears)\n"
    "  dryer/NAME/online   \"online\" while the feed and the broker are connected, else\n"
    "                      \"offline\" (also the broker's last will)\n"
    "It subscribes to nothing: nothing reaches the dryer through it.\n"
    "\n"
    "  --feed SOCKET        the display's feed socket (dryer-display --feed)\n"
    "  --broker URL         mqtt:// only to this machine (localhost, 127.0.0.0/8, ::1);\n"
    "                       any other broker needs mqtts://, whose certificate is checked\n"
    "  --name NAME          this dryer's name in the topics: letters, digits, _ and -\n"
    "  --ca FILE            the CA certificate(s) that signed the broker's certificate\n"
    "                       (default: the system's trusted certificates)\n"
    "  --cert FILE --key FILE  a client certificate and its key (mqtts:// only)\n"
    "  --username USER      the broker user\n"
    "  --password-file FILE its password: the file's first line (not readable by others)\n"
    "  --discovery          also publish Home Assistant MQTT discovery configurations\n"
    "  --help               this text\n";

std::optional<BrokerAddress> parseBrokerAddress(const std::string& url) {
    BrokerAddress address;
    std::string rest;
    if (url.rfind("mqtt://", 0) == 0) {
        rest = url.substr(7);
    } else if (url.rfind("mqtts://", 0) == 0) {
        address.tls = true;
        rest = url.substr(8);
    } else {
        return std::nullopt;
    }
    std::string portText;
    if (!rest.empty() && rest[0] == '[') {
        const size_t close = rest.find(']');
        if (close == std::string::npos || rest.compare(close + 1, 1, ":") != 0) return std::nullopt;
        address.host = rest.substr(1, close - 1);
        portText = rest.substr(close + 2);
    } else {
        const size_t colon = rest.find(':');
        if (colon == std::string::npos) return std::nullopt;
        address.host = rest.substr(0, colon);
        portText = rest.substr(colon + 1);
    }
    // Capping the port text at five digits keeps the accumulation below 100000, so the int cannot
    // overflow before the range check.
    if (address.host.empty() || portText.empty() || portText.size() > 5) return std::nullopt;
    // Refuses hosts that carry a path, user info, a space, a query or a fragment mark.
    for (const char c : address.host)
        if (c == '/' || c == '@' || c == ' ' || c == '?' || c == '#') return std::nullopt;
    int port = 0;
    for (const char c : portText) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    // Port 0 is refused; leading zeros pass, so "00080" becomes 80.
    if (port < 1 || port > 65535) return std::nullopt;
    address.port = port;
    return address;
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

// Plain ASCII ranges with no locale involved; this also excludes '/', '+' and '#', which split or
// match MQTT topics.
bool isSafeTopicName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<BridgeOptions> parseBridgeOptions(const std::vector<std::string>& args,
                                                std::string& error) {
    BridgeOptions o;
    std::string brokerUrl;
    // --broker is missing from this table because its text goes to the local brokerUrl, which is
    // parsed into a BrokerAddress later.
    const struct {
        const char* flag;
        std::string BridgeOptions::*field;
    } valued[] = {{"--feed", &BridgeOptions::feed},
                  {"--name", &BridgeOptions::name},
                  {"--ca", &BridgeOptions::ca},
                  {"--cert", &BridgeOptions::cert},
                  {"--key", &BridgeOptions::key},
                  {"--username", &BridgeOptions::username},
                  {"--password-file", &BridgeOptions::passwordFile}};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // --help ends parsing at once and skips every check, though an earlier bad argument has
        // already failed by then.
        if (a == "--help" || a == "-h") {
            o.help = true;
            return o;
        }
        if (a == "--discovery") {
            o.discovery = true;
            continue;
        }
        // When a flag is repeated, its last value wins.
        std::string* target = a == "--broker" ? &brokerUrl : nullptr;
        for (const auto& v : valued)
            if (a == v.flag) target = &(o.*v.field);
        // Any argument starting with --password, including "--password=...", gets a message that
        // does not contain the argument, so a password typed on the command line is not echoed.
        if (!target) {
            error = a.rfind("--password", 0) == 0
                        ? "dryer-mqtt: the password is read only from --password-file FILE"
                        : "dryer-mqtt: unknown option " + a + " (see --help)";
            return std::nullopt;
        }
        // The next argument is taken verbatim as the value, even if it starts with "--".
        if (i + 1 >= args.size()) {
            error = "dryer-mqtt: " + a + " needs a value";
            return std::nullopt;
        }
        *target = args[++i];
    }
    // Only the first failing check is reported, in this order.
    if (o.feed.empty() || brokerUrl.empty() || o.name.empty()) {
        error = "dryer-mqtt: --feed, --broker and --name are needed (see --help)";
        return std::nullopt;
    }
    if (!isSafeTopicName(o.name)) {
        error = "dryer-mqtt: --name must be 1 to 64 letters, digits, '_' or '-'";
        return std::nullopt;
    }
    const std::optional<BrokerAddress> broker = parseBrokerAddress(brokerUrl);
    if (!broker) {
        error = "dryer-mqtt: --broker must be mqtt://HOST:PORT or mqtts://HOST:PORT";
        return std::nullopt;
    }
    o.broker = *broker;
    // The host is judged as written, so a name that merely resolves to loopback is refused.
    if (!o.broker.tls && !isLoopbackHost(o.broker.host)) {
        error = "dryer-mqtt: plain mqtt:// only to this machine; use mqtts:// for " + o.broker.host;
        return std::nullopt;
    }
    if (o.cert.empty() != o.key.empty()) {
        error = "dryer-mqtt: --cert and --key go together";
        return std::nullopt;
    }
    // --key alone is not tested here because the previous check already demands it together with
    // --cert.
    if (!o.broker.tls && (!o.ca.empty() || !o.cert.empty())) {
        error = "dryer-mqtt: --ca, --cert and --key need an mqtts:// broker";
        return std::nullopt;
    }
    // A username without a password file is accepted and sent with no password.
    if (!o.passwordFile.empty() && o.username.empty()) {
        error = "dryer-mqtt: --password-file needs --username";
        return std::nullopt;
    }
    return o;
}

// The file is opened once, and fstat runs on that same descriptor, so the checks apply to the very
// file that is then read. Only regular files pass, which rules out FIFOs and devices.
std::optional<std::string> readPasswordFile(const std::string& path, std::string& error) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "dryer-mqtt: cannot read the password file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error = "dryer-mqtt: the password file " + path + " is not a regular file";
        return std::nullopt;
    }
    // Only the others-read bit is tested; a group-readable file is accepted.
    if (st.st_mode & S_IROTH) {
        close(fd);
        error = "dryer-mqtt: the password file " + path +
                " may be read by anyone; chmod o-rwx it first";
        return std::nullopt;
    }
    std::string text;
    char buffer[512];
    ssize_t n;
    // Reading stops once 4096 bytes are held, so at most 4096+511 bytes are read. A read error
    // ends the loop just like end of file.
    while (text.size() < 4096 && (n = read(fd, buffer, sizeof buffer)) > 0)
        text.append(buffer, size_t(n));
    close(fd);
    // Only the first line counts, and a trailing CR is dropped, so "secret\r\nmore" gives
    // "secret". An empty first line is refused even if later lines hold text.
    const size_t end = text.find('\n');
    if (end != std::string::npos) text.resize(end);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty()) {
        error = "dryer-mqtt: the password file " + path + " holds no password";
        return std::nullopt;
    }
    return text;
}
