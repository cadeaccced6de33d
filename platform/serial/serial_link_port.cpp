/*
 * Adapts a SerialLinkDevice to a LinkPort table of function pointers. Each captureless lambda
 * recovers the device from the context pointer and calls the matching serial function on its port,
 * and writes pass the device's stop, so stopWrites can end a waiting write.
 */
#include "platform/serial/serial_link_port.h"

#include <cerrno>

namespace {

SerialLinkDevice& dev(void* context) {
    return *static_cast<SerialLinkDevice*>(context);
}

}  // namespace

LinkPort serialLinkPort(SerialLinkDevice& device) {
    LinkPort p;
    p.context = &device;
    p.open = [](void* c) {
        SerialLinkDevice& d = dev(c);
        const bool ok = serialOpen(d.port, d.device);
        // errno is saved right after the open, before the callback can change it. Only changes are
        // reported: lastOpenOk starts true, so the first failure is reported but a first success
        // is not. The state updates even when no callback is set.
        const int error = errno;
        if (ok != d.lastOpenOk && d.openChanged) d.openChanged(d.device, ok, error);
        d.lastOpenOk = ok;
        return ok;
    };
    p.close = [](void* c) { serialClose(dev(c).port); };
    p.read = [](void* c, uint8_t* buffer, int max) { return serialRead(dev(c).port, buffer, max); };
    p.write = [](void* c, const uint8_t* bytes, int count) {
        return serialWrite(dev(c).port, bytes, count, &dev(c).writeStop);
    };
    p.stopWrites = [](void* c) { serialStopWrites(dev(c).writeStop); };
    p.purge = [](void* c) { serialPurge(dev(c).port); };
    return p;
}
