#include "services/FileManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/DataFolder.h"
#include "engine/io/FileReplace.h"
#include "engine/io/WebTransfers.h"
#include "services/AdsWL.h"

#include <algorithm>

namespace tf {

using engine::Log;

std::filesystem::path FileManager::PathForFile(std::string_view filename) {
    const std::filesystem::path name(filename);
    if (name.is_absolute()) return name;
    return engine::io::DataFolder::Get() / name;
}

bool FileManager::IsPlainFileName(std::string_view filename) {
    if (filename.empty() || filename == "." || filename == "..") return false;
    return std::none_of(filename.begin(), filename.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

std::optional<std::string> FileManager::ReadFile(const std::filesystem::path& filePath, std::string* error) {
    Log::Info("ReadFile");
    return engine::io::ReadWholeFile(filePath, kMaxFileBytes, error);
}

bool FileManager::SaveNativeFile(std::string_view bytes, const std::filesystem::path& path) {
    std::string error;
    if (engine::io::ReplaceFile(path, bytes, &error)) return true;
    Log::Error(error);
    return false;
}

engine::Routine FileManager::DownloadFile(std::string url, std::filesystem::path filePath, ContentCheck check) {
    engine::io::WebRequest::Options options;
    options.maxBytes = kMaxFileBytes;
    auto request = engine::io::WebTransfers::Of(engine::World::Current()).Get(url, options);
    const engine::io::WebRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
    if (!request->succeeded()) {
        Log::Warningf("Download of {} failed: {}; \"{}\" is kept as it was", url, request->error(), filePath.string());
        co_return;
    }
    if (request->text().empty()) {
        Log::Warningf("Download of {} was empty; \"{}\" is kept as it was", url, filePath.string());
        co_return;
    }
    std::string why;
    if (check && !check(request->text(), &why)) {
        Log::Warningf("Download of {} is refused: {}; \"{}\" is kept as it was", url, why, filePath.string());
        co_return;
    }
    if (SaveNativeFile(request->text(), filePath)) AdsWL::bUpdateImageToBtn = true;
}

}  // namespace tf
