#include "engine/audio/AudioClip.h"

#include "engine/audio/SoundFiles.h"
#include "engine/core/Log.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {

// Loads may come from several threads (sounds synthesised ahead on workers while the main
// thread starts up): each clip is made once, outside the lock so that different clips are made
// side by side, and a load of one being made waits for it. A clip made under an older folder or
// set of built-ins is handed to its caller but not kept.
struct ClipLibrary {
    std::mutex mutex;
    std::condition_variable made;
    std::unordered_set<std::string> making;
    std::uint64_t generation = 0;
    std::filesystem::path folder = std::filesystem::path(TF_CONTENT_DIR).parent_path() / "assets" / "sounds";
    AudioClip::BuiltIns builtIns;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
};

ClipLibrary& Library() {
    static ClipLibrary library;
    return library;
}

// A clip name is a plain file name: nothing that could lead out of the sound folder.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& folder, const AudioClip::BuiltIns& builtIns,
                                    const std::string& name) {
    using Reader = std::shared_ptr<AudioClip> (*)(const std::filesystem::path&, std::string, std::string&);
    constexpr std::pair<const char*, Reader> kinds[] = {{".wav", ReadWavFile}, {".ogg", ReadOggFile}};
    for (const auto& [extension, read] : kinds) {
        const auto file = folder / (name + extension);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::string error;
        if (auto clip = read(file, name, error)) return clip;
        Log::Errorf("Sound file {} cannot be used: {}", file.string(), error);
        return nullptr;
    }
    return builtIns ? builtIns(name) : nullptr;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    if (sampleRate_ < 1) throw std::invalid_argument("audio clip \"" + name_ + "\": the sample rate must be positive");
    if (channels_ != 1 && channels_ != 2)
        throw std::invalid_argument("audio clip \"" + name_ + "\": only mono and stereo clips are supported");
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw std::invalid_argument("audio clip \"" + name_ + "\": the samples are not a whole number of frames");
}

float AudioClip::length() const { return static_cast<float>(frames()) / static_cast<float>(sampleRate_); }

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
    if (!IsPlainName(name)) return nullptr;
    ClipLibrary& lib = Library();
    const std::string key(name);
    std::unique_lock lock(lib.mutex);
    lib.made.wait(lock, [&] { return !lib.making.contains(key); });
    if (auto it = lib.cache.find(key); it != lib.cache.end()) return it->second;
    const auto folder = lib.folder;
    const auto builtIns = lib.builtIns;
    const auto generation = lib.generation;
    lib.making.insert(key);
    lock.unlock();
    std::shared_ptr<AudioClip> clip;
    try {
        clip = LoadFile(folder, builtIns, key);
    } catch (...) {
        lock.lock();
        lib.making.erase(key);
        lib.made.notify_all();
        throw;
    }
    lock.lock();
    lib.making.erase(key);
    if (clip && generation == lib.generation) lib.cache.emplace(key, clip);
    lib.made.notify_all();
    return clip;
}

void AudioClip::SetSoundFolder(std::filesystem::path folder) {
    ClipLibrary& lib = Library();
    std::lock_guard lock(lib.mutex);
    lib.folder = std::move(folder);
    lib.cache.clear();
    ++lib.generation;
}

void AudioClip::SetBuiltIns(BuiltIns builtIns) {
    ClipLibrary& lib = Library();
    std::lock_guard lock(lib.mutex);
    lib.builtIns = std::move(builtIns);
    lib.cache.clear();
    ++lib.generation;
}

std::filesystem::path AudioClip::SoundFolder() {
    ClipLibrary& lib = Library();
    std::lock_guard lock(lib.mutex);
    return lib.folder;
}

}  // namespace engine
