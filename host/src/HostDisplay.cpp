/*
 * Keeps one process-wide pointer to the host's display, with a headless display answering while
 * the pointer is null.
 */
#include "host/HostDisplay.h"

namespace host {

namespace {

HostDisplay*& current() {
    static HostDisplay* display = nullptr;
    return display;
}

}  // namespace

HostDisplay& hostDisplay() {
    static HeadlessHostDisplay headless;
    return current() ? *current() : headless;
}

void setHostDisplay(HostDisplay* display) { current() = display; }

}  // namespace host
