/*
 * Loads a plug-in DLL, checks that it has the needed exports before calling one, and starts it
 * through the function that fits the entry. loadPlugin frees the module on each failure, so a
 * returned LoadedPlugin stands for a started plug-in, whose module the caller releases through
 * endPlugins.
 */
#include "app/plugin_loader.h"

#include "app/error_box.h"
#include "host_api.h"

namespace {

using BeginFn = int (*)(HINSTANCE);
using BeginSlitFn = int (*)(HINSTANCE, HWND);
using EndFn = void (*)(HINSTANCE);

template <typename Fn>
Fn findExport(HMODULE module, const char* name) {
  // GetProcAddress returns a generic function pointer; the export's real type is Fn.
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

void showLoaderError(const std::string& message) {
  showErrorBox(message);
}

std::optional<LoadedPlugin> loadPlugin(const PluginEntry& entry, HWND slit,
                                       const LoaderErrorReport& report) {
  HMODULE module = LoadLibraryA(entry.path.c_str());
  if (!module) {
    report("The plug-in " + entry.path + " could not be loaded (error " +
           std::to_string(GetLastError()) + ").");
    return std::nullopt;
  }

  auto end = findExport<EndFn>(module, "endPlugin");
  auto begin = findExport<BeginFn>(module, "beginPlugin");
  auto beginSlit = findExport<BeginSlitFn>(module, "beginSlitPlugin");
  if (!beginSlit)
    beginSlit = findExport<BeginSlitFn>(module, "beginPluginEx");
  // endPlugin is required for either kind of entry. A slit entry whose DLL has only beginPlugin
  // and endPlugin is refused with "beginSlitPlugin" named, rather than started outside the slit.
  const char* missing = !end                         ? "endPlugin"
                        : entry.inSlit && !beginSlit ? "beginSlitPlugin"
                        : !entry.inSlit && !begin    ? "beginPlugin"
                                                     : nullptr;
  if (missing) {
    report("The plug-in " + entry.path + " has no function " + missing + ".");
    FreeLibrary(module);
    return std::nullopt;
  }

  const int result = entry.inSlit ? beginSlit(module, slit) : begin(module);
  if (result != 0) {
    // A failed start may leave windows of the DLL behind; endPlugin takes them
    // down before the code behind their window procedures is unloaded.
    end(module);
    report("The plug-in " + entry.path + " did not start (it returned " + std::to_string(result) +
           ").");
    FreeLibrary(module);
    return std::nullopt;
  }
  return LoadedPlugin{entry.path, module, end};
}

void endPlugins(std::vector<LoadedPlugin>& plugins) {
  // In reverse order, a plug-in ends while those started before it are still loaded.
  for (auto it = plugins.rbegin(); it != plugins.rend(); ++it) {
    // The DLL's code must still be mapped while endPlugin runs, and FreeLibrary may unmap it.
    it->end(it->module);
    FreeLibrary(it->module);
  }
  // The entries now hold released modules; without them a second call does nothing.
  plugins.clear();
}
