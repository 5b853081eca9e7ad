#pragma once

namespace bitloom {

// The program's Wayland module (window_system/wayland_probe), opened when first asked for and kept
// open; null where it cannot be opened.
void *waylandModule();

} // namespace bitloom
