/*
 * Finds the running program's build id by walking its loaded segments in memory, with no file
 * opened. dl_iterate_phdr hands the first loaded object to FromProgram, which passes its note
 * segments to BuildIdIn until one yields a non-empty string; that string travels back through the
 * callback's out pointer.
 */
#include "engine/io/BuildId.h"

#include <fmt/format.h>
#include <link.h>

#include <cstring>
#include <string_view>

namespace engine::io {

namespace {

// Works only for a power of two, since the mask clears the low bits: 5 aligned to 4 is (5 + 3) &
// ~3 = 8.
std::size_t Aligned(std::size_t size, std::size_t alignment) { return (size + alignment - 1) & ~(alignment - 1); }

// The build id among the notes of one segment, or empty.
std::string BuildIdIn(const char* notes, std::size_t size, std::size_t alignment) {
    std::size_t at = 0;
    while (at + sizeof(ElfW(Nhdr)) <= size) {
        ElfW(Nhdr) note;
        std::memcpy(&note, notes + at, sizeof note);
        const std::size_t name = at + sizeof note;
        const std::size_t desc = name + Aligned(note.n_namesz, alignment);
        // A note that would run past the segment ends the walk before its name or descriptor is
        // read.
        if (desc + note.n_descsz > size) break;
        // n_namesz counts the terminating zero, so four bytes are compared.
        if (note.n_type == NT_GNU_BUILD_ID && std::string_view(notes + name, note.n_namesz) == std::string_view("GNU", 4)) {
            std::string hex;
            for (std::size_t i = 0; i < note.n_descsz; ++i)
                hex += fmt::format("{:02x}", static_cast<unsigned char>(notes[desc + i]));
            return hex;
        }
        at = desc + Aligned(note.n_descsz, alignment);
    }
    return {};
}

int FromProgram(dl_phdr_info* info, std::size_t, void* out) {
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        const auto* notes = reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
        auto id = BuildIdIn(notes, segment.p_memsz, segment.p_align == 8 ? 8 : 4);
        if (!id.empty()) {
            *static_cast<std::string*>(out) = std::move(id);
            break;
        }
    }
    // The first object listed is the program itself; the libraries after it are not wanted.
    return 1;
}

}  // namespace

std::optional<std::string> ProgramBuildId() {
    std::string id;
    dl_iterate_phdr(FromProgram, &id);
    if (id.empty()) return std::nullopt;
    return id;
}

}  // namespace engine::io
