#include "shell/window_system/session_screens.h"
#include "shell/window_system/wayland_module.h"

#include "shell/window_system/wayland_probe/wayland_probe.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <string>

namespace bitloom {

namespace {

// The module: installed in the program's library folder, or beside the program in its build tree.
void *openModule()
{
    char self[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return nullptr;
    const std::string path(self, std::size_t(length));
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    for (const std::string &candidate : {folder + BITLOOM_WAYLAND_PROBE_INSTALLED, folder + BITLOOM_WAYLAND_PROBE_BUILT})
        if (void *module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
            return module;
    return nullptr;
}

} // namespace

void *waylandModule()
{
    // Left open: libwayland-client keeps objects of its own until the process ends, and Qt's
    // Wayland plug-in may load the same library.
    static void *const module = openModule();
    return module;
}

std::optional<std::vector<WaylandOutput>> readWaylandOutputs()
{
    void *module = waylandModule();
    if (!module)
        return std::nullopt;
    using Read = int (*)(BitloomWaylandOutput *, int);
    const auto read = reinterpret_cast<Read>(dlsym(module, BITLOOM_WAYLAND_PROBE_FUNCTION));
    std::vector<BitloomWaylandOutput> found(8);
    int count = read ? read(found.data(), int(found.size())) : -1;
    if (count > int(found.size())) {
        found.resize(std::size_t(count));
        count = read(found.data(), count);
    }
    if (count < 0)
        return std::nullopt;
    std::vector<WaylandOutput> outputs;
    for (int i = 0; i < count && i < int(found.size()); ++i) {
        const BitloomWaylandOutput &output = found[std::size_t(i)];
        outputs.push_back({QSize(output.deviceWidth, output.deviceHeight), output.integerScale,
                           QRect(output.logicalX, output.logicalY, output.logicalWidth, output.logicalHeight)});
    }
    return outputs;
}

} // namespace bitloom
