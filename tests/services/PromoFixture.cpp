/*
 * Supplies the promotion tests with files, pictures and configuration XML, and runs the game's
 * world frame by frame. SetUp redirects the data folder to a temporary one, StartGame imitates a
 * new process by resetting the static state and rebuilding the world, and RunUntil steps frames
 * while transfers proceed. The data folder outlives StartGame, so a second call in one test finds
 * the cache and pictures of the first.
 */
#include "PromoFixture.h"

#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/WebTransfers.h"
#include "engine/render/Texture.h"
#include "services/GameR.h"
#include "services/PromoPictures.h"

#include <stb_image_write.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace tf_promo_test {

std::string ReadBytes(const fs::path& file) {
    // A file that cannot be opened reads as an empty string, so a test that needs it to exist must
    // check that separately.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string PngBytes(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
    std::string out;
    // The callback appends to out, which is passed as its context pointer. The last argument is
    // the row length in bytes, four for each pixel.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
        },
        &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

std::string AdXml::Xml() const {
    // The text is inserted without XML escaping. {host} stays as written, to be filled in when the
    // configuration is served.
    return "<ad><adtype>" + std::to_string(adtype) + "</adtype><name>" + package + "</name><package>" + package +
           "</package><img>" + (img.empty() ? "{host}/images/" + filename : img) + "</img><filename>" + filename +
           "</filename>" + extra + "</ad>";
}

std::string ConfigXml(int id, const std::vector<AdXml>& ads, const std::string& extra) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<game><id>" + std::to_string(id) + "</id>" + extra + "<ads>";
    for (const auto& a : ads) xml += a.Xml();
    return xml + "</ads></game>";
}

void PromoTest::SetUp() {
    engine::Log::SetConsole(false);
    engine::io::DataFolder::Set(data_.path());
    engine::Input::SetWindowSize({800, 480});
    tf::RegisterPromoPictures();
}

void PromoTest::TearDown() {
    // The overlay belongs to the world, so its pointer is cleared first. The content library was
    // built on the world and goes before it.
    overlay_ = nullptr;
    content_.reset();
    world_.reset();
    tf::AdsWL::SetHost("");
    engine::io::DataFolder::Set({});
    engine::Log::SetConsole(true);
}

void PromoTest::StartGame() {
    overlay_ = nullptr;
    content_.reset();
    world_.reset();
    // Statics survive a world, so without these resets the list of an earlier start would leak in.
    // The host is left alone, so it can be set before this call.
    tf::AdsWL::bTest = false;
    tf::AdsWL::ret = -1;
    tf::AdsWL::rmd = {};
    tf::AdsWL::gameWLManager = {};
    tf::AdsWL::bUpdateImageToBtn = false;
    tf::GameR::packageName = "com.tidefront.test";
    tf::GameR::gameState = tf::GameStateWLT::MENU;
    world_ = std::make_unique<engine::World>();
    content_ = std::make_unique<engine::ContentLibrary>(*world_, TF_CONTENT_DIR, TF_GENERATED_CONTENT_DIR);
    engine::Object& ads = world_->CreateObject("Ads");
    world_->DontDestroyOnLoad(ads);
    overlay_ = ads.AddComponent<tf::WLTAds>();
    overlay_->gameImg = engine::Texture::Load("PromoIcon");
    overlay_->gameClose = engine::Texture::Load("PromoClose");
    // This first frame starts the overlay, so a cached list is already applied on return.
    world_->Step(kFrame);
}

bool PromoTest::RunUntil(const std::function<bool()>& done, double seconds) {
    auto& transfers = engine::io::WebTransfers::Of(*world_);
    // The deadline uses real time because the transfers do, while each step advances the game by
    // only 1/60 second.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        transfers.WaitForActivity(5);
        world_->Step(kFrame);
    }
    return true;
}

bool PromoTest::RunUntilSettled() {
    // The request and the downloads count as handled once no routine is active.
    return RunUntil([this] { return world_->routines().ActiveCount() == 0; });
}

std::vector<std::string> PromoTest::Packages() const {
    std::vector<std::string> out;
    for (const auto& g : tf::AdsWL::gameWLManager.gameWLS) out.push_back(g.package);
    return out;
}

}  // namespace tf_promo_test
