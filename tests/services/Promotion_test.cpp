// End to end over loopback: the overlay starts, reads its cache, asks the reference promotion
// server, applies and caches the reply and downloads the pictures into the data folder.

#include "PromoFixture.h"

#include "services/AdsWL.h"
#include "services/FileManager.h"

#include <gmock/gmock.h>

namespace tf_promo_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using tf::AdsWL;

// Gives each test its own server process and three pictures of different sizes, so a width tells
// which file was loaded. server_ is a member of this class, so it is destroyed before the base's
// serverRoot_ and the process ends while its folder still exists.
class PromotionTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        WriteBytes(serverRoot_.path() / "images" / "a.png", PngBytes(30, 20));
        WriteBytes(serverRoot_.path() / "images" / "b.png", PngBytes(40, 40));
        WriteBytes(serverRoot_.path() / "images" / "c.png", PngBytes(50, 10));
        server_ = std::make_unique<PromoServer>(serverRoot_.path());
        // StartGame does not touch the host, so this address holds for all starts of a test unless
        // the test sets another.
        AdsWL::SetHost(server_->url());
    }
    // Takes effect at the next request, so a test can change the configuration between two starts
    // without a new server.
    void Serve(const std::string& config) { WriteBytes(serverRoot_.path() / "config.xml", config); }
    // Sets the raw reply body, which the server sends instead of wrapping config.xml. It stays in
    // force for later requests of the same test.
    void ServeReply(const std::string& body) { WriteBytes(serverRoot_.path() / "reply.json", body); }
    // The configuration as the server sends it, its picture addresses pointing at it.
    std::string AsServed(std::string config) const {
        // 6 is the length of "{host}". The loop ends because the address put in its place does not
        // contain that text.
        for (auto at = config.find("{host}"); at != std::string::npos; at = config.find("{host}"))
            config.replace(at, 6, server_->url());
        return config;
    }

    std::unique_ptr<PromoServer> server_;
};

TEST_F(PromotionTest, FirstStartPostsTheRequestAppliesCachesAndDownloads) {
    const std::string config = ConfigXml(7, {{"com.a", "a.png"}, {"com.b", "b.png", 1}});
    Serve(config);
    // Must come before StartGame, as the request reports the language; the body below expects 14
    // for this French locale.
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    StartGame();
    ASSERT_TRUE(RunUntilSettled());

    const auto requests = server_->Requests();
    // Picture downloads are recorded too, so the total is not fixed; the configuration request
    // comes first.
    ASSERT_GE(requests.size(), 1u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["path"], "/Brenmar/BrenmarWL");
    const auto body = nlohmann::json::parse(requests[0]["body"].get<std::string>());
    // With no configuration held yet, the id goes out as "-1". Most values travel as text, but
    // Language is a number.
    EXPECT_EQ(body, (nlohmann::json{{"ServerVersion", "1"},
                                    {"AppVersion", "1"},
                                    {"ApiLevel", "16"},
                                    {"PackageName", "com.tidefront.test"},
                                    {"Language", 14},
                                    {"Platform", "Android"},
                                    {"AdsWLVersion", "-1"},
                                    {"Test", "False"}}));

    EXPECT_EQ(AdsWL::ret, 0);
    EXPECT_EQ(AdsWL::gameWLManager.id, 7);
    EXPECT_THAT(Packages(), ElementsAre("com.a", "com.b"));
    // The cache holds the configuration text itself, byte for byte, with the server's address
    // already filled in.
    EXPECT_EQ(ReadBytes(CacheFile()), AsServed(config));
    EXPECT_EQ(ReadBytes(PictureFile("a.png")), ReadBytes(serverRoot_.path() / "images" / "a.png"));
    EXPECT_EQ(ReadBytes(PictureFile("b.png")), ReadBytes(serverRoot_.path() / "images" / "b.png"));
    EXPECT_TRUE(log_.ContainsSubstring("WL.wat"));  // the first start had no cache
    // The next GUI pass loads the downloaded pictures.
    EXPECT_TRUE(AdsWL::bUpdateImageToBtn);
}

TEST_F(PromotionTest, NextStartAppliesTheCacheAndSendsTheReceivedId) {
    Serve(ConfigXml(7, {{"com.a", "a.png"}}));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    const std::string cached = ReadBytes(CacheFile());

    Serve(ConfigXml(8, {{"com.c", "c.png"}}));
    // StartGame runs a single frame and returns before the reply has been handled, which lets the
    // next checks see the cache alone.
    StartGame();
    // Before the reply arrives the cached list is in force, its picture loaded from its file.
    ASSERT_THAT(Packages(), ElementsAre("com.a"));
    ASSERT_TRUE(AdsWL::gameWLManager.gameWLS[0].texture);
    // 30 is the width of a.png, so the texture came from the stored file and not from the default
    // icon.
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS[0].texture->width(), 30);
    ASSERT_TRUE(RunUntilSettled());

    const auto requests = server_->Requests();
    std::vector<std::string> versions;
    // Keeps the POSTs only; picture downloads are GET requests and have no such body.
    for (const auto& r : requests)
        if (r["method"] == "POST")
            versions.push_back(nlohmann::json::parse(r["body"].get<std::string>())["AdsWLVersion"]);
    // The first start held nothing and sent "-1"; the second sent the id 7 it had read from the
    // cache.
    EXPECT_THAT(versions, ElementsAre("-1", "7"));
    // com.a is missing from the second configuration but stays for this run, as a reply adds to
    // the cached list.
    EXPECT_THAT(Packages(), ElementsAre("com.a", "com.c"));
    EXPECT_NE(ReadBytes(CacheFile()), cached);
}

// The second start sends id 7 while the server still holds 7, so it gets no new configuration. The
// list shown comes from the cache.
TEST_F(PromotionTest, UpToDateReplyKeepsTheCache) {
    Serve(ConfigXml(7, {{"com.a", "a.png"}}));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    const std::string cached = ReadBytes(CacheFile());
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(AdsWL::ret, 1);  // the server answers "up to date" for the id we hold
    EXPECT_EQ(ReadBytes(CacheFile()), cached);
    EXPECT_THAT(Packages(), ElementsAre("com.a"));
}

// Items are matched by package: com.b is updated in its place at index 1, com.c is appended and
// com.a remains. The cache takes the second configuration alone, so com.a would be absent from the
// list after another start.
TEST_F(PromotionTest, ReplyMergesByPackageAndCachesOnlyTheReply) {
    Serve(ConfigXml(1, {{"com.a", "a.png"}, {"com.b", "b.png"}}));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());

    const std::string second =
        ConfigXml(2, {{"com.b", "b.png", 0, "", "<showcount>5</showcount>"}, {"com.c", "c.png"}});
    Serve(second);
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_THAT(Packages(), ElementsAre("com.a", "com.b", "com.c"));
    EXPECT_EQ(AdsWL::gameWLManager.gameWLS[1].showcount, 5);
    EXPECT_EQ(ReadBytes(CacheFile()), AsServed(second));
}

// Replies that must change nothing: the list from the cache stays, the cache file is kept and no
// picture is fetched.
TEST_F(PromotionTest, BadRepliesLeaveTheEarlierState) {
    // Where a body carries an id it is 9, so a reply applied by mistake would show up against the
    // 7 from the cache. The fifth case has a usable rc, so its data is what fails.
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"not JSON", "<html>oops</html>"},
        {"rc not a number", R"({"rc": "zero", "msg": "", "data": ""})"},
        {"rc not 0", R"({"rc": 3, "msg": "maintenance", "data": "<game><id>9</id></game>"})"},
        {"malformed XML", R"({"rc": 0, "msg": "ok", "data": "<game><id>9</id><ads><ad>"})"},
        {"data not a text", R"({"rc": "0", "msg": "ok", "data": {"id": 9}})"},
        {"root not game", R"({"rc": 0, "msg": "ok", "data": "<config><id>9</id></config>"})"},
    };
    Serve(ConfigXml(7, {{"com.a", "a.png"}}));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    const std::string cached = ReadBytes(CacheFile());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServeReply(c.body);
        // Taken before each start, as the server's record grows through the whole test.
        const auto before = server_->Requests().size();
        StartGame();
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_EQ(ReadBytes(CacheFile()), cached);
        EXPECT_THAT(Packages(), ElementsAre("com.a"));
        EXPECT_EQ(AdsWL::gameWLManager.id, 7);
        EXPECT_EQ(server_->Requests().size(), before + 1);  // the POST, and no picture
    }
}

TEST_F(PromotionTest, BadNumberInTheReplyKeepsWhatCameBeforeButNotTheCache) {
    Serve(ConfigXml(7, {{"com.a", "a.png"}}));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    const std::string cached = ReadBytes(CacheFile());
    // The id stands before the bad position and the item after it. So 9 is applied, while com.z is
    // never reached and the cache keeps the earlier text.
    Serve("<game><id>9</id><MenuShowPos>x, 1</MenuShowPos><ads><ad><package>com.z</package></ad></ads></game>");
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(AdsWL::gameWLManager.id, 9);
    EXPECT_THAT(Packages(), ElementsAre("com.a"));
    EXPECT_EQ(ReadBytes(CacheFile()), cached);
    EXPECT_TRUE(log_.ContainsSubstring("<MenuShowPos> \"x, 1\" is not a position"));
}

TEST_F(PromotionTest, FailedOrBadPictureDownloadsKeepTheGoodFile) {
    Serve(ConfigXml(1, {{"com.a", "a.png"}}));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    const std::string good = ReadBytes(PictureFile("a.png"));
    // ReadBytes gives an empty string for a missing file, so without this check the comparisons
    // below could pass with no picture at all.
    ASSERT_FALSE(good.empty());

    // Each entry changes what the server has under a.png and names the message expected. The
    // damaged PNG keeps its signature but is cut after 40 bytes, and the last picture is one pixel
    // wider than the limit of 4096.
    const struct {
        const char* what;
        std::function<void()> serve;
        const char* logged;
    } cases[] = {
        {"missing on the server", [&] { fs::remove(serverRoot_.path() / "images" / "a.png"); }, "HTTP status 404"},
        {"empty", [&] { WriteBytes(serverRoot_.path() / "images" / "a.png", ""); }, "was empty"},
        {"not a picture", [&] { WriteBytes(serverRoot_.path() / "images" / "a.png", "GIF89a garbage"); },
         "not a PNG or JPEG picture"},
        {"damaged PNG", [&] { WriteBytes(serverRoot_.path() / "images" / "a.png", good.substr(0, 40)); },
         "the picture cannot be"},
        {"too many pixels", [&] { WriteBytes(serverRoot_.path() / "images" / "a.png", PngBytes(4097, 1)); },
         "more than 4096 on a side"},
    };
    int version = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.serve();
        // The id rises with each case; with an unchanged id the server would answer "up to date"
        // and no download would be tried.
        Serve(ConfigXml(version++, {{"com.a", "a.png"}}));
        // The message must come from this case and not from an earlier one.
        log_.Clear();
        StartGame();
        ASSERT_TRUE(RunUntilSettled());
        EXPECT_EQ(ReadBytes(PictureFile("a.png")), good);
        EXPECT_TRUE(log_.ContainsSubstring(c.logged));
        EXPECT_TRUE(log_.ContainsSubstring("is kept as it was"));
    }
    // An empty name gives the picture folder itself.
    for (const auto& e : fs::directory_iterator(PictureFile("")))
        EXPECT_EQ(e.path().extension() == ".tmp", false) << e.path();  // no temporary file left over
}

// Nothing the server names can reach another file: not the store, not the cache, not a file
// outside the picture folder.
TEST_F(PromotionTest, PictureNamesOtherThanPlainPictureNamesAreRefused) {
    // Covers parent, rooted and nested paths, control characters, the game's own files, reserved
    // device names, hidden and temporary files, other extensions and a space. The last name has 97
    // + 4 = 101 characters.
    const std::string names[] = {"../escape.png",
                                 "/tmp/tf_promo_rooted.png",
                                 "sub/dir.png",
                                 "..",
                                 ".",
                                 "back\\slash.png",
                                 "bell\x07.png",
                                 "",
                                 "prefs.db",
                                 "WL.wat",
                                 "CON.png",
                                 "lpt1.jpeg",
                                 ".hidden.png",
                                 "x.png.tmp",
                                 "picture.gif",
                                 "sp ace.png",
                                 std::string(97, 'a') + ".png"};
    // Stands in the data folder under a name the server also asks for, so overwriting it would be
    // noticed.
    WriteBytes(DataFile("prefs.db"), "the store");
    std::vector<AdXml> ads;
    int i = 0;
    // Every item points at a picture that does exist, so the file name is the one reason left for
    // a refusal.
    for (const auto& n : names) ads.push_back({"com.n" + std::to_string(i++), n, 0, "{host}/images/a.png"});
    Serve(ConfigXml(1, ads));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    // A refused name costs the item its picture, not its place in the list.
    EXPECT_EQ(Packages().size(), std::size(names));
    EXPECT_EQ(ReadBytes(DataFile("prefs.db")), "the store");
    EXPECT_THAT(ReadBytes(CacheFile()), HasSubstr("<game>"));
    EXPECT_FALSE(fs::exists(data_.path().parent_path() / "escape.png"));
    EXPECT_FALSE(fs::exists("/tmp/tf_promo_rooted.png"));
    EXPECT_FALSE(fs::exists(data_.path() / "sub"));
    // The folder may be missing or empty; both mean that nothing was stored.
    EXPECT_FALSE(fs::exists(PictureFile("")) && !fs::is_empty(PictureFile("")));
    int refused = 0;
    // Adds 1 for each matching message, so the total must equal the number of names: one refusal
    // for each.
    for (const auto& e : log_.Entries()) refused += e.message.find("is not stored: the name") != std::string::npos;
    EXPECT_EQ(refused, static_cast<int>(std::size(names)));
    // The picture was never fetched.
    for (const auto& r : server_->Requests()) EXPECT_EQ(r["method"], "POST");
}

TEST_F(PromotionTest, PlainPictureNamesOfEveryKindAreStoredInThePictureFolder) {
    // The first name mixes capitals, a digit, an underscore and a hyphen, with its extension in
    // capitals. The second holds PNG data under .jpeg, so the extension need not match the
    // content.
    Serve(ConfigXml(
        1, {{"com.a", "Harbor_2-b.PNG", 0, "{host}/images/a.png"}, {"com.b", "b.jpeg", 0, "{host}/images/b.png"}}));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(ReadBytes(PictureFile("Harbor_2-b.PNG")), ReadBytes(serverRoot_.path() / "images" / "a.png"));
    EXPECT_EQ(ReadBytes(PictureFile("b.jpeg")), ReadBytes(serverRoot_.path() / "images" / "b.png"));
}

TEST_F(PromotionTest, OneConfigurationGivesAtMostThirtyTwoItems) {
    std::vector<AdXml> ads;
    // The file names differ although the address is the same, so each accepted item causes a
    // download of its own.
    for (int i = 0; i < 40; ++i)
        ads.push_back({"com.p" + std::to_string(i), "p" + std::to_string(i) + ".png", 0, "{host}/images/a.png"});
    Serve(ConfigXml(1, ads));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    ASSERT_EQ(Packages().size(), AdsWL::kMaxItems);
    // Counting starts at 0, so the 32 items kept are com.p0 to com.p31.
    EXPECT_EQ(Packages().back(), "com.p31");
    EXPECT_TRUE(log_.ContainsSubstring("only the first 32 promoted items"));
    int gets = 0;
    for (const auto& r : server_->Requests()) gets += r["method"] == "GET";
    EXPECT_EQ(gets, 32);
    EXPECT_FALSE(fs::exists(PictureFile("p32.png")));
}

TEST_F(PromotionTest, PicturesOfGamesNoLongerListedAreRemovedAtTheNextStart) {
    Serve(ConfigXml(1, {{"com.a", "a.png"}, {"com.b", "b.png"}}));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    // Planted between two starts as a file no configuration has named.
    WriteBytes(PictureFile("unknown.png"), PngBytes(4, 4));
    Serve(ConfigXml(2, {{"com.b", "b.png"}}));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    // This run still shows com.a from the cache; the picture of a name no item uses is gone.
    EXPECT_TRUE(fs::exists(PictureFile("a.png")));
    EXPECT_FALSE(fs::exists(PictureFile("unknown.png")));
    // The cache now lists com.b alone, so a.png has no user left. The removal happens in the first
    // frame, which is why the checks follow without waiting for the network.
    StartGame();
    EXPECT_FALSE(fs::exists(PictureFile("a.png")));
    EXPECT_TRUE(fs::exists(PictureFile("b.png")));
}

// A PNG that decodes, padded after its end to `bytes`.
std::string PaddedPng(std::size_t bytes) {
    std::string png = PngBytes(8, 8);
    // bytes must be no less than the encoded size, or the picture would be cut short. The padding
    // adds file size while the picture stays 8 x 8.
    png.resize(bytes, '\0');
    return png;
}

TEST_F(PromotionTest, ThePictureFolderHoldsAtMostItsBudget) {
    // Each file has 7340032 bytes. Four make 29360128, which fits in 33554432; a fifth would make
    // 36700160, so it is refused.
    WriteBytes(serverRoot_.path() / "images" / "big.png", PaddedPng(7u << 20));
    std::vector<AdXml> ads;
    for (int i = 0; i < 5; ++i)
        ads.push_back({"com.p" + std::to_string(i), "p" + std::to_string(i) + ".png", 0, "{host}/images/big.png"});
    Serve(ConfigXml(1, ads));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    int stored = 0;
    // Sums the real file sizes, so the limit is checked on disk and not only through the log.
    std::uintmax_t held = 0;
    for (const auto& e : fs::directory_iterator(PictureFile(""))) {
        ++stored;
        held += fs::file_size(e.path());
    }
    EXPECT_EQ(stored, 4);
    EXPECT_LE(held, tf::FileManager::kMaxPictureFolderBytes);
    EXPECT_TRUE(log_.ContainsSubstring("more than the 33554432 allowed"));
}

TEST_F(PromotionTest, AStartRemovesTheTemporaryFilesOfAnInterruptedWriteAndNothingElse) {
    // The temporary names are the target's name, six characters and .tmp. notes.tmp below ends the
    // same way but lacks that form, so it must survive.
    WriteBytes(DataFile("WL.wat.Ab12Cd.tmp"), "half a cache");
    WriteBytes(PictureFile("a.png.XyZ123.tmp"), "half a picture");
    WriteBytes(DataFile("notes.tmp"), "someone's");
    WriteBytes(DataFile("prefs.db"), "the store");
    // No server is needed, as the cleaning is done within the first frame.
    AdsWL::SetHost(ClosedPortUrl());
    StartGame();
    EXPECT_FALSE(fs::exists(DataFile("WL.wat.Ab12Cd.tmp")));
    EXPECT_FALSE(fs::exists(PictureFile("a.png.XyZ123.tmp")));
    EXPECT_TRUE(fs::exists(DataFile("notes.tmp")));
    EXPECT_TRUE(fs::exists(DataFile("prefs.db")));
}

TEST_F(PromotionTest, OversizedReplyIsRefused) {
    // The reply is well formed with rc 0, so its size is the only reason to refuse it: the msg
    // alone fills 8 MiB and the rest goes beyond.
    ServeReply(R"({"rc": 0, "msg": ")" + std::string(8u * 1024u * 1024u, 'x') + R"(", "data": "<game/>"})");
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    // -1 is the value StartGame sets, so no result code was taken from the reply.
    EXPECT_EQ(AdsWL::ret, -1);
    EXPECT_FALSE(fs::exists(CacheFile()));
    EXPECT_TRUE(log_.ContainsSubstring("the promotion request to"));
}

// With neither cache nor server the list stays empty. Both failures are logged, the unreadable
// cache and the request, and no cache file is created.
TEST_F(PromotionTest, NoNetworkAtAllOnTheFirstStart) {
    AdsWL::SetHost(ClosedPortUrl());
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(Packages().empty());
    EXPECT_EQ(AdsWL::ret, -1);
    EXPECT_TRUE(log_.ContainsSubstring("Could not read file"));
    EXPECT_TRUE(log_.ContainsSubstring("the promotion request to"));
    EXPECT_FALSE(fs::exists(CacheFile()));
}

TEST_F(PromotionTest, NoNetworkKeepsTheCachedList) {
    Serve(ConfigXml(4, {{"com.a", "a.png"}}));
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    // Changes the host between the starts: the first fills the cache from the server, the second
    // has the cache alone.
    AdsWL::SetHost(ClosedPortUrl());
    StartGame();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_THAT(Packages(), ElementsAre("com.a"));
    // The id comes from the cache too, so the next request that gets through can still name the
    // configuration held.
    EXPECT_EQ(AdsWL::gameWLManager.id, 4);
}

}  // namespace
}  // namespace tf_promo_test
