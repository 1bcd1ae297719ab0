/*
 * Measures text and rasterises glyphs through stb_truetype, and breaks UTF-8 text into lines.
 * GetGlyph looks in the cache first and on a miss has Pack draw the glyph into the atlas, shelf by
 * shelf. The cache, the shelf position and the atlas pixels belong together, so ClearAtlas resets
 * all three at once. Measuring never touches the atlas, which is why LayoutLines can take a const
 * Font.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/io/FileReplace.h"
#include "engine/render/Texture.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;
// Free pixels right of and below each glyph, so that filtered sampling doesn't pick up its
// neighbour.
constexpr int kGlyphPadding = 1;
constexpr std::size_t kMaxFontBytes = 32u << 20;
// Without a font file: a rough average glyph width and line height, in ems.
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackLineHeight = 1.17f;
}  // namespace

struct Font::Info {
    stbtt_fontinfo font{};
    int ascent = 0, descent = 0, lineGap = 0;
};

Font& Font::Default() {
    static Font font(kDefaultPath);
    return font;
}

Font::Font(const std::filesystem::path& file) {
    std::string error;
    auto bytes = io::ReadWholeFile(file, kMaxFontBytes, &error);
    if (!bytes) {
        Log::Errorf("Font {} couldn't be read: {}", file.string(), error);
    } else {
        // stb_truetype keeps a pointer into these bytes instead of copying them, so data_ has to
        // stay unchanged for as long as info_ is used.
        data_.assign(bytes->begin(), bytes->end());
        auto info = std::make_unique<Info>();
        if (stbtt_InitFont(&info->font, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0))) {
            stbtt_GetFontVMetrics(&info->font, &info->ascent, &info->descent, &info->lineGap);
            info_ = std::move(info);
        } else {
            Log::Errorf("Font {} is not a TrueType font", file.string());
        }
    }
    // Made even when no font was loaded, since ClearAtlas writes to it straight away.
    atlas_ = Texture::FromPixels(kAtlasSize, kAtlasSize,
                                 std::vector<std::uint8_t>(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0),
                                 "FontAtlas");
    ClearAtlas();
}

Font::~Font() = default;

float Font::Scale(float pixelSize) const {
    return info_ ? stbtt_ScaleForMappingEmToPixels(&info_->font, pixelSize) : 0.0f;
}

float Font::Ascent(float pixelSize) const { return info_ ? info_->ascent * Scale(pixelSize) : pixelSize * 0.93f; }

float Font::LineHeight(float pixelSize) const {
    if (!info_) return pixelSize * kFallbackLineHeight;
    // The descent is negative below the baseline, so subtracting it adds: ascent 1900, descent
    // -500 and gap 100 make 2500 font units.
    return static_cast<float>(info_->ascent - info_->descent + info_->lineGap) * Scale(pixelSize);
}

float Font::Advance(char32_t codepoint, float pixelSize) const {
    if (!info_) return pixelSize * kFallbackAdvance;
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info_->font, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * Scale(pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
    if (!info_) return 0;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(left), static_cast<int>(right))) *
           Scale(pixelSize);
}

// The reference and its uv hold only until the next call, as packing another glyph may clear the
// atlas and the cache. Pack runs before emplace, so the new glyph itself outlives such a clearing.
// Blanks are cached too.
const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    const auto key = std::make_pair(pixelSize, codepoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    return glyphs_.emplace(key, Pack(codepoint, pixelSize)).first->second;
}

void Font::ClearAtlas() {
    glyphs_.clear();
    shelfY_ = shelfHeight_ = cursorX_ = 0;
    // White everywhere, the glyphs' coverage in alpha: text is tinted by the vertex colour.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    atlas_->SetPixels(kAtlasSize, kAtlasSize, std::move(pixels));
}

Font::Glyph Font::Pack(char32_t codepoint, int pixelSize) {
    Glyph glyph;
    if (!info_ || pixelSize <= 0) return glyph;
    const float scale = Scale(static_cast<float>(pixelSize));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&info_->font, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return glyph;
    // Turned away before the shelves are touched: a glyph too large for an empty atlas would
    // otherwise clear it and still not fit.
    if (w + kGlyphPadding > kAtlasSize || h + kGlyphPadding > kAtlasSize) return glyph;

    // With the cursor at 1000, a glyph 30 wide needs 1031 of 1024 pixels and so opens a new shelf
    // below the tallest glyph of this one.
    if (cursorX_ + w + kGlyphPadding > kAtlasSize) {
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
        cursorX_ = 0;
    }
    if (shelfY_ + h + kGlyphPadding > kAtlasSize) {
        // Full: start over; glyphs are packed again as text asks for them.
        ClearAtlas();
    }
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
    stbtt_MakeCodepointBitmap(&info_->font, coverage.data(), w, h, w, scale, scale, static_cast<int>(codepoint));

    // Only alpha, the fourth byte of each pixel, is written; the colour stays white.
    atlas_->EditPixels([&](std::span<std::uint8_t> pixels) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels[(static_cast<std::size_t>(shelfY_ + y) * kAtlasSize + cursorX_ + x) * 4 + 3] =
                    coverage[static_cast<std::size_t>(y) * w + x];
    });

    const float inv = 1.0f / kAtlasSize;
    // y0 is negative for what rises above the baseline, as y runs down.
    glyph.box = Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h));
    glyph.uv = Rect(cursorX_ * inv, shelfY_ * inv, w * inv, h * inv);
    glyph.visible = true;
    cursorX_ += w + kGlyphPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kGlyphPadding);
    return glyph;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the sequence's length, 0 for a stray continuation byte.
        // C3 A9 has length 2 and starts with 3; the second byte adds its six low bits, giving E9.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        // Tested before the continuation bytes are read, so a sequence cut off by the end of the
        // text isn't read past it.
        bool ok = length > 0 && i + length <= text.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto cc = static_cast<unsigned char>(text[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only one byte is skipped, so that a valid character right after a broken sequence is
        // still found.
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

namespace {
float WidthOf(const Font& font, std::u32string_view s, float pixelSize) {
    float w = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        w += font.Advance(s[i], pixelSize);
        if (i + 1 < s.size()) w += font.Kerning(s[i], s[i + 1], pixelSize);
    }
    return w;
}
}  // namespace

std::vector<TextLine> LayoutLines(const Font& font, std::string_view text, float pixelSize, float maxWidth) {
    std::vector<TextLine> lines;
    const std::u32string all = DecodeUtf8(text);
    std::size_t start = 0;
    // With <= an empty text still gives one empty line, and a trailing newline gives an empty last
    // one.
    while (start <= all.size()) {
        std::size_t end = all.find(U'\n', start);
        if (end == std::u32string::npos) end = all.size();
        std::u32string_view paragraph(all.data() + start, end - start);
        if (maxWidth <= 0) {
            lines.push_back({std::u32string(paragraph), WidthOf(font, paragraph, pixelSize)});
        } else {
            // Greedy word wrap; a single word wider than the line keeps a line of its own.
            std::u32string line;
            std::size_t pos = 0;
            // The last word sets pos to size + 1, which ends the loop. A trailing space leaves pos
            // at size and so adds an empty word, which keeps the space in the line.
            while (pos <= paragraph.size()) {
                std::size_t space = paragraph.find(U' ', pos);
                if (space == std::u32string_view::npos) space = paragraph.size();
                const std::u32string_view word = paragraph.substr(pos, space - pos);
                std::u32string candidate = line.empty() ? std::u32string(word) : line + U' ' + std::u32string(word);
                // An empty line takes its word whatever the width; without that test an overlong
                // first word would push an empty line before it.
                if (!line.empty() && WidthOf(font, candidate, pixelSize) > maxWidth) {
                    lines.push_back({line, WidthOf(font, line, pixelSize)});
                    line = std::u32string(word);
                } else {
                    line = std::move(candidate);
                }
                pos = space + 1;
            }
            lines.push_back({line, WidthOf(font, line, pixelSize)});
        }
        start = end + 1;
    }
    return lines;
}

}  // namespace engine
