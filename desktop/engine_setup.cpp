/*
 * Finds the content and save folders, connects the controller to what the game needs, and takes
 * that apart again at the end. findResources comes first, as its result is an argument of
 * setUpEngine. Both setUpEngine and tearDownEngine work on the one Controller instance, which is
 * handed the renderer's address; the caller therefore keeps the renderer alive until
 * tearDownEngine has cleared it.
 */
#include "engine_setup.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "ContentFolder.h"
#include "GameApp.h"
#include "core/controller.h"
#include "data/open_store.h"
#include "data/search_paths.h"
#include "data/store.h"
#include "data_dir.h"
#include "desktop_host.h"
#include "media/audio.h"
#include "media/sdl_audio.h"
#include "platform/log.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTag = "desktop";

// Returns the folder the store lives in, or empty for an in-memory store.
std::string openStore(const Options& options) {
    loom::Controller& controller = loom::Controller::instance();
    if (!options.replay.empty() || !options.verifyReplay.empty()) {
        // A replayed run must neither change the player's saves nor depend on them.
        controller.setStore(loom::Store::openInMemory());
        return {};
    }
    const loom::Result<std::string> dir = dataFolder(options);
    // A folder failure travels on as the file's result, so openStoreOrMemory receives the reason
    // in place of a path.
    const loom::Result<std::string> file =
        dir ? loom::Result<std::string>((fs::path(dir.value()) / "brevlin.db").string()) : dir;
    controller.setStore(loom::openStoreOrMemory(file));
    return dir ? dir.value() : std::string();
}

}  // namespace

loom::Result<std::string> dataFolder(const Options& options) {
    const std::string dir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    if (dir.empty()) return loom::Result<std::string>::failure("no HOME or XDG_DATA_HOME");
    if (auto ready = prepareDataDir(dir); !ready)
        return loom::Result<std::string>::failure(ready.error());
    return dir;
}

loom::Result<std::string> findResources(const Options& options) {
    if (!options.resources.empty()) {
        // A folder named in the options is final: if it fails the check, its error is returned and
        // no candidate is tried, so a mistyped path is not hidden by other content.
        if (auto content = checkContentFolder(options.resources); !content)
            return loom::Result<std::string>::failure(content.error());
        return options.resources;
    }
    // Beside the program (a copied build), then where an install puts it relative
    // to the program, then the source tree this build came from.
    std::vector<std::string> candidates;
    // SDL returns null when it cannot tell the program's place, which leaves only the source tree,
    // if built in. The string is the caller's to free, after both paths have copied it.
    if (char* base = SDL_GetBasePath()) {
        candidates.push_back((fs::path(base) / "Resources").string());
        // Folds ".." away in the text alone, without touching the disk: "/opt/bin/" with
        // "../share/brevlin" becomes "/opt/share/brevlin".
        candidates.push_back(
            (fs::path(base) / BREVLIN_INSTALLED_RESOURCES).lexically_normal().string());
        SDL_free(base);
    }
#ifdef BREVLIN_SOURCE_RESOURCES
    candidates.emplace_back(BREVLIN_SOURCE_RESOURCES);
#endif
    for (const std::string& candidate : candidates) {
        if (checkContentFolder(candidate)) {
            loom::logLine(loom::LogLevel::Debug, kTag, "content from %s", candidate.c_str());
            return candidate;
        }
    }
    return loom::Result<std::string>::failure(
        "resources folder not found beside the program or in its installed place; use "
        "--resources DIR");
}

std::string setUpEngine(const Options& options, const std::string& resources, loom::Size frame,
                        loom::Renderer& renderer, bool withSound) {
    loom::Controller& controller = loom::Controller::instance();
    controller.setFrameSize(frame);
    controller.setRenderer(&renderer);
    std::string dataDir = openStore(options);
    if (withSound) {
        // A device that does not open is no error here; the controller keeps the audio it had.
        if (auto audio = loom::SdlAudio::create(controller.getSearchPaths()))
            controller.setAudio(std::move(audio));
    }
    installDesktopHost(options.logHost);
    controller.getSearchPaths().setRoot(resources);
    return dataDir;
}

void tearDownEngine() {
    loom::Controller& controller = loom::Controller::instance();
    // The scenes go first, while store, audio and renderer are still set, so the flush also covers
    // what is saved as they close.
    controller.reset();
    if (loom::Store* store = controller.getStore()) store->flush();
    controller.setAudio(std::make_unique<loom::SilentAudio>());
    controller.setRenderer(nullptr);
}
