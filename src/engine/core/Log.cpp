/*
 * Formats each message and delivers it to the console, an optional file and registered sinks. All
 * of that shares one process-wide state guarded by a mutex, which every access from the static
 * methods takes first. LogCapture is built on top of it, registering a sink that stores entries
 * for as long as it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool console = true;
    std::ofstream file;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

// Info falls out of the switch and stays bare, so "low" remains "low" while a warning becomes
// "Warning: low".
std::string Log::FormatLine(LogLevel level, std::string_view message) {
    switch (level) {
        case LogLevel::Warning: return fmt::format("Warning: {}", message);
        case LogLevel::Error: return fmt::format("Error: {}", message);
        case LogLevel::Info: break;
    }
    return std::string(message);
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        const std::string line = FormatLine(level, message);
        if (s.console) {
            std::FILE* out = level == LogLevel::Info ? stdout : stderr;
            std::fwrite(line.data(), 1, line.size(), out);
            std::fputc('\n', out);
            std::fflush(out);
        }
        if (s.file.is_open()) {
            s.file << line << '\n';
            s.file.flush();
        }
        // Sinks run from a copy after the lock is released, because the mutex is not recursive and
        // a sink that logs or removes itself would otherwise lock it again. They receive the raw
        // message without prefix.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, message);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

bool Log::OpenFile(const std::filesystem::path& file) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that already has a file fails, so the previous one is closed first.
    s.file.close();
    s.file.open(file, std::ios::app);
    return s.file.is_open();
}

void Log::CloseFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::SetConsole(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids only count up, so a removed sink's id is not handed out again.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

// The sink holds this; entries_ is declared before id_, so the vector exists before the first line
// can arrive.
LogCapture::LogCapture()
    : id_(Log::AddSink([this](LogLevel level, std::string_view m) {
          entries_.push_back({level, std::string(m)});
      })) {}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

// Compares whole messages without prefix: "low" does not match "low ammo", though
// ContainsSubstring finds it.
bool LogCapture::Contains(std::string_view message) const { return Count(message) > 0; }

bool LogCapture::ContainsSubstring(std::string_view part) const {
    for (auto& e : entries_)
        if (e.message.find(part) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(std::string_view message) const {
    int n = 0;
    for (auto& e : entries_)
        if (e.message == message) ++n;
    return n;
}

}  // namespace engine
