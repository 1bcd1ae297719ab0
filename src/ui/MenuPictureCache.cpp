/*
 * Keeps rendered menu pictures on disk as PNG files, with a key file that tells which content they
 * were drawn from. A caller compares KeyOf with the stored key through Holds; if they differ it
 * calls Open, which drops the old key, then Store for each picture and Seal at the end. Load and
 * LoadAll do not look at the key themselves, so Holds must be asked first.
 */
#include "ui/MenuPictureCache.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileReplace.h"
#include "engine/nav/NavMeshCache.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <thread>
#include <vector>

namespace tf {

namespace {

// Raised whenever pictures are drawn differently, so that older ones are drawn again.
constexpr std::string_view kDrawing = "lit-1";
constexpr std::string_view kKeyFile = "key.txt";
// 8 × 1,048,576 = 8,388,608 bytes, the limit given when reading the encoded file, not the decoded
// pixels.
constexpr std::size_t kMaxPictureBytes = 8u << 20;
// Threads that decode pictures beside the one that asks for them.
constexpr std::size_t kLoadHelpers = 3;

// A running 64-bit hash: each byte is XORed in and the result multiplied, wrapping on overflow, so
// the order of fields matters.
struct Fnv {
    std::uint64_t hash = 1469598103934665603ull;
    void Add(std::string_view bytes) {
        for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        hash = (hash ^ 0xffu) * 1099511628211ull;  // ends the field, so "ab"+"c" differs from "a"+"bc"
    }
};

// Files that runs write among the scenes, not drawn from: navigation mesh caches and the
// temporary files they are written through. Counting them would change the key whenever a run
// builds a mesh.
bool WrittenByRuns(const std::filesystem::path& file) {
    return engine::NavMeshCacheLocation::IsCacheFile(file) || engine::io::IsReplaceFileTemporary(file);
}

// Lets a caller set the message and return false in one statement; a null `error` is accepted.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

std::filesystem::path MenuPictureCache::DefaultFolder() { return engine::io::DataFolder::Get() / "pictures"; }

std::string MenuPictureCache::KeyOf(const engine::ContentLibrary& content) {
    Fnv fnv;
    fnv.Add(kDrawing);
    for (const std::filesystem::path* root : {&content.root(), &content.generated()}) {
        if (root->empty()) continue;
        for (const char* folder : {"scenes", "templates", "resources", "weapons"}) {
            std::error_code ec;
            std::vector<std::filesystem::path> files;
            for (auto it = std::filesystem::recursive_directory_iterator(*root / folder, ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
                if (it->is_regular_file(ec) && !WrittenByRuns(it->path())) files.push_back(it->path());
            // Directory iteration has no promised order, so without the sort the same files could
            // give different keys.
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                // The files were found under the root, so the path alone says where (no look-ups).
                fnv.Add(file.lexically_relative(*root).generic_string());
                // Size and time of change stand in for the contents, which are not read.
                fnv.Add(std::to_string(std::filesystem::file_size(file, ec)));
                fnv.Add(std::to_string(std::filesystem::last_write_time(file, ec).time_since_epoch().count()));
            }
        }
    }
    // Padded with zeros to 16 digits, so a hash of 255 gives 00000000000000ff.
    return fmt::format("{:016x}", fnv.hash);
}

std::optional<std::filesystem::path> MenuPictureCache::FileOf(const std::string& name) const {
    // The empty test comes first because front() needs a character. "map-0" passes and becomes
    // map-0.png in the folder; "a/b" and ".x" are refused, which keeps each picture directly
    // inside it.
    const bool plain = !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
    if (!plain) return std::nullopt;
    return folder_ / (name + ".png");
}

bool MenuPictureCache::Holds(const std::string& key) const {
    const auto stored = engine::io::ReadWholeFile(folder_ / kKeyFile, 256);
    // The match is exact, so Seal writes the key with nothing added, not even a line end.
    return stored && *stored == key;
}

std::shared_ptr<engine::Texture> MenuPictureCache::Load(const std::string& name) const {
    const auto file = FileOf(name);
    if (!file) return nullptr;
    std::error_code ec;
    // A missing picture is not logged: RefreshMenuPictures seals the set even if one could not be
    // drawn. Failures to read or decode are logged below.
    if (!std::filesystem::is_regular_file(*file, ec)) return nullptr;
    std::string error;
    const auto bytes = engine::io::ReadWholeFile(*file, kMaxPictureBytes, &error);
    auto picture = bytes ? engine::io::DecodePicture(*bytes, &error) : std::nullopt;
    if (!picture) {
        engine::Log::Errorf("menu pictures: {}: {}", file->string(), error);
        return nullptr;
    }
    return engine::Texture::FromPixels(picture->width, picture->height, std::move(picture->rgba), name);
}

std::vector<std::shared_ptr<engine::Texture>> MenuPictureCache::LoadAll(const std::vector<std::string>& names) const {
    std::vector<std::shared_ptr<engine::Texture>> pictures(names.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each thread takes the next index from the shared counter, so no slot is written twice,
        // and the vector keeps its size while they run.
        for (std::size_t i; (i = next++) < names.size();) pictures[i] = Load(names[i]);
    };
    // One helper for every two names, up to three: 1 name gives 0, 5 give 2, 8 give 3. The calling
    // thread works as well.
    const std::size_t helpers = std::min<std::size_t>(names.size() / 2, kLoadHelpers);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    // Must finish before the return, since the threads use this function's locals by reference.
    for (auto& thread : threads) thread.join();
    return pictures;
}

bool MenuPictureCache::Open(std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return Fail(error, fmt::format("{}: {}", folder_.string(), ec.message()));
    // Removing a file that is not there is no error, so a new folder passes.
    std::filesystem::remove(folder_ / kKeyFile, ec);
    if (ec) return Fail(error, fmt::format("{}: {}", (folder_ / kKeyFile).string(), ec.message()));
    return true;
}

bool MenuPictureCache::Store(const std::string& name, const engine::io::Picture& picture, std::string* error) {
    const auto file = FileOf(name);
    if (!file) return Fail(error, fmt::format("\"{}\" is no name for a picture file", name));
    const auto png = engine::io::EncodePng(picture, error);
    // If encoding fails, the file already there is left alone.
    return png && engine::io::ReplaceFile(*file, *png, error);
}

// Call this after the last Store; from then on Holds accepts the set.
bool MenuPictureCache::Seal(const std::string& key, std::string* error) {
    return engine::io::ReplaceFile(folder_ / kKeyFile, key, error);
}

}  // namespace tf
