/*
 * Calls the page when the save folder changes, by comparing a text listing of its files with the
 * one kept from the previous check; files present at construction raise no call.
 */
#include "save_sync.h"

#include <emscripten.h>

#include <filesystem>

namespace fs = std::filesystem;

// The class must declare folder_ before last_, because signature() reads it.
SaveSync::SaveSync(std::string folder) : folder_(std::move(folder)), last_(signature()) {}

// Every file's name, size and time of change: a handful of files in memory, cheap to list
// every frame.
std::string SaveSync::signature() const {
    std::string text;
    std::error_code error;
    // A folder that cannot be opened ends the walk at once and gives an empty text.
    for (fs::recursive_directory_iterator it(folder_, error), end; !error && it != end;
         it.increment(error)) {
        const fs::path& path = it->path();
        const auto size =
            static_cast<unsigned long long>(it->is_regular_file(error) ? it->file_size(error) : 0);
        const auto changed =
            static_cast<long long>(fs::last_write_time(path, error).time_since_epoch().count());
        text += path.string() + ':' + std::to_string(size) + ':' + std::to_string(changed) + '\n';
    }
    return text;
}

void SaveSync::afterFrame() {
    if (folder_.empty()) return;
    std::string now = signature();
    if (now == last_) return;
    last_ = std::move(now);
    EM_ASM(Module.brevlinSaveChanged());
}
