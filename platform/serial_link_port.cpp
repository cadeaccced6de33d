/*
 * Adapts a SerialLinkDevice to the generic LinkPort: each entry is a capture-free lambda that
 * recovers the device from the context pointer and forwards to the matching serial call, so the
 * device must outlive the returned port.
 */
#include "platform/serial_link_port.h"

namespace {

SerialLinkDevice& dev(void* context) {
    return *static_cast<SerialLinkDevice*>(context);
}

}  // namespace

LinkPort serialLinkPort(SerialLinkDevice& device) {
    LinkPort p;
    p.context = &device;
    p.open = [](void* c) { return serialOpen(dev(c).port, dev(c).device); };
    p.close = [](void* c) { serialClose(dev(c).port); };
    p.read = [](void* c, uint8_t* buffer, int max) { return serialRead(dev(c).port, buffer, max); };
    p.write = [](void* c, const uint8_t* bytes, int count) {
        return serialWrite(dev(c).port, bytes, count, &dev(c).writeStop);
    };
    p.stopWrites = [](void* c) { serialStopWrites(dev(c).writeStop); };
    p.purge = [](void* c) { serialPurge(dev(c).port); };
    return p;
}
