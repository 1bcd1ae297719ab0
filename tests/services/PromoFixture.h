#pragma once

// A promotion test: a data folder of its own, the promotion statics as at a fresh start, and a
// world with the overlay on the persistent advertising object.

#include "PromoServer.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "services/WLTAds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tf_promo_test {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file);
void WriteBytes(const fs::path& file, const std::string& bytes);
// A PNG of one colour.
std::string PngBytes(int width, int height, std::uint8_t r = 200, std::uint8_t g = 80, std::uint8_t b = 40);

// One promoted item as configuration XML.
struct AdXml {
    AdXml(std::string package_, std::string filename_, int adtype_ = 0, std::string img_ = {}, std::string extra_ = {})
        : package(std::move(package_)),
          filename(std::move(filename_)),
          adtype(adtype_),
          img(std::move(img_)),
          extra(std::move(extra_)) {}
    std::string package;
    std::string filename;
    int adtype;
    std::string img;  // empty: {host}/images/<filename>
    std::string extra;
    std::string Xml() const;
};
// A whole configuration: <game><id>id</id> extra <ads>...</ads></game>
std::string ConfigXml(int id, const std::vector<AdXml>& ads, const std::string& extra = {});

class PromoTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // A new start of the game: the promotion statics as a new process has them, a new world and
    // the overlay, which starts (cache, request) in the first frame.
    void StartGame();
    // Runs frames until `done` holds or `seconds` of real time have passed; false on time-out.
    bool RunUntil(const std::function<bool()>& done, double seconds = 20);
    // Runs frames until the request and every download it started have been handled.
    bool RunUntilSettled();

    fs::path DataFile(const std::string& name) const { return data_.path() / name; }
    fs::path CacheFile() const { return DataFile("WL.wat"); }
    fs::path PictureFile(const std::string& name) const { return DataFile("promo_pictures") / name; }
    std::vector<std::string> Packages() const;

    tf_test::TempFolder data_{"tf_promo_data_"};
    tf_test::TempFolder serverRoot_{"tf_promo_server_"};
    engine::LogCapture log_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::ContentLibrary> content_;
    tf::WLTAds* overlay_ = nullptr;
};

}  // namespace tf_promo_test
